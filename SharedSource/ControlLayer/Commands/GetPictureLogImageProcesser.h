// Fetches images of the sensor's picture log into the history. All requests are queued at the start, so the command
// can end only when each of them has been answered or withdrawn.

#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/DataIO/Model/CommData.h"

struct PictureLogRange {
  uint16_t first_log_number;
  uint16_t count;
  uint16_t first_entry;  // Of CommData_HistoryImages.
};

class GetPictureLogImageProcesser final : public AsyncCommandProcesserBase {
 public:
  // The entries must exist.
  void SetRange(const PictureLogRange& range) { range_ = range; }

  // How many requests of the latest run were taken back before they had been sent.
  uint16_t withdrawn() const { return withdrawn_; }

 private:
  void ClaimEntries();
  Result Begin() override;
  Result Cancel() override;
  void Finish() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;

  // Withdraws what is still queued, and ends with this notice once the other replies are in.
  void Stop(Notice ending);

  PictureLogRange range_ = {};
  int outstanding_ = 0;
  uint16_t withdrawn_ = 0;
  std::optional<Notice> ending_;  // Set while stopping.

  // The sequence numbers of replies to an aborted run, which must not count for this one.
  std::vector<uint32_t> left_over_;

  // The history entries that replies have been asked for since the link last had no fetch in hand.
  std::bitset<kHistoryImageCount> claimed_;
};

// The command that writes a backup file into a sensor or the simulator, one part, bank or picture for each RestoreStep
// notice, and then has it all stored.
//
// There is no way back from a restore, so the whole file is checked before the first write, and RestoreDone is posted
// only after the last store.

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// The wParam of RestoreProgress. Sent comes with the number of banks so far, and Stored with that of the earlier
// stores.
enum class RestoreItem : uint32_t { Sent = 1, Stored = 2, StoresDone = 3 };

struct RestoreRequest {
  std::u16string path;
  uint32_t bank_mask = 0;  // Every other bank is deleted.
  bool simulator = false;  // Also takes the network setting, the picture log and the statistics.
  bool full = false;       // A sensor also takes the file's network setting, I/O type and name.
};

class RecoverCameraMemoryProcesser final : public AsyncCommandProcesserBase {
 public:
  RecoverCameraMemoryProcesser();

  void SetParameter(const RestoreRequest& request) { request_ = request; }

 private:
  enum class Action;
  struct Row;
  static const Row kRows[];

  Result Begin() override;
  void Finish() override;
  void Reset() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;
  void OnTimer() override;

  int ElementCount(Action action) const;
  teERROR_CODE Perform(Action action);
  teERROR_CODE RestoreBank(int bank);
  teERROR_CODE CheckRegistration(int bank);
  teERROR_CODE StartStoringBank(int bank) const;
  void NextStep(int value);
  void Complete();
  void ChooseBank();

  // Selects the bank, reads the data model back, and stores the system setting, in which that choice lies.
  teERROR_CODE Settle();
  teERROR_CODE ConfirmSystemSetting() const;

  teERROR_CODE CloseFile();
  [[nodiscard]] bool FailIfRejected(teERROR_CODE code);
  std::chrono::milliseconds PollPeriod() const;

  RestoreRequest request_;
  size_t row_ = 0;
  int element_ = 0;
  int confirmations_ = 0;
  uint32_t marked_banks_ = 0;  // Deleted again, because a tool would not register.
  uint8_t bank_to_select_ = 0;
  bool file_open_ = false;
  bool unsettled_ = false;  // The sensor may have been written to.
};

// Following the sensor's FTP client: through a test of a setting, and until it has sent the images that are waiting.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/System.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// Tests the setting that the sensor has just been sent.
class FtpTestProcesser final : public AsyncCommandProcesserBase {
 public:
  // Both sides go back to this one when the test ends, however it ends, unless the link is lost.
  void SetSettingToRestore(const tsFTPConfig& setting) { setting_to_restore_ = setting; }

 private:
  Result Begin() override;
  void Finish() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;
  void OnTimer() override;

  tsFTPConfig setting_to_restore_ = {};
};

class WaitFtpTransferProcesser final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  Result Cancel() override;
  void OnTimer() override;

  std::optional<uint16_t> last_count_;
};

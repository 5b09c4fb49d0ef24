// The two long steps of a firmware update. Each ends with the sensor restarting: it closes the connection without a
// notice, and goes on without one until the sensor can be expected back.

#pragma once

#include <cstdint>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

class ToUpdateSensorModeProcesser final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  void OnTimer() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;

  uint32_t start_tick_ = 0;
};

// Sends the file that UpdateLibIF has checked.
class UpdateSensorProcesser final : public AsyncCommandProcesserBase {
 public:
  UpdateSensorProcesser() { SetPauseMonitoring(true); }

 private:
  Result Begin() override;
  void Finish() override;
  void Reset() override;
  void OnTimer() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;

  void AwaitUpdateMode();
  void SendBlock();
  void AwaitWriting();
  void AwaitRestart();

  void EnterStep(Notice step);
  void RepeatUnlessTimedOut();
  [[nodiscard]] bool FailsWith(teERROR_CODE code);

  Notice step_ = Notice::UpdateCheckModeStep;  // Each step is known by the notice that runs it.
  uint32_t step_tick_ = 0;
};

// The adjustments that the sensor carries out by itself while the PC polls it, and its return to the factory settings.
// The notices that each posts bear its name.

#pragma once

#include <cstdint>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// Reads the running bank again when the brightness is found, in the way of the state that it began in.
class AutoBrightnessAdjustProcesser final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  void OnTimer() override;

  bool read_current_bank_ = false;
};

// Leaves the sharp positions in CommData_AutoFocusResult.
class AutoFocusProcesser final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  void OnTimer() override;
};

// Unless it is to wait for the lens, it ends as soon as the sensor has taken the position, and posts nothing.
class MoveFocusProcesser final : public AsyncCommandProcesserBase {
 public:
  void SetMove(uint16_t position, bool wait);

 private:
  Result Begin() override;
  Result Cancel() override;
  void OnTimer() override;

  uint16_t position_ = 0;
  bool wait_ = false;
};

// Adjusts the brightness first, since the colours of a picture that is too dark or too bright say nothing.
class AutoWhiteBalanceProcesser final : public AsyncCommandProcesserBase {
 private:
  enum class Step { Brightness, Balance, Done };

  Result Begin() override;
  void OnTimer() override;

  teERROR_CODE PollBrightness();
  teERROR_CODE PollBalance();

  Step step_ = Step::Brightness;
};

// Reads all settings again afterwards.
class InitializeCameraProcesser final : public AsyncCommandProcesserBase {
 public:
  InitializeCameraProcesser() { SetPauseMonitoring(true); }

  // The sensor gives the option its meaning.
  void SetOption(bool option) { option_ = option; }

 private:
  Result Begin() override;
  void OnTimer() override;

  bool option_ = false;
};

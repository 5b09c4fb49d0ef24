/*
 * Runs adjustments that take the sensor some time: Begin sends the request and starts a repeating
 * timer, and each tick asks how far the work has come. A failed code ends the run with a failure
 * notice, while progress below kProgressDone leaves the timer going. Where the work leaves results
 * or new settings behind, these are read before the closing notice is posted. A focus move that is
 * not to wait needs no timer and ends within Begin.
 */
#include "SharedSource/ControlLayer/Commands/AdjustProcessers.h"

#include <chrono>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr std::chrono::milliseconds kMoveFocusPollPeriod{50};

// Stops at the first read that fails and returns its code. The running bank's number is checked
// before it is used, so an invalid one gives Internal and no bank is requested.
teERROR_CODE ReadInitializedSensor() {
  teERROR_CODE code = Controller().RefreshSensorData(Refresh::StateOnly);
  if (Succeeded(code)) code = Sensor().GetVisionsensorSystemSetting();
  if (Failed(code)) return code;
  if (RecordError(!IsValidBankIndex(RunningBankNumber()))) return teERROR_CODE::Internal;
  code = Sensor().GetBankSetting(RunningBankNumber());
  return Failed(code) ? code : Controller().ReadBankList();
}

}  // namespace

Result AutoBrightnessAdjustProcesser::Begin() {
  // While the image is being adjusted, the sensor works with settings that belong to no numbered bank.
  read_current_bank_ = Controller().state().HasModeBit4();
  return StartPolling(Sensor().StartAutoAdjust(), TimerId::AutoBrightness);
}

void AutoBrightnessAdjustProcesser::OnTimer() {
  uint8_t progress = 0;
  uint16_t brightness = 0;
  teERROR_CODE code = Sensor().GetAutoAdjustProgress(progress, brightness);
  if (FinishIfFailed(code, Notice::AutoBrightnessFailed, code)) return;
  if (progress < kProgressDone) return PostToMainWindow(Notice::AutoBrightnessProgress, brightness);

  // The choice made in Begin decides which settings are read, even if the mode has changed since.
  // A failed read ends the run as a failure, although the adjustment itself was completed.
  code = read_current_bank_ ? Sensor().GetCurrentBankSetting() : Sensor().GetBankSetting(RunningBankNumber());
  if (!FinishIfFailed(code, Notice::AutoBrightnessFailed, code)) FinishWith(Notice::AutoBrightnessDone, brightness);
}

Result AutoFocusProcesser::Begin() { return StartPolling(Sensor().StartAutoFocus(), TimerId::AutoFocus); }

void AutoFocusProcesser::OnTimer() {
  uint8_t progress = 0;
  uint16_t position = 0;
  teERROR_CODE code = Sensor().GetAutoFocusProgress(progress, position);
  // The position that is posted comes from this second request, not from the progress reply.
  if (Succeeded(code)) code = Sensor().GetFocusPosition(position);
  if (FinishIfFailed(code, Notice::AutoFocusFailed, code)) return;
  if (progress < kProgressDone) return PostToMainWindow(Notice::AutoFocusProgress, position);

  code = Sensor().GetAutoFocusResult();
  if (!FinishIfFailed(code, Notice::AutoFocusFailed, code)) FinishWith(Notice::AutoFocusDone, position);
}

void MoveFocusProcesser::SetMove(uint16_t position, bool wait) {
  position_ = position;
  wait_ = wait;
}

Result MoveFocusProcesser::Begin() {
  Rollback position(CurrentPicture().wAutoFocusAdjustPosition);
  *position = position_;
  // The new position is put into the picture settings ahead of the request, and stays there only
  // if the sensor accepts it.
  const Result result = position.KeepIf(CheckCommandResult(Sensor().MoveFocusPosition(wait_, position_)));
  if (Failed(result)) return result;

  if (wait_) {
    StartTimer(TimerId::MoveFocus, kMoveFocusPollPeriod);
  } else {
    // Ending here, within Begin, means that the runner never makes this command current and never
    // calls OnStarted.
    Finish();
  }
  return Result::Ok;
}

// Only the waiting ends: the lens is not told to stop, and no notice is posted.
Result MoveFocusProcesser::Cancel() {
  Finish();
  return Result::Ok;
}

void MoveFocusProcesser::OnTimer() {
  uint8_t status = 0;
  uint16_t position = 0;
  if (FinishIfFailed(Sensor().GetMoveFocusStatus(status, position), Notice::MoveFocusFailed)) return;
  if (status >= kProgressDone) FinishWith(Notice::MoveFocusDone);
}

Result AutoWhiteBalanceProcesser::Begin() {
  // The object serves many runs and Reset does not touch the step, so a second run would otherwise
  // begin at Done.
  step_ = Step::Brightness;
  return StartPolling(Sensor().StartAutoAdjust(), TimerId::WhiteBalance);
}

void AutoWhiteBalanceProcesser::OnTimer() {
  const teERROR_CODE code = step_ == Step::Brightness ? PollBrightness() : PollBalance();
  if (FinishIfFailed(code, Notice::WhiteBalanceFailed, code)) return;
  // PollBalance sets Done before its last read, but a failure of that read has already ended the
  // run above.
  if (step_ == Step::Done) FinishWith(Notice::WhiteBalanceDone);
}

teERROR_CODE AutoWhiteBalanceProcesser::PollBrightness() {
  uint8_t progress = 0;
  uint16_t brightness = 0;
  teERROR_CODE code = Sensor().GetAutoAdjustProgress(progress, brightness);
  // Below kProgressDone the code is a success, so the caller neither ends the run nor changes
  // step, and the next tick asks again.
  if (Failed(code) || progress < kProgressDone) return code;
  step_ = Step::Balance;
  code = Sensor().GetCurrentBankSetting();
  return Failed(code) ? code : Sensor().StartWhiteBalance();
}

teERROR_CODE AutoWhiteBalanceProcesser::PollBalance() {
  uint8_t progress = 0;
  const teERROR_CODE code = Sensor().GetWhiteBalanceProgress(progress);
  if (Failed(code) || progress < kProgressDone) return code;
  step_ = Step::Done;
  return Sensor().GetVisionsensorSystemSetting();
}

Result InitializeCameraProcesser::Begin() {
  return StartPolling(Sensor().StartInitialize(option_), TimerId::InitializeCamera);
}

void InitializeCameraProcesser::OnTimer() {
  uint8_t progress = 0;
  if (FinishIfFailed(Sensor().GetInitializeProgress(progress), Notice::InitializeCameraFailed)) return;
  // Posted on the last tick too, so the front end sees the full value before the settings are
  // read.
  PostToMainWindow(Notice::InitializeCameraProgress, progress);
  if (progress < kProgressDone) return;

  // The new counters may have been taken over already, so the cycle would not notice that the model is out of date.
  const teERROR_CODE code = ReadInitializedSensor();
  if (Failed(code)) Controller().ReloadBankSettingsLater();
  if (!FinishIfFailed(code, Notice::InitializeCameraFailed)) FinishWith(Notice::InitializeCameraDone);
}

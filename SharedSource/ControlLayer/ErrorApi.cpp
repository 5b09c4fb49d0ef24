#include "SharedSource/ControlLayer/ErrorApi.h"

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"

namespace {

constexpr uint32_t kLevelHidden = 1;
constexpr uint32_t kLevelStateInvalid = 2;

constinit ErrorLevelSet hidden_levels;

Result Count(const ErrorQueue& queue, uint16_t* count) {
  if (RecordError(!count)) return Result::InvalidArgument;
  *count = static_cast<uint16_t>(queue.size());
  return Result::Ok;
}

Result Pop(ErrorQueue& queue, teERROR_CODE* code) {
  if (RecordError(!code)) return Result::InvalidArgument;
  *code = queue.Pop();
  return Result::Ok;
}

Result Peek(const ErrorQueue& queue, teERROR_CODE* code) {
  if (RecordError(!code)) return Result::InvalidArgument;
  *code = queue.Peek(hidden_levels);
  return Result::Ok;
}

teERROR_CODE SendClearRequest(teERROR_CODE code, bool& cleared) {
  const SensorErrorBit bit(code);
  SensorErrorBits asked = {};
  SensorErrorBits answered = {};
  asked[bit.word] = bit.mask;
  const teERROR_CODE status = Sensor().ClearCameraError(asked, answered);
  cleared = Succeeded(status) && answered == asked;
  if (cleared) CommData_MonitorData.state.Current().adwErrorBits[bit.word] &= ~bit.mask;
  return status;
}

// The cycle never sees the data that were read during its pause, so whatever they say of the settings is acted on here.
void CatchUpWithSettings(bool redraw) {
  CorvaneImpl& controller = Controller();
  if (SettingChangeInfo().dwActiveSettingChangeCounter != controller.monitor().counters.dwActiveSettingChangeCounter) {
    Report(controller.ReloadBankSettings());
  }
  if (controller.state().IsActive()) Report(controller.CheckSystemSettingCounter());
  if (controller.state().IsActive() && redraw && !controller.monitor().bank_settings_stale) controller.NotifyRedraw();
}

Result ClearOnSensor(teERROR_CODE code, bool& cleared) {
  CorvaneImpl& controller = Controller();
  if (!controller.state().IsActive()) return Result::Ok;
  if (code == teERROR_CODE::TriggerError) {
    cleared = !IsCameraErrorRaised(code);
    return Result::Ok;
  }

  MonitoringPause pause;
  uint8_t flags = 0;
  teERROR_CODE status = controller.RequestSensorData(Refresh::Changes, flags);
  const bool redraw = controller.ApplyDataChange(flags) || pause.redraw_due();
  if (Succeeded(status)) status = SendClearRequest(code, cleared);
  if (pause.holds() && !IsLinkLost(status)) CatchUpWithSettings(redraw);

  const Result result = Report(pause.Resume(status));
  return RequireConnected().value_or(result);
}

}  // namespace

Result qtxGetErrorCount(uint16_t* count) { return Count(ErrorManager::NormalQueue(), count); }

Result qtxGetDisconnectedErrorCount(uint16_t* count) { return Count(ErrorManager::LinkLostQueue(), count); }

Result qtxPopError(teERROR_CODE* code) { return Pop(ErrorManager::NormalQueue(), code); }

Result qtxPopDisconnectedError(teERROR_CODE* code) { return Pop(ErrorManager::LinkLostQueue(), code); }

Result qtxPeekError(teERROR_CODE* code) { return Peek(ErrorManager::NormalQueue(), code); }

Result qtxPeekDisconnectedError(teERROR_CODE* code) { return Peek(ErrorManager::LinkLostQueue(), code); }

Result qtxSetErrorLevelState(int32_t level, uint32_t state) {
  if (RecordError(level == 0 || state == kLevelStateInvalid)) return Result::InvalidArgument;
  if (static_cast<uint32_t>(level) < hidden_levels.size()) hidden_levels[level] = state == kLevelHidden;
  return Result::Ok;
}

Result qtxClearError(teERROR_CODE code) {
  // A trigger error has a notice of its own, and is never queued.
  if (code == teERROR_CODE::TriggerError) return Result::Ok;
  return ErrorManager::QueueOf(code).Remove(code) ? Result::Ok : Result::Refused;
}

Result qtxGetErrorLevel(teERROR_CODE code, uint8_t* level) {
  if (RecordError(!level)) return Result::InvalidArgument;
  *level = code == teERROR_CODE::None ? 0 : GetErrorLevel(code);
  return Result::Ok;
}

Result qtxClearCameraError(teERROR_CODE code) {
  if (RecordError(code == teERROR_CODE::None)) return Result::InvalidArgument;
  Result result = Result::Ok;
  if (IsCameraError(code)) {
    if (const auto refusal = RequireInitialized()) return *refusal;
    bool cleared = false;
    result = ClearOnSensor(code, cleared);
    if (!cleared) return result;
  }
  ErrorManageLibIF_SetErrorFlag(code, false);
  return result;
}

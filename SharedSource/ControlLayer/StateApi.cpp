#include "SharedSource/ControlLayer/StateApi.h"

#include <utility>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"

Result qtxChangeState(uint32_t index, uint32_t option) {
  const auto state = IndexToState(index);
  if (RecordError(!state || option > static_cast<uint32_t>(TransitionOption::KeepFlag))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  return Controller().ChangeState(*state, static_cast<TransitionOption>(option));
}

Result qtxGetCameraState(uint32_t* active, uint32_t* index, uint32_t* stale, uint32_t* established) {
  if (RecordError(!active || !index)) return Result::InvalidArgument;
  const StateManager& state = Controller().state();
  *active = state.IsActive();
  if (state.IsActive()) *index = StateToIndex(state.GetState());
  if (stale) *stale = Controller().monitor().bank_settings_stale;
  if (established) *established = state.established();
  return Result::Ok;
}

Result qtxSetFreeRun(bool on) {
  if (const auto refusal = RequireConnected()) return *refusal;
  if (const auto refusal = on ? RequireState(StateSet::Setting) : RequireNoCommand()) return *refusal;
  const uint8_t trigger = CurrentCommon().sTriggerSetting.byExternalTrigger;
  if (RecordError(on && trigger == TriggerType::Internal)) return Result::NotAllowed;
  return Controller().SetFreeRun(on);
}

Result qtxGetFreeRun(uint32_t* on) {
  if (RecordError(!on)) return Result::InvalidArgument;
  *on = Controller().state().IsFreeRun();
  return Result::Ok;
}

Result qtxAbortAsyncProcess() {
  if (const auto refusal = RequireConnected()) return *refusal;
  CorvaneImpl& controller = Controller();
  // The front end is about to hear that the connection stands, and nothing can take that back now.
  if (!controller.IsCommandRunning() && controller.IsConnectedNoticeOwed()) return Result::NotConnected;
  // The new sensor's settings are being read, or the reading has just ended, and the connection cannot stand without
  // what follows.
  if (!controller.state().established()) {
    controller.AbandonConnection();
    return Result::Ok;
  }

  controller.FinishAsyncProcess();
  // Tidying up may have found the link lost.
  if (const auto refusal = RequireConnected()) return *refusal;
  // The update state ends only with the connection, so the abort is all there is to do.
  if (controller.state().GetState() == OperationState::Update) return Result::Ok;
  return controller.ChangeState(OperationState::Base);
}

Result qtxSetImageUpdateMode(bool update) {
  Controller().HoldImage(!update);
  return Result::Ok;
}

Result qtxGetImageUpdateMode(uint32_t* update) {
  if (RecordError(!update)) return Result::InvalidArgument;
  *update = !Controller().monitor().image_held;
  return Result::Ok;
}

Result qtxSetAnimationState(uint32_t state) {
  if (std::exchange(GUIData_AnimationState, state) != state) Controller().ContinueMonitoring();
  return Result::Ok;
}

Result qtxNotifyVramTransferCompleted() {
  Controller().AcknowledgeRedraw();
  return Result::Ok;
}

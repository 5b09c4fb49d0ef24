/*
 * Judges the codes of a command's steps and does the work due when it starts and ends. The runner
 * calls OnStarted after a successful Begin, so the first request goes out before monitoring is
 * paused. Derived observers do their own reads first and then call the base OnFinished, which sets
 * the state and resumes monitoring last.
 */
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"

#include <utility>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

// The link may also be lost during the observer's own reads.
bool IsGone(bool disconnected) { return disconnected || !Controller().state().IsActive(); }

}  // namespace

Result AsyncCommandObserver::HandleError(teERROR_CODE code, bool& disconnected) {
  return ErrorManager::Push(code) ? Result::Ok : Controller().HandleError(code, &disconnected);
}

Result AsyncCommandObserver::CheckError(teERROR_CODE code, bool& disconnected) {
  return Succeeded(code) ? Result::Ok : Controller().HandleError(code, &disconnected);
}

void AsyncCommandObserver::OnStarted(bool pause_monitoring) {
  // Remembered only if this call did the pausing, so that OnFinished does not end a pause made by
  // someone else.
  paused_by_me_ = pause_monitoring && Controller().PauseMonitoring();
}

void AsyncCommandObserver::OnFinished(bool disconnected) {
  CorvaneImpl& controller = Controller();
  // Taken out even when the link is lost, so it cannot carry over to a later command.
  const std::optional<OperationState> state = std::exchange(state_after_finish_, std::nullopt);
  if (!disconnected) {
    if (state) controller.ChangeState(*state);
    controller.ValidateActiveVsa();
  }
  if (std::exchange(paused_by_me_, false)) Report(controller.ResumeMonitoring(disconnected));
}

void RecoverCameraMemoryObserver::OnFinished(bool disconnected) {
  if (!disconnected) Report(Controller().ReadBankList());
  AsyncCommandObserver::OnFinished(disconnected);
}

void BackupCameraMemoryObserver::OnStarted(bool pause_monitoring) {
  active_setting_counter_ = SettingChangeInfo().dwActiveSettingChangeCounter;
  AsyncCommandObserver::OnStarted(pause_monitoring);
}

void BackupCameraMemoryObserver::OnFinished(bool disconnected) {
  CorvaneImpl& controller = Controller();
  if (paused_by_me()) {
    // Any difference counts, so a counter that has wrapped round to a smaller value is noticed
    // too.
    const bool banks_changed = SettingChangeInfo().dwActiveSettingChangeCounter != active_setting_counter_;
    // Asked again before each read, because a read can lose the link without changing
    // `disconnected`, which is a copy.
    if (!IsGone(disconnected) && banks_changed) Report(controller.ReloadBankSettings());
    if (!IsGone(disconnected)) Report(controller.CheckSystemSettingCounter());
  }
  if (!IsGone(disconnected)) Report(controller.ReadBankList());
  AsyncCommandObserver::OnFinished(disconnected);
}

void AsyncCommandObserverForTempBank::OnFinished(bool disconnected) {
  // Done even after a lost link, unlike the validation in the base class.
  if (GUIData_ViewState.selected_bank != kNoBank) {
    Controller().ValidateTempBankActiveVsa(GUIData_ViewState.selected_bank);
  }
  AsyncCommandObserver::OnFinished(disconnected);
}

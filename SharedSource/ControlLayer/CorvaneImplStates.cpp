// Carrying a change of the operation state out on the sensor.

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/SensorQueries.h"

// Changes the operation state in two stages. The state manager takes the new state first, then the
// mode command goes to the sensor, and if that fails the change is undone. Monitoring is then
// paused while the new state's data are read, so that the cycle does not request data at the same
// time. SetFreeRun follows the same pattern for a single flag.
Result CorvaneImpl::ChangeState(OperationState to, TransitionOption option) {
  if (to == state_.GetState()) return Result::Ok;
  std::optional<StateChange> change = state_.Transition(to, option);
  if (!change) return Result::Refused;

  if (change->command) {
    if (const Result result = SendModeCommand(*change->command); Failed(result)) {
      // If the failure has also ended the connection, the state is no longer active and must not
      // be brought back.
      if (state_.IsActive()) state_.Undo();
      return result;
    }
  }

  MonitoringPause pause;
  bool redraw = pause.redraw_due();
  const teERROR_CODE code = pause.Resume(ReadDataOfNewState(*change, redraw));

  // The state has changed all the same, and the cycle goes on trying to read the settings.
  if (code == teERROR_CODE::SettingChangedDuringRead) return Result::Ok;
  if (const Result result = Report(code); Failed(result)) return result;

  if (redraw) NotifyRedraw();
  return change->reread_outlines && HasMasterImage() ? Report(ReadVsaOutlines()) : Result::Ok;
}

// Takes out of `change` what it has done along the way.
teERROR_CODE CorvaneImpl::ReadDataOfNewState(StateChange& change, bool& redraw) {
  const auto read = [&](Refresh what) {
    uint8_t flags = 0;
    const teERROR_CODE code = RequestSensorData(what, flags);
    if (Succeeded(code)) redraw |= ApplyDataChange(flags);
    return code;
  };

  teERROR_CODE code = read(Refresh::Changes);
  if (Failed(code)) return code;
  // The reload fetches all data and the outlines itself, so it stands in for both rereads that the
  // change may ask for.
  if (SettingChangeInfo().dwActiveSettingChangeCounter != monitor_.counters.dwActiveSettingChangeCounter) {
    code = ReloadBankSettings();
    redraw = true;
    change.reread_outlines = false;
  } else if (change.reread_data) {
    code = read(Refresh::Everything);
  }
  return Failed(code) ? code : CheckSystemSettingCounter();
}

Result CorvaneImpl::SetFreeRun(bool on) {
  const std::optional<ModeCommand> command = state_.SetFreeRunFlag(on);
  if (!command) return Result::Ok;
  const Result result = SendModeCommand(*command);
  // Puts the flag back to match the sensor, without sending another command.
  if (Failed(result) && state_.IsActive()) state_.SetFreeRunFlag(!on);
  return result;
}

Result CorvaneImpl::SendModeCommand(const ModeCommand& command) {
  return Report(Sensor().VsaStateTransition(command.mode, command.flags, SensorSubState::Normal));
}

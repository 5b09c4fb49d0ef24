/*
 * Turns conditions on the controller and the connected sensor into a refusal or a result. An empty
 * Refusal lets the caller go on. The combined guards ask for the connection first, so a caller
 * without a sensor gets NotConnected, which is not recorded, rather than NotAllowed.
 */
#include "SharedSource/ControlLayer/Guards.h"

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/SensorQueries.h"

namespace {

Refusal NotAllowedIf(bool refused) { return refused ? Refusal(Result::NotAllowed) : std::nullopt; }

}  // namespace

Refusal RequireInitialized(std::source_location where) {
  return NotAllowedIf(RecordError(!Controller().IsInitialized(), where));
}

Refusal RequireConnected() { return Controller().state().IsActive() ? std::nullopt : Refusal(Result::NotConnected); }

Refusal RequireNoCommand(std::source_location where) {
  return NotAllowedIf(RecordError(Controller().IsCommandRunning(), where));
}

Refusal RequireNoConnecting(std::source_location where) {
  return NotAllowedIf(RecordError(Controller().IsConnecting(), where));
}

Refusal RequireState(StateSet states, std::source_location where) {
  return NotAllowedIf(RecordError(!IsIdleIn(states), where));
}

Refusal RequireIdle(StateSet states, std::source_location where) {
  if (const Refusal refusal = RequireConnected()) return refusal;
  // Hands the caller's location on, since the default argument would be evaluated here and record
  // this line instead.
  return RequireState(states, where);
}

Refusal RequireFeature(VersionGate gate) {
  if (const Refusal refusal = RequireConnected()) return refusal;
  return NotAllowedIf(!VersionInfo_IsSupportedBySensor(gate));
}

Refusal RequireNoRealSensor(std::source_location where) {
  // The simulator passes, and so does having no sensor at all.
  return NotAllowedIf(RecordError(Controller().state().IsActive() && !Sensor().IsSimulator(), where));
}

bool IsIdleIn(StateSet states) { return !Controller().IsCommandRunning() && Controller().state().Allows(states); }

// The controller deals with a code only when Push returns false, and its result is then what the
// caller gets.
Result Report(teERROR_CODE code) { return ErrorManager::Push(code) ? Result::Ok : Controller().HandleError(code); }

Result SendRunningBank() { return Report(Sensor().SetBankSetting(RunningBankNumber())); }

Result MapSensorErrorToResult(teERROR_CODE code) {
  switch (code) {
    case teERROR_CODE::None: return Result::Ok;
    case teERROR_CODE::ConnectFailed:
    case teERROR_CODE::SensorInUse:
    case teERROR_CODE::ConnectionEnded: return Result::NotConnected;
    case teERROR_CODE::SendFailed:
    case teERROR_CODE::ReceiveFailed: return Result::TransferFailed;
    // Any code not listed counts as an answer from a sensor that is still there, so a new code for
    // a lost link needs its own case above.
    default: return Result::Refused;
  }
}

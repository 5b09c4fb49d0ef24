/*
 * Changes the running bank's output functions, logic outputs and trigger, and switches single
 * outputs for a test. The setters check arguments and state, write the new values into the model
 * through Rollback objects, and then send them. Nested KeepIf calls pass one result outwards, so
 * the fields of a change are kept or put back together. Switching an output by hand leaves the
 * bank alone and starts from the latest monitored output state.
 */
#include "SharedSource/ControlLayer/OutputApi.h"

#include <algorithm>

#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

bool IsOutputFunction(teOUT_PATTERN function) {
  // Relies on the enum's values running without gaps from Unused to Logic4.
  return function >= teOUT_PATTERN::Unused && function <= teOUT_PATTERN::Logic4;
}

bool IsReplacedByTotal(teOUT_PATTERN function) {
  return function == teOUT_PATTERN::AllOk || function == teOUT_PATTERN::AnyOk;
}

Refusal RequireLogicOutputs() {
  if (const auto refusal = RequireFeature(VersionGate::LogicOutput)) return refusal;
  // An empty Refusal means that the caller may go on.
  return IsIdleIn(StateSet::Setting) ? std::nullopt : Refusal(Result::NotAllowed);
}

// The sensor works the logic outputs out in their order, so none can depend on itself or on a later one.
bool CanFeedLogicOutput(int source, int output) {
  // Example: output 2 can take logic outputs 0 and 1, but not itself or 3. For output 0 the last
  // range is empty, which leaves the position adjustment and the tools.
  return source == LogicSource::PositionAdjust ||
         (source >= LogicSource::FirstTool && source <= LogicSource::LastTool) ||
         (source >= LogicSource::FirstLogic && source < LogicSource::FirstLogic + output);
}

bool IsValidTrigger(const tsTRIGGER_SETTINGS& trigger) {
  // Only the time that belongs to the given type is checked; the other field may hold anything, as
  // SetTriggerTime does not use it.
  switch (trigger.eTypes) {
    case TriggerType::Internal:
      return trigger.wInterval >= INTERNAL_CYCLE_TIME_MIN && trigger.wInterval <= INTERNAL_CYCLE_TIME_MAX;
    case TriggerType::External: return trigger.wDelay <= TRG_DELAY_MAX;
    default: return false;
  }
}

void SetTriggerTime(tsTRIGGER_SETTING& setting, const tsTRIGGER_SETTINGS& trigger) {
  // The other type's time stays in the bank as it was.
  if (trigger.eTypes == TriggerType::Internal) {
    setting.wInternalCycleTime = trigger.wInterval;
  } else {
    setting.wDelay = trigger.wDelay;
  }
}

}  // namespace

Result qtxSetOutputPattern(const tsOUTPUT_PATTERNS& patterns, bool trigger_error, bool send) {
  if (RecordError(!std::ranges::all_of(patterns.aeFuncs, IsOutputFunction))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  Rollback functions(CurrentCommon().abyOutPattern);
  Rollback counts_trigger_error(CurrentCommon().byTriggerError);
  std::ranges::transform(patterns.aeFuncs, *functions, ToByte<teOUT_PATTERN>);
  *counts_trigger_error = trigger_error;
  // Without `send` the result is Ok at once, so both changes stay in the model.
  return functions.KeepIf(counts_trigger_error.KeepIf(send ? SendRunningBank() : Result::Ok));
}

Result qtxSetOutputPatternWithTotal(uint32_t total_type, const tsOUTPUT_PATTERNS& patterns, bool trigger_error,
                                    bool send) {
  // The upper limit is tested on the full 32 bits, before the value is narrowed to the bank's
  // byte.
  if (RecordError(total_type > TotalType::LastLogic || total_type == TotalType::AnyNg ||
                  std::ranges::any_of(patterns.aeFuncs, IsReplacedByTotal))) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireLogicOutputs()) return *refusal;
  Rollback total(CurrentCommon().byTotalType);
  *total = NarrowU32ToU8(total_type);
  // The total type must be in the model before this call, which may send the bank. If the call
  // fails for whatever reason, the total type goes back as well.
  return total.KeepIf(qtxSetOutputPattern(patterns, trigger_error, send));
}

Result qtxSetLogicOutputSetting(uint16_t index, const tsLOGIC_OUTPUT& logic) {
  if (RecordError(index >= LOGIC_OUTPUT_MAX)) return Result::InvalidArgument;
  if (const auto refusal = RequireLogicOutputs()) return *refusal;
  Rollback operation(CurrentCommon().abyLogicOperator[index]);
  Rollback assigned(CurrentCommon().adwLogicAssign[index]);
  Rollback inverted(CurrentCommon().adwLogicInvert[index]);
  *operation = static_cast<uint8_t>(logic.eOperator);
  *assigned = *inverted = 0;
  // Source n is bit n in both masks, which start at 0 so that skipped sources end up off. Example:
  // source 1 used plainly and source 3 inverted give 2 + 8 = 10 assigned and 8 inverted.
  for (int source = 0; source < LogicSource::Count; ++source) {
    if (!CanFeedLogicOutput(source, index)) continue;
    if (logic.aeAssign[source] != teLOGIC_ASSIGNS::Unused) *assigned |= 1u << source;
    if (logic.aeAssign[source] == teLOGIC_ASSIGNS::Inverted) *inverted |= 1u << source;
  }
  return operation.KeepIf(assigned.KeepIf(inverted.KeepIf(SendRunningBank())));
}

Result qtxSetTriggerTimerSettings(const tsTRIGGER_SETTINGS& trigger) {
  if (RecordError(!IsValidTrigger(trigger))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  const bool internal = trigger.eTypes == TriggerType::Internal;
  const LiveChange live(internal ? teCOMMAND_CODE::SetTriggerCycleTime : teCOMMAND_CODE::SetTriggerDelay);
  Rollback setting(CurrentCommon().sTriggerSetting);
  SetTriggerTime(*setting, trigger);
  // With Timing::Async the result tells only how queueing went, so the model keeps the new time
  // before the sensor has answered.
  return setting.KeepIf(Report(live.Queued(internal ? Sensor().SetTriggerCycleTime(Timing::Async, trigger.wInterval)
                                                    : Sensor().SetTriggerDelay(Timing::Async, trigger.wDelay))));
}

Result qtxSetTriggerSettingsSynchronized(const tsTRIGGER_SETTINGS& trigger) {
  if (RecordError(!IsValidTrigger(trigger))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  Rollback setting(CurrentCommon().sTriggerSetting);
  // Here the trigger type changes together with its time, and the call waits for the sensor, so a
  // refusal puts both back.
  setting->byExternalTrigger = Narrow<uint8_t>(trigger.eTypes);
  SetTriggerTime(*setting, trigger);
  return setting.KeepIf(Report(Sensor().SetTriggerSettings()));
}

Result qtxSendOutputState(uint16_t output, bool on) {
  if (RecordError(output >= MAX_OUT_NUM)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::OutputTest)) return *refusal;
  // The command carries the state of all outputs, so the others are repeated as last monitored.
  // Example: with state 5, switching output 1 on sends 5 | 2 = 7, and switching output 2 off sends
  // 1.
  const uint32_t others = CommData_MonitorData.state.Current().wOutputState & ~(1u << output);
  return Report(Sensor().SendOutputState(NarrowU32ToU16(others | uint32_t{on} << output)));
}

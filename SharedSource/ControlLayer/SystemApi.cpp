/*
 * A setter checks its arguments, then the sensor's state, and only then edits the model. Most
 * edits go through a SystemSettingChange, whose Store sends the whole system setting and has the
 * sensor store it; the old values come back if that fails. The network setting uses a Rollback of
 * its own, and the switch for logging goes to the sensor without touching the model. Bad arguments
 * are refused first, so they give InvalidArgument in whatever state the sensor is.
 */
#include "SharedSource/ControlLayer/SystemApi.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "Common/TerminalCommon.h"
#include "Common/TextField.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorCorrections.h"
#include "SharedSource/ControlLayer/SystemSettingChange.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr uint32_t kMaxPictureLogState = 1;

bool IsValidIoType(uint32_t type) { return type >= IoType::First && type <= IoType::Last; }

// The first input must be a trigger. The others may be unused or take a function from Control1 to
// BankBit4, a range that rests on the order of the enumerators.
bool IsValidInput(const tsINPUT_SETTING& input) {
  using enum teIN_PATTERN;
  const auto is_further_function = [](teIN_PATTERN function) {
    return function == Unused || (function >= Control1 && function <= BankBit4);
  };
  return input.eTypes >= 0 && input.eTypes <= InputType::Last &&
         (input.eFuncs[0] == Trigger1 || input.eFuncs[0] == Trigger2) &&
         std::ranges::all_of(std::span(input.eFuncs).subspan(1), is_further_function);
}

// The pulse has a lower and an upper limit; the delay and the lead of the external light have only
// an upper one, so 0 passes. Every output needs a valid style, whatever the mode.
bool IsValidOutput(const tsOUTPUT_SETTING& output) {
  const auto is_style = [](teOUTPUT_STYLES style) {
    return style == teOUTPUT_STYLES::NormallyOpen || style == teOUTPUT_STYLES::NormallyClosed;
  };
  return output.eMode >= 0 && output.eMode <= OutputMode::Last && output.wDelay <= OUT_DELAY_TIME_MAX &&
         output.wPulse >= OUT_ONESHOT_TIME_MIN && output.wPulse <= OUT_ONESHOT_TIME_MAX &&
         output.wExtLight <= EXLIGHT_TRGAHEADTIME_MAX && std::ranges::all_of(output.eStyle, is_style);
}

// Capitals are not allowed: "camera-1" passes, "Camera-1" does not.
bool IsProfinetNameUnit(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'.';
}

}  // namespace

Result qtxSetCameraIOType(uint32_t io_type) {
  if (RecordError(!IsValidIoType(io_type))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Made before the first edit, because it must hold the old values to be able to bring them back.
  SystemSettingChange system;
  system->sInOutSetting.byIoType = NarrowU32ToU8(io_type);
  return system.Store();
}

Result qtxSetInOutSetting(const tsINPUT_SETTING& input, const tsOUTPUT_SETTING& output, uint32_t io_type) {
  if (RecordError(!IsValidInput(input) || !IsValidOutput(output) || !IsValidIoType(io_type))) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Set up before the edits and asked after the last one, so that it covers them all.
  const CorrectionWatch corrections(CommData_SystemSetting);
  SystemSettingChange system;
  system->bySaveMaster = input.bSaveMaster != 0;
  system->sInOutSetting.byIoType = NarrowU32ToU8(io_type);

  tsIN_SETTING& in = system->sInOutSetting.sIn;
  in.byInType = Narrow<uint8_t>(input.eTypes);
  std::ranges::transform(input.eFuncs, in.abyPattern, ToByte<teIN_PATTERN>);

  tsOUT_SETTING& out = system->sInOutSetting.sOut;
  out.byOutType = Narrow<uint8_t>(output.eMode);
  out.wOneShotTime = output.wPulse;
  out.wDelayTime = output.wDelay;
  out.wExtLightTime = output.wExtLight;
  std::ranges::transform(output.eStyle, out.abyNC, ToByte<teOUTPUT_STYLES>);
  // Nothing has been sent yet, so giving up here concerns only the model, which `system` puts
  // back.
  if (RecordError(corrections.Found())) return Result::InvalidArgument;
  return system.Store();
}

Result qtxSetCameraSystemSetting(const char16_t* name, const tsSECURITY_SETTING& security) {
  if (RecordError(!name)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  SystemSettingChange system;
  SetTextField(system->sMachineName.awcMachineName, name);
  system->byPasswordEnable = security.bPassword != 0;
  // Written even when the password is switched off, so the stored text always follows the form.
  SetTextField(system->acPassword, TextOf(security.acPassword));
  return system.Store();
}

Result qtxCheckCameraNameForProfinet(const char16_t* name, uint32_t* usable) {
  if (RecordError(!name || !usable)) return Result::InvalidArgument;
  // Units after the first MAX_MN_STR_LENGTH + 1 are not looked at. An empty name needs its own
  // test below, since all_of holds for an empty range.
  const std::u16string_view checked = std::u16string_view(name).substr(0, MAX_MN_STR_LENGTH + 1);
  *usable = !checked.empty() && std::ranges::all_of(checked, IsProfinetNameUnit);
  return Result::Ok;
}

Result qtxSetCameraNetwork(const tsNET_SETTING& network) {
  if (RecordError(!IsStorableSetting(network))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  Rollback setting(CommData_NetworkSetting);
  EnableAddresses(*setting, network);
  // The outcome of this first send alone decides whether the model keeps the new addresses.
  const Result result = setting.KeepIf(Report(Sensor().SetNetworkSetting()));
  // If this second send fails, the caller gets the failure although the model already holds the
  // new setting.
  return Failed(result) ? result : Report(Sensor().SetNetworkSetting());
}

Result qtxSetPictureLogCondition(uint32_t condition) {
  if (RecordError(condition > kMaxPictureLogCondition)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  SystemSettingChange system;
  system->byPictureLogCondition = NarrowU32ToU8(condition);
  return system.Store();
}

Result qtxSetPictureLogState(uint32_t state) {
  if (RecordError(state > kMaxPictureLogState)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Run)) return *refusal;
  // The model is not edited here, so a failure leaves nothing to put back.
  return Report(Sensor().SetPictureLogState(state != 0));
}

Result qtxConfirmSystemSetting(bool store) {
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  // The same controller call that ends SystemSettingChange::Store, here without an edit of its
  // own.
  return Controller().ConfirmSystemSetting(store ? ConfirmMode::Store : ConfirmMode::Revert);
}

Result qtxCheckCameraError(teERROR_CODE code, uint32_t* raised) {
  // None is no error to ask about, and codes that are not the sensor's own are refused as well.
  // `raised` is then left untouched.
  if (RecordError(code == teERROR_CODE::None || !IsCameraError(code) || !raised)) return Result::InvalidArgument;
  *raised = IsCameraErrorRaised(code);
  return Result::Ok;
}

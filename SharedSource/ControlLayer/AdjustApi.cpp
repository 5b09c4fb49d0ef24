/*
 * Checks each request against the sensor's limits and state, then either sends a setting or starts
 * a command. A setter changes the data model first, because the calls that send picture, setup or
 * system settings are given no values and must find them there. A Rollback holds the old values
 * until the send has succeeded. The live setters pass their values along and send asynchronously.
 * The longer adjustments fetch a command object from the controller, set its parameters if it has
 * some, and start it, without touching the model here.
 */
#include "SharedSource/ControlLayer/AdjustApi.h"

#include <source_location>

#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/Commands/AdjustProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

// A connected model whose table has no step in use takes no level at all. The result alone would blame the level, so
// the front end is told, as when the sensor refuses, that the sensor offers no brightness.
Refusal RequireBrightness(uint16_t level, std::source_location where = std::source_location::current()) {
  const uint8_t steps = CommData_SystemInfo.sProof.sBrightnessTablePulse.byBrightnessTableActiveSize;
  // With 10 active steps, level 11 is refused. The caller's location is passed on so that the
  // error is recorded against the setter and not against this helper.
  if (!RecordError(level < BRIGHTNESS_MIN || level > steps, where)) return std::nullopt;
  // RequireConnected gives a refusal when there is no connection, so an empty one means that a
  // sensor is there. Without a sensor an empty table says nothing about the model, and only the
  // level is blamed.
  if (steps == 0 && !RequireConnected()) ErrorManager::Push(teERROR_CODE::InvalidReply);
  return Result::InvalidArgument;
}

bool IsValidSkewAngle(int16_t angle) { return angle >= CORRECT_SKEW_ANGLE_MIN && angle <= CORRECT_SKEW_ANGLE_MAX; }

Refusal RequireFocusCanGoTo(uint32_t position, std::source_location where = std::source_location::current()) {
  // The range below means something only for a sensor with auto focus, so this comes first.
  if (RecordError(!HasAutoFocus(), where)) return Result::NotAllowed;
  const auto& focus = CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus;
  // Positions run from 0 to the sum of both ranges, with the end included: for ranges of 300 and
  // 500, 800 passes and 801 is refused.
  if (RecordError(position > uint32_t{focus.wNearRange} + focus.wFarRange, where)) return Result::InvalidArgument;
  return RequireIdle(StateSet::SettingOrAdjust, where);
}

// The simulator reports no progress, so it would be polled for ever.
Refusal RequireIdleRealSensor(StateSet states, std::source_location where = std::source_location::current()) {
  // The state is checked first, so a running command is what the caller hears of, even on the
  // simulator.
  if (const auto refusal = RequireIdle(states, where)) return refusal;
  return RecordError(Sensor().IsSimulator(), where) ? Refusal(Result::NotAllowed) : std::nullopt;
}

}  // namespace

Result qtxSendTrigger() {
  if (const auto refusal = RequireIdle(StateSet::Triggerable)) return *refusal;
  return Report(Sensor().SendTrigger());
}

Result qtxSetBrightLevel(uint16_t level) {
  if (const auto refusal = RequireBrightness(level)) return *refusal;
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  const LiveChange live(teCOMMAND_CODE::SetBrightLevel);
  Rollback picture(CurrentPicture());
  picture->wBrightness = level;
  // The send is only queued, so KeepIf judges whether it could be queued and not whether the
  // sensor agreed. The model can therefore keep a level that the sensor refuses later.
  return picture.KeepIf(Report(live.Queued(Sensor().SetBrightLevel(Timing::Async, level))));
}

Result qtxSetShootingCondition(uint16_t level, bool internal_light, uint32_t mode) {
  if (const auto refusal = RequireBrightness(level)) return *refusal;
  // Compared while still 32 bits wide, since a mode of 256 cut down to a byte would pass for 0.
  // The lighting mode and colour filter below are checked the same way.
  if (RecordError(mode > BrightnessMode::Last)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  // One Rollback covers all three values, so a failed send takes them back together.
  Rollback picture(CurrentPicture());
  picture->wBrightness = level;
  picture->byInternalLight = internal_light;
  picture->byBrightnessMode = NarrowU32ToU8(mode);
  return picture.KeepIf(Report(Sensor().SetPictureSetting()));
}

Result qtxSetLightingMode(uint32_t mode) {
  if (RecordError(mode > kMaxLightingMode)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  Rollback picture(CurrentPicture());
  picture->byLightingMode = NarrowU32ToU8(mode);
  return picture.KeepIf(Report(Sensor().SetPictureSetting()));
}

Result qtxSetColorFilter(uint32_t filter) {
  if (RecordError(filter > kMaxColorFilter)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  if (RecordError(!CommData_IsColorSensor())) return Result::NotAllowed;
  Rollback picture(CurrentPicture());
  picture->byColorFilterKind = NarrowU32ToU8(filter);
  return picture.KeepIf(Report(Sensor().SetPictureSetting()));
}

Result qtxSetWhiteBalance(uint32_t enable, uint32_t red_gain, uint32_t green_gain, uint32_t blue_gain) {
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  if (RecordError(!CommData_IsColorSensor())) return Result::NotAllowed;
  Rollback balance(CommData_SystemSetting.sSetup.sWhiteBalance);
  balance->byEnable = static_cast<uint8_t>(enable);
  // The gains are stored in the order red, green, blue.
  Copy(balance->adwGainRatio, {red_gain, green_gain, blue_gain});
  return balance.KeepIf(Report(Sensor().SetVisionsensorSystemSetting()));
}

Result qtxSetPictureZoom(bool on) {
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  if (RecordError(CommData_IsColorSensor())) return Result::NotAllowed;
  Rollback picture(CurrentPicture());
  picture->byDoubleZoom = on;
  return picture.KeepIf(Report(Sensor().SetPictureSetting()));
}

Result qtxSetFocus(uint32_t position) {
  if (const auto refusal = RequireFocusCanGoTo(position)) return *refusal;
  Rollback picture(CurrentPicture());
  // This stores the position as part of the picture setting. qtxMoveFocus instead hands it to a
  // command and leaves the setting as it is.
  picture->wAutoFocusAdjustPosition = NarrowU32ToU16(position);
  return picture.KeepIf(Report(Sensor().SetPictureSetting()));
}

Result qtxTrapezoidModification(uint32_t direction, int16_t horizontal, int16_t vertical) {
  // Everything is checked before the state, so a bad angle gives InvalidArgument even while a
  // command runs. Both angle limits are themselves allowed.
  if (RecordError(direction > SkewDirection::Vertical || !IsValidSkewAngle(horizontal) ||
                  !IsValidSkewAngle(vertical))) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  Rollback keystone(CommData_SystemSetting.sSetup.sTrapezoidAdjust);
  keystone->byCorrectSkewDir = NarrowU32ToU8(direction);
  keystone->nHorizontalAngle = horizontal;
  keystone->nVerticalAngle = vertical;
  return keystone.KeepIf(Report(Sensor().SetSetupSetting()));
}

Result qtxTrapezoidAngleSetting(int16_t horizontal, int16_t vertical) {
  if (RecordError(!IsValidSkewAngle(horizontal) || !IsValidSkewAngle(vertical))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Adjust)) return *refusal;
  const LiveChange live(teCOMMAND_CODE::SetTrapezoidAngle);
  // The direction is not sent and stays as the model has it; only the angles change.
  Rollback keystone(CommData_SystemSetting.sSetup.sTrapezoidAdjust);
  keystone->nHorizontalAngle = horizontal;
  keystone->nVerticalAngle = vertical;
  return keystone.KeepIf(Report(live.Queued(Sensor().SetTrapezoidAngle(Timing::Async, horizontal, vertical))));
}

Result qtxSetScreenReverse(bool on) {
  if (const auto refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  Rollback setup(CommData_SystemSetting.sSetup);
  setup->byReverse = on;
  return setup.KeepIf(Report(Sensor().SetSetupSetting()));
}

Result qtxMoveFocus(uint32_t position, bool wait) {
  if (const auto refusal = RequireFocusCanGoTo(position)) return *refusal;
  // Only a waiting move would be polled for progress, so only that one is refused on the
  // simulator.
  if (RecordError(wait && Sensor().IsSimulator())) return Result::NotAllowed;
  auto& command = Controller().Command<MoveFocusProcesser>();
  // The object belongs to the controller and is fetched by type, so its parameters have to be set
  // anew before each start.
  command.SetMove(NarrowU32ToU16(position), wait);
  return Controller().StartAsyncProcess(command);
}

Result qtxAutoFocus() {
  if (RecordError(!HasAutoFocus())) return Result::NotAllowed;
  if (const auto refusal = RequireIdleRealSensor(StateSet::SettingOrAdjust)) return *refusal;
  return Controller().StartAsyncProcess(Controller().Command<AutoFocusProcesser>());
}

Result qtxAutoBrightnessAdjust() {
  if (const auto refusal = RequireIdleRealSensor(StateSet::SettingOrAdjust)) return *refusal;
  return Controller().StartAsyncProcess(Controller().Command<AutoBrightnessAdjustProcesser>());
}

Result qtxAutoWhiteBalance() {
  if (const auto refusal = RequireIdleRealSensor(StateSet::Adjust)) return *refusal;
  // Checked after the state, so a sensor that is busy or in another state is reported before a
  // white balance that is off.
  if (RecordError(!CommData_SystemSetting.sSetup.sWhiteBalance.byEnable || !CommData_IsColorSensor())) {
    return Result::NotAllowed;
  }
  // Started in the AdjustHold state, which is what keeps the picture still while the balance is
  // measured.
  return Controller().StartAsyncProcessIn(OperationState::AdjustHold,
                                          Controller().Command<AutoWhiteBalanceProcesser>());
}

Result qtxInitializeCamera(bool option) {
  // Narrower than for the other commands: the image-adjustment states do not qualify, since only
  // StateSet::Setting is accepted.
  if (const auto refusal = RequireIdleRealSensor(StateSet::Setting)) return *refusal;
  auto& command = Controller().Command<InitializeCameraProcesser>();
  command.SetOption(option);
  return Controller().StartAsyncProcess(command);
}

/*
 * Edits the tools of the running bank by changing the record behind CurrentVsa and, where the
 * sensor is to know, sending it by its slot number. A Rollback holds the old record meanwhile, so
 * an early return undoes a change that was not yet kept. Setting or copying a tool also reads the
 * registration status, because the sensor can accept a setting and still fail to teach it. The
 * functions that talk to the sensor first pass RequireIdle, and change no tool before that.
 */
#include "SharedSource/ControlLayer/VsaApi.h"

#include <optional>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDefaults.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/ControlLayer/VsaEditing.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

// The slot at POS_VSA_INDEX is reserved for the position adjustment, so the search for other tools
// starts one above it.
constexpr int kFirstInspectionVsa = POS_VSA_INDEX + 1;

bool IsFree(int vsa) { return TypeOf(CurrentVsa(vsa)) == VsaType::None; }

// Picks the lowest free slot. A second position adjustment finds none, even if inspection slots
// are free.
std::optional<int16_t> FindFreeSlot(uint32_t type) {
  if (type == VsaType::PositionAdjust) {
    return IsFree(POS_VSA_INDEX) ? std::optional<int16_t>(POS_VSA_INDEX) : std::nullopt;
  }
  for (int16_t vsa = kFirstInspectionVsa; vsa < VsaCount(); ++vsa) {
    if (IsFree(vsa)) return vsa;
  }
  return std::nullopt;
}

// Gives the editing record, from which a maximised area comes back, its default.
bool ResetEditRecord(uint8_t type) {
  VsaDrawCtrl& control = Controller().DrawControl();
  // This can fail, since the new record is placed by the active tool's context; the search area's
  // default needs no tool.
  if (IsAreaVsa(type)) return control.ResetAreaDetectItem();
  control.ResetSearchArea();
  return true;
}

// Leaves the position adjustment room to move the area.
Result ShrinkMaximizedArea(int vsa) {
  // A tool without a maximised area passes unchanged and counts as a success, so callers need not
  // test for it.
  if (!HasMaximizedArea(CurrentVsa(vsa))) return Result::Ok;
  if (IsPatternVsa(TypeOf(CurrentVsa(vsa)))) return ArrangeSearchRegion_Fit(ArrangeSearch_GetContext(vsa).value());
  return ArrangeVsaRegion_SetDefaultAreaRegion(ArrangeVsa_GetContext(vsa).value());
}

// Once the sensor has the tool the PC keeps it too, even if it cannot learn how the teaching went.
Result SendAndReadStatus(Rollback<tsBANK_SETTING_VSA>& tool, int vsa, uint8_t part) {
  // A failed send leaves the change unkept, and the caller's rollback then undoes it. Teaching is
  // judged separately: the callers ask HasFailedRegistration after a success.
  const Result result = tool.KeepIf(Report(Sensor().SetVsaSetting(vsa, part)));
  return Failed(result) ? result : Report(Sensor().GetRegistStatus());
}

// Copies just the limits out of `wanted`, so other differences in the handed-in operation setting
// are ignored. Success means that the commands were queued, not that the sensor has answered.
teERROR_CODE SendThreshold(int vsa, const tsSENSOROPERATIONSETTINGDETAIL& wanted) {
  const uint8_t type = TypeOf(CurrentVsa(vsa));
  tsSENSOROPERATIONSETTINGDETAIL& operation = CurrentVsa(vsa).sOperationSetting;
  if (IsAreaVsa(type)) {
    const LiveChange live(teCOMMAND_CODE::SetAreaSensorScore, vsa);
    tsAREACOLORSENSOROPERATIONSETTING& area = operation.sArea;
    area.byHiThresholdSettingType = wanted.sArea.byHiThresholdSettingType;
    area.dwLowThreshold = wanted.sArea.dwLowThreshold;
    area.dwHiThreshold = wanted.sArea.dwHiThreshold;
    return live.Queued(Sensor().SetAreaSensorScore(Timing::Async, vsa, area.byHiThresholdSettingType,
                                                   area.dwLowThreshold, area.dwHiThreshold));
  }
  // A count tool has two kinds of limit and needs two commands, the counts here and the score
  // below. If the counts cannot be queued, the score is neither changed nor sent.
  if (type == VsaType::Count) {
    const LiveChange live(teCOMMAND_CODE::SetSensorScore, vsa);
    tsCOUNTSENSOROPERATIONSETTING& count = operation.sCount;
    count.byLowerWorkCnt = wanted.sCount.byLowerWorkCnt;
    count.byUpperWorkCnt = wanted.sCount.byUpperWorkCnt;
    const teERROR_CODE code =
        live.Queued(Sensor().SetSensorScore(Timing::Async, vsa, count.byLowerWorkCnt, count.byUpperWorkCnt));
    if (Failed(code)) return code;
  }
  const LiveChange live(teCOMMAND_CODE::SetShapeSensorScore, vsa);
  // Count tools get here too and have their score reached through sShape, so both records must
  // keep wScore in the same place.
  operation.sShape.wScore = wanted.sShape.wScore;
  return live.Queued(Sensor().SetShapeSensorScore(Timing::Async, vsa, operation.sShape.wScore));
}

}  // namespace

Result qtxGetVsaFreeIndex(uint32_t vsa_type, int16_t* vsa) {
  if (RecordError(!vsa || !IsVsaKindAvailable(vsa_type))) return Result::InvalidArgument;
  const auto slot = FindFreeSlot(vsa_type);
  // A full bank is an ordinary answer here and is not recorded as an error, unlike in
  // qtxAddVsaSetting. `vsa` stays unwritten.
  if (!slot) return Result::Refused;
  *vsa = *slot;
  return Result::Ok;
}

Result qtxAddVsaSetting(uint32_t vsa_type, int16_t* vsa) {
  if (RecordError(!vsa || !IsVsaKindAvailable(vsa_type))) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  const auto slot = FindFreeSlot(vsa_type);
  if (RecordError(!slot)) return Result::NotAllowed;

  // The slot counts as taken as soon as the defaults give it a type. Until Keep, the early returns
  // below make it free again.
  Rollback tool(CurrentVsa(*slot));
  InitializeVsaSetting(*tool, static_cast<uint8_t>(vsa_type));
  if (const Result result = Controller().DrawControl().InitNewVsaRegion(*slot); Failed(result)) return result;
  // A new pattern tool starts with a maximised search area, which would leave an existing position
  // adjustment no room, so it is shrunk at once. The position adjustment itself is exempt.
  if (vsa_type != VsaType::PositionAdjust && !IsFree(POS_VSA_INDEX)) {
    if (!ResetEditRecord(TypeOf(*tool))) return Result::NotAllowed;
    if (const Result result = ShrinkMaximizedArea(*slot); Failed(result)) return result;
  }
  tool.Keep();
  *vsa = *slot;
  return Result::Ok;
}

Result qtxSetVsaSetting(int16_t vsa, const tsBANK_SETTING_VSA& setting, uint32_t part, uint32_t send,
                        uint32_t* rolled_back) {
  const uint8_t type = TypeOf(setting);
  if (RecordError(!IsValidVsaIndex(vsa) || !IsVsaKindAvailable(type) || !rolled_back)) return Result::InvalidArgument;
  if (RecordError(part > VsaPart::Last || send > TRUE)) return Result::InvalidArgument;
  *rolled_back = false;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // The type of an existing tool cannot be changed this way; the old tool has to be deleted and a
  // new one added.
  if (RecordError(TypeOf(CurrentVsa(vsa)) != type)) return Result::NotAllowed;

  Rollback tool(CurrentVsa(vsa));
  Copy(*tool, setting);
  if (send) {
    const auto sent_part = static_cast<uint8_t>(part);
    if (const Result result = SendAndReadStatus(tool, vsa, sent_part); Failed(result)) return result;
    // The sensor now holds a setting that it could not teach, so the old one has to go back on
    // both sides.
    if (HasFailedRegistration()) {
      *rolled_back = true;
      // The restore has to come before the resend, because SetVsaSetting is given just the slot
      // and the part, not the record.
      tool.Restore();
      const Result resent = Report(Sensor().SetVsaSetting(vsa, sent_part));
      return Failed(resent) ? resent : Result::Refused;
    }
  }
  tool.Keep();

  if (IsPatternVsa(type)) DataChangeObserver_PatternChanged.Set();
  // Runs after Keep, so a failure to apply the range is returned while the new setting stays.
  // Parts other than the whole tool skip this step.
  return IsAreaVsa(type) && part == VsaPart::Whole ? ApplyDetectRange(vsa, true) : Result::Ok;
}

Result qtxSendAllVsaSetting() {
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  for (int vsa = 0; vsa < VsaCount(); ++vsa) {
    if (IsFree(vsa)) continue;
    // The first failure ends the loop: tools in lower slots have been sent by then, those in
    // higher slots have not.
    if (const Result result = Report(Sensor().SetVsaSetting(vsa, VsaPart::Whole)); Failed(result)) return result;
  }
  return Result::Ok;
}

Result qtxSetVsaThreshold(int16_t vsa, const tsBANK_SETTING_VSA& setting) {
  if (RecordError(!IsValidVsaIndex(vsa) || !IsVsaKindAvailable(TypeOf(setting)))) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (RecordError(TypeOf(CurrentVsa(vsa)) != TypeOf(setting))) return Result::NotAllowed;
  // Covers the operation setting alone, the one block that SendThreshold writes. If a command
  // cannot be queued, all the limits go back together, including counts that were already changed.
  Rollback operation(CurrentVsa(vsa).sOperationSetting);
  return operation.KeepIf(Report(SendThreshold(vsa, setting.sOperationSetting)));
}

Result qtxCopyVsaSetting(int16_t source, int16_t destination, uint32_t* rolled_back) {
  if (RecordError(!IsValidVsaIndex(source) || !IsValidVsaIndex(destination) || source == destination || !rolled_back)) {
    return Result::InvalidArgument;
  }
  *rolled_back = false;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Unsuitable slots are refused without recording an error, in contrast to the invalid indices
  // above.
  if (IsFree(source) || TypeOf(CurrentVsa(source)) == VsaType::PositionAdjust) return Result::Refused;
  if (!IsFree(destination) || destination == POS_VSA_INDEX) return Result::Refused;

  Rollback tool(CurrentVsa(destination));
  Copy(*tool, CurrentVsa(source));
  const Result result = SendAndReadStatus(tool, destination, VsaPart::Whole);
  if (Failed(result) || !HasFailedRegistration()) return result;
  *rolled_back = true;
  // SendAndReadStatus has already kept the copy, so it exists on the PC and on the sensor, and
  // deleting it clears both. If the deletion fails, its result replaces Refused, but `rolled_back`
  // is still set.
  const Result deleted = qtxDeleteVsaSetting(destination);
  return Failed(deleted) ? deleted : Result::Refused;
}

Result qtxDeleteVsaSetting(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;

  // The sensor is asked first, so that a refusal costs neither the erased cells nor the eraser's open edit.
  if (const Result result = Report(Sensor().DeleteVsaSetting(vsa)); Failed(result)) return result;
  // Has to run while the slot still has its type, which the next step clears. A failed reset is
  // recorded but does not stop the deletion.
  if (IsPatternVsa(TypeOf(CurrentVsa(vsa)))) RecordError(Failed(Controller().DrawControl().ResetEraserMask(vsa)));
  // Clearing the type is what frees the slot. The rest of the record stays until a new tool's
  // defaults or a copy overwrites it.
  CurrentVsa(vsa).sRegisterSetting.bySensorType = VsaType::None;
  Controller().ValidateActiveVsa();
  return Result::Ok;
}

Result qtxValidateVsaSearchArea(uint32_t* vsa_bits, uint32_t check_only) {
  if (RecordError(!vsa_bits)) return Result::InvalidArgument;
  *vsa_bits = 0;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (!check_only && IsFree(POS_VSA_INDEX)) return Result::Ok;

  // Slot n answers with bit n, so tools found in slots 2 and 5 give 0x24. After a failure the bits
  // of the tools handled so far remain.
  for (int vsa = kFirstInspectionVsa; vsa < VsaCount(); ++vsa) {
    const uint8_t type = TypeOf(CurrentVsa(vsa));
    if (IsFree(vsa) || RecordError(!IsPatternVsa(type) && !IsAreaVsa(type)) || !HasMaximizedArea(CurrentVsa(vsa))) {
      continue;
    }
    if (!check_only) {
      if (!ResetEditRecord(type)) return Result::NotAllowed;
      Rollback tool(CurrentVsa(vsa));
      // A tool that cannot be shrunk is passed over: its rollback puts it back, and it gets no
      // bit.
      if (Failed(ShrinkMaximizedArea(vsa))) continue;
      // The search area of a pattern tool is part of its operation setting, so that part is
      // enough. An area tool's region is in the register setting, which takes the whole tool.
      const uint8_t part = IsPatternVsa(type) ? VsaPart::Operation : VsaPart::Whole;
      if (const Result result = tool.KeepIf(Report(Sensor().SetVsaSetting(vsa, part))); Failed(result)) return result;
    }
    *vsa_bits |= 1u << vsa;
  }
  return Result::Ok;
}

Result qtxSetEdgeSensitivity(uint32_t sensitivity) {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  if (RecordError(sensitivity > EdgeSensitivity::Last || !IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  if (RecordError(!IsPatternVsa(TypeOf(CurrentVsa(vsa))))) return Result::InvalidArgument;
  const auto level = static_cast<uint8_t>(sensitivity);
  // The exchange stores the new level and yields the old one, since the draw control is told both.
  // An unchanged level ends here without that call.
  const uint8_t old_level = std::exchange(CurrentVsa(vsa).sRegisterSetting.sShape.byEdgeSensitivity, level);
  return level == old_level ? Result::Ok : Controller().DrawControl().SetEdgeSensitivity(old_level, level);
}

Result qtxResetVsaAngle(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  if (const Refusal refusal = RequireState(StateSet::Setting)) return *refusal;
  if (RecordError(IsFree(vsa))) return Result::NotAllowed;
  const ArrangeVsaContext context = ArrangeVsa_GetContext(vsa).value();
  const tsVECTORAREAITEM* region = ArrangeVsa_GetRegionItem(context);
  // Shapes other than a rectangle are left alone and count as a success. A tool without a region
  // item still goes on to the reset.
  if (region && region->sHeader.byVectorType != VectorType::Rectangle) return Result::Ok;
  return ArrangeVsaRegion_ResetAngle(context);
}

Result qtxNotifyVsaEditEnd(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  return IsPatternVsa(TypeOf(CurrentVsa(vsa))) ? Controller().DrawControl().ResetEraserOutsideRegion(vsa) : Result::Ok;
}

Result qtxBackupVsaSetting() {
  if (RecordError(!IsVsaSlot(GUIData_SystemInfo.active_vsa))) return Result::NotAllowed;
  // There is one backup for all slots, and a later call replaces it.
  Copy(GUIData_VsaBackup, CurrentVsa(GUIData_SystemInfo.active_vsa));
  return Result::Ok;
}

Result qtxCompareVsaSetting(uint32_t* differs) {
  if (RecordError(!differs)) return Result::InvalidArgument;
  if (RecordError(!IsVsaSlot(GUIData_SystemInfo.active_vsa))) return Result::NotAllowed;
  const tsBANK_SETTING_VSA& tool = CurrentVsa(GUIData_SystemInfo.active_vsa);
  *differs = !SameBytes(tool.acSensorName, GUIData_VsaBackup.acSensorName) ||
             !SameBytes(tool.sRegisterSetting, GUIData_VsaBackup.sRegisterSetting) ||
             !SameBytes(tool.sOperationSetting, GUIData_VsaBackup.sOperationSetting);
  return Result::Ok;
}

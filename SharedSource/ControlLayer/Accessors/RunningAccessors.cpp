/*
 * Copies the shared sensor and bank records into members, and the getters answer from that
 * snapshot until the next load. RunningInfoAccessor builds on its base class: the tool types and
 * the active index come first, then the inspection, then the totals, and last the single tools,
 * which need results of the earlier steps. Doubtful input is passed to RecordError, and loading
 * mostly carries on with the value as it is. The position adjustment at POS_VSA_INDEX affects the
 * other tools, because a failure there means that they did not run.
 */
#include "SharedSource/ControlLayer/Accessors/RunningAccessors.h"

#include <algorithm>

#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/GUIData.h"

using namespace accessors;

namespace {

// Reads the bank setting and not a loaded types_, so accessors without that array can use it too.
bool HasPositionVsa() { return TypeOf(CurrentVsa(POS_VSA_INDEX)) == VsaType::PositionAdjust; }

// Says nothing about whether the slot holds a position adjustment, so callers test HasPositionVsa
// first.
bool IsPositionOk() { return RunningInfo().asSensorResult[POS_VSA_INDEX].byResult == Judgement::Ok; }

// Ok gives Off and Ng gives On; a judgement that is neither, such as Unknown, gives None and not a
// false "good".
uint8_t NgConditionOf(uint8_t judgement) {
  switch (judgement) {
    case Judgement::Ok: return Condition::Off;
    case Judgement::Ng: return Condition::On;
    default: return Condition::None;
  }
}

}  // namespace

void ActiveVsaIndexAccessor::LoadData() {
  active_vsa_ = GUIData_SystemInfo.active_vsa;
  // The transform does no bounds check, so types_ must have room for every tool of the bank.
  std::ranges::transform(CommData_CurrentBank.asBankSettingVsa, types_.begin(), TypeOf);
  // An invalid type is recorded but stays in types_, where it still counts as a configured tool.
  for (const uint8_t type : types_) RecordError(!IsValidVsaType(type));
}

// The types are bits to be combined: Totals | Statistics is 5 and passes, while 16 lies above All
// (15) and is recorded, yet stored all the same.
void RunningInfoAccessor::SetInfoTypes(uint32_t info_types, bool active_only) {
  RecordError(info_types > InfoType::All);
  info_types_ = info_types;
  active_only_ = active_only;
}

void RunningInfoAccessor::LoadData() {
  // Must come first: the steps below read types_ and active_vsa_.
  ActiveVsaIndexAccessor::LoadData();
  color_type_ = SensorCameraKind();
  camera_name_ = WideNameOf(CommData_SystemSetting.sMachineName.awcMachineName);
  active_bank_ = RunningBankNumber();
  bank_name_ = WideNameOf(CurrentCommon().sBankName.awcBankName);
  waits_for_trigger_ = SensorState().byWaitForTrigger;
  LoadInspection();
  // Must run before the loop, since LoadVsa copies skip_count_ into each tool.
  LoadTotals();

  // LoadVsa fills only some slots, so clearing keeps a tool that was removed or left out from
  // showing values of an earlier load.
  vsas_ = {};
  active_ = {};
  for (int index = 0; index < VSA_MAX_NUM; ++index) {
    if (types_[index] != VsaType::None && (!active_only_ || index == active_vsa_)) LoadVsa(index);
  }
}

void RunningInfoAccessor::LoadInspection() {
  const tsVSA_RUNNING_INFO& info = RunningInfo();
  trigger_number_ = info.dwTriggerNo;
  detect_time_ = info.dwDetectTime;
  total_judge_ = info.byDetectOk;
  total_ng_ = NgConditionOf(info.byDetectOk);
  // Another kind of tool in the position slot is recorded, and position_found_ then becomes false.
  RecordError(types_[POS_VSA_INDEX] != VsaType::None && !HasPositionVsa());
  position_found_ = HasPositionVsa() && IsPositionOk();
  std::ranges::copy(info.abyLogic, logic_outputs_.begin());
}

void RunningInfoAccessor::LoadTotals() {
  summary_ = Summary();
  // Without valid statistics only these three counters are zeroed; the trigger counter and the
  // times stay as Summary() gave them.
  if (!summary_.byValid) summary_.dwDetectOkCounter = summary_.dwDetectNgCounter = summary_.dwTriggerErrorCounter = 0;
  // The other tools are skipped whenever the position adjustment fails.
  skip_count_ = summary_.byValid && HasPositionVsa() ? summary_.asVsaSummary[POS_VSA_INDEX].dwNgCounter : 0;
}

void RunningInfoAccessor::LoadVsa(int index) {
  const uint8_t type = types_[index];
  const bool measures = CheckMeasuringVsa(type);
  const tsSENSORRESULT& result = RunningInfo().asSensorResult[index];
  VsaInfo& vsa = vsas_[index];
  vsa.judge = result.byResult;
  // A tool without a judgement keeps the value 0 from the clearing in LoadData.
  if (vsa.judge != Judgement::None) vsa.value = MeasuredValueOf(type, result);
  vsa.thresholds = ThresholdsOf(type, CurrentVsa(index).sOperationSetting);
  vsa.summary = VsaSummary(index);
  // The position tool cannot be skipped by its own failure. If it failed 7 times, every other
  // loaded tool reports 7 skips.
  vsa.skip_count = index == POS_VSA_INDEX ? 0 : skip_count_;
  if (index == active_vsa_) {
    // The order must match the members of ActiveVsaInfo. A tool that does not measure gets the
    // general HISTOGRAM_DIVIDE as its bin count.
    active_ = {type, vsa.value, VsaHistogram(index), measures ? FullBinCountOf(type) : HISTOGRAM_DIVIDE};
  }
}

// Records but never withholds the value. The default `where` is evaluated at the call, so an error
// names the getter and not this helper.
uint32_t RunningInfoAccessor::Checked(bool sound, uint32_t value, std::source_location where) {
  RecordError(!sound, where);
  return value;
}

uint32_t RunningInfoAccessor::Total(uint32_t value, std::source_location where) const {
  return Checked(Asked(InfoType::Totals), Loaded(value, where), where);
}

// Returns false only when Has refuses the index, and callers must not touch vsas_ then. A type not
// asked for or an empty slot is recorded but still readable.
bool RunningInfoAccessor::Offers(uint32_t info_type, int16_t vsa, std::source_location where) const {
  if (!Has(vsas_, vsa, where)) return false;
  RecordError(!Asked(info_type) || !IsValidVsaIndex(vsa), where);
  return true;
}

RunningInfoAccessor::VsaInfo RunningInfoAccessor::Statistics(int16_t vsa, std::source_location where) const {
  return Offers(InfoType::Statistics, vsa, where) ? vsas_[vsa] : VsaInfo{};
}

void AllHistogramAccessor::SetIndex(int16_t vsa) {
  RecordError(!IsVsaSlot(vsa));
  index_ = vsa;
}

void AllHistogramAccessor::LoadData() {
  type_ = IsVsaSlot(index_) ? TypeOf(CurrentVsa(index_)) : VsaType::None;
  bin_count_ = 0;
  bins_ = {};
  if (type_ == VsaType::None || !IsValidVsaType(type_)) return;
  const uint8_t threshold_type = CurrentVsa(index_).sOperationSetting.sArea.byHiThresholdSettingType;
  // An area tool with an unknown threshold type is recorded and keeps a bin count of 0, though its
  // bins are still loaded below.
  if (IsPatternVsa(type_) || (IsAreaVsa(type_) && !RecordError(threshold_type > ThresholdType::UpTo999))) {
    bin_count_ = HistogramBinCount(type_, threshold_type);
  }
  bins_ = VsaHistogram(index_);
}

void RegistStatusAccessor::LoadData() {
  status_ = CommData_RegStatus;
  has_warning_ = status_.dwRegStatusMasterImg != 0;
  // The loop only ever sets this flag, so it has to be reset for each load.
  has_error_ = false;
  for (const uint16_t status : status_.awRegStatusSensor) {
    if (status & RegStatus::Failed) has_error_ = true;
    // One status can raise both flags: Failed together with another bit is an error and a warning.
    if (status & ~RegStatus::Failed) has_warning_ = true;
  }
}

void TestRunningInfoAccessor::LoadData() {
  const tsVSA_RUNNING_INFO& info = RunningInfo();
  waits_for_trigger_ = SensorState().byWaitForTrigger;
  detect_time_ = info.dwDetectTime;
  has_score_ = false;
  found_ = {};
  thresholds_ = {};

  const uint8_t index = GUIData_SystemInfo.active_vsa;
  if (RecordError(!IsVsaSlot(index))) return;
  const uint8_t type = TypeOf(CurrentVsa(index));
  if (type == VsaType::None) return;
  // Stays true for a judged tool that does not measure, whose scores and thresholds remain 0.
  has_score_ = info.asSensorResult[index].byResult != Judgement::None;
  if (!CheckMeasuringVsa(type)) return;
  // Overrides the judgement when the position adjustment failed, as the tool did not run then.
  if (type != VsaType::PositionAdjust && HasPositionVsa() && !IsPositionOk()) has_score_ = false;

  found_ = ScoresOf(type, info.asSensorResult[index]);
  // Taken from the settings delivered with the result and not from the bank, so that scores and
  // thresholds belong together.
  const auto operation = OperationOf(type, info.sSettingInfo.asSensor[index]);
  // A count tool shows its scores here, not its count.
  thresholds_ =
      type == VsaType::Count ? VsaThresholds{.lower = operation.sCount.wScore} : ThresholdsOf(type, operation);
}

void ThresholdAdjustmentAccessor::LoadData() {
  for (int index = 0; index < VSA_MAX_NUM; ++index) {
    const tsBANK_SETTING_VSA& vsa = CurrentVsa(index);
    adjustable_[index] = CheckMeasuringVsa(TypeOf(vsa));
    thresholds_[index] = ThresholdsOf(TypeOf(vsa), vsa.sOperationSetting);
    // Has to follow ThresholdsOf, whose lower threshold it replaces; the upper one is kept.
    if (TypeOf(vsa) == VsaType::Count) thresholds_[index].lower = vsa.sOperationSetting.sCount.wScore;
  }
}

/*
 * Gives access to what tuning has worked out, and lets a caller keep it, undo it or see what it
 * changed. A backup is taken for the tool being tuned and can be restored only while that same
 * tool is chosen. The two comparison functions take the backup as their reference when the caller
 * passes none, and answer with a set of bits. Tables and area entries are handed over as whole
 * copies by image index.
 */
#include "SharedSource/ControlLayer/TuningResultApi.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/AreaTuning.h"

namespace {

namespace ShapeChange {
// These bits combine freely: a new precision together with a new score gives 0x5.
constexpr uint32_t Precision = 0x1;
constexpr uint32_t Angles = 0x2;
constexpr uint32_t Score = 0x4;
}  // namespace ShapeChange

namespace AreaChange {
// The four threshold bits exclude one another, as ThresholdChange returns at most one of them.
// Range, HasUpperThreshold and Scale are added to it independently.
constexpr uint32_t OnlyThreshold = 0x1;
constexpr uint32_t LowerThreshold = 0x2;
constexpr uint32_t UpperThreshold = 0x4;
constexpr uint32_t BothThresholds = 0x8;
constexpr uint32_t Range = 0x10;
constexpr uint32_t HasUpperThreshold = 0x20;
constexpr uint32_t Scale = 0x40;
}  // namespace AreaChange

Result ChooseRangeToGoOnFrom(void (*choose)()) {
  if (const auto refusal = RequireState(StateSet::BaseOrTuning)) return *refusal;
  if (RecordError(!IsValidVsaIndex(TunedVsa()))) return Result::InvalidArgument;
  // A valid tool of another type is no error: nothing is chosen and the result is still Ok.
  if (IsAreaVsa(TypeOfVsa(TunedVsa()))) choose();
  return Result::Ok;
}

// Null unless the tool being tuned has the type of the other.
const tsBANK_SETTING_VSA* TunedVsaLike(const tsBANK_SETTING_VSA& other) {
  // The index is tested first, so CurrentVsa is reached only with a valid one. The result points
  // at the current setting itself, not at a copy.
  const bool alike = IsValidVsaIndex(TunedVsa()) && TypeOfVsa(TunedVsa()) == other.sRegisterSetting.bySensorType;
  return alike ? &CurrentVsa(TunedVsa()) : nullptr;
}

uint32_t ThresholdChange(const tsAREACOLORSENSOROPERATIONSETTING& old, const tsAREACOLORSENSOROPERATIONSETTING& now) {
  const bool lower = old.dwLowThreshold != now.dwLowThreshold;
  // Without an upper threshold now, only the lower one is compared; that an upper one has gone is
  // told by the HasUpperThreshold bit.
  if (!HasUpperThreshold(now.byHiThresholdSettingType)) return lower ? AreaChange::OnlyThreshold : 0;
  // An upper threshold that is new counts as changed, even if the unused old field happens to hold
  // the same number.
  const bool upper = !HasUpperThreshold(old.byHiThresholdSettingType) || old.dwHiThreshold != now.dwHiThreshold;
  if (upper) return lower ? AreaChange::BothThresholds : AreaChange::UpperThreshold;
  return lower ? AreaChange::LowerThreshold : 0;
}

}  // namespace

Result qtxBackupTATData() {
  TakeTuningBackup(TunedVsa());
  return Result::Ok;
}

Result qtxRecoverTATData() {
  if (const auto refusal = RequireConnected()) return *refusal;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // The backup belongs to one tool, so it is not written back while another is being tuned.
  if (RecordError(!HasTuningBackup(TunedVsa()))) return Result::NotAllowed;
  return Report(RestoreTuningBackup());
}

Result qtxGetShapeTuningTable(tsSHAPE_AUTOTUNING_TABLE* table, int16_t index) {
  if (RecordError(!table || !IsValidRegisteredImageIndex(index))) return Result::InvalidArgument;
  Copy(*table, TatShapeTables[index]);
  return Result::Ok;
}

Result qtxSetShapeTuningTable(const tsSHAPE_AUTOTUNING_TABLE& table, int16_t index) {
  if (RecordError(!IsValidRegisteredImageIndex(index))) return Result::InvalidArgument;
  Copy(TatShapeTables[index], table);
  return Result::Ok;
}

Result qtxGetAreaTuningInfo(tsREGRESSION_AREA_SENSOR_TAT_SET* set) {
  if (RecordError(!set)) return Result::InvalidArgument;
  // The copy includes the addresses of the registered images, which point into this program's own
  // list.
  Copy(*set, TatAreaSet);
  return Result::Ok;
}

Result qtxSetAreaTuningInfo(const tsREGRESSION_AREA_SENSOR_TAT_SET& set) {
  // Not a plain copy: the caller's image addresses are replaced by the list's own, and the area
  // states are worked out again to match.
  SetTuningImageList(set);
  return Result::Ok;
}

Result qtxConfirmRegistration() { return ChooseRangeToGoOnFrom(AreaAlgoWrapper_SelectTuningCandidate); }

Result qtxClearRegistration() { return ChooseRangeToGoOnFrom(AreaTuning_RestoreInitial); }

Result qtxCheckExtractArea(uint32_t* extracted) {
  if (RecordError(!extracted || !IsValidVsaIndex(TunedVsa()))) return Result::InvalidArgument;
  *extracted = AreaAlgoWrapper_CheckExtractArea(*AreaAlgoWrapper_GetAreaContext(TunedVsa()),
                                                GUIData_ViewState.registered_image_index);
  return Result::Ok;
}

Result qtxSetTATExtractSetting() {
  const std::optional<AreaContext> context = AreaAlgoWrapper_GetAreaContext(TunedVsa());
  // Having no context for the tool and failing to apply the setting both give Refused.
  return context && AreaAlgoWrapper_SetTatExtractSetting(*context) ? Result::Ok : Result::Refused;
}

Result qtxCheckShapeVsaSettingChanged(const tsBANK_SETTING_VSA* reference, uint32_t* changes) {
  // The backup may be of another type than the tool now chosen; TunedVsaLike then gives null and
  // the call is refused.
  if (!reference) reference = &TatBackup.vsa;
  const tsBANK_SETTING_VSA* tool = TunedVsaLike(*reference);
  if (RecordError(!changes || !tool || TypeOfVsa(TunedVsa()) != VsaType::Shape)) return Result::InvalidArgument;

  const tsSHAPE_AUTOTUNING_CONFIG old = ShapeConfigOf(*reference);
  const tsSHAPE_AUTOTUNING_CONFIG now = ShapeConfigOf(*tool);
  *changes = 0;
  if (old.bySearchPrecision != now.bySearchPrecision) *changes |= ShapeChange::Precision;
  // Either end of the angle range sets the same bit, so a caller cannot tell which one moved.
  if (old.nStartAngle != now.nStartAngle || old.nEndAngle != now.nEndAngle) *changes |= ShapeChange::Angles;
  if (old.wScore != now.wScore) *changes |= ShapeChange::Score;
  return Result::Ok;
}

Result qtxCheckAreaVsaSettingChanged(const tsBANK_SETTING_VSA* reference, uint32_t* changes) {
  if (!reference) reference = &TatBackup.vsa;
  const tsBANK_SETTING_VSA* tool = TunedVsaLike(*reference);
  if (RecordError(!changes || !tool || !IsAreaVsa(TypeOfVsa(TunedVsa())))) return Result::InvalidArgument;

  const tsAREACOLORSENSOROPERATIONSETTING& old = reference->sOperationSetting.sArea;
  const tsAREACOLORSENSOROPERATIONSETTING& now = tool->sOperationSetting.sArea;
  *changes = ThresholdChange(old, now);
  if (HasUpperThreshold(old.byHiThresholdSettingType) != HasUpperThreshold(now.byHiThresholdSettingType)) {
    *changes |= AreaChange::HasUpperThreshold;
  }
  // Also set when the type changes between two kinds that both have an upper threshold. A tool
  // that gains one at an unchanged lower threshold gives 0x4, 0x20 and 0x40, together 0x64.
  if (old.byHiThresholdSettingType != now.byHiThresholdSettingType) *changes |= AreaChange::Scale;
  // The colour range is compared byte by byte, so a difference in any part of it sets the one
  // Range bit.
  if (!SameBytes(reference->sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold,
                 tool->sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold)) {
    *changes |= AreaChange::Range;
  }
  return Result::Ok;
}

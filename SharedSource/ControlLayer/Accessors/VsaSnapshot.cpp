/*
 * Keeps the selection of a tool and bank apart from the copy made of it. The selecting calls only
 * change the index or bank and mark the copy stale. Load then looks the bank up, checks the tool's
 * type and derives name and region from the record. MakeHelper works only after a successful Load,
 * yet reads the model afresh instead of handing on the copy.
 */
#include "SharedSource/ControlLayer/Accessors/VsaSnapshot.h"

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace accessors {
namespace {

RegionView ViewOf(const tsVECTORAREAITEM& item) {
  const uint8_t type = item.sHeader.byVectorType;
  const auto& box = item.sRectangle;  // An ellipse is laid out alike.
  const auto& circle = item.sCircle;
  switch (type) {
    case VectorType::Rectangle:
    case VectorType::Ellipse: return {type, box.sCenterPosition, {box.wWidth, box.wHeight}, box.nRotationAngle};
    case VectorType::Circle: return {type, circle.sCenterPosition, {circle.wDiameter, circle.wDiameter}, 0};
    default: return {type};
  }
}

}  // namespace

VsaSnapshot::VsaSnapshot(uint8_t vsa_type)
    : type(vsa_type), index(vsa_type == VsaType::PositionAdjust ? POS_VSA_INDEX : kNoVsa) {
  if (!IsPatternVsa(type)) return;
  auto& pattern = record.sRegisterSetting.sShape;
  pattern.bySearchPrecision = type == VsaType::PositionAdjust ? SearchPrecision::High : SearchPrecision::Medium;
  pattern.byEdgeSensitivity = EdgeSensitivity::Medium;
}

void VsaSnapshot::SelectVsa(int16_t vsa) {
  if (RecordError(!IsVsaSlot(vsa))) return;
  index = vsa;
  valid = false;
}

void VsaSnapshot::SelectBank(bool cached, int16_t number) {
  bank = cached ? number : kCurrentBank;
  valid = false;
}

void VsaSnapshot::Load() {
  valid = false;
  if (RecordError(!IsVsaSlot(index))) return;
  const tsBANK_SETTING_ALL* source = FindBank(bank);
  // A missing bank or another type in the slot is not recorded here as an error, unlike a bad
  // index.
  if (!source || TypeOf(source->asBankSettingVsa[index]) != type) return;

  record = source->asBankSettingVsa[index];
  name = VsaNameOf(record.acSensorName);
  if (IsAreaVsa(type)) {
    const tsVECTORAREAITEM& item = record.sRegisterSetting.sArea.sTemplateVector;
    region = item.sHeader.byMaximizeRegion ? RegionView{VectorType::WholeImage} : ViewOf(item);
  } else {
    region = ViewOf(record.sRegisterSetting.sShape.sTemplateVector);
    has_erased_pixels = EraserRing_HasErasedPixels();
    // The angles are expected to mirror each other, such as -15 and 15. Others are recorded, but
    // the snapshot still becomes valid.
    RecordError(record.sOperationSetting.sShape.nStartAngle != -record.sOperationSetting.sShape.nEndAngle);
  }
  valid = true;
}

bool VsaSnapshot::MakeHelper(VsaSettingHelperBase* helper) const {
  if (RecordError(!helper || !valid)) return false;
  const tsBANK_SETTING_ALL* source = FindBank(bank);
  // The slot may have changed since Load, so SetData checks the type again.
  return source && helper->SetData(source->asBankSettingVsa[index]);
}

}  // namespace accessors

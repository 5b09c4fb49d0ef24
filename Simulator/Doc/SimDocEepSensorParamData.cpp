#include "Simulator/Doc/SimDocEepSensorParamData.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "Simulator/Doc/FieldRule.h"
#include "Simulator/Doc/SettingRules.h"
#include "VisionAlgorithms/Core/MaskList.h"

namespace sim {
namespace {

using Region = tsVECTORAREAITEM;
using Pattern = tsSHAPESENSORREGISTERSETTING;
using Area = tsAREAREGISTERRECORD;
using Operation = tsSENSOROPERATIONSETTINGDETAIL;
using Thresholds = tsAREACOLORSENSOROPERATIONSETTING;

constexpr ValueRange kAngle = {MIN_ROTATION_ANGLE, MAX_ROTATION_ANGLE};
constexpr ValueRange kMaskAngle = {MIN_ROTATION_ANGLE + 1, MAX_ROTATION_ANGLE};
constexpr ValueRange kScore = {MIN_SHAPESENSOR_SCORE, MAX_SHAPESENSOR_SCORE};
constexpr ValueRange kWorkCount = {0, kMaxWorkCount};
constexpr ValueRange kThreshold = {0, IMAGE_WIDTH* IMAGE_HEIGHT};

constexpr FieldRule<Region> kRegionHeaderRules[] = {
    {SIM_FIELD(Region, sHeader.byVectorType), {VectorType::Rectangle, VectorType::Ellipse}},
    {SIM_FIELD(Region, sHeader.byValid), kFlag},
    {SIM_FIELD(Region, sHeader.byMaximizeRegion), kFlag},
};

// The rules of a region's body. The three shapes share the places of their members, and a circle has the first three.
class RegionBodyRules {
 public:
  constexpr RegionBodyRules(ValueRange x, ValueRange y, ValueRange size, ValueRange angle)
      : rules_{{SIM_FIELD(Region, sRectangle.sCenterPosition.wX), x},
               {SIM_FIELD(Region, sRectangle.sCenterPosition.wY), y},
               {SIM_FIELD(Region, sRectangle.wWidth), size},
               {SIM_FIELD(Region, sRectangle.wHeight), size},
               {SIM_FIELD(Region, sRectangle.nRotationAngle), angle}} {}

  FieldRules<Region> For(const Region& region) const {
    switch (region.sHeader.byVectorType) {
      case VectorType::Rectangle:
      case VectorType::Ellipse: return rules_;
      case VectorType::Circle: return std::span(rules_).first(3);
      default: return {};
    }
  }

 private:
  FieldRule<Region> rules_[5];
};

constexpr ValueRange kAreaCenterX = {45, 3145, kCenterStep};
constexpr ValueRange kAreaCenterY = {45, 2345, kCenterStep};
constexpr ValueRange kAreaSize = {100, 4000, kSizeStep};

constexpr RegionBodyRules kPatternRegionRules(kScreenCenterX, kScreenCenterY, {300, 4000, kSizeStep}, kAngle);
constexpr RegionBodyRules kAreaRegionRules(kAreaCenterX, kAreaCenterY, kAreaSize, kAngle);
constexpr RegionBodyRules kMaskRules(kAreaCenterX, kAreaCenterY, kAreaSize, kMaskAngle);

constexpr FieldRule<Pattern> kPatternRules[] = {
    {SIM_FIELD(Pattern, bySearchPrecision), {0, SearchPrecision::Last}},
    {SIM_FIELD(Pattern, byEdgeSensitivity), {0, EdgeSensitivity::Last}},
};

// The picked point, its level and the master's area are the PC's notes; the sensor does not keep them.
constexpr FieldRule<Area> kAreaRules[] = {
    {SIM_FIELD(Area, byBaseAreaFixMode), {BaseAreaMode::Master, BaseAreaMode::FixedSmall}},
    {SIM_FIELD(Area, sAreaHsvThreshold.awThresholdH), {AREA_HSV_H_MIN, AREA_HSV_H_MAX}},
    {SIM_FIELD(Area, sAreaHsvThreshold.awThresholdS), kAnyValue},
    {SIM_FIELD(Area, sAreaHsvThreshold.awThresholdV), kAnyValue},
    {SIM_FIELD(Area, sAreaHsvThreshold.byAreaDetectMode), kAnyValue},
    {SIM_FIELD(Area, sAreaHsvThreshold.byValid), kFlag},
};

// What all pattern tools share.
constexpr FieldRule<Operation> kSearchRules[] = {
    {SIM_FIELD(Operation, sShape.sSearchAreaHeader.byVectorType), {VectorType::Rectangle, VectorType::Circle}},
    {SIM_FIELD(Operation, sShape.sSearchAreaHeader.byValid), kFlag},
    {SIM_FIELD(Operation, sShape.sSearchAreaHeader.byMaximizeRegion), kFlag},
    {SIM_FIELD(Operation, sShape.sSearchAreaBody.sCenterPosition.wX), kScreenCenterX},
    {SIM_FIELD(Operation, sShape.sSearchAreaBody.sCenterPosition.wY), kScreenCenterY},
    {SIM_FIELD(Operation, sShape.sSearchAreaBody.wWidth), {kScreenWidth.min, kScreenWidth.max, 2 * kSizeStep}},
    {SIM_FIELD(Operation, sShape.sSearchAreaBody.wHeight), {kScreenHeight.min, kScreenHeight.max, 2 * kSizeStep}},
    {SIM_FIELD(Operation, sShape.sSearchAreaBody.nRotationAngle), kAngle},
    {SIM_FIELD(Operation, sShape.wScore), kScore},
    {SIM_FIELD(Operation, sShape.nStartAngle), {MIN_ROTATION_ANGLE, 0}},
    {SIM_FIELD(Operation, sShape.nEndAngle), {0, MAX_ROTATION_ANGLE}},
};

constexpr FieldRule<Operation> kShapeRules[] = {
    {SIM_FIELD(Operation, sShape.byAngleMargin), kFlag},
};

constexpr FieldRule<Operation> kCountRules[] = {
    {SIM_FIELD(Operation, sCount.byEnableUpperCntLimit), kFlag},
    {SIM_FIELD(Operation, sCount.byLowerWorkCnt), kWorkCount},
    {SIM_FIELD(Operation, sCount.byUpperWorkCnt), kWorkCount},
};

constexpr FieldRule<Thresholds> kThresholdRules[] = {
    {SIM_FIELD(Thresholds, byHiThresholdSettingType), {ThresholdType::UpTo100, ThresholdType::UpTo999}},
    {SIM_FIELD(Thresholds, dwHiThreshold), kThreshold},
    {SIM_FIELD(Thresholds, dwLowThreshold), kThreshold},
};

bool ApplyTemplateRegion(const RegionBodyRules& body_rules, const Region& wanted, Region& stored) {
  const bool header_taken = ApplyFields(kRegionHeaderRules, wanted, stored);
  return ApplyFields(body_rules.For(wanted), wanted, stored) && header_taken;
}

// The sensor keeps an ellipse in a mask list as its header alone, looks no further into it and checks the items behind
// it. It is the tool's own check that then removes the tool.
bool IsValidMaskList(const tsVECTORAREAITEMS& masks) {
  // The sensor takes more than the editor offers.
  constexpr int kMaxMasks = 35;
  if (masks.byCount > kMaxMasks) return false;

  std::span<const uint8_t> rest = BytesOf(masks.adwBuffer);
  for (int index = 0; index < masks.byCount; ++index) {
    Region mask = {};
    if (!ReadRecord(mask.sHeader, rest)) return false;
    if (mask.sHeader.byVectorType == VectorType::Ellipse) {
      rest = rest.subspan(sizeof mask.sHeader);
      continue;
    }
    const size_t size = PackedItemSize(mask);
    if (mask.sHeader.byVectorType > VectorType::Ellipse || size > rest.size()) return false;
    std::memcpy(&mask, rest.data(), size);
    rest = rest.subspan(size);
    if (!kFlag.Contains(mask.sHeader.byValid) || !ObeysRules(kMaskRules.For(mask), mask)) return false;
  }
  return true;
}

bool CopyMaskItems(const tsVECTORAREAITEMS& wanted, tsVECTORAREAITEMS& stored) {
  if (!IsValidMaskList(wanted)) {
    stored.byCount = 0;
    return false;
  }
  stored = wanted;
  return true;
}

bool CopyExtractSettings(const tsAREAEXTARCTHSVSETTINGS& wanted, tsAREAEXTARCTHSVSETTINGS& stored) {
  if (wanted.byExtractTotalNum > AREA_EXTRACT_HSV_POINT_MAX) return false;
  stored = wanted;
  return true;
}

bool ApplyPatternRegister(const Pattern& wanted, Pattern& stored) {
  stored.sTemplateMask = wanted.sTemplateMask;
  const bool fields_taken = ApplyFields(kPatternRules, wanted, stored);
  return ApplyTemplateRegion(kPatternRegionRules, wanted.sTemplateVector, stored.sTemplateVector) && fields_taken;
}

bool ApplyAreaRegister(const tsAREACOLORSENSORREGISTERSETTING& wanted, tsAREACOLORSENSORREGISTERSETTING& stored) {
  const Area& extraction = wanted.sAreaTuningConfig;
  // The sensor takes such a bound, but no colour has it.
  RecordError(std::ranges::max(extraction.sAreaHsvThreshold.awThresholdS) > AREA_HSV_S_MAX ||
              std::ranges::max(extraction.sAreaHsvThreshold.awThresholdV) > AREA_HSV_V_MAX);

  bool taken = CopyMaskItems(wanted.sTemplateMaskVectorItems, stored.sTemplateMaskVectorItems);
  taken &= CopyExtractSettings(extraction.sAreaExtractHsvSettings, stored.sAreaTuningConfig.sAreaExtractHsvSettings);
  taken &= ApplyFields(kAreaRules, extraction, stored.sAreaTuningConfig);
  taken &= ApplyTemplateRegion(kAreaRegionRules, wanted.sTemplateVector, stored.sTemplateVector);
  return taken;
}

}  // namespace

bool ApplyRegisterFields(const tsSENSORREGISTERSETTING& wanted, tsSENSORREGISTERSETTING& stored) {
  if (IsPatternVsa(stored.bySensorType)) return ApplyPatternRegister(wanted.sShape, stored.sShape);
  if (IsAreaVsa(stored.bySensorType)) return ApplyAreaRegister(wanted.sArea, stored.sArea);
  return true;
}

bool ApplyOperationFields(const Operation& wanted, tsBANK_SETTING_VSA& tool) {
  const uint8_t type = tool.sRegisterSetting.bySensorType;
  if (IsAreaVsa(type)) return SetThresholds(wanted.sArea, tool);
  if (!IsPatternVsa(type)) return true;

  Operation& stored = tool.sOperationSetting;
  const bool search_taken = ApplyFields(kSearchRules, wanted, stored);
  if (type == VsaType::Count) return ApplyFields(kCountRules, wanted, stored) && search_taken;
  return ApplyFields(kShapeRules, wanted, stored) && search_taken;
}

bool SetScore(uint16_t score, tsBANK_SETTING_VSA& tool) {
  if (!kScore.Contains(score)) return false;
  if (RecordError(!IsPatternVsa(tool.sRegisterSetting.bySensorType))) return false;
  tool.sOperationSetting.sShape.wScore = score;
  return true;
}

bool SetThresholds(const Thresholds& wanted, tsBANK_SETTING_VSA& tool) {
  if (RecordError(!IsAreaVsa(tool.sRegisterSetting.bySensorType))) return false;
  return ApplyFields(kThresholdRules, wanted, tool.sOperationSetting.sArea);
}

}  // namespace sim

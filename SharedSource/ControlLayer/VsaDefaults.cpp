/*
 * Builds the record of a new tool on the PC, without sending anything. The record is cleared first
 * and then filled by one of two paths, for pattern or for area tools. Positions, sizes and angles
 * are in the scaled units of the records.
 */
#include "SharedSource/ControlLayer/VsaDefaults.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"

namespace {

constexpr tsPOINTW kImageCenter = {kImageCenterXTenths, kImageCenterYTenths};
constexpr uint16_t kRegionSize = 100 * COORDINATESCALING;
constexpr tsVECTORAREAITEMRECTANGLE kRegion = {kImageCenter, kRegionSize, kRegionSize};

constexpr uint16_t kScore = 70;
// Used to both sides, so a search starts out covering -20 to +20 in unscaled units.
constexpr int16_t kAngleRange = 20 * ANGLESCALING;
constexpr uint8_t kLowerCount = 2;
constexpr uint8_t kUpperCount = 20;
constexpr uint32_t kLowerAreaPercent = 50;
constexpr uint32_t kUpperAreaPercent = 150;

template <Record T>
void SetAllBits(T& record) {
  std::ranges::fill(WritableBytesOf(record), UINT8_MAX);
}

template <typename Operation>
void InitializeSearch(Operation& operation) {
  // The flag and the full-image rectangle below belong together. qtxAddVsaSetting shrinks this
  // area when the bank has a position adjustment.
  operation.sSearchAreaHeader.byMaximizeRegion = true;
  operation.sSearchAreaBody = {kImageCenter, kImageWidthTenths, kImageHeightTenths};
  operation.wScore = kScore;
  operation.nStartAngle = -kAngleRange;
  operation.nEndAngle = kAngleRange;
}

void InitializePatternVsa(tsBANK_SETTING_VSA& tool, uint8_t type) {
  tsSHAPESENSORREGISTERSETTING& pattern = tool.sRegisterSetting.sShape;
  pattern.bySearchPrecision = type == VsaType::PositionAdjust ? SearchPrecision::High : SearchPrecision::Medium;
  pattern.byEdgeSensitivity = EdgeSensitivity::Medium;
  SetAllBits(pattern.sTemplateMask);
  pattern.sTemplateVector.sRectangle = kRegion;

  // Shape tools and the position adjustment are finished here; a count tool has its own operation
  // record, with the same search fields and two count limits.
  if (type != VsaType::Count) return InitializeSearch(tool.sOperationSetting.sShape);
  tsCOUNTSENSOROPERATIONSETTING& count = tool.sOperationSetting.sCount;
  InitializeSearch(count);
  count.byLowerWorkCnt = kLowerCount;
  count.byUpperWorkCnt = kUpperCount;
}

void InitializeAreaVsa(tsBANK_SETTING_VSA& tool) {
  tsAREACOLORSENSORREGISTERSETTING& area = tool.sRegisterSetting.sArea;
  tsAREAREGISTERRECORD& extraction = area.sAreaTuningConfig;
  extraction.awExtractPosition[0] = kImageCenter.wX;
  extraction.awExtractPosition[1] = kImageCenter.wY;
  SetAllBits(extraction.sAreaExtractHsvSettings);
  // Has to follow the fill, which would otherwise leave 255 in this byte instead of no entries.
  extraction.sAreaExtractHsvSettings.byExtractTotalNum = 0;
  area.sTemplateVector.sRectangle = kRegion;
  SetAllBits(area.sTemplateMaskVectorItems);

  tool.sOperationSetting.sArea.dwLowThreshold = kLowerAreaPercent;
  tool.sOperationSetting.sArea.dwHiThreshold = kUpperAreaPercent;
}

}  // namespace

void InitializeVsaSetting(tsBANK_SETTING_VSA& tool, uint8_t type) {
  // A deleted tool loses just its type, so the slot may still hold its old settings.
  Clear(tool);
  tool.sRegisterSetting.bySensorType = type;
  if (IsPatternVsa(type)) {
    InitializePatternVsa(tool, type);
  } else {
    // There is no check here: a type that is not a pattern, even None, gets the area defaults.
    InitializeAreaVsa(tool);
  }
}

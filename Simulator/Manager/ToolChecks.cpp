/*
 * Checks one tool at a time against the screen area of its bank, first its region and masks, then
 * its operation part. Small contradictions are repaired in place; a tool that cannot be repaired
 * has its type set to None, and later checks then pass over it because they read the type again.
 * Each step returns the level of what it changed, and the callers combine these bits.
 */
#include "Simulator/Manager/ToolChecks.h"

#include <algorithm>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "Simulator/Manager/AreaGeometry.h"
#include "VisionAlgorithms/Core/MaskList.h"

namespace sim {
namespace {

constexpr tsREGIONN kWholeImageBounds = {0, 0, kImageWidthTenths, kImageHeightTenths};

// Only the type changes; the other settings of the tool stay in the record. The reason is handed
// back so that a caller can remove and report in one return.
SettingFaults Remove(tsBANK_SETTING_VSA& tool, SettingFaults reason) {
  tool.sRegisterSetting.bySensorType = VsaType::None;
  return reason;
}

tsREGIONN ScreenBounds(const tsBANK_SETTING_ALL& bank) {
  return RectToBounds(bank.sBankSettingCommon.sPicture.sScreenArea.sArea);
}

bool IsRegionInside(const tsVECTORAREAITEM& region, const tsREGIONN& bounds) {
  const std::optional<Corners> corners = RegionToCorners(region);
  // A region whose corners cannot be worked out counts as outside, so its tool is removed.
  return corners && AreCornersInside(*corners, bounds);
}

bool FillsScreen(const Corners& corners, const tsREGIONN& screen) {
  const auto& [bottom_right, bottom_left, top_left, top_right] = corners;
  return SameBytes(tsREGIONN{top_left.nX, top_left.nY, top_right.nX, bottom_left.nY}, screen);
}

bool FillsScreen(const tsVECTORAREAITEM& region, const tsREGIONN& screen) {
  const tsVECTORAREAITEMRECTANGLE& body = region.sRectangle;
  // Only an unrotated rectangle can fill the screen area; other shapes and angles lose their
  // maximize flag.
  return region.sHeader.byVectorType == VectorType::Rectangle && body.nRotationAngle == 0 &&
         SameBytes(RectToBounds({body.sCenterPosition.wX, body.sCenterPosition.wY, body.wWidth, body.wHeight}), screen);
}

// An item that takes away from the mask may leave the screen area.
bool CheckMaskItems(const tsREGIONN& screen, const tsVECTORAREAITEMS& masks) {
  const auto check = [&](const tsVECTORAREAITEM& mask) {
    const bool inside = IsRegionInside(mask, mask.sHeader.byValid ? kWholeImageBounds : screen);
    return inside ? VisionResult::Ok : VisionResult::OutOfRange;
  };
  const VisionResult result = ForEachMaskItem(masks, check);
  // The check itself returns just Ok or OutOfRange, so Unsupported comes from walking the list. It
  // is recorded, and still fails the masks like any other result.
  RecordError(result == VisionResult::Unsupported);
  return result == VisionResult::Ok;
}

// Repairs the header first, then decides whether the tool can stay. A wrong shape type or a stale
// maximize flag is corrected, while a search area or pattern that does not fit costs the tool.
// Count tools also have their search area read through sShape.
SettingFaults ValidatePatternOperation(tsBANK_SETTING_VSA& tool, const tsREGIONN& screen) {
  SettingFaults faults = SettingFault::None;
  tsVECTORAREAITEMHEADER& header = tool.sOperationSetting.sShape.sSearchAreaHeader;
  if (header.byVectorType != VectorType::Rectangle) {
    header.byVectorType = VectorType::Rectangle;
    faults = SettingFault::Operation;
  }
  const Corners search = RectangleToCorners(tool.sOperationSetting.sShape.sSearchAreaBody);
  if (header.byMaximizeRegion && !FillsScreen(search, screen)) {
    header.byMaximizeRegion = false;
    faults = SettingFault::Operation;
  }

  const std::optional<Corners> pattern = RegionToCorners(tool.sRegisterSetting.sShape.sTemplateVector);
  const auto is_searched = [&](tsPOINTN corner) { return IsPointInPolygon(search, corner); };
  // The search area is a rectangle and so convex: when all pattern corners lie in it, everything
  // between them does too. As it must itself lie in the screen area, the pattern needs no further
  // test against the screen here.
  const bool fits = pattern && AreCornersInside(search, screen) && std::ranges::all_of(*pattern, is_searched);
  return fits ? faults : Remove(tool, SettingFault::Operation);
}

SettingFaults CorrectAreaThresholds(tsAREACOLORSENSOROPERATIONSETTING& thresholds) {
  const tsAREACOLORSENSOROPERATIONSETTING before = thresholds;
  uint32_t& low = thresholds.dwLowThreshold;
  uint32_t& high = thresholds.dwHiThreshold;
  if (!HasUpperThreshold(thresholds.byHiThresholdSettingType)) {
    low = std::min<uint32_t>(low, AREA_DTETECT_AREA_100_LIMIT);
  } else {
    // Raising high comes before the clipping below, which holds both to the same limit and so
    // keeps low <= high. With a limit of 200, low 250 and high 150 become 250 and 250, then 200
    // and 200.
    high = std::max(high, low);
  }
  if (thresholds.byHiThresholdSettingType == ThresholdType::UpTo200) {
    low = std::min<uint32_t>(low, AREA_DTETECT_AREA_200_LIMIT);
    high = std::min<uint32_t>(high, AREA_DTETECT_AREA_200_LIMIT);
  }
  return SameBytes(before, thresholds) ? SettingFault::None : SettingFault::Operation;
}

SettingFaults ValidateTemplateRegion(tsBANK_SETTING_VSA& tool, const tsVECTORAREAITEM& region,
                                     const tsREGIONN& screen) {
  return IsRegionInside(region, screen) ? SettingFault::None : Remove(tool, SettingFault::Register);
}

SettingFaults CorrectSearchPrecision(tsSHAPESENSORREGISTERSETTING& position_adjust) {
  // Stores High and yields the old value in one step, so a fault is reported only if something
  // changed.
  const uint8_t before = std::exchange(position_adjust.bySearchPrecision, SearchPrecision::High);
  return before == SearchPrecision::High ? SettingFault::None : SettingFault::Register;
}

SettingFaults ValidateAreaMasks(tsBANK_SETTING_VSA& tool, const tsREGIONN& screen) {
  tsVECTORAREAITEM& region = tool.sRegisterSetting.sArea.sTemplateVector;
  SettingFaults faults = SettingFault::None;
  if (region.sHeader.byMaximizeRegion && !FillsScreen(region, screen)) {
    region.sHeader.byMaximizeRegion = false;
    faults = SettingFault::Register;
  }
  if (!CheckMaskItems(screen, tool.sRegisterSetting.sArea.sTemplateMaskVectorItems)) {
    return Remove(tool, SettingFault::Register);
  }
  return faults;
}

SettingFaults ValidateVsaRegion(tsBANK_SETTING_ALL& bank, size_t vsa) {
  tsBANK_SETTING_VSA& tool = bank.asBankSettingVsa[vsa];
  tsSENSORREGISTERSETTING& taught = tool.sRegisterSetting;
  const uint8_t type = taught.bySensorType;
  if (!IsPatternVsa(type) && !IsAreaVsa(type)) return SettingFault::None;

  const tsREGIONN screen = ScreenBounds(bank);
  const tsVECTORAREAITEM& region = IsAreaVsa(type) ? taught.sArea.sTemplateVector : taught.sShape.sTemplateVector;
  // A fault here means that the tool was just removed, so nothing of it is checked further.
  if (const SettingFaults faults = ValidateTemplateRegion(tool, region, screen)) return faults;
  if (IsAreaVsa(type)) return ValidateAreaMasks(tool, screen);
  return type == VsaType::PositionAdjust ? CorrectSearchPrecision(taught.sShape) : SettingFault::None;
}

}  // namespace

SettingFaults ValidateVsaOperation(tsBANK_SETTING_ALL& bank, size_t vsa) {
  tsBANK_SETTING_VSA& tool = bank.asBankSettingVsa[vsa];
  const uint8_t type = tool.sRegisterSetting.bySensorType;
  if (IsAreaVsa(type)) return CorrectAreaThresholds(tool.sOperationSetting.sArea);
  if (!IsPatternVsa(type)) return SettingFault::None;

  const SettingFaults faults = ValidatePatternOperation(tool, ScreenBounds(bank));
  const tsCOUNTSENSOROPERATIONSETTING& count = tool.sOperationSetting.sCount;
  // Equal limits are allowed: lower 3 and upper 3 keep the tool, lower 3 and upper 2 remove it.
  if (type == VsaType::Count && count.byEnableUpperCntLimit && count.byUpperWorkCnt < count.byLowerWorkCnt) {
    return Remove(tool, SettingFault::Operation);
  }
  return faults;
}

SettingFaults ValidateVsa(tsBANK_SETTING_ALL& bank, size_t vsa) {
  // A statement of its own, because the operands of | have no fixed order of evaluation. The
  // region must come first: if it removes the tool, the operation check finds type None and does
  // nothing.
  const SettingFaults faults = ValidateVsaRegion(bank, vsa);
  return faults | ValidateVsaOperation(bank, vsa);
}

}  // namespace sim

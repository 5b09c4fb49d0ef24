// Models and tools that a sensor accepts as they are. Positions and sizes are in pixels; sizes must be even.

#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Common/Records/Tools.h"
#include "Common/Records/Values.h"
#include "Common/Records/Version.h"

namespace valid {

inline tsVISIONSENSOR_VERSION Model(uint8_t camera_kind = CameraKind::Mono) {
  tsVISIONSENSOR_VERSION model{};
  model.sProof.sCameraSpec = {.sModelName = {"ZU-TEST"}, .byCmosSensorKind = camera_kind};
  return model;
}

// Covers exactly these pixels.
inline tsRECT_AREA Area(int left, int top, int width, int height) {
  const auto tenths = [](int pixels) { return static_cast<uint16_t>(pixels * kPixel); };
  const auto center = [](int first, int size) { return static_cast<uint16_t>((2 * first + size - 1) * kPixel / 2); };
  return {center(left, width), center(top, height), tenths(width), tenths(height)};
}

// The place is that of the upright rectangle, or of the box around the circle. The angle is in 0.1 degree.
inline tsVECTORAREAITEM Box(int left, int top, int width, int height, int16_t angle = 0) {
  const tsRECT_AREA area = Area(left, top, width, height);
  return {.sRectangle = {{area.wCx, area.wCy}, area.wWidth, area.wHeight, angle}};
}

inline tsVECTORAREAITEM Circle(int left, int top, int diameter) {
  tsVECTORAREAITEM circle = Box(left, top, diameter, diameter);
  circle.sHeader.byVectorType = VectorType::Circle;
  circle.sRectangle.wHeight = 0;
  return circle;
}

inline tsVECTORAREAITEMS Masks(const std::vector<tsVECTORAREAITEM>& items) {
  tsVECTORAREAITEMS masks{};
  uint32_t* next = masks.adwBuffer;
  for (const tsVECTORAREAITEM& item : items) {
    const size_t size = item.sHeader.byVectorType == VectorType::Circle ? 12 : 16;
    std::memcpy(next, &item, size);
    next += size / sizeof(*next);
    ++masks.byCount;
  }
  return masks;
}

// Searches the whole image, 20 degrees either way, for a score of 70; a count tool for at least one match.
inline tsBANK_SETTING_VSA PatternTool(uint8_t type, const tsVECTORAREAITEM& region) {
  tsBANK_SETTING_VSA tool{};
  tool.sRegisterSetting.bySensorType = type;
  tsSHAPESENSORREGISTERSETTING& pattern = tool.sRegisterSetting.sShape;
  pattern.bySearchPrecision = SearchPrecision::High;
  pattern.byEdgeSensitivity = EdgeSensitivity::Medium;
  std::memset(&pattern.sTemplateMask, 0xFF, sizeof(pattern.sTemplateMask));
  pattern.sTemplateVector = region;
  tool.sOperationSetting.sShape = {.sSearchAreaHeader = {.byMaximizeRegion = true},
                                   .sSearchAreaBody = Box(0, 0, IMAGE_WIDTH, IMAGE_HEIGHT).sRectangle,
                                   .wScore = 70,
                                   .nStartAngle = -200,
                                   .nEndAngle = 200};
  if (type == VsaType::Count) tool.sOperationSetting.sCount.byLowerWorkCnt = 1;
  return tool;
}

inline constexpr tsAREAHSVTHRESHOLD kBrightPixels = {{0, 359}, {0, 255}, {128, 255}, ColorClass::Achromatic, true};

// OK from 70 % of the master's area.
inline tsBANK_SETTING_VSA AreaTool(uint8_t type, const tsVECTORAREAITEM& region,
                                   const tsAREAHSVTHRESHOLD& range = kBrightPixels) {
  tsBANK_SETTING_VSA tool{};
  tool.sRegisterSetting.bySensorType = type;
  tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold = range;
  tool.sRegisterSetting.sArea.sTemplateVector = region;
  tool.sOperationSetting.sArea = {.dwHiThreshold = 100, .dwLowThreshold = 70};
  return tool;
}

}  // namespace valid

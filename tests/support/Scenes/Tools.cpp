#include "tests/support/Scenes/Tools.h"

#include <algorithm>

#include "VisionAlgorithms/Region/LabelPlanes.h"
#include "tests/support/Scenes/Patterns.h"

namespace scenes {
namespace {

constexpr uint16_t kThreshold = 70;

tsBANK_SETTING_VSA BlankTool(uint8_t type) {
  tsBANK_SETTING_VSA tool = {};
  tool.sRegisterSetting.bySensorType = type;
  return tool;
}

}  // namespace

Picture::Picture(const Scene& scene) : mono(scene.Mono()), color(scene.Rgb565()) {}

Picture& Picture::Fill(PixelRect rect, Color fill) {
  const auto rgb565 = static_cast<uint16_t>((fill.red >> 3) << 11 | (fill.green >> 2) << 5 | fill.blue >> 3);
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    std::fill_n(&mono[y * IMAGE_WIDTH + rect.left], rect.width, fill.green);
    std::fill_n(&color[y * IMAGE_WIDTH + rect.left], rect.width, rgb565);
  }
  return *this;
}

tsIMAGEIMPORTEXPORT Picture::For(uint8_t tool_type) const {
  // The descriptor serves for reading and for writing, so it has no const.
  if (tool_type == VsaType::ColorArea) return WholeImage(const_cast<uint16_t*>(color.data()));
  return WholeImage(const_cast<uint8_t*>(mono.data()));
}

tsVECTORAREAITEM UprightRegion(PixelRect rect) {
  const auto tenths = [](int pixels) { return static_cast<uint16_t>(pixels * COORDINATESCALING); };
  const auto middle = [&](int first, int size) { return static_cast<uint16_t>(tenths(2 * first + size - 1) / 2); };
  return {.sHeader = {.byVectorType = VectorType::Rectangle},
          .sRectangle = {
              {middle(rect.left, rect.width), middle(rect.top, rect.height)}, tenths(rect.width), tenths(rect.height)}};
}

std::vector<uint8_t> DetectMask(const tsBANK_SETTING_VSA& tool) {
  const tsAREACOLORSENSORREGISTERSETTING& area = tool.sRegisterSetting.sArea;
  std::vector<uint8_t> mask(MONO_IMAGE_LENGTH);
  Region_MakeDetectMask(area.sTemplateMaskVectorItems, area.sTemplateVector, WholeImage(mask.data()), nullptr);
  return mask;
}

tsBANK_SETTING_VSA AreaTool(uint8_t type, PixelRect region, const tsAREAHSVTHRESHOLD& range) {
  tsBANK_SETTING_VSA tool = BlankTool(type);
  tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold = range;
  tool.sRegisterSetting.sArea.sTemplateVector = UprightRegion(region);
  tool.sOperationSetting.sArea.dwLowThreshold = kThreshold;
  return tool;
}

tsBANK_SETTING_VSA PatternTool(uint8_t type, PixelRect region) {
  tsBANK_SETTING_VSA tool = BlankTool(type);
  tsSHAPESENSORREGISTERSETTING& shape = tool.sRegisterSetting.sShape;
  shape.bySearchPrecision = SearchPrecision::High;
  shape.byEdgeSensitivity = EdgeSensitivity::Medium;
  std::ranges::fill(shape.sTemplateMask.abyBuff, BYTE_MAX);
  shape.sTemplateVector = UprightRegion(region);
  tool.sOperationSetting.sShape = {.sSearchAreaHeader = {.byMaximizeRegion = 1},
                                   .sSearchAreaBody = UprightRegion(kFrameRect).sRectangle,
                                   .wScore = kThreshold,
                                   .nStartAngle = -20 * ANGLESCALING,
                                   .nEndAngle = 20 * ANGLESCALING};
  return tool;
}

Bank::Bank(const Picture& master) {
  const tsIMAGEIMPORTEXPORT color = master.For(VsaType::ColorArea);
  const tsIMAGEIMPORTEXPORT mono = master.For(VsaType::MonoArea);
  SimAlgo_SetMasterImages(&color, &mono);
}

VisionResult Bank::Register(size_t index, const tsBANK_SETTING_VSA& tool) {
  if (index < operations.size()) operations[index] = tool.sOperationSetting;
  return SimAlgo_RegisterTool(tool.sRegisterSetting, index);
}

VisionResult Bank::Run(const Picture& picture) {
  return Run(picture.For(VsaType::ColorArea), picture.For(VsaType::MonoArea));
}

VisionResult Bank::Run(const tsIMAGEIMPORTEXPORT& color, const tsIMAGEIMPORTEXPORT& mono) {
  ToolOperations operation_of;
  ToolResults result_of;
  for (int tool = 0; tool < VSA_MAX_NUM; ++tool) {
    operation_of[tool] = &operations[tool];
    result_of[tool] = &results[tool];
  }
  return SimAlgo_RunInspection(&color, &mono, operation_of, result_of);
}

}  // namespace scenes

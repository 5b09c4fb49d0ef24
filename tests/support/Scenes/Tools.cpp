/*
 * Turns scenes into the image planes and tool records that the vision library takes, and drives
 * the library through a Bank. A Picture renders both planes once, when it is made, so later
 * changes to the scene do not reach it. The Bank's constructor hands over the master images first;
 * then Register sets up tools, and Run inspects a picture and leaves the outcome in `results`.
 */
#include "tests/support/Scenes/Tools.h"

#include <algorithm>

#include "VisionAlgorithms/Region/LabelPlanes.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/ValidSettings.h"

namespace scenes {

Picture::Picture(const Scene& scene) : mono(scene.Mono()), color(scene.Rgb565()) {}

Picture& Picture::Fill(PixelRect rect, Color fill) {
  // Nothing is clipped, so the rectangle must lie within the image.
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    std::fill_n(&mono[y * IMAGE_WIDTH + rect.left], rect.width, fill.green);
    std::fill_n(&color[y * IMAGE_WIDTH + rect.left], rect.width, ToRgb565(fill));
  }
  return *this;
}

// Types other than ColorArea get the grey plane. The descriptor is made from a pointer to this
// picture's pixels, not from a copy of them.
tsIMAGEIMPORTEXPORT Picture::For(uint8_t tool_type) const {
  // The descriptor serves for reading and for writing, so it has no const.
  if (tool_type == VsaType::ColorArea) return WholeImage(const_cast<uint16_t*>(color.data()));
  return WholeImage(const_cast<uint8_t*>(mono.data()));
}

tsVECTORAREAITEM UprightRegion(PixelRect rect) { return valid::Box(rect.left, rect.top, rect.width, rect.height); }

std::vector<uint8_t> DetectMask(const tsBANK_SETTING_VSA& tool) {
  const tsAREACOLORSENSORREGISTERSETTING& area = tool.sRegisterSetting.sArea;
  std::vector<uint8_t> mask(MONO_IMAGE_LENGTH);
  Region_MakeDetectMask(area.sTemplateMaskVectorItems, area.sTemplateVector, WholeImage(mask.data()), nullptr);
  return mask;
}

tsBANK_SETTING_VSA AreaTool(uint8_t type, PixelRect region, const tsAREAHSVTHRESHOLD& range) {
  return valid::AreaTool(type, UprightRegion(region), range);
}

tsBANK_SETTING_VSA PatternTool(uint8_t type, PixelRect region) {
  return valid::PatternTool(type, UprightRegion(region));
}

Bank::Bank(const Picture& master) {
  const tsIMAGEIMPORTEXPORT color = master.For(VsaType::ColorArea);
  const tsIMAGEIMPORTEXPORT mono = master.For(VsaType::MonoArea);
  SimAlgo_SetMasterImages(&color, &mono);
}

VisionResult Bank::Register(size_t index, const tsBANK_SETTING_VSA& tool) {
  // An index past the end skips just this store; the library still receives it, and its answer is
  // returned.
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
    // The library gets pointers into this bank's own arrays, so changes a test makes to
    // `operations` are handed over with the next Run. Slots without a registered tool are passed
    // as well.
    operation_of[tool] = &operations[tool];
    result_of[tool] = &results[tool];
  }
  return SimAlgo_RunInspection(&color, &mono, operation_of, result_of);
}

}  // namespace scenes

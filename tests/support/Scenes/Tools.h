// Tool records and pictures for the vision library's entry points, and a bank that registers and runs them.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VisionAlgorithms/Core/FrameImage.h"
#include "VisionAlgorithms/SimAlgo.h"
#include "tests/support/Scenes/Scene.h"

namespace scenes {

// Both planes of one image.
struct Picture {
  Picture(const Scene& scene);  // Implicit, so that a scene can be inspected as it is.

  // Paints whole pixels. The grey plane takes the green channel.
  Picture& Fill(PixelRect rect, Color fill);

  // The plane that a tool of this VsaType looks at.
  tsIMAGEIMPORTEXPORT For(uint8_t tool_type) const;

  std::vector<uint8_t> mono;
  std::vector<uint16_t> color;
};

// Covers exactly these pixels when the width and the height are even.
tsVECTORAREAITEM UprightRegion(PixelRect rect);

// The detect mask of an area tool.
std::vector<uint8_t> DetectMask(const tsBANK_SETTING_VSA& tool);

constexpr tsAREAHSVTHRESHOLD ColorRange(std::array<uint16_t, 6> bounds) {
  return {{bounds[0], bounds[1]}, {bounds[2], bounds[3]}, {bounds[4], bounds[5]}, ColorClass::VividBright, 1};
}

constexpr tsAREAHSVTHRESHOLD GreyRange(uint16_t low, uint16_t high) {
  return {{}, {}, {low, high}, ColorClass::Achromatic, 1};
}

// The tools of ValidSettings.h, on an upright region.
tsBANK_SETTING_VSA AreaTool(uint8_t type, PixelRect region, const tsAREAHSVTHRESHOLD& range);
tsBANK_SETTING_VSA PatternTool(uint8_t type, PixelRect region);

// Takes over the library's one set of registrations.
class Bank {
 public:
  explicit Bank(const Picture& master);

  VisionResult Register(size_t index, const tsBANK_SETTING_VSA& tool);
  VisionResult Run(const Picture& picture);
  VisionResult Run(const tsIMAGEIMPORTEXPORT& color, const tsIMAGEIMPORTEXPORT& mono);

  std::array<tsSENSOROPERATIONSETTINGDETAIL, VSA_MAX_NUM> operations = {};
  std::array<tsSENSORRESULT, VSA_MAX_NUM> results = {};
};

}  // namespace scenes

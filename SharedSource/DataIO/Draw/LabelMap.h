// A byte for each image pixel that says what a region makes of it: nothing, its frame or its inside.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Images.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "VisionAlgorithms/Region/Rasterizer.h"

// The map of a pattern's edges has these values; the others have those of RegionLabelMap.
namespace EdgeLabel {
inline constexpr uint8_t Kept = 255;
inline constexpr uint8_t Erased = 63;
}  // namespace EdgeLabel

// Pixels of one row that lie side by side, from `first` to `last`.
struct PixelRun {
  int32_t first;
  int32_t last;
  int32_t y;
};

struct LabelMap {
  // RegionLabelMap::Background off the image.
  uint8_t At(int32_t x, int32_t y) const {
    return RectContains(kImagePixels, x, y) ? labels[y * IMAGE_WIDTH + x] : RegionLabelMap::Background;
  }

  // The map as the vision algorithms take a plane.
  tsIMAGEIMPORTEXPORT Descriptor() {
    return {TRUE, labels.data(), {kImageWidthTenths, kImageHeightTenths}, {kImageCenterXTenths, kImageCenterYTenths}};
  }

  // Calls visit(label, run) for each run of one label in the rectangle, in reading order. Leaves out
  // RegionLabelMap::Background.
  template <typename Visit>
  void ForEachRun(tsRECT rect, Visit visit) const {
    GUILibIF_IntersectRect(rect, kImagePixels);
    for (int32_t y = rect.lTop; y <= rect.lBottom; ++y) {
      const uint8_t* row = &labels[y * IMAGE_WIDTH];
      for (int32_t x = rect.lLeft; x <= rect.lRight;) {
        const uint8_t label = row[x];
        const int32_t first = x;
        while (x <= rect.lRight && row[x] == label) ++x;
        if (label != RegionLabelMap::Background) visit(label, PixelRun{first, x - 1, y});
      }
    }
  }

  std::array<uint8_t, IMAGE_WIDTH * IMAGE_HEIGHT> labels;
};

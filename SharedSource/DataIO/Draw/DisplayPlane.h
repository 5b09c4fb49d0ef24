// A read-only view of an image's pixels, addressed by their place on the whole image.

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/ImageSet.h"

// The pixels of an image's stored area, which always lies within the image.
template <typename Pixel>
struct DisplayPlane {
  // Nothing when the area is empty or leaves the image.
  static std::optional<DisplayPlane> Of(const Pixel* first, const tsRECT_AREA& head) {
    const auto place = PlaneAreaOf(head);
    if (!place) return std::nullopt;
    const auto [left, top, width, height] = *place;
    return DisplayPlane{first, head, {left, top, left + width - 1, top + height - 1}};
  }

  // Where the plane holds pixel (x, y), which must lie in `rect`.
  const Pixel* Address(int32_t x, int32_t y) const {
    return pixels + (y - rect.lTop) * (rect.lRight - rect.lLeft + 1) + (x - rect.lLeft);
  }

  // Black outside the stored area.
  Pixel At(int32_t x, int32_t y) const { return RectContains(rect, x, y) ? *Address(x, y) : Pixel{0}; }

  const Pixel* pixels;
  tsRECT_AREA area;
  tsRECT rect;  // The area in pixels.
};

using ColorPlane = DisplayPlane<uint16_t>;
using GreyPlane = DisplayPlane<uint8_t>;

// A grey plane as the tools saw it: with its light evened out, if it was.
struct InspectedPlane {
  uint8_t At(int32_t x, int32_t y) const { return gain_table ? (*gain_table)[stored.At(x, y)] : stored.At(x, y); }

  GreyPlane stored;
  const std::array<uint8_t, 256>* gain_table;  // Or null.
};

// Sixteen bytes of pixels that are worked on at once, for the few loops that a compiler does not vectorise by itself.

#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "VisionAlgorithms/Core/WorkImage.h"

namespace vision {

template <typename Element>
struct LanesOf {
  using Type [[gnu::vector_size(16)]] = Element;
};

// A comparison gives -1 in the lanes where it holds, and 0 in the others.
template <typename Element>
using Lanes = typename LanesOf<Element>::Type;

template <typename Element>
inline constexpr int kLaneCount = 16 / sizeof(Element);

template <typename Element>
Lanes<Element> LoadLanes(const Element* elements) {
  Lanes<Element> lanes;
  std::memcpy(&lanes, elements, sizeof lanes);
  return lanes;
}

// Calls `visit(x, y)` in row order for each pixel above `floor` in an allocated 16-bit image, leaving out a rim of
// `inset` pixels. Such pixels are few, and finding them one by one would cost more than working on them.
template <typename Visitor>
void ForEachPixelAbove(const tsWORK_IMAGE& image, uint16_t floor, int inset, Visitor visit) {
  const __m128i floors = _mm_set1_epi16(static_cast<int16_t>(floor));
  const auto not_above = [=](const uint16_t* pixels) {
    return _mm_cmpeq_epi16(_mm_subs_epu16(std::bit_cast<__m128i>(LoadLanes(pixels)), floors), _mm_setzero_si128());
  };
  const int end = image.wWidth - inset;
  const int last_row = image.wHeight - 1 - inset;
  for (int y = inset; y <= last_row; ++y) {
    const uint16_t* const row = ImageOp_Row<uint16_t>(image, y);
    // Long runs, because the end of each is a branch that cannot be predicted.
    for (int x = inset; x < end; x += 64) {
      uint64_t found = 0;
      for (int i = 0; i < 64 && x + i < end; i += 16) {
        const int bits = _mm_movemask_epi8(_mm_packs_epi16(not_above(row + x + i), not_above(row + x + i + 8)));
        found |= uint64_t{static_cast<uint16_t>(~bits)} << i;
      }
      if (end - x < 64) found &= (uint64_t{1} << (end - x)) - 1;
      for (; found != 0; found &= found - 1) visit(x + std::countr_zero(found), y);
    }
  }
}

template <typename Visitor>
void ForEachNonZero(const tsWORK_IMAGE& image, Visitor visit) {
  ForEachPixelAbove(image, 0, 0, visit);
}

}  // namespace vision

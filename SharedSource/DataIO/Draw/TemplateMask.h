// The bits of a pattern tool's template mask and of the edge images, addressed by image pixel. The mask has one bit for
// each cell of 3 x 3 pixels, which is set while the cell belongs to the pattern. Every pixel must lie on the image.

#pragma once

#include <cstdint>

#include "Common/Records/Images.h"
#include "Common/Records/Values.h"

namespace draw {

constexpr bool IsBitSet(const uint8_t* bits, int32_t index) { return bits[index / BYTE_BIT] >> index % BYTE_BIT & 1; }

constexpr int32_t CellIndex(int32_t x, int32_t y) {
  return y / kTemplateMaskBlockSize * kTemplateMaskColumns + x / kTemplateMaskBlockSize;
}

}  // namespace draw

constexpr bool TemplateMask_Keeps(const ts9PIXELMAPTO1BITBINARYIMAGE& mask, int32_t x, int32_t y) {
  return draw::IsBitSet(mask.abyBuff, draw::CellIndex(x, y));
}

// Keeps or erases the whole cell.
constexpr void TemplateMask_Set(ts9PIXELMAPTO1BITBINARYIMAGE& mask, int32_t x, int32_t y, bool kept) {
  const int32_t index = draw::CellIndex(x, y);
  const int bit = 1 << index % BYTE_BIT;
  uint8_t& byte = mask.abyBuff[index / BYTE_BIT];
  byte = static_cast<uint8_t>(kept ? byte | bit : byte & ~bit);
}

constexpr bool EdgeImage_HasEdge(const ts1PIXELMAPTO1BITBINARYIMAGE& edges, int32_t x, int32_t y) {
  return draw::IsBitSet(edges.abyBuff, y * IMAGE_WIDTH + x);
}

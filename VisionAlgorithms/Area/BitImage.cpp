/*
 * Converts in both directions with the same numbering of bits, row after row without padding.
 */
#include "VisionAlgorithms/Area/BitImage.h"

#include "Common/Bytes.h"
#include "Common/Records/Values.h"

void ColorExtract_PackBits(const tsWORK_IMAGE& plane, ts1PIXELMAPTO1BITBINARYIMAGE& bits) {
  // The loop only adds bits, so old ones must go first.
  Clear(bits);
  for (int y = 0; y < IMAGE_HEIGHT; ++y) {
    const uint8_t* const row = ImageOp_Row(plane, y);
    for (int x = 0; x < IMAGE_WIDTH; ++x) {
      const int bit = y * IMAGE_WIDTH + x;
      bits.abyBuff[bit / BYTE_BIT] |= (row[x] >= kPlaneSetLevel) << bit % BYTE_BIT;
    }
  }
}

void ColorExtract_ExpandCells(const ts9PIXELMAPTO1BITBINARYIMAGE& cells, const tsWORK_IMAGE& plane) {
  for (int y = 0; y < IMAGE_HEIGHT; ++y) {
    uint8_t* const row = ImageOp_Row(plane, y);
    for (int x = 0; x < IMAGE_WIDTH; ++x) {
      // With blocks of 3, pixel x = 7, y = 4 lies in column 2 of block row 1: bit
      // kTemplateMaskColumns + 2.
      const int bit = y / kTemplateMaskBlockSize * kTemplateMaskColumns + x / kTemplateMaskBlockSize;
      row[x] = cells.abyBuff[bit / BYTE_BIT] >> bit % BYTE_BIT & 1 ? BYTE_MAX : 0;
    }
  }
}

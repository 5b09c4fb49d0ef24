/*
 * Shrinks 8-bit images from three pixels to two in both directions, grey images through a
 * smoothing filter and region masks through a plain mean of four values. Of each output pair, the
 * even pixel lies on a source pixel and the odd one halfway between two. Grey rows are first
 * filtered vertically into 16-bit sums, then horizontally, and only there scaled back to 8 bits.
 */
#include "VisionAlgorithms/Pattern/Reduction.h"

#include <algorithm>
#include <cstring>

#include "Common/Records/Constants.h"

namespace {

// Source pixels per reduced pixel, in 256ths: 1.5 * 256.
constexpr uint16_t kTwoThirdsZoom = 384;

// The filters at a whole and at a half position. Both weigh 8 in all.
constexpr uint16_t OnPixel(int before, int on, int after) {
  // Two passes multiply by 64 in all: a white pixel reaches 255 * 64 = 16320, which fits 16 bits,
  // and FilterRow shifts it back by 6.
  return static_cast<uint16_t>(2 * (before + after) + 4 * on);
}
constexpr uint16_t BetweenPixels(int a, int b, int c, int d) { return static_cast<uint16_t>(a + d + 3 * (b + c)); }

void FilterColumns(const tsWORK_IMAGE& source, int output_row, uint16_t* __restrict sums) {
  const auto row = [&](int offset) {
    // Output rows 4 and 5 both start from source row 6, and lie at 6 and 7.5. Clamping repeats the
    // first and last rows at the edges.
    return ImageOp_Row(source, std::clamp(output_row / 2 * 3 + offset, 0, source.wHeight - 1));
  };
  const int width = source.wWidth;
  const uint8_t *above = row(-1), *first = row(0), *second = row(1), *third = row(2), *below = row(3);
  if (output_row % 2 == 0) {
    for (int x = 0; x < width; ++x) sums[x] = OnPixel(above[x], first[x], second[x]);
  } else {
    for (int x = 0; x < width; ++x) sums[x] = BetweenPixels(first[x], second[x], third[x], below[x]);
  }
  // FilterRow reads from x - 1 to x + 3, so the row needs one more value on the left and three on
  // the right.
  sums[-1] = sums[0];
  std::fill_n(sums + width, 3, sums[width - 1]);
}

// Filtering at every column and keeping each third result is faster than filtering with a stride of 3.
void FilterRow(const uint16_t* sums, int width, uint8_t* output) {
  uint16_t pairs[IMAGE_WIDTH];
  for (int x = 0; x < width; ++x) {
    const uint16_t even = OnPixel(sums[x - 1], sums[x], sums[x + 1]) >> 6;
    const uint16_t odd = BetweenPixels(sums[x], sums[x + 1], sums[x + 2], sums[x + 3]) >> 6;
    pairs[x] = static_cast<uint16_t>(even | odd << 8);
  }
  // The last pair of an odd width reaches into the border.
#pragma GCC unroll 4
  for (int x = 0; x < width; x += 3, output += 2) std::memcpy(output, &pairs[x], 2);
}

}  // namespace

tsSIZEW Pyramid_LevelSize23(tsSIZEW size) {
  // Rounds up: 10 gives 1706 in 256ths and (1706 + 255) >> 8 = 7, while 9 gives exactly 6.
  const auto reduce = [](uint32_t side) { return static_cast<uint16_t>(((side << 16) / kTwoThirdsZoom + 255) >> 8); };
  return {reduce(size.wWidth), reduce(size.wHeight)};
}

void Pyramid_Resample23(const tsWORK_IMAGE& source, tsWORK_IMAGE& destination) {
  uint16_t sums[1 + IMAGE_WIDTH + 3];
  for (int y = 0; y < destination.wHeight; ++y) {
    FilterColumns(source, y, sums + 1);
    FilterRow(sums + 1, source.wWidth, ImageOp_Row(destination, y));
  }
  ImageOp_SetScale({kTwoThirdsZoom, 0, 0}, source, destination);
}

void Pyramid_ResampleMask23(const tsWORK_IMAGE& source, const tsWORK_IMAGE& destination) {
  // The last position may read one pixel past the edge: a width of 8 reduces to 6, and position 5
  // reads columns 7 and 8.
  ImageOp_ReplicateBorder8(source);
  // An even position counts its one pixel twice, so every mean is over four values.
  const auto first = [](int position) { return position / 2 * 3 + position % 2; };
  for (int y = 0; y < destination.wHeight; ++y) {
    const uint8_t* const upper = ImageOp_Row(source, first(y));
    const uint8_t* const lower = ImageOp_Row(source, first(y) + y % 2);
    uint8_t* const row = ImageOp_Row(destination, y);
    for (int x = 0; x < destination.wWidth; ++x) {
      const int left = first(x);
      const int right = left + x % 2;
      row[x] = static_cast<uint8_t>((upper[left] + upper[right] + lower[left] + lower[right]) / 4);
    }
  }
}

namespace vision {

bool IsUsableImage(const tsWORK_IMAGE& image) {
  return image.pData && image.wWidth > 0 && image.wWidth <= IMAGE_WIDTH && image.wHeight > 0 &&
         image.wHeight <= IMAGE_HEIGHT;
}

tsWORK_IMAGE ReducedImage(const tsWORK_IMAGE& source) {
  tsWORK_IMAGE reduced = ImageOp_Alloc8(teWORK_POOL::Large, Pyramid_LevelSize23(ImageOp_Size(source)), false);
  if (reduced.pData) Pyramid_Resample23(source, reduced);
  return reduced;
}

}  // namespace vision

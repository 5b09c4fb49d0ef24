/*
 * Turns a grey image into thin lines of edge pixels, which can then be pruned or drawn. FindEdges
 * runs the main path: a Sobel filter and a polar table give each row its magnitudes and
 * directions, and Thin then copies the local maxima into a zero-filled image. Both gradient images
 * must be complete before thinning, which compares a pixel with neighbours in the rows above and
 * below.
 */
#include "VisionAlgorithms/Pattern/Edges.h"

#include <algorithm>
#include <array>

#include "Common/Records/Constants.h"
#include "VisionAlgorithms/Core/TableMath.h"
#include "VisionAlgorithms/Pattern/Lanes.h"

namespace {

constexpr int kMinMagnitude = 10;
constexpr int kQuarterTurn = 64;
constexpr int kOctant = 32;
constexpr int kPolarSize = 64;

// For a gradient (a, b), at b * 64 + a: its angle in the low byte, and its length over a + b, in Q7, in the high byte.
constexpr auto kPolar = []() consteval {
  // Entry k is the slope halfway between the angles k and k + 1, so comparing b with a times this
  // slope rounds to the nearest angle.
  double rounding_slopes[kQuarterTurn] = {};
  for (int k = 0; k < kQuarterTurn; ++k) rounding_slopes[k] = vision::Tangent((k + 0.5) * vision::kPi / 128);
  std::array<uint16_t, kPolarSize* kPolarSize> table = {};
  for (int b = 0; b < kPolarSize; ++b) {
    // Each entry starts from the one before, because a compiler evaluates only so many steps.
    int angle = kQuarterTurn;
    // With b above 0, the factor falls from 128 at a = 0 to about 91 where a equals b, and then
    // rises again. Hence one loop for each way.
    int factor = 128;
    for (int a = 0; a < kPolarSize; ++a) {
      while (angle > 0 && b <= a * rounding_slopes[angle - 1]) --angle;
      const auto exceeds = [=](double f) { return f * f * (a + b) * (a + b) > 128.0 * 128 * (a * a + b * b); };
      while (factor < 128 && !exceeds(factor + 0.5)) ++factor;
      while (exceeds(factor - 0.5)) --factor;
      table[b * kPolarSize + a] = static_cast<uint16_t>(angle | factor << 8);
    }
  }
  return table;
}
();

// By direction: the share, in Q8, that the diagonal neighbour has in the magnitude one step along it.
constexpr auto kDiagonalWeights = []() consteval {
  std::array<uint16_t, 256> table = {};
  for (int direction = 0; direction < 256; ++direction) {
    // Steps to the nearest axis, from 0 to 32. Direction 16 gives 256 * tan(22.5 degrees) = 106,
    // which leaves 150 for the axis neighbour; at 32 the diagonal has all 256.
    const int from_axis = std::min(direction % kQuarterTurn, kQuarterTurn - direction % kQuarterTurn);
    table[direction] = static_cast<uint16_t>(vision::Round(256 * vision::Tangent(from_axis * vision::kPi / 128)));
  }
  return table;
}
();

struct Neighbours {
  tsPOINT axis;
  tsPOINT diagonal;
};

// Indexed by direction / 32, with y downwards. A line along the direction passes between these two
// pixels.
constexpr Neighbours kOctantNeighbours[] = {{{1, 0}, {1, 1}},   {{0, 1}, {1, 1}},    {{0, 1}, {-1, 1}},
                                            {{-1, 0}, {-1, 1}}, {{-1, 0}, {-1, -1}}, {{0, -1}, {-1, -1}},
                                            {{0, -1}, {1, -1}}, {{1, 0}, {1, -1}}};

// One row of the gradient. The table look-up is a step of its own, so that the steps around it vectorise.
struct GradientRow {
  int16_t gx[IMAGE_WIDTH];
  int16_t gy[IMAGE_WIDTH];
  uint16_t sum[IMAGE_WIDTH];
  uint16_t polar[IMAGE_WIDTH];
};

constexpr uint16_t MultiplyHigh(uint16_t a, uint16_t b) { return static_cast<uint16_t>((uint32_t{a} * b) >> 16); }

// Reads one pixel beyond both ends of the row, and the rows above and below. The results stay
// within 1020 either way.
void Sobel(const uint8_t* middle, int stride, int width, GradientRow& __restrict row) {
  const uint8_t* const upper = middle - stride;
  const uint8_t* const lower = middle + stride;
  for (int x = 0; x < width; ++x) {
    const int falling = lower[x + 1] - upper[x - 1];
    const int rising = upper[x + 1] - lower[x - 1];
    row.gx[x] = static_cast<int16_t>(falling + rising + 2 * (middle[x + 1] - middle[x - 1]));
    row.gy[x] = static_cast<int16_t>(falling - rising + 2 * (lower[x] - upper[x]));
  }
}

void LookUpPolar(int width, GradientRow& row) {
  for (int x = 0; x < width; ++x) {
    const int16_t a = std::max(row.gx[x], static_cast<int16_t>(-row.gx[x]));
    const int16_t b = std::max(row.gy[x], static_cast<int16_t>(-row.gy[x]));
    const int16_t larger = std::max(a, b);
    // Both are shifted until they fit the table. Lanes cannot shift by different amounts, but they can multiply.
    const auto step = [=](int16_t limit, uint16_t amount) -> uint16_t { return larger >= limit ? amount : 0; };
    // Halves the scale at each power of two from 64 to 512, so that even 1020 ends below 64. For a
    // = 300 and b = 100 the scale is 2048, an eighth, and the index is 12 * 64 + 37.
    const uint16_t scale = 16384 - step(64, 8192) - step(128, 4096) - step(256, 2048) - step(512, 1024);
    row.sum[x] = static_cast<uint16_t>(a + b);
    row.polar[x] = MultiplyHigh(4 * b, scale) * kPolarSize + MultiplyHigh(4 * a, scale);
  }
#pragma GCC unroll 8
  for (int x = 0; x < width; ++x) row.polar[x] = kPolar[row.polar[x]];
}

void StoreGradient(const GradientRow& row, int width, uint16_t* __restrict magnitudes, uint8_t* __restrict directions) {
  for (int x = 0; x < width; ++x) {
    // The sum times factor / 128: for 300 and 100, 400 * 102 / 128 gives 318. The sum was not
    // shifted, so only the factor carries the table's coarseness.
    const auto magnitude = static_cast<int16_t>(MultiplyHigh(row.sum[x] << 1, row.polar[x] & 0xFF00));
    int16_t direction = row.polar[x] & 0xFF;
    // The table covers a quarter turn, and the signs mirror it into the others. With gx = -300 and
    // gy = -100, angle 13 becomes 115, then -115, which the cast wraps to 141.
    direction = row.gx[x] < 0 ? 2 * kQuarterTurn - direction : direction;
    direction = row.gy[x] < 0 ? -direction : direction;
    const int16_t kept = magnitude < kMinMagnitude ? 0 : -1;
    magnitudes[x] = magnitude & kept;
    directions[x] = static_cast<uint8_t>(direction & kept);
  }
}

// Compares a pixel with the points one step ahead and behind along its direction, each
// interpolated from two neighbours. `thinned` is addressed with the stride of `magnitude`, so
// their layouts must agree. Weak pixels and the outermost rim are not written, hence the need for
// a zero-filled image.
template <bool kForSearch>
void Thin(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& thinned, int threshold) {
  struct Offsets {
    ptrdiff_t in_directions;
    ptrdiff_t in_magnitudes;
  };
  const ptrdiff_t direction_stride = ImageOp_Stride(direction);
  const ptrdiff_t stride = ImageOp_Stride(magnitude);
  const auto offsets = [&](tsPOINT p) { return Offsets{p.lY * direction_stride + p.lX, p.lY * stride + p.lX}; };
  Offsets axes[8], diagonals[8];
  for (int octant = 0; octant < 8; ++octant) {
    axes[octant] = offsets(kOctantNeighbours[octant].axis);
    diagonals[octant] = offsets(kOctantNeighbours[octant].diagonal);
  }

  const uint8_t* const directions = ImageOp_FirstPixel(direction);
  const uint16_t* const magnitudes = ImageOp_FirstPixel<uint16_t>(magnitude);
  uint16_t* const kept = ImageOp_FirstPixel<uint16_t>(thinned);
  // Whether a pixel stays is as good as random, so nothing here branches.
  vision::ForEachPixelAbove(magnitude, static_cast<uint16_t>(std::max(threshold - 1, 0)), 1, [&](int x, int y) {
    const uint8_t* const facing = directions + y * direction_stride + x;
    const uint16_t* const here = magnitudes + y * stride + x;
    const auto neighbour = [&](Offsets offset, int sign) {
      // Adding 63 maps differences from -63 to 63 onto 0 to 126, so one unsigned comparison
      // accepts turns below a quarter. The byte wraps: 250 and 5 are 11 apart.
      const auto turn = static_cast<uint8_t>(facing[sign * offset.in_directions] - *facing + kQuarterTurn - 1);
      return here[sign * offset.in_magnitudes] & -int{!kForSearch || turn < 2 * kQuarterTurn - 1};
    };
    const int octant = *facing / kOctant;
    const int weight = kDiagonalWeights[*facing];
    const auto along = [&](int sign) {
      return (weight * neighbour(diagonals[octant], sign) + (256 - weight) * neighbour(axes[octant], sign)) >> 8;
    };
    // In a model, the 1 makes a tie with the point ahead a loss. Of two equal pixels along an
    // axis, say 50 and 50 with weaker ones around, the first meets 51 and goes, while the second
    // meets 50 behind it and stays.
    const int rival = std::max(along(1) + (kForSearch ? 0 : 1), along(-1));
    kept[y * stride + x] = static_cast<uint16_t>(*here & -int{rival <= *here});
  });
}

}  // namespace

void Edge_Gradient(const tsWORK_IMAGE& grey, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& direction) {
  // Sobel reads one pixel outside the image on all sides, so the borders must be filled first.
  ImageOp_ReplicateBorder8(grey);
  GradientRow row;
  for (int y = 0; y < grey.wHeight; ++y) {
    Sobel(ImageOp_Row(grey, y), ImageOp_Stride(grey), grey.wWidth, row);
    LookUpPolar(grey.wWidth, row);
    StoreGradient(row, grey.wWidth, ImageOp_Row<uint16_t>(magnitude, y), ImageOp_Row(direction, y));
  }
}

void Edge_ThinSearch(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& thinned,
                     int threshold) {
  Thin<true>(direction, magnitude, thinned, threshold);
}

void Edge_ThinModel(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& thinned,
                    int threshold) {
  Thin<false>(direction, magnitude, thinned, threshold);
}

void Edge_KeepRowEnds(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& mask) {
  for (int y = 0; y < thinned.wHeight; ++y) {
    uint16_t* const row = ImageOp_Row<uint16_t>(thinned, y);
    const uint8_t* const inside = ImageOp_Row(mask, y);
    const auto counts = [&](int x) { return row[x] != 0 && inside[x] >= kMaskThreshold; };
    int first = 0;
    int last = thinned.wWidth - 1;
    while (first < last && !counts(first)) ++first;
    while (first < last && !counts(last)) --last;
    // A row with fewer than two such edges ends with both indices equal and stays as it is. Edges
    // before the first or after the last stay too.
    if (first < last) std::fill(row + first + 1, row + last, 0);
  }
}

void Edge_DropIsolated(const tsWORK_IMAGE& thinned) {
  const int stride = ImageOp_Stride(thinned);
  vision::ForEachNonZero(thinned, [&](int x, int y) {
    uint16_t* const here = ImageOp_Row<uint16_t>(thinned, y) + x;
    const auto three = [](const uint16_t* middle) { return middle[-1] | middle[0] | middle[1]; };
    // Clearing during the walk cannot change later results, because a pixel that goes has no
    // neighbour that could count on it.
    if ((three(here - stride) | here[-1] | here[1] | three(here + stride)) == 0) *here = 0;
  });
}

void Edge_DrawToImage(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& image) {
  vision::ForEachNonZero(thinned, [&](int x, int y) {
    const tsPOINT place = vision::CarryToLevel({x, y}, thinned, image);
    // The shift rounds down, so a place half a pixel left of the image becomes column -1 and is
    // rejected, not drawn in column 0.
    const int column = place.lX >> 8;
    const int row = place.lY >> 8;
    if (column >= 0 && column < image.wWidth && row >= 0 && row < image.wHeight) ImageOp_Row(image, row)[column] = 255;
  });
}

namespace vision {

std::optional<EdgeImages> FindEdges(const tsWORK_IMAGE& grey, decltype(Edge_ThinModel)& thin, int threshold) {
  const tsSIZEW size = ImageOp_Size(grey);
  EdgeImages edges = {ImageOp_Alloc8(teWORK_POOL::Large, size, false),
                      ImageOp_Alloc16Cleared(teWORK_POOL::Large, size)};
  const tsWORK_IMAGE magnitude = ImageOp_Alloc16(teWORK_POOL::Large, size, false);
  if (!grey.pData || !edges.direction.pData || !edges.thinned.pData || !magnitude.pData) return std::nullopt;
  Edge_Gradient(grey, magnitude, edges.direction);
  thin(edges.direction, magnitude, edges.thinned, threshold);
  ImageOp_Release(magnitude);
  ImageOp_SetScale({kFullResolutionZoom, 0, 0}, grey, edges.thinned);
  return edges;
}

tsPOINT CarryToLevel(tsPOINT pixel, const tsWORK_IMAGE& from, const tsWORK_IMAGE& to) {
  // Goes through coordinates that both images share. With zooms 512 and 256 and no offsets, pixel
  // 5 becomes 2560, which is 10.0. The zoom of `to` must not be 0.
  return {(pixel.lX * from.wZoom + from.nOffsetX - to.nOffsetX) * 256 / to.wZoom,
          (pixel.lY * from.wZoom + from.nOffsetY - to.nOffsetY) * 256 / to.wZoom};
}

}  // namespace vision

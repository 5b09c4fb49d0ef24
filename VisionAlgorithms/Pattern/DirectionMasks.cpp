/*
 * Turns edge directions, in 1/256 turn, into masks with one bit for each of 16 or 32 direction
 * bins, and ORs them into planes. MaskOf holds the rule, and tables of its results are filled on
 * each call so that pixels need just a lookup. Spread writes into a plane that the caller
 * provides, which must start out cleared or old bits remain; Halve allocates its own. Both take
 * the mask from a callable, so the same loops serve a direction image and an existing mask plane.
 */
#include "VisionAlgorithms/Pattern/DirectionMasks.h"

#include <bit>
#include <cstdlib>

#include "VisionAlgorithms/Pattern/Lanes.h"

namespace {

// The bins that face along each of the four lines through a pixel.
struct SpreadLine {
  uint16_t bins;
  int dx;
  int dy;
};
// Each line takes three neighbouring bins and the three opposite: 0x8383 holds 15, 0, 1 and 7, 8,
// 9. Adjacent lines share a bin, so bin 1 spreads both horizontally and along the (1, 1) diagonal.
constexpr SpreadLine kSpreadLines[] = {{0x8383, 1, 0}, {0x3838, 0, 1}, {0xE0E0, 1, -1}, {0x0E0E, 1, 1}};

template <typename Mask>
Mask MaskOf(int direction, int radius) {
  constexpr int kBinWidth = 256 / (8 * sizeof(Mask));
  const int nearest = (direction + kBinWidth / 2) / kBinWidth;
  // Near the centre of a bin one bit is set, otherwise the bits of the two bins around the
  // direction. With 16 bins and a radius of 4, direction 35 gives bin 2 alone, and 40 gives bins 2
  // and 3. For 250 the nearest bin is 16, which the rotation wraps to 0.
  const bool single = std::abs(direction - nearest * kBinWidth) <= radius;
  return single ? std::rotl(Mask{1}, nearest) : std::rotl(Mask{3}, direction / kBinWidth);
}

// Spreads `mask_at(x, y)` from each pixel that is not 0 in `edges`; `bins_at` tells which way it faces. What is spread
// beyond the plane lands in its border, which nobody reads.
template <typename Mask, typename MaskAt, typename BinsAt>
void Spread(const tsWORK_IMAGE& edges, teSPREAD spread, tsWORK_IMAGE& plane, MaskAt mask_at, BinsAt bins_at) {
  Mask* const pixels = ImageOp_FirstPixel<Mask>(plane);
  const int stride = ImageOp_Stride(plane);
  const auto spread_block = [&](auto first, auto last) {
    vision::ForEachNonZero(edges, [&](int x, int y) {
      const Mask mask = mask_at(x, y);
      for (int dy = first; dy <= last; ++dy) {
        for (int dx = first; dx <= last; ++dx) pixels[(y + dy) * stride + x + dx] |= mask;
      }
    });
  };
  switch (spread) {
    case teSPREAD::None: spread_block(0, 0); break;
    // Reaches right and down only, so the spread is not centred on the edge pixel.
    case teSPREAD::Block2x2: spread_block(0, 1); break;
    case teSPREAD::Block3x3: spread_block(-1, 1); break;
    case teSPREAD::AlongGradient:
      vision::ForEachNonZero(edges, [&](int x, int y) {
        const Mask mask = mask_at(x, y);
        // Read apart from the mask, because the lines are given in 16 bins even when the mask has
        // 32.
        const uint16_t bins = bins_at(x, y);
        Mask* const here = pixels + y * stride + x;
        *here |= mask;
        for (const SpreadLine& line : kSpreadLines) {
          // Negating the truth value gives all ones or 0, so the line gets the whole mask or
          // nothing, without a branch.
          const auto share = static_cast<Mask>(mask & -int{(bins & line.bins) != 0});
          here[line.dy * stride + line.dx] |= share;
          here[-line.dy * stride - line.dx] |= share;
        }
      });
      break;
  }
  ImageOp_SetScale({kFullResolutionZoom, 0, 0}, edges, plane);
}

template <typename MaskAt>
tsWORK_IMAGE Halve(const tsWORK_IMAGE& source, MaskAt mask_at) {
  tsWORK_IMAGE half = ImageOp_Alloc16Cleared(teWORK_POOL::Large, DirMask_HalfSize(ImageOp_Size(source)));
  // The result has a null pData when the large pool is full, and callers of both halving functions
  // have to test for it.
  if (!half.pData) return half;
  // Up to four source pixels merge into one: columns 4 and 5 of rows 6 and 7 all go to (2, 3).
  vision::ForEachNonZero(source, [&](int x, int y) { ImageOp_Row<uint16_t>(half, y / 2)[x / 2] |= mask_at(x, y); });
  // The offset of 128 is half a source pixel: x lies at (512x + 128) / 256 = 2x + 0.5, the middle
  // of the two columns it covers.
  ImageOp_SetScale({2 * kFullResolutionZoom, 128, 128}, source, half);
  return half;
}

template <typename Pixel>
auto PixelsOf(const tsWORK_IMAGE& image) {
  return [pixels = ImageOp_FirstPixel<Pixel>(image), stride = ImageOp_Stride(image)](int x, int y) {
    return pixels[y * stride + x];
  };
}

template <typename Mask>
auto MasksOf(const tsWORK_IMAGE& direction, const DirectionTable<Mask>& table) {
  // Holds the table by reference, so the table must live as long as the callable does.
  return [&table, direction_at = PixelsOf<uint8_t>(direction)](int x, int y) { return table[direction_at(x, y)]; };
}

}  // namespace

uint16_t DirMask_Rule(uint8_t direction, int radius) { return MaskOf<uint16_t>(direction, radius); }

uint32_t DirMask_Rule32(uint8_t direction) { return MaskOf<uint32_t>(direction, 2); }

void DirMask_FillTable16(teMASK_RULE rule, DirectionTable<uint16_t>& table) {
  const int radius = rule == teMASK_RULE::Radius3 ? 3 : rule == teMASK_RULE::Radius4 ? 4 : 6;
  for (int direction = 0; direction < 256; ++direction) table[direction] = MaskOf<uint16_t>(direction, radius);
}

void DirMask_FillTable32(DirectionTable<uint32_t>& table) {
  for (int direction = 0; direction < 256; ++direction) table[direction] = DirMask_Rule32(direction);
}

void DirMask_Plane(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& thinned, tsWORK_IMAGE& plane, teMASK_RULE rule,
                   teSPREAD spread) {
  DirectionTable<uint16_t> table;
  DirMask_FillTable16(rule, table);
  Spread<uint16_t>(thinned, spread, plane, MasksOf(direction, table), MasksOf(direction, table));
}

void DirMask_Plane32(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& thinned, tsWORK_IMAGE& plane, teSPREAD spread) {
  DirectionTable<uint32_t> table;
  DirectionTable<uint16_t> bins;
  DirMask_FillTable32(table);
  // The finer masks are what is spread; this 16-bin table merely picks the lines to spread them
  // along.
  DirMask_FillTable16(teMASK_RULE::Radius4, bins);
  Spread<uint32_t>(thinned, spread, plane, MasksOf(direction, table), MasksOf(direction, bins));
}

void DirMask_SpreadPlane(const tsWORK_IMAGE& source, teSPREAD spread, tsWORK_IMAGE& plane) {
  // The source serves as edges, masks and bins at once. It must not be the plane itself, or bits
  // just written would be spread again.
  Spread<uint16_t>(source, spread, plane, PixelsOf<uint16_t>(source), PixelsOf<uint16_t>(source));
}

tsSIZEW DirMask_HalfSize(tsSIZEW size) {
  // Rounds up, so that the last column of an odd width has a place: 5 gives 3, and column 4 goes
  // to 2.
  return {static_cast<uint16_t>((size.wWidth + 1) / 2), static_cast<uint16_t>((size.wHeight + 1) / 2)};
}

tsWORK_IMAGE DirMask_HalveFirst(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& direction, teMASK_RULE rule) {
  DirectionTable<uint16_t> table;
  DirMask_FillTable16(rule, table);
  return Halve(thinned, MasksOf(direction, table));
}

tsWORK_IMAGE DirMask_HalveNext(const tsWORK_IMAGE& plane) { return Halve(plane, PixelsOf<uint16_t>(plane)); }

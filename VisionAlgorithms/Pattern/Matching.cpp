/*
 * Prepares what the counting loops read: a copy of the search region with zeros around it, and the
 * points of a rotation as separate arrays. The constructor copies the plane at once, while Prepare
 * unpacks a rotation when Turned first asks for it. All of this memory belongs to the matcher's
 * scope in the large pool.
 */
#include "VisionAlgorithms/Pattern/Matching.h"

#include <cstring>
#include <memory>

namespace vision {

template <typename Mask>
std::span<Mask> PatternSearch_CopyLevel(const tsWORK_IMAGE& plane, int margin, int stride, int rows) {
  const std::span<Mask> copy = WorkMem_AllocArray<Mask>(teWORK_POOL::Large, static_cast<size_t>(rows) * stride, true);
  if (copy.empty()) return copy;
  for (int y = 0; y < plane.wRoiHeight; ++y) {
    std::memcpy(&copy[(margin + y) * stride + margin], ImageOp_Row<Mask>(plane, plane.wRoiY + y) + plane.wRoiX,
                plane.wRoiWidth * sizeof(Mask));
  }
  return copy;
}

// The selection leaves a level fewer than 400 points, so the pool holds all of its rotations.
template <typename Point>
LevelMatcher<Point>::LevelMatcher(const tsWORK_IMAGE& plane, const tsLEVEL_ROTATIONS& table, const Point* points)
    : table_(table),
      points_(points),
      region_{plane.wRoiX, plane.wRoiY, plane.wRoiX + plane.wRoiWidth - 1, plane.wRoiY + plane.wRoiHeight - 1},
      stride_(plane.wRoiWidth + kMargin),
      last_row_(plane.wRoiHeight + kMargin),
      pixels_(PatternSearch_CopyLevel<Mask>(plane, kMargin, stride_, last_row_ + kMargin + 1)),
      offsets_(WorkMem_AllocArray<uint16_t>(teWORK_POOL::Large, table.asRotations[0].dwCount + kBatch, false)) {
  // Offsets are 16-bit and would wrap in a larger block. The furthest, column stride_ of row
  // last_row_, is already the start of the next row, which is why the block has one row more than
  // its margins.
  static_assert((IMAGE_WIDTH * 2 / 3 + 1 + kMargin) * (IMAGE_HEIGHT * 2 / 3 + 2 * kMargin) <= UINT16_MAX);
}

template <typename Point>
const TurnedPoints* LevelMatcher<Point>::Prepare(tsLEVEL_ROTATIONS::Entry entry) const {
  const int count = static_cast<int>(entry.dwCount);
  const int padded = count + kBatch;
  auto* const turned = WorkMem_AllocArray<TurnedPoints>(teWORK_POOL::Large, 1, false).data();
  auto* const masks = WorkMem_AllocArray<uint32_t>(teWORK_POOL::Large, count, false).data();
  // ForEachPoint loads eight coordinates at a time and can read past the last point. The
  // zero-filled padding gives those lanes defined values, and their offsets go unused.
  auto* const xs = WorkMem_AllocArray<int16_t>(teWORK_POOL::Large, 2 * padded, true).data();
  auto* const ys = xs + padded;
  const Point* const points = points_ + entry.dwFirstPoint;
  for (int i = 0; i < count; ++i) {
    xs[i] = points[i].nX;
    ys[i] = points[i].nY;
    // Doubles a 16-bit mask, 0x0003 to 0x00030003, so that filling 32-bit lanes fills the 16-bit
    // ones as well.
    masks[i] = points[i].mask * (sizeof(Mask) == 2 ? 0x10001u : 1u);
  }

  int16_t left = INT16_MAX, top = INT16_MAX, right = INT16_MIN, bottom = INT16_MIN;
  for (int i = 0; i < count; ++i) {
    left = std::min(left, xs[i]);
    right = std::max(right, xs[i]);
    top = std::min(top, ys[i]);
    bottom = std::max(bottom, ys[i]);
  }
  return std::construct_at(turned, TurnedPoints{count, {left, top, right, bottom}, xs, ys, masks});
}

template std::span<uint16_t> PatternSearch_CopyLevel(const tsWORK_IMAGE&, int, int, int);
template std::span<uint32_t> PatternSearch_CopyLevel(const tsWORK_IMAGE&, int, int, int);
// The constructor and Prepare are defined here and not in the header, so another point type needs
// its own line to link.
template class LevelMatcher<tsMODEL_POINT>;
template class LevelMatcher<tsMODEL_POINT32>;

}  // namespace vision

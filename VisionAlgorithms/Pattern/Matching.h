// Counts how many of a model's points meet their direction in a plane, for a small window of neighbouring positions at
// once. Nearly all of the search's time after the pyramid is spent here.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/Pattern/Lanes.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

namespace vision {

// One rotation of a level, with its coordinates apart so that eight points are placed at once.
struct TurnedPoints {
  int count;
  tsRECT bounds;
  const int16_t* xs;
  const int16_t* ys;
  const uint32_t* masks;  // A 16-bit mask is there twice.

  // Whether every point lies within `area` when the model is placed at (x, y).
  bool FitsIn(const tsRECT& area, int x, int y) const {
    return x + bounds.lLeft >= area.lLeft && x + bounds.lRight <= area.lRight && y + bounds.lTop >= area.lTop &&
           y + bounds.lBottom <= area.lBottom;
  }
};

// The search region of a level's plane, copied `margin` rows and columns in from the top left of a zero-filled block of
// `rows` rows that lie `stride` elements apart, in the large pool. Whatever lies outside the search region reads 0, so
// nothing that reads the copy tests bounds. Empty when the pool is full.
template <typename Mask>
std::span<Mask> PatternSearch_CopyLevel(const tsWORK_IMAGE& plane, int margin, int stride, int rows);

// One level of a model against the same level of an image, of which only the search region counts. It lives in the
// large pool.
template <typename Point>
class LevelMatcher {
 public:
  using Mask = decltype(Point::mask);

  // Rows of counts, each for as many positions as there are lanes.
  template <int kRows>
  using Window = std::array<Lanes<Mask>, kRows>;

  LevelMatcher(const tsWORK_IMAGE& plane, const tsLEVEL_ROTATIONS& table, const Point* points);

  // The search region's first and last pixels.
  const tsRECT& region() const { return region_; }

  const TurnedPoints& Turned(uint8_t rotation) {
    if (!turned_[rotation]) turned_[rotation] = Prepare(table_.asRotations[rotation]);
    return *turned_[rotation];
  }

  // How many points match when the model is placed at (left + lane, top + row).
  template <int kRows>
  Window<kRows> Count(const TurnedPoints& points, int left, int top) const {
    Window<kRows> counts;
    counts.fill(Lanes<Mask>{} + static_cast<Mask>(points.count));
    ForEachPoint(points, left, top, [&](const Mask* pixels, Lanes<Mask> mask) {
      for (int row = 0; row < kRows; ++row) counts[row] += Misses(LoadLanes(pixels + row * stride_), mask);
    });
    return counts;
  }

  // The same, but a point is worth 4 on its edge, 2 beside it and 1 diagonally beside it.
  template <int kRows>
  Window<kRows> Weigh(const TurnedPoints& points, int left, int top) const {
    Window<kRows> totals = {};
    ForEachPoint(points, left - 1, top - 1, [&](const Mask* pixels, Lanes<Mask> mask) {
      const auto on = [&](int row) { return LoadLanes(pixels + row * stride_ + 1); };
      const auto beside = [&](int row) {
        return LoadLanes(pixels + row * stride_) | LoadLanes(pixels + row * stride_ + 2);
      };
      for (int row = 0; row < kRows; ++row) {
        const Lanes<Mask> cross = on(row) | on(row + 1) | on(row + 2) | beside(row + 1);
        const Lanes<Mask> block = cross | beside(row) | beside(row + 2);
        totals[row] += 4 + 2 * Misses(on(row + 1), mask) + Misses(cross, mask) + Misses(block, mask);
      }
    });
    return totals;
  }

 private:
  // The zeros around the copy of the search region. No window is larger, so a window that lies further out can be
  // pulled in to the margin and still reads nothing but zeros: there are no tests of bounds.
  static constexpr int kMargin = 10;
  static constexpr int kBatch = kLaneCount<int16_t>;

  // -1 in each lane that shares no bit with the mask.
  static Lanes<Mask> Misses(Lanes<Mask> pixels, Lanes<Mask> mask) { return Lanes<Mask>((pixels & mask) == 0); }

  // Calls `visit` with the top left pixel of each point's window, and with its mask in every lane.
  template <typename Visitor>
  void ForEachPoint(const TurnedPoints& points, int left, int top, Visitor visit) const {
    const auto place = [](const int16_t* coordinates, int shift, int last) {
      const Lanes<int16_t> moved = LoadLanes(coordinates) + static_cast<int16_t>(shift);
      const Lanes<int16_t> limit = Lanes<int16_t>{} + static_cast<int16_t>(last);
      const Lanes<int16_t> positive = moved > 0 ? moved : 0;
      return Lanes<uint16_t>(positive < limit ? positive : limit);
    };
    uint16_t* const offsets = offsets_.data();
    for (int i = 0; i < points.count; i += kBatch) {
      const Lanes<uint16_t> batch =
          place(points.ys + i, top - region_.lTop + kMargin, last_row_) * static_cast<uint16_t>(stride_) +
          place(points.xs + i, left - region_.lLeft + kMargin, stride_);
      std::memcpy(offsets + i, &batch, sizeof batch);
    }
#pragma GCC unroll 2
    for (int i = 0; i < points.count; ++i) {
      visit(pixels_.data() + offsets[i], Lanes<Mask>(Lanes<uint32_t>{} + points.masks[i]));
    }
  }

  const TurnedPoints* Prepare(tsLEVEL_ROTATIONS::Entry entry) const;

  WorkMemScope memory_{teWORK_POOL::Large};
  const tsLEVEL_ROTATIONS& table_;
  const Point* points_;
  tsRECT region_;
  int stride_;    // One margin serves as the right one of a row and as the left one of the next.
  int last_row_;  // The first of the margin below the region.
  std::span<Mask> pixels_;
  std::span<uint16_t> offsets_;
  std::array<const TurnedPoints*, kRotationCount> turned_ = {};
};

}  // namespace vision

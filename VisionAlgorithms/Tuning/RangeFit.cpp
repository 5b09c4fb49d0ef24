/*
 * Finds which pixels of an image window an HSV range marks, and derives new ranges from existing
 * ones. CompareRanges and FitRange go through MarkCountedPixels, which extracts the marks and then
 * drops the isolated ones; MeasureRange hands its extraction straight to CountArea. UniteRanges
 * and VaryRange work on the bounds alone and need no image. The three planes below are shared by
 * all calls and overwritten, so the measuring functions must not run at the same time.
 */
#include "VisionAlgorithms/Tuning/RangeFit.h"

#include <algorithm>
#include <array>
#include <span>

#include "VisionAlgorithms/Area/HsvRange.h"

namespace vision {
namespace {

// The share of the area that a fit may cut off at each bound.
constexpr uint32_t kTailPercent = 2;

// Light changes the value most, so a fit leaves it a margin.
constexpr int kValueMarginDivisor = 16;
constexpr int kMinColorValueMargin = 8;

constexpr int kVariationDivisor = 8;

BinaryPlane extracted;
BinaryPlane counted;
// Apart from `counted`, because CompareRanges needs the pixels of both ranges at once.
BinaryPlane counted_reference;

// The result stays in `plane` for the caller to walk over; `extracted` is only a stage on the way.
uint32_t MarkCountedPixels(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range, BinaryPlane& plane) {
  Extract(window, range, extracted);
  ColorExtract_RemoveIsolated(extracted, plane);
  return CountMarks(plane);
}

// One count per level, with a slot for the top level too.
struct Histograms {
  std::array<uint32_t, kHueCount> hue;
  std::array<uint32_t, AREA_HSV_S_MAX + 1> saturation;
  std::array<uint32_t, AREA_HSV_V_MAX + 1> value;
};

Histograms CollectHistograms(const AreaWindow& window, const BinaryPlane& plane) {
  Histograms histograms = {};
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      if (!plane.Row(y)[x]) continue;
      const tsHSV color = window.ColorAt(x, y);
      ++histograms.hue[color.wHue];
      ++histograms.saturation[color.bySat];
      ++histograms.value[color.byVal];
    }
  }
  return histograms;
}

// The histogram must hold more than the tail. Only a hue range can make the walk go round its end.
void TrimTails(Bounds& bounds, std::span<const uint32_t> histogram, uint32_t tail) {
  // Each walk adds up levels from its bound inward and stops at the first one that brings the sum
  // above the tail. With a tail of 2 and counts of 1, 1 and 5 the sums are 1, 2 and 7, so the
  // bound lands on the third level. A tail of 0 only skips empty levels.
  const int size = static_cast<int>(histogram.size());
  const auto walk = [&](int bound, int step) {
    // A bound above the top level would index past the histogram.
    int level = std::min(bound, size - 1);
    for (uint32_t sum = histogram[level]; sum <= tail; sum += histogram[level]) level = (level + step + size) % size;
    return static_cast<uint16_t>(level);
  };
  bounds[0] = walk(bounds[0], 1);
  bounds[1] = walk(bounds[1], -1);
}

// A gap between the two is taken in as well: 10 to 20 and 40 to 50 give 10 to 50.
void UniteLevels(Bounds& bounds, const Bounds& other) {
  bounds[0] = std::min(bounds[0], other[0]);
  bounds[1] = std::max(bounds[1], other[1]);
}

void UniteHues(Bounds& bounds, const Bounds& other, int seam_opposite) {
  // The shortest arc over both starts where one of them does.
  const auto width_from = [](const Bounds& start, const Bounds& rest) {
    return std::max(HueWidth(start), WrapHue(rest[0] - start[0]) + HueWidth(rest));
  };
  // For 10 to 30 and 20 to 50, an arc from 10 needs max(20, 10 + 30) = 40. One from 20 would have
  // to go nearly round the circle to reach 10, so the result is 10 to 50.
  const int own_width = width_from(bounds, other);
  const int width = std::min(own_width, width_from(other, bounds));
  if (width >= AREA_HSV_H_MAX) return SetWholeHueCircle(bounds, seam_opposite);
  bounds[0] = WrapHue(width == own_width ? bounds[0] : other[0]);
  bounds[1] = WrapHue(bounds[0] + width);
}

// How far outward a bound goes; inward is negative.
int Outward(BoundMove move, int width, int room_outside, int room_inside) {
  // At least one level, or a range narrower than 8 could not vary: a width of 40 gives 5, a width
  // of 5 gives 1.
  const int step = std::max(width / kVariationDivisor, 1);
  switch (move) {
    case BoundMove::Outward: return std::min(step, room_outside);
    case BoundMove::Inward: return -std::min(step, room_inside);
    case BoundMove::Stay: break;
  }
  return 0;
}

// Both bounds may move into the same room. The low one gets half of it, and the high one stops short of that.
int LowShare(int room) { return room / 2; }
// A room of 4 is split into 2 and 1, a room of 5 into 2 and 2. An empty room gives 0, as -1 / 2
// truncates to 0.
int HighShare(int room) { return (room - 1) / 2; }

void VaryHue(Bounds& bounds, Variation variation) {
  const int width = HueWidth(bounds);
  // Outward moves share the hues outside the range, so that the two bounds cannot meet on the far
  // side of the circle.
  const int gap = kHueCount - width;
  bounds[0] = WrapHue(bounds[0] - Outward(variation.low, width, LowShare(gap), LowShare(width)));
  bounds[1] = WrapHue(bounds[1] + Outward(variation.high, width, HighShare(gap), HighShare(width)));
}

void VaryLevels(Bounds& bounds, Variation variation) {
  // Crossed bounds have a negative width, which would turn an inward move into an outward one. As
  // 0 it leaves no room inside.
  const int width = std::max(LevelWidth(bounds), 0);
  WidenLevels(bounds, Outward(variation.low, width, BYTE_MAX, LowShare(width)),
              Outward(variation.high, width, BYTE_MAX, HighShare(width)));
}

}  // namespace

uint32_t MeasureRange(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range) {
  Extract(window, range, extracted);
  return CountArea(extracted);
}

RangeComparison CompareRanges(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range,
                              const tsAREAHSVTHRESHOLD& reference) {
  // The 100 percent stands for both early return and empty reference.
  RangeComparison comparison = {.difference_percent = 100};
  if (!range.byValid || !reference.byValid) return comparison;
  comparison.area = MarkCountedPixels(window, range, counted);
  comparison.reference_area = MarkCountedPixels(window, reference, counted_reference);
  for (int y = 0; y < counted.height; ++y) {
    // Exactly one of the two marks set gives 1. This counts pixels only as long as marks are 0 or
    // 1.
    for (int x = 0; x < counted.width; ++x) comparison.difference += counted.Row(y)[x] ^ counted_reference.Row(y)[x];
  }
  if (comparison.reference_area != 0) {
    // 30 differing pixels against a reference of 200 give 15. The result can exceed 100 when the
    // range counts far more than the reference.
    comparison.difference_percent = comparison.difference * 100 / comparison.reference_area;
  }
  return comparison;
}

tsAREAHSVTHRESHOLD FitRange(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range) {
  const uint32_t area = MarkCountedPixels(window, range, counted);
  // With no pixels the sums in TrimTails would never exceed the tail, and its walk would not end.
  if (area == 0) return range;
  const Histograms histograms = CollectHistograms(window, counted);
  // Rounds down, so fewer than 50 pixels give a tail of 0. It is always below the area, as
  // TrimTails requires.
  const uint32_t tail = area * kTailPercent / 100;
  tsAREAHSVTHRESHOLD fitted = range;
  if (!window.mono()) {
    TrimTails(fitted.awThresholdH, histograms.hue, tail);
    TrimTails(fitted.awThresholdS, histograms.saturation, tail);
  }
  Bounds& values = fitted.awThresholdV;
  TrimTails(values, histograms.value, tail);
  // A width of 160 gives a margin of 10. A width of 40 gives 2, which a colour window raises to 8.
  const int margin = std::max(LevelWidth(values) / kValueMarginDivisor, window.mono() ? 0 : kMinColorValueMargin);
  // The margin gives back at most what trimming took, so the fit never reaches beyond the original
  // range.
  WidenLevels(values, std::min(margin, values[0] - range.awThresholdV[0]),
              std::min(margin, range.awThresholdV[1] - values[1]));
  return fitted;
}

tsAREAHSVTHRESHOLD UniteRanges(const tsAREAHSVTHRESHOLD& first, const tsAREAHSVTHRESHOLD& second, bool mono,
                               std::optional<uint16_t> picked_hue) {
  if (!second.byValid) return first;
  if (!first.byValid) return second;
  tsAREAHSVTHRESHOLD united = first;
  UniteLevels(united.awThresholdV, second.awThresholdV);
  if (mono) return united;
  UniteLevels(united.awThresholdS, second.awThresholdS);
  // Taken from `first`, as `united` is about to change: hues 100 to 140 give 120.
  const uint16_t middle_hue = WrapHue(first.awThresholdH[0] + HueWidth(first.awThresholdH) / 2);
  UniteHues(united.awThresholdH, second.awThresholdH, picked_hue.value_or(middle_hue));
  return united;
}

tsAREAHSVTHRESHOLD VaryRange(tsAREAHSVTHRESHOLD range, ColorPart part, Variation variation) {
  switch (part) {
    case ColorPart::Hue: VaryHue(range.awThresholdH, variation); break;
    case ColorPart::Saturation: VaryLevels(range.awThresholdS, variation); break;
    case ColorPart::Value: VaryLevels(range.awThresholdV, variation); break;
  }
  return range;
}

}  // namespace vision

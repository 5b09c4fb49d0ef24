/*
 * Moves a range by looking at the colours along the border between extracted and other pixels.
 * ForEachBorderColor finds those pixels and hands their colours to a visitor, which extends or
 * cuts the range at once. The plane stays as it was, so one scan looks one pixel deep, and the
 * effect shows only after a new extraction. GrowRange and ShrinkMonoRange compare a pixel with its
 * neighbours and the picked colours, while ShrinkColorRange and FillColorRange measure against
 * bounds copied before the scan.
 */
#include "VisionAlgorithms/Area/RefineSteps.h"

#include <algorithm>
#include <array>

namespace vision {
namespace {

constexpr std::array<tsPOINT, 4> kNeighbours = {{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

// The values are those of the plane's bytes, because a pixel's side is found by comparing its byte
// with the cast enumerator.
enum class Side : uint8_t { Outside = 0, Inside = 1 };

// Calls `visit(colour)` once for each inner pixel on that side of the border which `matches` a neighbour across it.
template <typename Match, typename Visitor>
void ForEachBorderColor(const AreaWindow& window, const BinaryPlane& plane, Side side, Match matches, Visitor visit) {
  const auto is_on_side = [&](int x, int y) { return plane.Row(y)[x] == static_cast<uint8_t>(side); };
  // The outermost rows and columns are not visited, so the four neighbours exist without a check.
  // A plane less than 3 pixels wide or high yields nothing.
  for (int y = 1; y < plane.height - 1; ++y) {
    for (int x = 1; x < plane.width - 1; ++x) {
      const auto matches_across = [&](tsPOINT offset) {
        const int other_x = x + offset.lX;
        const int other_y = y + offset.lY;
        return !is_on_side(other_x, other_y) && matches(window.ColorAt(x, y), window.ColorAt(other_x, other_y));
      };
      if (is_on_side(x, y) && std::ranges::any_of(kNeighbours, matches_across)) visit(window.ColorAt(x, y));
    }
  }
}

constexpr auto kAnyNeighbour = [](tsHSV, tsHSV) { return true; };

// Tells whether two colours lie within the tolerance. For a mono window only the value counts.
auto Resemblance(const AreaWindow& window, HsvAmounts tolerance) {
  // Both captures are copies, since the returned lambda outlives this call.
  return [mono = window.mono(), tolerance](tsHSV first, tsHSV second) {
    const tsHSV distance = ColorExtract_Distance(first, second);
    return distance.byVal <= tolerance.value &&
           (mono || (distance.wHue <= tolerance.hue && distance.bySat <= tolerance.saturation));
  };
}

// False when no colour is picked: GrowRange then changes nothing, and ShrinkMonoRange has no level
// to protect.
bool ResemblesPickedColor(const AreaWindow& window, tsHSV color, const tsAREAREGISTERRECORD& setting,
                          HsvAmounts tolerance) {
  const auto resembles = Resemblance(window, tolerance);
  return std::ranges::any_of(PickedColors(setting), [&](tsHSV picked) { return resembles(color, picked); });
}

// The weighted distance to the nearest of some colours, taken for each part on its own.
HsvAmounts NearestDistance(tsHSV color, std::span<const tsHSV> others, HsvAmounts weights) {
  // Without colours to compare, the parts stay at WORD_MAX, so nothing counts as near.
  HsvAmounts nearest = {WORD_MAX, WORD_MAX, WORD_MAX};
  for (const tsHSV other : others) {
    const tsHSV distance = ColorExtract_Distance(color, other);
    // The parts may come from different colours: with weights of 1, hue distances of 5 and 9 and
    // saturation distances of 30 and 2 give 5 and 2.
    nearest = {std::min(nearest.hue, weights.hue * distance.wHue),
               std::min(nearest.saturation, weights.saturation * distance.bySat),
               std::min(nearest.value, weights.value * distance.byVal)};
  }
  return nearest;
}

// A pass measures against the bounds as it found them. Otherwise each change would bring further colours within reach,
// and the range would creep along any gradient.
std::array<tsHSV, 2> BoundColors(const tsAREAHSVTHRESHOLD& range) {
  const auto bound = [&range](int end) {
    return tsHSV{range.awThresholdH[end], static_cast<uint8_t>(range.awThresholdS[end]),
                 static_cast<uint8_t>(range.awThresholdV[end])};
  };
  return {bound(0), bound(1)};
}

}  // namespace

void GrowRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
               tsAREAREGISTERRECORD& setting) {
  ForEachBorderColor(window, plane, Side::Outside, Resemblance(window, tolerances.to_neighbour), [&](tsHSV color) {
    if (!ResemblesPickedColor(window, color, setting, tolerances.to_picked)) return;
    if (window.mono()) {
      MonoExtract_Extend(setting.sAreaHsvThreshold, color.byVal);
    } else {
      ColorExtract_Extend(setting.sAreaHsvThreshold, color);
    }
  });
}

void ShrinkColorRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
                      tsAREAREGISTERRECORD& setting) {
  tsAREAHSVTHRESHOLD& range = setting.sAreaHsvThreshold;
  tsAREAHSVTHRESHOLD picked_span = {};
  ExtendByPickedColors(picked_span, setting);
  // The drop has to come before the scan. The visitor and the closing extension read the list
  // again, and would otherwise hold on to that colour.
  if (HasSameBounds(range, picked_span)) DropNewestPickedColor(setting);

  const std::array<tsHSV, 2> bounds = BoundColors(range);
  ForEachBorderColor(window, plane, Side::Inside, kAnyNeighbour, [&](tsHSV color) {
    const HsvAmounts to_bound = NearestDistance(color, bounds, tolerances.near_bound.weights);
    const HsvAmounts to_picked = NearestDistance(color, PickedColors(setting), tolerances.near_picked.weights);
    // Judges one part on its own, so a colour may cut the hue and leave the other parts alone.
    // While a colour is picked, a near_picked weight of 0 protects the part: its distance is 0,
    // which is not above the limit.
    const auto can_go = [&](int HsvAmounts::*part) {
      return to_bound.*part <= tolerances.near_bound.limit && to_picked.*part > tolerances.near_picked.limit;
    };
    if (can_go(&HsvAmounts::hue)) ExcludeHue(range.awThresholdH, color.wHue);
    if (can_go(&HsvAmounts::saturation)) ExcludeLevel(range.awThresholdS, color.bySat);
    if (can_go(&HsvAmounts::value)) ExcludeLevel(range.awThresholdV, color.byVal);
  });
  // Takes back in whatever the cuts above removed from the colours still listed.
  ExtendByPickedColors(range, setting);
}

void ShrinkMonoRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
                     tsAREAREGISTERRECORD& setting) {
  ForEachBorderColor(window, plane, Side::Inside, Resemblance(window, tolerances.to_neighbour), [&](tsHSV color) {
    if (ResemblesPickedColor(window, color, setting, tolerances.to_picked)) return;
    ExcludeLevel(setting.sAreaHsvThreshold.awThresholdV, color.byVal);
  });
}

void FillColorRange(const AreaWindow& window, const BinaryPlane& plane, const ExtractWeights& weights,
                    tsAREAHSVTHRESHOLD& range) {
  const std::array<tsHSV, 2> bounds = BoundColors(range);
  ForEachBorderColor(window, plane, Side::Outside, kAnyNeighbour, [&](tsHSV color) {
    const HsvAmounts distance = NearestDistance(color, bounds, weights.weights);
    // Here the parts share one limit. With weights {8, 1, 1} and a limit of 8, a hue distance of 1
    // passes alone (8), but not with a saturation distance of 1 as well (9).
    if (distance.hue + distance.saturation + distance.value <= weights.limit) ColorExtract_Extend(range, color);
  });
}

void ExtendByPickedColors(tsAREAHSVTHRESHOLD& range, const tsAREAREGISTERRECORD& setting) {
  for (const tsHSV picked : PickedColors(setting)) ColorExtract_Extend(range, picked);
}

void ExtendByPickedGreys(tsAREAHSVTHRESHOLD& range, const tsAREAREGISTERRECORD& setting) {
  for (const tsHSV picked : PickedColors(setting)) MonoExtract_Extend(range, picked.byVal);
}

}  // namespace vision

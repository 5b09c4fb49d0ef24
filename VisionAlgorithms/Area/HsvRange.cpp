/*
 * Moves the bounds of an extraction range and keeps its list of picked colours. Hue bounds lie on
 * a circle, where low above high stands for an arc through 0; saturation and value are plain
 * levels with fixed ends. Extending restarts a range whose byValid is clear and sets the flag,
 * while the other changes move the bounds without looking at it.
 */
#include "VisionAlgorithms/Area/HsvRange.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "VisionAlgorithms/Area/ColorModel.h"

using vision::Bounds;

namespace {

constexpr int kLevelStep = 2;
constexpr int kMaxLevel = AREA_HSV_V_MAX;

void ExtendHue(Bounds& bounds, int hue) {
  auto& [low, high] = bounds;
  if (low > high) {
    // A hue outside the gap is already held. Inside it the nearer bound moves: with low 100, high
    // 20 and hue 90, the distances are 70 and 10, so low becomes 90.
    if (hue > high && hue < low) (hue - high > low - hue ? low : high) = hue;
    return;
  }
  // The bound moves that gives the shorter arc, which may then wrap.
  if (hue >= high) (hue - low > high - hue + kHueCount ? low : high) = hue;
  // If the line above has just moved low onto the hue, this test passes too, but merely stores the
  // same value again.
  if (hue <= low) (high - hue > hue - low + kHueCount ? high : low) = hue;
}

void ExtendLevels(Bounds& bounds, uint16_t level) {
  bounds[0] = std::min(bounds[0], level);
  bounds[1] = std::max(bounds[1], level);
}

}  // namespace

void ColorExtract_Extend(tsAREAHSVTHRESHOLD& range, tsHSV color) {
  // The flag stays clear here, because MonoExtract_Extend must still see it clear to restart the
  // value bounds as well.
  if (!range.byValid) {
    std::ranges::fill(range.awThresholdH, color.wHue);
    std::ranges::fill(range.awThresholdS, color.bySat);
  }
  ExtendHue(range.awThresholdH, color.wHue);
  ExtendLevels(range.awThresholdS, color.bySat);
  MonoExtract_Extend(range, color.byVal);
}

void MonoExtract_Extend(tsAREAHSVTHRESHOLD& range, uint8_t grey) {
  // Bounds of a range that is not valid are leftovers. Unless overwritten, they would stay inside
  // the new range.
  if (!range.byValid) {
    std::ranges::fill(range.awThresholdV, grey);
    range.byValid = 1;
  }
  ExtendLevels(range.awThresholdV, grey);
}

void ColorExtract_Widen(tsAREAHSVTHRESHOLD& range) {
  // Bounds that met would stand for a single hue.
  auto& [low, high] = range.awThresholdH;
  if (WrapHue(low - 1) != high) low = WrapHue(low - 1);
  // This sees the low bound already moved: with one hue left outside, low takes it and high stays.
  // A whole circle no longer changes.
  if (WrapHue(high + 1) != low) high = WrapHue(high + 1);
  vision::StepLevels(range.awThresholdS, RangeStep::Widen);
  vision::StepLevels(range.awThresholdV, RangeStep::Widen);
}

void ColorExtract_Narrow(tsAREAHSVTHRESHOLD& range) {
  auto& [low, high] = range.awThresholdH;
  // Of two remaining hues low moves onto high, and the next line then leaves the single hue alone.
  if (low != high) low = WrapHue(low + 1);
  if (low != high) high = WrapHue(high - 1);
  vision::StepLevels(range.awThresholdS, RangeStep::Narrow);
  vision::StepLevels(range.awThresholdV, RangeStep::Narrow);
}

namespace vision {

// The sums are made in int, so 1 less 2 is -1 and becomes 0 instead of wrapping to a large level.
void WidenLevels(Bounds& bounds, int down, int up) {
  bounds[0] = std::max(bounds[0] - down, 0);
  bounds[1] = std::min(bounds[1] + up, kMaxLevel);
}

void StepLevels(Bounds& bounds, RangeStep step) {
  if (step == RangeStep::Widen) return WidenLevels(bounds, kLevelStep, kLevelStep);
  auto& [low, high] = bounds;
  // The second line uses the new low, so the bounds meet but do not cross: 10 to 13 becomes 12 to
  // 12.
  low = std::min<int>(low + kLevelStep, high);
  high = std::max<int>(high - kLevelStep, low);
}

void ExcludeHue(Bounds& bounds, int hue) {
  auto& [low, high] = bounds;
  if (low <= high) return ExcludeLevel(bounds, hue);
  if (hue > high && hue < low) return;
  // Hues past 0 are lifted by one turn, so that the arc runs upward and its middle can be
  // compared. With low kHueCount - 10, high 20 and hue 0, the hue lies before the middle,
  // kHueCount + 5, so low becomes 1.
  const int unwrapped = hue < low ? hue + kHueCount : hue;
  if (low + high + kHueCount > 2 * unwrapped) {
    low = WrapHue(unwrapped + 1);
  } else {
    high = WrapHue(unwrapped - 1);
  }
}

void ExcludeLevel(Bounds& bounds, int level) {
  auto& [low, high] = bounds;
  if (level < low || level > high) return;
  // From 10 to 20, level 18 makes high 17, while the middle level 15 makes low 16. A range of one
  // level stays as it is.
  if (2 * level > low + high) {
    high = std::max<int>(level - 1, low);
  } else {
    low = std::min<int>(level + 1, high);
  }
}

// Wrapping the difference handles arcs through 0: from kHueCount - 10 to 20 it is 30. A whole
// circle gives kHueCount - 1.
int HueWidth(const Bounds& bounds) { return WrapHue(bounds[1] - bounds[0]); }

int LevelWidth(const Bounds& bounds) { return bounds[1] - bounds[0]; }

void SetWholeHueCircle(Bounds& bounds, int hue) {
  bounds[0] = WrapHue(hue + kHueCount / 2);
  bounds[1] = WrapHue(bounds[0] - 1);
}

void WrapHueBounds(tsAREAHSVTHRESHOLD& range) {
  for (uint16_t& hue : range.awThresholdH) hue = WrapHue(hue);
}

bool HasSameBounds(const tsAREAHSVTHRESHOLD& first, const tsAREAHSVTHRESHOLD& second) {
  return SameBytes(first.awThresholdH, second.awThresholdH) && SameBytes(first.awThresholdS, second.awThresholdS) &&
         SameBytes(first.awThresholdV, second.awThresholdV);
}

// The span points into the setting, so it must not outlive it, and a later append does not
// lengthen it.
std::span<const tsHSV> PickedColors(const tsAREAREGISTERRECORD& setting) {
  const tsAREAEXTARCTHSVSETTINGS& list = setting.sAreaExtractHsvSettings;
  return {list.sAreaHsv, std::min<size_t>(list.byExtractTotalNum, AREA_EXTRACT_HSV_POINT_MAX)};
}

void AppendPickedColor(tsAREAREGISTERRECORD& setting, tsHSV color) {
  tsAREAEXTARCTHSVSETTINGS& list = setting.sAreaExtractHsvSettings;
  // A stored count at or beyond the limit writes nothing, which keeps the index inside the array.
  if (list.byExtractTotalNum < AREA_EXTRACT_HSV_POINT_MAX) list.sAreaHsv[list.byExtractTotalNum++] = color;
}

void AppendNewPickedColor(tsAREAREGISTERRECORD& setting, tsHSV color) {
  const auto is_same = [color](tsHSV picked) { return SameBytes(picked, color); };
  if (std::ranges::none_of(PickedColors(setting), is_same)) AppendPickedColor(setting, color);
}

void DropNewestPickedColor(tsAREAREGISTERRECORD& setting) {
  // The capped count is used, so dropping also brings an oversized stored count back below the
  // array's size.
  const size_t count = PickedColors(setting).size();
  if (count > 1) setting.sAreaExtractHsvSettings.byExtractTotalNum = static_cast<uint8_t>(count - 1);
}

}  // namespace vision

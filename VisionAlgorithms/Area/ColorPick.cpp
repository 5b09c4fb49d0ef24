/*
 * Turns one clicked pixel into changes of an extraction setting. PickColor takes the pixel and its
 * four direct neighbours as samples, extends the range by each and lists them as picked. In a
 * colour window the first pick moves to a calmer pixel nearby and derives the colour class from
 * it, which AddColorSamples then reads. A refinement follows when there was neither a picked
 * colour nor a valid range.
 */
#include "VisionAlgorithms/Area/ColorPick.h"

#include <algorithm>
#include <array>
#include <span>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/HsvRange.h"
#include "VisionAlgorithms/Area/Refine.h"

namespace vision {
namespace {

// The order decides ties. The first five, a cross, are the samples of a pick.
constexpr int kBlockSize = 9;
constexpr int kSampleCount = 5;
using Block = std::array<tsPOINT, kBlockSize>;
// Entry 0 must stay the middle pixel: AddColorSamples takes the first sample as the picked colour
// itself.
constexpr Block kBlockOffsets = {{{0, 0}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

// The 3 x 3 pixels around one, held to the window.
Block BlockAround(const AreaWindow& window, tsPOINT center) {
  Block block;
  std::ranges::transform(kBlockOffsets, block.begin(), [&](tsPOINT offset) {
    // At an edge the clamp repeats pixels instead of dropping them: around (0, 0) the block holds
    // that pixel four times. It thus keeps nine entries, which MeanColor divides by. An empty
    // window would give std::clamp crossed limits.
    return tsPOINT{std::clamp(center.lX + offset.lX, 0, window.width() - 1),
                   std::clamp(center.lY + offset.lY, 0, window.height() - 1)};
  });
  return block;
}

tsHSV ColorAt(const AreaWindow& window, tsPOINT pixel) { return window.ColorAt(pixel.lX, pixel.lY); }

int SumDistance(tsHSV first, tsHSV second) {
  const tsHSV distance = ColorExtract_Distance(first, second);
  return distance.wHue + distance.bySat + distance.byVal;
}

// The pixel's own entry adds 0, so a flat spot scores 0.
int Roughness(const AreaWindow& window, tsPOINT pixel) {
  int total = 0;
  for (const tsPOINT other : BlockAround(window, pixel)) {
    total += SumDistance(ColorAt(window, pixel), ColorAt(window, other));
  }
  return total;
}

tsHSV MeanColor(const AreaWindow& window, const Block& block) {
  int hue = 0;
  int saturation = 0;
  int value = 0;
  for (const tsPOINT pixel : block) {
    const tsHSV color = ColorAt(window, pixel);
    // Reds on both sides of 0 must not average to cyan.
    hue += color.wHue > kHueCount / 2 ? color.wHue - kHueCount : color.wHue;
    saturation += color.bySat;
    value += color.byVal;
  }
  // The hue sum can be negative: five pixels of hue 2 and four of kHueCount - 7 give -18, a mean
  // of -2, which wraps to kHueCount - 2.
  return {WrapHue(hue / kBlockSize), static_cast<uint8_t>(saturation / kBlockSize),
          static_cast<uint8_t>(value / kBlockSize)};
}

// A click easily lands on an edge or a speck. This finds the most typical pixel of the smoothest spot beside it.
tsPOINT RepresentativePixel(const AreaWindow& window, tsPOINT clicked) {
  const tsPOINT smoothest =
      std::ranges::min(BlockAround(window, clicked), {}, [&](tsPOINT pixel) { return Roughness(window, pixel); });
  const Block block = BlockAround(window, smoothest);
  const tsHSV mean = MeanColor(window, block);
  // The mean may occur nowhere in the image, so the real pixel nearest to it is taken. It lies at
  // most two pixels from the click in each direction.
  return std::ranges::min(block, {}, [&](tsPOINT pixel) { return SumDistance(ColorAt(window, pixel), mean); });
}

// The order of the tests matters: a dark colour is Dark however saturated it is. At value 128 a
// pale colour counts as bright, a vivid one as mid.
uint8_t Classify(tsHSV color) {
  constexpr int kMaxDarkValue = 47;
  constexpr int kMaxGreySaturation = 16;
  constexpr int kMaxPaleSaturation = 96;
  constexpr int kMidValue = 128;
  if (color.byVal <= kMaxDarkValue) return ColorClass::Dark;
  if (color.bySat <= kMaxGreySaturation) return ColorClass::Achromatic;
  if (color.bySat <= kMaxPaleSaturation) return color.byVal >= kMidValue ? ColorClass::PaleBright : ColorClass::PaleMid;
  return color.byVal > kMidValue ? ColorClass::VividBright : ColorClass::VividMid;
}

std::array<tsHSV, kSampleCount> SamplesAround(const AreaWindow& window, tsPOINT center) {
  const Block block = BlockAround(window, center);
  std::array<tsHSV, kSampleCount> samples;
  for (int index = 0; index < kSampleCount; ++index) samples[index] = ColorAt(window, block[index]);
  return samples;
}

void AddColorSamples(std::span<const tsHSV> samples, tsAREAREGISTERRECORD& setting) {
  tsAREAHSVTHRESHOLD& range = setting.sAreaHsvThreshold;
  if (range.byAreaDetectMode == ColorClass::Dark) {
    // In the dark, hue and saturation are mostly noise.
    ColorExtract_Extend(range, samples.front());
    // This must follow the extension above. Extending a range that is not valid resets all its
    // bounds, which would undo the whole circle and the open low saturation.
    SetWholeHueCircle(range.awThresholdH, samples.front().wHue);
    range.awThresholdS[0] = AREA_HSV_S_MIN;
  }
  const auto append = range.byAreaDetectMode == ColorClass::Achromatic ? AppendPickedColor : AppendNewPickedColor;
  for (const tsHSV sample : samples) {
    ColorExtract_Extend(range, sample);
    append(setting, sample);
  }
}

}  // namespace

void PickColor(const AreaWindow& window, tsPOINT pixel, tsAREAREGISTERRECORD& setting) {
  tsAREAHSVTHRESHOLD& range = setting.sAreaHsvThreshold;
  // Both flags are read before the samples go in, since the first sample fills the list and makes
  // the range valid.
  const bool is_first_pick = PickedColors(setting).empty();
  const bool needs_fit = is_first_pick && !range.byValid;
  tsPOINT center = {pixel.lX - window.rect().left, pixel.lY - window.rect().top};

  if (window.mono()) {
    for (const tsHSV sample : SamplesAround(window, center)) {
      MonoExtract_Extend(range, sample.byVal);
      AppendPickedColor(setting, sample);
    }
    if (!needs_fit) return;
    // Refining reads the class and the extended bounds when it starts, so both must be in place by
    // now.
    range.byAreaDetectMode = ColorClass::Achromatic;
    return MonoExtract_Refine(window, RangeStep::Widen, true, setting);
  }

  // Later picks keep the class and take the clicked pixel as it is.
  if (is_first_pick) {
    center = RepresentativePixel(window, center);
    range.byAreaDetectMode = Classify(ColorAt(window, center));
  }
  AddColorSamples(SamplesAround(window, center), setting);
  if (needs_fit) ColorExtract_Refine(window, RangeStep::Widen, true, setting);
}

}  // namespace vision

/*
 * Compares the brightness of a region with that of a registered one and scales images by the
 * ratio. LightAdjust_Register fills or clears the one static reference; LightAdjust_Apply gets a
 * gain from LightAdjust_ComputeGain, turns it into a table and maps each source pixel through
 * that. Registration records the sums for both brightness modes, so the mode matters only once a
 * gain or a table is made. With nothing registered the table maps every grey level to itself.
 */
#include "VisionAlgorithms/LightAdjust.h"

#include <algorithm>
#include <array>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/FrameImage.h"

namespace {

constexpr int kGreyLevels = 256;
constexpr uint8_t kDarkestUsable = 5;
constexpr uint8_t kBrightestUsable = 245;
constexpr uint32_t kMinUsablePercent = 50;
constexpr uint16_t kMinGain = kUnitLightGain / 8;
constexpr uint16_t kMaxGain = WORD_MAX;

// The light that gives each grey level in the wide-range mode, which compresses the highlights.
constexpr auto kLightOfGrey = [] {
  std::array<uint16_t, kGreyLevels> light = {};
  for (int grey = 1; grey < kGreyLevels; ++grey) {
    // The light reaches 64 at grey 64, 128 at 96, 512 at 192 and 1016 at 255. No slope is 0, so
    // the table rises strictly, as the binary search in GreyOfLight needs.
    const int slope = grey <= 64 ? 1 : grey <= 96 ? 2 : grey <= 192 ? 4 : 8;
    light[grey] = light[grey - 1] + slope;
  }
  return light;
}();

// The highest grey level whose light does not exceed the given one: 130 gives 96, since 97 needs
// 132. Entry 0 is 0, so the index cannot fall below 0, and anything from 1016 up gives 255.
uint8_t GreyOfLight(uint32_t light) {
  return static_cast<uint8_t>(std::ranges::upper_bound(kLightOfGrey, light) - kLightOfGrey.begin() - 1);
}

struct Brightness {
  uint32_t pixel_count;
  uint32_t usable_count;
  uint32_t grey_sum;
  uint32_t light_sum;

  uint32_t Sum(uint8_t brightness_mode) const {
    return brightness_mode == BrightnessMode::WideRange ? light_sum : grey_sum;
  }
};

// All zero while nothing is registered.
Brightness reference;

Brightness MeasureBrightness(const tsIMAGEIMPORTEXPORT& image, const tsLIGHTADJUSTPARAM& region) {
  const FrameImage view = ViewInFrame(image);
  const tsRECT_AREA area = {region.sOffset.wX, region.sOffset.wY, region.sSize.wWidth, region.sSize.wHeight};
  const PixelRect rect = Intersection(Geometry_RectToPixels(area), view.rect);
  Brightness brightness = {.pixel_count = static_cast<uint32_t>(rect.width * rect.height)};
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    for (const uint8_t grey : std::span(view.At(rect.left, y), rect.width)) {
      brightness.usable_count += grey >= kDarkestUsable && grey <= kBrightestUsable;
      brightness.grey_sum += grey;
      brightness.light_sum += kLightOfGrey[grey];
    }
  }
  return brightness;
}

size_t PixelCount(const tsIMAGEIMPORTEXPORT& image) {
  const tsWORK_IMAGE view = ImageOp_InitView(image);
  return size_t{view.wWidth} * view.wHeight;
}

}  // namespace

VisionResult LightAdjust_Register(const tsIMAGEIMPORTEXPORT& image, const tsLIGHTADJUSTPARAM& region) {
  if (!HasPixels(image)) return VisionResult::BadArgument;
  if (!FitsTheFrame(image)) return VisionResult::WrongImageGeometry;
  reference = MeasureBrightness(image, region);
  // The count is tested first because it is the divisor. The percentage is rounded down, so 99
  // usable pixels of 199 count as 49 and are refused.
  if (reference.pixel_count == 0 || reference.usable_count * 100 / reference.pixel_count < kMinUsablePercent) {
    // This also drops an earlier registration, whereas the two refusals above leave it in force.
    reference = {};
    return VisionResult::LightAdjustRefused;
  }
  return VisionResult::Ok;
}

VisionResult LightAdjust_Apply(const tsIMAGEIMPORTEXPORT& destination, const tsIMAGEIMPORTEXPORT& source,
                               const tsLIGHTADJUSTPARAM& region, uint16_t& gain) {
  if (!HasPixels(destination) || !HasPixels(source)) return VisionResult::BadArgument;
  if (!FitsTheFrame(destination) || !FitsTheFrame(source) || PixelCount(destination) < PixelCount(source)) {
    return VisionResult::WrongImageGeometry;
  }
  // The caller's gain is written only once both images have passed the checks.
  gain = LightAdjust_ComputeGain(region, source);
  std::array<uint8_t, kGreyLevels> table;
  LightAdjust_MakeTable(gain, region.byBrightnessMode, table);
  // The pixels are taken as one run without gaps between rows. Each is read before its own place
  // is written, which lets both images share a buffer.
  std::ranges::transform(std::span(source.pbyTopAddress, PixelCount(source)), destination.pbyTopAddress,
                         [&table](uint8_t grey) { return table[grey]; });
  return VisionResult::Ok;
}

uint16_t LightAdjust_ComputeGain(const tsLIGHTADJUSTPARAM& region, const tsIMAGEIMPORTEXPORT& image) {
  const Brightness current = MeasureBrightness(image, region);
  // 64 bits, because a sum above 524,287 times kUnitLightGain no longer fits in 32.
  const uint64_t wanted = reference.Sum(region.byBrightnessMode);
  const uint64_t found = current.Sum(region.byBrightnessMode);
  // At least half of a registered region has a grey level of 5 or more, so a sum of 0 means that
  // nothing is registered.
  if (wanted == 0 || current.pixel_count == 0) return kNoLightGain;
  if (found == 0) return kMaxGain;
  // Sums of 120,000 wanted and 100,000 found give 9830, a gain of about 1.2. The lower limit also
  // keeps a tiny ratio from becoming 0, which would read as kNoLightGain.
  return static_cast<uint16_t>(std::clamp<uint64_t>(wanted * kUnitLightGain / found, kMinGain, kMaxGain));
}

void LightAdjust_MakeTable(uint16_t gain, uint8_t brightness_mode, std::span<uint8_t, kGreyLevels> table) {
  const uint32_t factor = gain == kNoLightGain ? kUnitLightGain : gain;
  for (uint32_t grey = 0; grey < kGreyLevels; ++grey) {
    // At twice the unit gain, grey 64 becomes 128 in the plain mode but 96 in the wide-range mode,
    // where its light goes from 64 to 128.
    table[grey] = brightness_mode == BrightnessMode::WideRange
                      ? GreyOfLight(kLightOfGrey[grey] * factor / kUnitLightGain)
                      : std::min<uint32_t>(grey * factor / kUnitLightGain, BYTE_MAX);
  }
}

#include "VisionAlgorithms/Area/ColorModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Below this value noise would make any pixel look vivid.
constexpr int kSaturationValueFloor = 64;

int HueOf(int red, int green, int blue) {
  const int top = std::max({red, green, blue});
  const int chroma = top - std::min({red, green, blue});
  if (chroma == 0) return 0;
  // Red counts as a full turn, so that the numerator is positive and halves round up on both sides of it.
  const int numerator = top == red     ? kHueCount * chroma + 60 * (green - blue)
                        : top == green ? 120 * chroma + 60 * (blue - red)
                                       : 240 * chroma + 60 * (red - green);
  return (2 * numerator + chroma) / (2 * chroma) % kHueCount;
}

tsHSV HsvOf(int rgb565) {
  const int red = (rgb565 >> 11) * 8;
  const int green = (rgb565 >> 5 & 0x3F) * 4;
  const int blue = (rgb565 & 0x1F) * 8;
  const int value = std::max({red, green, blue});
  const int divisor = std::max(value, kSaturationValueFloor);
  const int saturation = ((value - std::min({red, green, blue})) * AREA_HSV_S_MAX + divisor / 2) / divisor;
  return {static_cast<uint16_t>(HueOf(red, green, blue)), static_cast<uint8_t>(saturation),
          static_cast<uint8_t>(value)};
}

const HsvTable& BuildHsvTable() {
  static HsvTable table;
  for (int pixel = 0; pixel < kRgb565ValueCount; ++pixel) table[pixel] = HsvOf(pixel);
  return table;
}

}  // namespace

const HsvTable& ColorExtract_HsvTable() {
  static const HsvTable& table = BuildHsvTable();
  return table;
}

bool ColorExtract_IsInHsvRange(uint16_t rgb565, const tsAREAHSVTHRESHOLD& range) {
  return ColorExtract_IsInHsvRange(ColorExtract_HsvTable()[rgb565], range);
}

void ColorExtract_MakeTable(const tsAREAHSVTHRESHOLD& range, bool mono, ExtractionTable& table) {
  // A copy, which the compiler knows that the stores into the table leave alone.
  const tsAREAHSVTHRESHOLD bounds = range;
  if (mono) {
    for (int grey = 0; grey <= AREA_HSV_V_MAX; ++grey) table[grey] = MonoExtract_IsInRange(grey, bounds);
    return;
  }
  std::ranges::transform(ColorExtract_HsvTable(), table.begin(),
                         [bounds](tsHSV color) { return ColorExtract_IsInHsvRange(color, bounds); });
}

tsHSV ColorExtract_Distance(tsHSV first, tsHSV second) {
  const int hue = std::abs(first.wHue - second.wHue) % kHueCount;
  return {static_cast<uint16_t>(std::min(hue, kHueCount - hue)),
          static_cast<uint8_t>(std::abs(first.bySat - second.bySat)),
          static_cast<uint8_t>(std::abs(first.byVal - second.byVal))};
}

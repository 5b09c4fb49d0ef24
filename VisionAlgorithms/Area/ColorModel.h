// The colour model of the area tools: the hue, saturation and value of every RGB565 pixel, and the test against an
// extraction range. Whatever measures or shows extracted colours uses these, so that all see the same pixels.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Tools.h"

inline constexpr int kRgb565ValueCount = 1 << 16;
inline constexpr int kHueCount = AREA_HSV_H_MAX + 1;

// The colour of each RGB565 value. A loop over pixels fetches the table once.
using HsvTable = std::array<tsHSV, kRgb565ValueCount>;
const HsvTable& ColorExtract_HsvTable();

// Brings any hue into 0 to AREA_HSV_H_MAX.
constexpr uint16_t WrapHue(int hue) { return static_cast<uint16_t>((hue % kHueCount + kHueCount) % kHueCount); }

// The range tests look at the bounds only, not at byValid.
constexpr bool ColorExtract_IsInHsvRange(tsHSV color, const tsAREAHSVTHRESHOLD& range) {
  const bool from_low_hue = color.wHue >= range.awThresholdH[0];
  const bool to_high_hue = color.wHue <= range.awThresholdH[1];
  const bool wraps = range.awThresholdH[0] > range.awThresholdH[1];
  // No short circuits: on a noisy image the branches would be mispredicted.
  return (wraps ? from_low_hue | to_high_hue : from_low_hue & to_high_hue) & (color.bySat >= range.awThresholdS[0]) &
         (color.bySat <= range.awThresholdS[1]) & (color.byVal >= range.awThresholdV[0]) &
         (color.byVal <= range.awThresholdV[1]);
}
bool ColorExtract_IsInHsvRange(uint16_t rgb565, const tsAREAHSVTHRESHOLD& range);

constexpr bool MonoExtract_IsInRange(uint8_t grey, const tsAREAHSVTHRESHOLD& range) {
  return grey >= range.awThresholdV[0] && grey <= range.awThresholdV[1];
}

// 1 for each pixel value that passes a range, else 0.
using ExtractionTable = std::array<uint8_t, kRgb565ValueCount>;

// The table is indexed by RGB565 value; for a mono tool by grey level, and then only 256 entries are written.
void ColorExtract_MakeTable(const tsAREAHSVTHRESHOLD& range, bool mono, ExtractionTable& table);

// How far two colours lie apart in each part; the hue goes the shorter way round.
tsHSV ColorExtract_Distance(tsHSV first, tsHSV second);

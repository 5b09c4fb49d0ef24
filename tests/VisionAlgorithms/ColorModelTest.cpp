/*
 * Checks the colour table, the HSV range test and the range edits against hand-worked cases and a
 * plain second computation. PlainHsv derives a colour from the channel values; one test compares
 * it with ColorExtract_HsvTable, and another uses it to predict ColorExtract_IsInHsvRange. Ranges
 * are written as six numbers: lower and upper hue, then saturation, then value. A lower hue above
 * the upper one stands for a range that runs through 0.
 */
#include "VisionAlgorithms/Area/ColorModel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <random>

#include "VisionAlgorithms/Area/HsvRange.h"
#include "tests/support/Scenes/Tools.h"

namespace {

using scenes::ColorRange;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The parts are not masked, so they must already fit: 0..31, 0..63 and 0..31.
constexpr uint16_t Rgb565(int red5, int green6, int blue5) { return red5 << 11 | green6 << 5 | blue5; }

TEST(ColorModel, GivesTheHexconeColourOfAPixel) {
  // Channels widen by a plain shift, so full red is 31 * 8 = 248, not 255. Saturation divides by
  // at least 64: a lone blue of 8 gives (8 * 255 + 32) / 64 = 32.
  const struct {
    uint16_t pixel;
    std::array<int, 3> hsv;
  } cases[] = {
      {Rgb565(31, 0, 0), {0, 255, 248}},   {Rgb565(0, 63, 0), {120, 255, 252}},
      {Rgb565(0, 0, 8), {240, 255, 64}},   {Rgb565(0, 0, 1), {240, 32, 8}},  // Dark colours are not vivid.
      {Rgb565(16, 32, 16), {0, 0, 128}},   {Rgb565(16, 32, 0), {60, 255, 128}},
      {Rgb565(8, 2, 0), {8, 255, 64}},      // 7.5 degrees.
      {Rgb565(8, 0, 1), {353, 255, 64}},    // -7.5 degrees.
      {Rgb565(31, 1, 1), {359, 251, 248}},  // -0.98 degrees.
  };
  for (const auto& [pixel, hsv] : cases) {
    const tsHSV color = ColorExtract_HsvTable()[pixel];
    EXPECT_THAT(hsv, ElementsAre(color.wHue, color.bySat, color.byVal)) << pixel;
  }
}

TEST(ColorModel, AHueRangeMayWrapThroughRed) {
  const tsAREAHSVTHRESHOLD reds = ColorRange({350, 10, 0, 255, 0, 255});
  EXPECT_TRUE(ColorExtract_IsInHsvRange(0xF800, reds));
  EXPECT_FALSE(ColorExtract_IsInHsvRange(0x07E0, reds));
  for (const uint16_t hue : {350, 355, 5, 10}) EXPECT_TRUE(ColorExtract_IsInHsvRange(tsHSV{hue, 9, 9}, reds));
  for (const uint16_t hue : {349, 180, 11}) EXPECT_FALSE(ColorExtract_IsInHsvRange(tsHSV{hue, 9, 9}, reds));
}

struct HueCase {
  std::array<uint16_t, 2> before;
  uint16_t hue;
  std::array<uint16_t, 2> after;
};

TEST(HsvRange, ExtendsAlongTheShorterArc) {
  // The bound nearer round the circle moves to the hue. From {10, 20}, hue 350 lies 20 below the
  // lower bound but 330 above the upper, so the range becomes {350, 20}. Hue 180 is 170 away from
  // both bounds of {350, 10}, and then the upper one moves.
  const HueCase cases[] = {{{10, 20}, 350, {350, 20}}, {{10, 20}, 100, {10, 100}},   {{10, 20}, 15, {10, 20}},
                           {{340, 350}, 5, {340, 5}},  {{350, 10}, 180, {350, 180}}, {{350, 10}, 181, {181, 10}}};
  for (const auto& [before, hue, after] : cases) {
    tsAREAHSVTHRESHOLD range = ColorRange({before[0], before[1], 50, 60, 50, 60});
    ColorExtract_Extend(range, {hue, 40, 70});
    EXPECT_THAT(range.awThresholdH, ElementsAreArray(after)) << hue;
    EXPECT_THAT(range.awThresholdS, ElementsAre(40, 60));
    EXPECT_THAT(range.awThresholdV, ElementsAre(50, 70));
  }
}

TEST(HsvRange, ExcludesAHueByMovingTheNearerBound) {
  // The nearer bound steps just past the hue, across 0 if need be: 359 is 9 from the lower bound
  // of {350, 30}, which goes on to 0. A hue outside the range changes nothing, and a range of a
  // single hue stays as it is.
  const HueCase cases[] = {{{10, 20}, 12, {13, 20}},  {{10, 20}, 18, {10, 17}},   {{10, 10}, 10, {10, 10}},
                           {{350, 30}, 359, {0, 30}}, {{330, 10}, 0, {330, 359}}, {{350, 30}, 100, {350, 30}}};
  for (const auto& [before, hue, after] : cases) {
    vision::Bounds bounds = {before[0], before[1]};
    vision::ExcludeHue(bounds, hue);
    EXPECT_THAT(bounds, ElementsAreArray(after)) << hue;
  }
}

TEST(HsvRange, StepsNeverLetTheBoundsPass) {
  // Hue moves by 1, saturation and value by 2 within 0..255. Narrowing {10, 13} takes the lower
  // bound to 12, and the upper, which would reach 11, is held at 12. Widening hues {12, 10} to
  // {11, 10} already closes the circle, so the upper bound stays.
  const struct {
    void (*step)(tsAREAHSVTHRESHOLD&);
    std::array<uint16_t, 6> before, after;
  } cases[] = {{ColorExtract_Widen, {0, 359, 1, 254, 10, 20}, {0, 359, 0, 255, 8, 22}},
               {ColorExtract_Widen, {0, 0, 0, 0, 255, 255}, {359, 1, 0, 2, 253, 255}},
               {ColorExtract_Widen, {12, 10, 0, 0, 0, 0}, {11, 10, 0, 2, 0, 2}},
               {ColorExtract_Narrow, {359, 0, 10, 13, 10, 20}, {0, 0, 12, 12, 12, 18}},
               {ColorExtract_Narrow, {350, 0, 7, 7, 7, 8}, {351, 359, 7, 7, 8, 8}}};
  for (const auto& [step, before, after] : cases) {
    tsAREAHSVTHRESHOLD range = ColorRange(before);
    step(range);
    EXPECT_TRUE(vision::HasSameBounds(range, ColorRange(after))) << testing::PrintToString(before);
  }
}

// The colour model read plainly: the exact hexcone hue as a fraction, rounded half up with a floor that also holds for
// negative hues, then brought into 0..359.
tsHSV PlainHsv(int pixel) {
  const int red = (pixel >> 11) * 8;
  const int green = (pixel >> 5 & 0x3F) * 4;
  const int blue = (pixel & 0x1F) * 8;
  const int top = std::max({red, green, blue});
  const int bottom = std::min({red, green, blue});
  const int chroma = top - bottom;
  int hue = 0;
  if (chroma != 0) {
    int numerator = 0;
    // If two channels share the top, either branch gives the same hue, so the order of the tests
    // does not matter.
    if (top == red) {
      numerator = 60 * (green - blue);
    } else if (top == green) {
      numerator = 120 * chroma + 60 * (blue - red);
    } else {
      numerator = 240 * chroma + 60 * (red - green);
    }
    // C++ division truncates towards zero. Pixel (31, 1, 1) has numerator -240 and chroma 244:
    // -236 / 488 would give 0, while the floor gives -1 and so hue 359.
    const auto floor_divide = [](int dividend, int divisor) {
      return dividend / divisor - (dividend % divisor != 0 && (dividend < 0) != (divisor < 0));
    };
    hue = ((floor_divide(2 * numerator + chroma, 2 * chroma) % 360) + 360) % 360;
  }
  // The least divisor of 64 also keeps black from dividing by zero. Chroma never exceeds the
  // divisor, so saturation stays within 255.
  const int divisor = std::max(top, 64);
  const int saturation = (chroma * 255 + divisor / 2) / divisor;
  return {static_cast<uint16_t>(hue), static_cast<uint8_t>(saturation), static_cast<uint8_t>(top)};
}

TEST(ColorModel, EveryPixelValueHasThePlainlyComputedColour) {
  int differences = 0;
  for (int pixel = 0; pixel < kRgb565ValueCount; ++pixel) {
    const tsHSV expected = PlainHsv(pixel);
    const tsHSV color = ColorExtract_HsvTable()[pixel];
    const bool same = color.wHue == expected.wHue && color.bySat == expected.bySat && color.byVal == expected.byVal;
    differences += !same;
    // Only the first four differences are printed; the count still covers them all.
    if (!same && differences < 5) ADD_FAILURE() << pixel << ": " << color.wHue << " for " << expected.wHue;
  }
  EXPECT_EQ(differences, 0);
}

// The range test read plainly, against every colour of the model and random ranges, wrapping ones among them.
TEST(ColorModel, TheRangeTestIsInclusiveAndWrapsThroughRed) {
  std::mt19937 random(7);
  const auto between = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  for (int round = 0; round < 40; ++round) {
    const auto hue_low = static_cast<uint16_t>(between(0, 359));
    const auto hue_high = static_cast<uint16_t>(between(0, 359));
    const auto s_low = static_cast<uint16_t>(between(0, 255));
    const auto v_low = static_cast<uint16_t>(between(0, 255));
    // Each upper bound is drawn from its lower bound upwards, so saturation and value never wrap.
    // The two hues are drawn independently and often do.
    const tsAREAHSVTHRESHOLD range = ColorRange({hue_low, hue_high, s_low, static_cast<uint16_t>(between(s_low, 255)),
                                                 v_low, static_cast<uint16_t>(between(v_low, 255))});
    int differences = 0;
    for (int pixel = 0; pixel < kRgb565ValueCount; pixel += 7) {
      const tsHSV color = PlainHsv(pixel);
      const bool hue_in = hue_low <= hue_high ? hue_low <= color.wHue && color.wHue <= hue_high
                                              : color.wHue >= hue_low || color.wHue <= hue_high;
      const bool expected = hue_in && range.awThresholdS[0] <= color.bySat && color.bySat <= range.awThresholdS[1] &&
                            range.awThresholdV[0] <= color.byVal && color.byVal <= range.awThresholdV[1];
      differences += ColorExtract_IsInHsvRange(static_cast<uint16_t>(pixel), range) != expected;
    }
    EXPECT_EQ(differences, 0) << hue_low << ".." << hue_high;
  }
}

}  // namespace

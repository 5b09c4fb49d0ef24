/*
 * Checks that the brightness of a region, once registered, later yields a gain that is applied to
 * the whole picture. LightAdjust_Register keeps the reference between calls and LightAdjust_Apply
 * measures against it, so each test that expects a real gain registers first. Gains are
 * fixed-point numbers with 8192 for one.
 */
#include "VisionAlgorithms/LightAdjust.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/Scenes/Tools.h"

namespace {

using scenes::Grey;
using scenes::Picture;
using scenes::Scene;

// The pixels 110 to 209 and 70 to 169.
constexpr tsLIGHTADJUSTPARAM kRegion = {{1000, 1000}, {kImageCenterXTenths, kImageCenterYTenths}};

// The result refers to the pixels of the picture, so the picture must outlive its use.
tsIMAGEIMPORTEXPORT GreyOf(const Picture& picture) { return picture.For(VsaType::MonoArea); }

// Source and target are the same picture, so the correction overwrites it.
uint16_t Correct(Picture& picture, const tsLIGHTADJUSTPARAM& region = kRegion) {
  uint16_t gain = 1;
  EXPECT_EQ(LightAdjust_Apply(GreyOf(picture), GreyOf(picture), region, gain), VisionResult::Ok);
  return gain;
}

TEST(LightAdjust, ScalesTheWholeImageToTheRegionsRegisteredBrightness) {
  ASSERT_EQ(LightAdjust_Register(GreyOf(Scene(Grey(100))), kRegion), VisionResult::Ok);
  // Against the reference of 100, a region at 200 halves everything: gain 4096 takes 240 to 120. A
  // black region would need an endless gain and gets the largest, 65535, with the result held at
  // 255.
  const struct {
    uint8_t mode, region_grey;
    uint16_t gain;
    uint8_t surround_after;  // From 240.
  } cases[] = {{BrightnessMode::Normal, 100, 8192, 240},
               {BrightnessMode::Normal, 200, 4096, 120},
               {BrightnessMode::Normal, 0, 65535, 255},
               {BrightnessMode::WideRange, 100, 8192, 240},
               // Levels 100, 136, 240 and 176 stand for 144, 288, 896 and 448 units of light.
               {BrightnessMode::WideRange, 136, 4096, 176}};
  const Picture surround = Scene(Grey(240));
  for (const auto& [mode, region_grey, gain, surround_after] : cases) {
    Picture picture = Picture(surround).Fill({110, 70, 100, 100}, Grey(region_grey));
    EXPECT_EQ(Correct(picture, {kRegion.sSize, kRegion.sOffset, mode}), gain);
    // The last pixel lies outside the region, which shows that the whole image is scaled.
    EXPECT_EQ(picture.mono.back(), surround_after);
  }
}

TEST(LightAdjust, NoGainAndUnitGainChangeNothing) {
  for (const uint8_t mode : {BrightnessMode::Normal, BrightnessMode::WideRange}) {
    for (const uint16_t gain : {kNoLightGain, kUnitLightGain}) {
      std::array<uint8_t, 256> table;
      LightAdjust_MakeTable(gain, mode, table);
      for (int grey = 0; grey < 256; ++grey) ASSERT_EQ(table[grey], grey);
    }
  }
}

TEST(LightAdjust, NeedsHalfOfTheRegionUsableAndForgetsTheReferenceOtherwise) {
  // Level 5 is usable and 246 is not, so exactly 5000 of the 10000 pixels count and that is
  // enough. One pixel at level 4 makes it 4999: the registration is refused, and the earlier
  // reference is gone as well.
  Picture picture = Picture(Scene(Grey(246))).Fill({110, 70, 100, 50}, Grey(5));
  EXPECT_EQ(LightAdjust_Register(GreyOf(picture), kRegion), VisionResult::Ok);
  picture.Fill({110, 70, 1, 1}, Grey(4));
  EXPECT_EQ(LightAdjust_Register(GreyOf(picture), kRegion), VisionResult::LightAdjustRefused);
  EXPECT_EQ(Correct(picture), kNoLightGain);
}

TEST(LightAdjust, CutsTheRegionToTheImage) {
  Picture picture = Scene(Grey(100));
  const tsLIGHTADJUSTPARAM over_the_corner = {{1000, 1000}, {3195, 2395}};
  const tsLIGHTADJUSTPARAM outside = {{1000, 1000}, {9995, 9995}};
  EXPECT_EQ(LightAdjust_Register(GreyOf(picture), outside), VisionResult::LightAdjustRefused);
  // Only the 50 by 50 pixels from (270, 190) remain of this region. They are a quarter of it and
  // still accepted, so the half is counted within the part inside the image. This call must follow
  // the refused one, which would drop the reference.
  EXPECT_EQ(LightAdjust_Register(GreyOf(picture), over_the_corner), VisionResult::Ok);
  EXPECT_EQ(Correct(picture, outside), kNoLightGain);
  EXPECT_EQ(Correct(picture.Fill({270, 190, 50, 50}, Grey(50)), over_the_corner), 2 * kUnitLightGain);
}

TEST(LightAdjust, RefusesImagesThatItWouldOverrun) {
  const Picture picture = Scene();
  // All three are copied before the sizes change, so the missing image has the right size and
  // fails for its absence alone.
  tsIMAGEIMPORTEXPORT large = GreyOf(picture), small = large, missing = large;
  large.sSize.wHeight += COORDINATESCALING;
  small.sSize.wHeight -= COORDINATESCALING;
  missing.bExist = FALSE;
  uint16_t gain;
  EXPECT_EQ(LightAdjust_Register(large, kRegion), VisionResult::WrongImageGeometry);
  EXPECT_EQ(LightAdjust_Register(missing, kRegion), VisionResult::BadArgument);
  EXPECT_EQ(LightAdjust_Apply(large, large, kRegion, gain), VisionResult::WrongImageGeometry);
  EXPECT_EQ(LightAdjust_Apply(small, GreyOf(picture), kRegion, gain), VisionResult::WrongImageGeometry);
}

}  // namespace

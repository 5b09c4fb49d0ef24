#include "VisionAlgorithms/ColorExtract.h"

#include <gmock/gmock.h>

#include "Common/Bytes.h"
#include "VisionAlgorithms/Area/ColorModel.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Tools.h"

namespace {

using namespace scenes;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr PixelRect kRegion = {100, 80, 120, 80};
constexpr tsPOINTW kMiddle = {kImageCenterXTenths, kImageCenterYTenths};

VisionResult Begin(uint8_t type, const tsAREAREGISTERRECORD& setting = {}, tsRECT_AREA screen = kWholeImageArea) {
  std::vector<uint8_t> mask = DetectMask(AreaTool(type, kRegion, {}));
  return ColorExtract_Begin(WholeImage(mask.data()), setting, screen, type);
}

tsAREAHSVTHRESHOLD Range() { return ColorExtract_GetSetting().sAreaHsvThreshold; }

// As the tool would measure it with the edited range.
int Area(uint8_t type, const Picture& picture) {
  Bank bank(picture);
  bank.Register(1, AreaTool(type, kRegion, Range()));
  bank.Run(picture);
  return bank.results[1].sArea.dwArea;
}

// Green that grows brighter by two levels with each column.
Picture Ramp() {
  Picture picture = Scene();
  for (int x = 0; x < kRegion.width; ++x) {
    picture.Fill({kRegion.left + x, kRegion.top, 1, kRegion.height}, {0, static_cast<uint8_t>(16 + 2 * x), 0});
  }
  return picture;
}

TEST(ColorExtract, OnePickTakesANoisyPatchAndNotItsGround) {
  const Picture picture = Scene().Draw({{Shape::Kind::Box, 0, 0, 41, 31, {230, 170, 40}}}, kCentered).AddNoise(6, 1);
  for (const uint8_t type : {VsaType::ColorArea, VsaType::MonoArea}) {
    ASSERT_EQ(Begin(type), VisionResult::Ok);
    ASSERT_EQ(ColorExtract_PickPoint(picture.For(type), kMiddle), VisionResult::Ok);
    EXPECT_NEAR(Area(type, picture), 41 * 31, 25);
  }
}

// Nothing resembles the patch, so every pass ends in a blind step and relaxing goes as far as it may.
TEST(ColorExtract, APickOnAnEvenPatchGetsTheWidestMargins) {
  // Hue 120, saturation 255 and value 160.
  const Picture picture = Picture(Scene(Grey(0))).Fill({140, 100, 40, 40}, {0, 160, 0});
  // Blind steps at levels 1 and 4; then 16 times 2 of saturation and 4 of value.
  ASSERT_EQ(Begin(VsaType::ColorArea), VisionResult::Ok);
  ASSERT_EQ(ColorExtract_PickPoint(picture.For(VsaType::ColorArea), kMiddle), VisionResult::Ok);
  EXPECT_THAT(Range(), FieldsAre(ElementsAre(118, 122), ElementsAre(255 - 4 - 32, 255),
                                 ElementsAre(160 - 4 - 64, 160 + 4 + 64), ColorClass::VividBright, 1));
  // Blind steps up to a width of 24; then 16 times 3.
  ASSERT_EQ(Begin(VsaType::MonoArea), VisionResult::Ok);
  ASSERT_EQ(ColorExtract_PickPoint(picture.For(VsaType::MonoArea), kMiddle), VisionResult::Ok);
  EXPECT_THAT(Range().awThresholdV, ElementsAre(160 - 12 - 48, 160 + 12 + 48));
}

TEST(ColorExtract, TheFirstPickClassifiesTheColourBesideASpeck) {
  const std::pair<Color, uint8_t> cases[] = {
      {{136, 0, 0}, ColorClass::VividBright},  {{128, 0, 0}, ColorClass::VividMid},
      {{128, 96, 96}, ColorClass::PaleBright}, {{120, 96, 96}, ColorClass::PaleMid},
      {{48, 48, 48}, ColorClass::Achromatic},  {{0, 44, 0}, ColorClass::Dark}};
  Picture picture = Scene(Grey(255));
  for (const auto& [color, color_class] : cases) {
    picture.Fill({150, 110, 20, 20}, color).Fill({159, 119, 1, 1}, {0, 200, 248});
    ASSERT_EQ(Begin(VsaType::ColorArea), VisionResult::Ok);
    ASSERT_EQ(ColorExtract_PickPoint(picture.For(VsaType::ColorArea), kMiddle), VisionResult::Ok);
    EXPECT_EQ(Range().byAreaDetectMode, color_class);
  }
  // A dark green takes every hue, with the seam opposite its own.
  EXPECT_THAT(Range().awThresholdH, ElementsAre(300, 299));
  EXPECT_EQ(Range().awThresholdS[0], 0);
}

TEST(ColorExtract, ALaterPickOnlyAddsItsColours) {
  tsAREAREGISTERRECORD setting = {.sAreaHsvThreshold = ColorRange({100, 110, 200, 210, 90, 100})};
  const Picture green = Scene({0, 200, 0});
  for (const auto& [listed, listed_after] : {std::pair(1, 2), std::pair(100, 100), std::pair(255, 255)}) {
    setting.sAreaExtractHsvSettings.byExtractTotalNum = listed;
    ASSERT_EQ(Begin(VsaType::ColorArea, setting), VisionResult::Ok);
    ASSERT_EQ(ColorExtract_PickPoint(green.For(VsaType::ColorArea), kMiddle), VisionResult::Ok);
    EXPECT_TRUE(vision::HasSameBounds(Range(), ColorRange({100, 120, 200, 255, 90, 200})));
    EXPECT_EQ(ColorExtract_GetSetting().sAreaExtractHsvSettings.byExtractTotalNum, listed_after);
  }
}

TEST(ColorExtract, StepsChangeTheAreaAndKeepThePickedColour) {
  const Picture ramp = Ramp();
  for (const uint8_t type : {VsaType::ColorArea, VsaType::MonoArea}) {
    ASSERT_EQ(Begin(type), VisionResult::Ok);
    ASSERT_EQ(ColorExtract_PickPoint(ramp.For(type), kMiddle), VisionResult::Ok);
    const int picked = Area(type, ramp);
    ASSERT_EQ(ColorExtract_StepRange(ramp.For(type), RangeStep::Widen, false), VisionResult::Ok);
    const int widened = Area(type, ramp);
    EXPECT_GT(widened, picked);
    ASSERT_EQ(ColorExtract_StepRange(ramp.For(type), RangeStep::Narrow, false), VisionResult::Ok);
    EXPECT_LT(Area(type, ramp), widened);
  }
  ASSERT_EQ(Begin(VsaType::ColorArea), VisionResult::Ok);
  ColorExtract_PickPoint(ramp.For(VsaType::ColorArea), kMiddle);
  for (int step = 0; step < 20; ++step) ColorExtract_StepRange(ramp.For(VsaType::ColorArea), RangeStep::Narrow, true);
  EXPECT_TRUE(ColorExtract_IsInHsvRange(ramp.color[119 * IMAGE_WIDTH + 159], Range()));
}

// On an even grey patch no pass changes the count, so each raises the level and narrows blindly by 2 at both ends,
// until the count test gives in at level 12 (5 x 12 / 3 = 20). The loss of width, 4 x 11 = 44, stays below the mono
// class's limit of 54. Nothing may then give back what the steps took.
TEST(ColorExtract, NarrowingAMonoRangeOnlyNarrowsIt) {
  const Picture picture = Scene(Grey(100));
  tsAREAREGISTERRECORD setting = {.sAreaHsvThreshold = GreyRange(40, 255)};
  setting.sAreaExtractHsvSettings.byExtractTotalNum = 1;
  setting.sAreaExtractHsvSettings.sAreaHsv[0] = {0, 0, 100};
  ASSERT_EQ(Begin(VsaType::MonoArea, setting), VisionResult::Ok);
  ASSERT_EQ(ColorExtract_StepRange(picture.For(VsaType::MonoArea), RangeStep::Narrow, false), VisionResult::Ok);
  EXPECT_THAT(Range().awThresholdV, ElementsAre(40 + 2 * 11, 255 - 2 * 11));
}

// The patch lies at the low end of the range, on a ground that the range leaves out, so the first blind step would take
// the whole patch away. The low bound is held at the picked level; the high one moves as above.
TEST(ColorExtract, NarrowingAMonoRangeKeepsThePickedLevel) {
  const Picture picture = Picture(Scene(Grey(0))).Fill({140, 100, 40, 40}, Grey(41));
  tsAREAREGISTERRECORD setting = {.sAreaHsvThreshold = GreyRange(40, 255)};
  setting.sAreaExtractHsvSettings.byExtractTotalNum = 1;
  setting.sAreaExtractHsvSettings.sAreaHsv[0] = {0, 0, 41};
  ASSERT_EQ(Begin(VsaType::MonoArea, setting), VisionResult::Ok);
  ASSERT_EQ(ColorExtract_StepRange(picture.For(VsaType::MonoArea), RangeStep::Narrow, false), VisionResult::Ok);
  EXPECT_THAT(Range().awThresholdV, ElementsAre(41, 255 - 2 * 11));
  EXPECT_EQ(Area(VsaType::MonoArea, picture), 40 * 40);
}

TEST(ColorExtract, SteppingBackRevisitsTheRangeOfBefore) {
  const Picture ramp = Ramp();
  const tsIMAGEIMPORTEXPORT image = ramp.For(VsaType::MonoArea);
  ASSERT_EQ(Begin(VsaType::MonoArea), VisionResult::Ok);
  ASSERT_EQ(ColorExtract_PickPoint(image, kMiddle), VisionResult::Ok);
  const tsAREAHSVTHRESHOLD start = Range();
  ColorExtract_StepRange(image, RangeStep::Widen, true);
  const tsAREAHSVTHRESHOLD wider = Range();
  ColorExtract_StepRange(image, RangeStep::Widen, true);
  ASSERT_FALSE(SameBytes(start, wider) || SameBytes(wider, Range()));
  ASSERT_EQ(ColorExtract_Undo(), VisionResult::Ok);
  EXPECT_TRUE(SameBytes(Range(), wider));
  ColorExtract_StepRange(image, RangeStep::Narrow, true);
  EXPECT_TRUE(SameBytes(Range(), start));
}

TEST(ColorExtract, WithoutPickedColoursAStepIsTwoLevelsEvenPastTheEndOfTheHistory) {
  const Picture picture = Scene();
  ASSERT_EQ(Begin(VsaType::MonoArea, {.sAreaHsvThreshold = GreyRange(0, 0)}), VisionResult::Ok);
  for (int step = 0; step < 110; ++step) ColorExtract_StepRange(picture.For(VsaType::MonoArea), RangeStep::Widen, true);
  EXPECT_THAT(Range().awThresholdV, ElementsAre(0, 220));
}

TEST(ColorExtract, UndoesTheLastTwentyChanges) {
  ASSERT_EQ(Begin(VsaType::MonoArea), VisionResult::Ok);
  for (uint16_t change = 1; change <= 21; ++change) {
    ColorExtract_SetSetting({.sAreaHsvThreshold = GreyRange(0, change)}, false);
  }
  for (int change = 20; change >= 1; --change) {
    ASSERT_EQ(ColorExtract_Undo(), VisionResult::Ok);
    EXPECT_EQ(Range().awThresholdV[1], change);
  }
  EXPECT_EQ(ColorExtract_Undo(), VisionResult::NothingFound);
}

TEST(ColorExtract, ARefusedEditLeavesNothingToUndo) {
  const Picture picture = Scene();
  tsIMAGEIMPORTEXPORT image = picture.For(VsaType::MonoArea);
  EXPECT_EQ(Begin(VsaType::Count), VisionResult::BadEditArgument);
  EXPECT_EQ(ColorExtract_UpdateBounds({TRUE, image.pbyTopAddress, image.sSize, {1600, 1200}}),
            VisionResult::WrongImageGeometry);
  // The screen ends with column 199.
  EXPECT_EQ(Begin(VsaType::MonoArea, {}, {995, 1195, 2000, 2400}), VisionResult::OutsideScreen);
  for (const tsPOINTW point : {tsPOINTW{995, 1195}, {2005, 1195}, {WORD_MAX, WORD_MAX}}) {
    EXPECT_EQ(ColorExtract_PickPoint(image, point), VisionResult::PickRefused) << point.wX;
  }
  EXPECT_EQ(ColorExtract_StepRange(image, RangeStep::Widen, true), VisionResult::NothingFound);
  EXPECT_EQ(ColorExtract_PickPoint({TRUE, image.pbyTopAddress, {400, 400}, {195, 195}}, kMiddle),
            VisionResult::PickRefused);
  EXPECT_EQ(ColorExtract_PickPoint({TRUE, image.pbyTopAddress, {6400, 4800}, kMiddle}, kMiddle),
            VisionResult::WrongImageGeometry);
  EXPECT_FALSE(ColorExtract_CanUndo());
}

}  // namespace

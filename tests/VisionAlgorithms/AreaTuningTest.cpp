/*
 * Tunes the colour range and thresholds of area tools from pictures marked OK or NG, then checks
 * the outcome by running a real tool with it. Tuner gathers a tool, a master picture and the
 * marked pictures, and drives the AreaTuning functions in their order: start, clear, prepare, then
 * step through the images once per candidate until the progress is complete. These functions take
 * no handle and keep their state between calls, so every test has to start them anew before it
 * reads a result.
 */
#include "VisionAlgorithms/AreaTuning.h"

#include <gmock/gmock.h>

#include <vector>

#include "Common/Bytes.h"
#include "VisionAlgorithms/Area/HsvRange.h"
#include "VisionAlgorithms/Tuning/RangeFit.h"
#include "tests/support/Scenes/Tools.h"

namespace {

using namespace scenes;
using testing::_;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;

constexpr PixelRect kRegion = {100, 100, 120, 40};
// The first and last pixel of kRegion in tenths: 100 + 120 - 1 = 219 gives 2190.
constexpr tsREGIONN kRegionBounds = {1000, 1000, 2190, 1390};
constexpr Color kGreen = {40, 200, 40};
constexpr tsAREAHSVTHRESHOLD kGreens = ColorRange({90, 150, 100, 255, 140, 250});

// A patch of `percent` percent of the master's 1,000 pixels, for even numbers up to 220.
Picture Patch(int percent, Color color = kGreen) {
  // The patch starts at column 110 and is percent / 2 wide, so at 220 percent it ends at column
  // 219, the last one of the region.
  static const Picture ground = Scene();
  return Picture(ground).Fill({110, 110, percent / 2, 20}, color);
}

class Tuner {
 public:
  explicit Tuner(uint8_t type, const Picture& master = Patch(100))
      : tool(AreaTool(type, kRegion, kGreens)), type_(type), master_(master), mask_(DetectMask(tool)) {}

  // The number of pictures so far is the slot of the new one, so push_back has to come last.
  Tuner& Add(uint8_t state, const Picture& picture) {
    set.byTunigValid[pictures_.size()] = 1;
    Info(pictures_.size()).sAreaRegressionInfo.byTuningState = state;
    Info(pictures_.size()).sAreaTuningConfig.sAreaHsvThreshold = kGreens;
    pictures_.push_back(picture);
    return *this;
  }

  tsREGRESSION_AREA_SENSOR_INFO& Info(size_t index) { return set.sAreaSensorTAT[index].sRegAreaSensorInfo; }
  // The result points into the picture and into mask_, so both must outlive its use.
  AreaTuningImage ImageOf(const Picture& picture) const { return {picture.For(type_), mask_.data(), kRegionBounds}; }

  void Start() { AreaTuning_Start(tool.sOperationSetting.sArea, tool.sRegisterSetting.sArea, ImageOf(master_), type_); }

  // Needs at least one added picture, because Prepare takes the first. Step numbers are one ahead
  // of the picture slots, as the master has a step of its own; that is why the loop includes
  // TAT_IMAGE_MAX and reads pictures_[index - 1]. Steps without a picture are still made, with an
  // empty image.
  tsAREASENSOR_TUNING_SETTING Tune() {
    Start();
    AreaTuning_Clear();
    AreaTuning_Prepare(set, kGreens, ImageOf(pictures_[0]));
    // The limit of 50 only ends a search that would not finish; the progress check after the loop
    // tells the two apart.
    for (candidates = 0; AreaTuningProgress() < kProgressDone && candidates < 50; ++candidates) {
      for (size_t index = 0; index <= TAT_IMAGE_MAX; ++index) {
        const bool has_image = AreaTuning_NeedsImages() && index <= pictures_.size();
        const Picture& picture = has_image && index != kAreaTuningMasterIndex ? pictures_[index - 1] : master_;
        EXPECT_EQ(AreaTuning_Step(set, index, has_image ? ImageOf(picture) : AreaTuningImage{}), VisionResult::Ok);
      }
    }
    EXPECT_EQ(AreaTuningProgress(), kProgressDone);
    return AreaTuning_GetInfo(set);
  }

  // Registers the tuned range on the same master, so the percentages refer to the area which that
  // range finds there, not to the one of the registered range.
  void ExpectAllJudgedRightly(const tsAREASENSOR_TUNING_SETTING& tuned) {
    tsBANK_SETTING_VSA tuned_tool = AreaTool(type_, kRegion, tuned.sAreaHsvThreshold);
    tuned_tool.sOperationSetting.sArea = tuned.sAreaSensorOpretionSetting;
    Bank bank(master_);
    ASSERT_EQ(bank.Register(1, tuned_tool), VisionResult::Ok);
    for (size_t index = 0; index < pictures_.size(); ++index) {
      ASSERT_EQ(bank.Run(pictures_[index]), VisionResult::Ok);
      EXPECT_EQ(bank.results[1].byResult == Judgement::Ok,
                Info(index).sAreaRegressionInfo.byTuningState == TuningState::Ok)
          << index;
    }
  }

  // Must stay declared before mask_: members are initialised in the order of their declaration,
  // and the mask is computed from the tool.
  tsBANK_SETTING_VSA tool;
  AreaTuningSet set = {};
  int candidates = 0;

 private:
  uint8_t type_;
  Picture master_;
  std::vector<uint8_t> mask_;
  std::vector<Picture> pictures_;
};

constexpr uint8_t kAreaTypes[] = {VsaType::ColorArea, VsaType::MonoArea};

// A threshold between OK and NG values lies midway: 94 and 60 give 77, and 100 and 140 give 120.
// The second needs an upper limit, so the type changes from UpTo100 to UpTo200. On UpTo200 the NG
// value 220 counts as 200, hence (120 + 200) / 2 = 160. Without an OK picture the master's 100
// takes its place, so an NG value of 110 gives 105.
TEST(AreaTuning, PutsTheThresholdsBetweenOkAndNgValues) {
  const struct {
    std::vector<int> ok, ng;
    uint8_t type;
    uint32_t high;
    uint8_t type_after;
    uint32_t high_after, low_after;
    uint8_t result;
  } cases[] = {
      {{90, 110}, {}, ThresholdType::UpTo100, 0, ThresholdType::UpTo100, 150, 45, AreaTuningResult::Good},
      {{90, 110}, {}, ThresholdType::UpTo200, 120, ThresholdType::UpTo200, 165, 45, AreaTuningResult::Good},
      {{94, 110}, {60}, ThresholdType::UpTo100, 0, ThresholdType::UpTo100, 150, 77, AreaTuningResult::Good},
      {{100}, {20, 140}, ThresholdType::UpTo100, 0, ThresholdType::UpTo200, 120, 70, AreaTuningResult::Good},
      {{140}, {220}, ThresholdType::UpTo100, 0, ThresholdType::UpTo999, 180, 70, AreaTuningResult::Good},
      {{120}, {220}, ThresholdType::UpTo200, 160, ThresholdType::UpTo200, 160, 70, AreaTuningResult::Good},
      {{100}, {90}, ThresholdType::UpTo100, 0, ThresholdType::UpTo100, 150, 95, AreaTuningResult::Narrow},
      {{}, {110}, ThresholdType::UpTo100, 0, ThresholdType::UpTo200, 105, 70, AreaTuningResult::NarrowWithoutOk},
      {{10}, {}, ThresholdType::UpTo100, 0, ThresholdType::UpTo100, 150, 5, AreaTuningResult::NarrowWithoutNg}};
  for (const auto& each : cases) {
    Tuner tuner(VsaType::MonoArea);
    // Has to be set before Tune, whose call of Start hands the tool's settings over.
    tuner.tool.sOperationSetting.sArea.byHiThresholdSettingType = each.type;
    tuner.tool.sOperationSetting.sArea.dwHiThreshold = each.high;
    for (const int percent : each.ok) tuner.Add(TuningState::Ok, Patch(percent));
    for (const int percent : each.ng) tuner.Add(TuningState::Ng, Patch(percent));
    const tsAREASENSOR_TUNING_SETTING tuned = tuner.Tune();
    EXPECT_THAT(tuned.sAreaSensorOpretionSetting, FieldsAre(each.type_after, _, each.high_after, each.low_after));
    EXPECT_EQ(tuned.byTATResult, each.result);
    tuner.ExpectAllJudgedRightly(tuned);
  }
}

Picture NoisyPatch(int width, Color color, uint32_t seed) {
  return Scene().Draw({{Shape::Kind::Box, 0, 0, width, 21, color}}, kCentered).AddNoise(10, seed);
}

TEST(AreaTuning, FindsARangeThatTellsAWrongShadeFromTheRightOne) {
  for (const uint8_t type : kAreaTypes) {
    // The registered range takes both shades, so no threshold alone would do.
    Tuner tuner(type, NoisyPatch(51, {80, 230, 80}, 1));
    // The NG picture in the wrong shade is as large as the master, so only a narrower range can
    // reject it. The last one has the right shade but 81 / 51, about 159 percent, of the master's
    // width, so it takes an upper limit.
    tuner.Add(TuningState::Ok, NoisyPatch(49, {80, 228, 80}, 2))
        .Add(TuningState::Ok, NoisyPatch(55, {82, 232, 82}, 3))
        .Add(TuningState::Ng, NoisyPatch(51, {70, 200, 70}, 4))
        .Add(TuningState::Ng, NoisyPatch(81, {80, 230, 80}, 5));
    const tsAREASENSOR_TUNING_SETTING tuned = tuner.Tune();
    EXPECT_EQ(tuned.byTATResult, AreaTuningResult::Good);
    EXPECT_EQ(tuner.candidates, type == VsaType::MonoArea ? 10 : 50);
    tuner.ExpectAllJudgedRightly(tuned);
  }
}

// The master counts as OK too. An NG value of 102 between its 100 and an OK value of 110 leaves no
// interval that would do, and an NG picture equal to the master leaves no setting at all. A darker
// OK picture alone fails on the master; with a second OK picture in the master's shade, the
// failure is put down to an image.
TEST(AreaTuning, ReportsWhyNoSettingWillDo) {
  constexpr Color kDarker = {30, 160, 30};
  for (const uint8_t type : kAreaTypes) {
    // Takes the tuner by value, because Add returns a reference to a temporary.
    const auto result = [](Tuner tuner) { return tuner.Tune().byTATResult; };
    EXPECT_EQ(result(Tuner(type).Add(TuningState::Ng, Patch(102)).Add(TuningState::Ok, Patch(110))),
              AreaTuningResult::NotSeparable);
    EXPECT_EQ(result(Tuner(type).Add(TuningState::Ng, Patch(100))), AreaTuningResult::NoSetting);
    EXPECT_EQ(result(Tuner(type).Add(TuningState::Ok, Patch(100, kDarker))), AreaTuningResult::RejectedByMaster);
    EXPECT_EQ(result(Tuner(type).Add(TuningState::Ok, Patch(100)).Add(TuningState::Ok, Patch(100, kDarker))),
              AreaTuningResult::RejectedByImage);
  }
}

TEST(AreaTuning, PassesOverAnImageWhosePositionWasNotFoundAndCapsTheValues) {
  Tuner tuner(VsaType::MonoArea);
  tuner.Add(TuningState::Ok, Patch(110)).Add(TuningState::Ng, Patch(100)).Add(TuningState::Ng, Patch(150));
  // Info(1) is the second picture, not the one just added. It equals the master, so as an NG
  // picture it would rule out every setting if it were not passed over; its value stays 0.
  tuner.Add(TuningState::Ng, Patch(210)).Info(1).byPositionResult = Judgement::Ng;
  ASSERT_EQ(tuner.Tune().byTATResult, AreaTuningResult::Good);
  std::array<uint16_t, 4> values;
  for (size_t index = 0; index < values.size(); ++index) AreaTuning_GetAreaValue(index, values[index]);
  EXPECT_THAT(values, ElementsAre(110, 0, 150, 200));
  EXPECT_EQ(AreaTuning_GetAreaValue(TAT_IMAGE_MAX, values[0]), VisionResult::TuningArgumentMissing);
  EXPECT_EQ(AreaTuning_Step(tuner.set, 0, {}), VisionResult::TuningArgumentMissing);
}

TEST(AreaTuning, FitsARangeToTheBulkOfWhatItExtracts) {
  // Hue 120, saturation 204 and value 200, with two percent of another green.
  Tuner tuner(VsaType::ColorArea, Patch(100).Fill({110, 110, 4, 5}, {0, 240, 80}));
  tuner.tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold = ColorRange({0, 999, 100, 999, 196, 999});
  tuner.Start();
  const tsAREAHSVTHRESHOLD base = AreaTuning_GetBaseSetting();
  // The other green lies within the registered range but is too rare to widen the fit. The value
  // bounds reach 8 above 200 but only 4 below, where the registered range ends at 196.
  EXPECT_TRUE(vision::HasSameBounds(base, ColorRange({120, 120, 204, 204, 196, 208})));

  const Picture darker = Patch(100, {0, 160, 0});
  // The measured range covers the base as well as the picture's saturation of 255 and value of
  // 160. Where the picture has nothing to extract, the range passed in comes back.
  EXPECT_TRUE(vision::HasSameBounds(AreaTuning_Measure(base, kGreens, tuner.ImageOf(darker)),
                                    ColorRange({120, 120, 204, 255, 152, 208})));
  EXPECT_TRUE(vision::HasSameBounds(AreaTuning_Measure(base, kGreens, tuner.ImageOf(Patch(0))), kGreens));
  EXPECT_EQ(AreaTuning_MeasureImage(kGreens, tuner.ImageOf(darker), VsaType::ColorArea), 1000u);
  EXPECT_EQ(AreaTuning_MeasureImage(base, tuner.ImageOf(darker), VsaType::ColorArea), 0u);
}

TEST(AreaTuning, TheSearchStartsFromTheRangeFittedToTheNewestOkImage) {
  // Grey levels 168 and 200, which leave a margin of 32 / 16.
  const Picture picture = Patch(100).Fill({110, 110, 25, 20}, Grey(168));
  Tuner tuner(VsaType::MonoArea);
  EXPECT_THAT(tuner.Add(TuningState::Ok, picture).Tune().sAreaHsvThreshold.awThresholdV, ElementsAre(166, 202));
  EXPECT_TRUE(vision::HasSameBounds(AreaTuning_GetCurrentRange(), kGreens));
  // Tuning alone leaves the current range as it was; this call puts the tuned one in its place.
  AreaTuning_SelectCandidate();
  EXPECT_THAT(AreaTuning_GetCurrentRange().awThresholdV, ElementsAre(166, 202));
}

// A plain union would take the zeros of the unset range as lower bounds. Either argument may be
// the unset one.
TEST(AreaTuning, ARangeThatWasNeverSetDoesNotDragAUnionDownToBlack) {
  EXPECT_TRUE(SameBytes(vision::UniteRanges(kGreens, {}, false, std::nullopt), kGreens));
  EXPECT_TRUE(SameBytes(vision::UniteRanges({}, kGreens, false, std::nullopt), kGreens));
}

// A lower bound above the upper one means a range through hue 0. From 340 to 20 is an arc of 40
// degrees, whereas 10 to 350 would be 340. In the last case the first range is centred on 20, and
// 20 + 180 = 200 is where the full circle starts.
TEST(AreaTuning, UnitesHuesAlongTheShorterArc) {
  const struct {
    std::array<uint16_t, 2> first, second, united;
  } cases[] = {{{10, 20}, {40, 50}, {10, 50}},
               {{10, 20}, {340, 350}, {340, 20}},
               {{355, 5}, {350, 30}, {350, 30}},
               {{300, 100}, {90, 310}, {200, 199}}};  // The whole circle, opposite hue 20.
  for (const auto& [first, second, united] : cases) {
    const tsAREAHSVTHRESHOLD range =
        vision::UniteRanges(ColorRange({first[0], first[1]}), ColorRange({second[0], second[1]}), false, std::nullopt);
    EXPECT_THAT(range.awThresholdH, ElementsAreArray(united));
  }
}

TEST(AreaTuning, TheResultListsThePickedColoursOfTheToolAndTheOkImagesOnce) {
  Tuner tuner(VsaType::ColorArea);
  tuner.Add(TuningState::Ok, Patch(100)).Add(TuningState::Ng, Patch(0));
  tuner.tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaExtractHsvSettings = {1, 0, {{1, 1, 1}}};
  // The count of 255 takes in unset entries too, which appear in the result once as 0, 0, 0. The
  // colour 1, 1, 1 is already listed by the tool, and the NG picture's 3, 3, 3 is left out.
  tuner.Info(0).sAreaTuningConfig.sAreaExtractHsvSettings = {255, 0, {{2, 2, 2}, {1, 1, 1}}};
  tuner.Info(1).sAreaTuningConfig.sAreaExtractHsvSettings = {1, 0, {{3, 3, 3}}};
  tuner.Start();
  tsAREAREGISTERRECORD setting = {};
  AreaTuning_GetResult(tuner.set, setting);
  EXPECT_THAT(vision::PickedColors(setting), ElementsAre(FieldsAre(1, 1, 1), FieldsAre(2, 2, 2), FieldsAre(0, 0, 0)));
  EXPECT_TRUE(SameBytes(setting.sAreaHsvThreshold, kGreens));
}

}  // namespace

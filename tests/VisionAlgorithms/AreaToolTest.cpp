/*
 * Runs area tools on synthetic pictures and checks the pixel count, its percentage of the
 * reference area and the judgement. Registering a tool on the bank's master picture fixes the
 * reference area; each later run counts the pixels inside the region whose colour or grey level
 * lies in the range and compares them with it. The last test leaves the bank out and holds the
 * counting functions against a plain version of their rule.
 */
#include "VisionAlgorithms/Area/AreaTool.h"

#include <gmock/gmock.h>

#include <cstring>

#include "VisionAlgorithms/Area/Extraction.h"
#include "tests/support/Scenes/Tools.h"

namespace {

using namespace scenes;
using testing::FieldsAre;

constexpr PixelRect kRegion = {100, 80, 120, 80};
constexpr PixelRect kPatch = {140, 100, 40, 30};
constexpr Color kGreen = {40, 220, 40};
constexpr tsAREAHSVTHRESHOLD kGreens = ColorRange({100, 140, 100, 255, 200, 240});

Picture With(PixelRect patch) { return Picture(Scene()).Fill(patch, kGreen); }

// The area, the percentage and the judgement of tool 1.
std::tuple<int, int, int> Measure(Bank& bank, const Picture& picture) {
  // EXPECT instead of ASSERT, which would need a function that returns void.
  EXPECT_EQ(bank.Run(picture), VisionResult::Ok);
  return {bank.results[1].sArea.dwArea, bank.results[1].sArea.wMatchPercent, bank.results[1].byResult};
}

// Half the patch, 20 x 30 = 600 of 1,200 pixels, gives 50 percent. Inside the region a pixel needs
// more than three marks in its 3 x 3 block, itself included. A line one pixel wide has at most
// three and vanishes, while the corner of a patch has four and stays. The square at 0, 0 lies
// outside the region.
TEST(AreaMeasurement, CountsConnectedPixelsAgainstTheMaster) {
  for (const uint8_t type : {VsaType::ColorArea, VsaType::MonoArea}) {
    Bank bank(With(kPatch));
    ASSERT_EQ(bank.Register(1, AreaTool(type, kRegion, kGreens)), VisionResult::Ok);
    EXPECT_THAT(Measure(bank, With(kPatch)), FieldsAre(1200, 100, Judgement::Ok));
    EXPECT_THAT(Measure(bank, With({140, 100, 20, 30})), FieldsAre(600, 50, Judgement::BelowLowerLimit));

    Picture specks =
        With(kPatch).Fill({110, 90, 1, 1}, kGreen).Fill({200, 90, 1, 30}, kGreen).Fill({0, 0, 50, 50}, kGreen);
    EXPECT_THAT(Measure(bank, specks), FieldsAre(1200, 100, Judgement::Ok));
    // On the edge of the region's box a lone pixel does count.
    specks.Fill({100, 90, 1, 1}, kGreen).Fill({219, 90, 1, 1}, kGreen).Fill({150, 159, 1, 1}, kGreen);
    EXPECT_THAT(Measure(bank, specks), FieldsAre(1203, 100, Judgement::Ok));
    EXPECT_EQ(bank.results[1].sArea.dwMasterArea, 1200u);
  }
}

// The fixed reference is 768 pixels, so an empty master will do, and 48 x 48 = 2,304 pixels are
// 300 percent. The type caps this at 100, 200 or not at all here. With UpTo100 the upper threshold
// of 10 is ignored; otherwise a value equal to the threshold still passes.
TEST(AreaMeasurement, TheThresholdTypeCapsTheValueAndDecidesOnAnUpperLimit) {
  tsBANK_SETTING_VSA tool = AreaTool(VsaType::MonoArea, kRegion, kGreens);
  tool.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode = BaseAreaMode::FixedSmall;
  Bank bank(With({}));
  ASSERT_EQ(bank.Register(1, tool), VisionResult::Ok);
  const Picture triple = With({110, 90, 48, 48});
  const struct {
    uint8_t type;
    uint32_t high;
    int percent, judgement;
  } cases[] = {{ThresholdType::UpTo100, 10, 100, Judgement::Ok},
               {ThresholdType::UpTo200, 199, 200, Judgement::AboveUpperLimit},
               {ThresholdType::UpTo999, 300, 300, Judgement::Ok},
               {ThresholdType::UpTo999, 299, 300, Judgement::AboveUpperLimit}};
  for (const auto& [type, high, percent, judgement] : cases) {
    bank.operations[1].sArea = {.byHiThresholdSettingType = type, .dwHiThreshold = high, .dwLowThreshold = 100};
    EXPECT_THAT(Measure(bank, triple), FieldsAre(3 * 768, percent, judgement));
  }
}

TEST(AreaMeasurement, LeavesOutAMaskButForItsFrame) {
  tsBANK_SETTING_VSA tool = AreaTool(VsaType::MonoArea, kRegion, kGreens);
  const tsVECTORAREAITEM mask = UprightRegion({150, 110, 20, 10});
  tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount = 1;
  std::memcpy(tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.adwBuffer, &mask, sizeof mask);
  Bank bank(With(kPatch));
  ASSERT_EQ(bank.Register(1, tool), VisionResult::Ok);
  // The outermost pixels of the 20 x 10 mask still count, so only 18 x 8 = 144 are lost. The
  // master is masked alike, which keeps the percentage at 100.
  EXPECT_THAT(Measure(bank, With(kPatch)), FieldsAre(1200 - 18 * 8, 100, Judgement::Ok));
}

// The run still counts what its bounds take, so that the user sees why the tool fails.
TEST(AreaMeasurement, AToolWithoutAReferenceAreaNeverJudgesOk) {
  tsAREAHSVTHRESHOLD unset = kGreens;
  unset.byValid = 0;
  for (const uint8_t type : {VsaType::ColorArea, VsaType::MonoArea}) {
    for (const auto& [master_patch, range] : {std::pair(PixelRect{}, kGreens), std::pair(kPatch, unset)}) {
      Bank bank(With(master_patch));
      EXPECT_EQ(bank.Register(1, AreaTool(type, kRegion, range)), VisionResult::EmptyReference);
      // With a lower threshold of 0, a plain comparison would let 0 percent pass; the judgement
      // must fail all the same.
      bank.operations[1].sArea.dwLowThreshold = 0;
      EXPECT_THAT(Measure(bank, With(kPatch)), FieldsAre(1200, 0, Judgement::BelowLowerLimit)) << int{type};
      EXPECT_EQ(bank.results[1].sArea.dwMasterArea, 0u);
    }
  }
}

TEST(AreaMeasurement, CutsTheRegionToAnImageThatShowsPartOfTheFrame) {
  Bank bank(With(kPatch));
  ASSERT_EQ(bank.Register(1, AreaTool(VsaType::MonoArea, kRegion, kGreens)), VisionResult::Ok);
  std::vector<uint8_t> pixels(60 * 40, kGreen.green);
  const auto area_at = [&](tsPOINTW center) {
    EXPECT_EQ(bank.Run({}, {TRUE, pixels.data(), {600, 400}, center}), VisionResult::Ok);
    return bank.results[1].sArea.dwArea;
  };
  // Centre and size are in tenths of a pixel, so the 60 x 40 image covers columns 70 to 129 and
  // rows 60 to 99. It shares 30 x 20 pixels with the region, which starts at 100, 80. The second
  // position ends at column 59 and shares none, which is still a valid run.
  EXPECT_EQ(area_at({995, 795}), 30u * 20);
  EXPECT_EQ(area_at({295, 195}), 0u);
}

TEST(AreaMeasurement, TheFastCountAgreesWithTheRuleAtEverySize) {
  static vision::BinaryPlane plane;
  Random random(1);
  for (uint8_t& mark : plane.marks) mark = random.Between(0, 1);
  for (const tsSIZE size : {tsSIZE{1, 1}, {2, 9}, {9, 2}, {3, 3}, {17, 5}, {18, 5}, {19, 5}, {320, 240}}) {
    plane.width = size.lCx;
    plane.height = size.lCy;
    uint32_t expected = 0;
    for (int y = 0; y < plane.height; ++y) {
      for (int x = 0; x < plane.width; ++x) {
        const bool on_edge = x == 0 || y == 0 || x == plane.width - 1 || y == plane.height - 1;
        int block = 0;
        // The edge test also keeps the block from reaching outside the plane.
        for (int cell = 0; !on_edge && cell < 9; ++cell) block += plane.Row(y - 1 + cell / 3)[x - 1 + cell % 3];
        expected += plane.Row(y)[x] && (on_edge || block > 3);
      }
    }
    // Static, so it still holds the marks of the size before; the function has to write every
    // pixel of the new size, cleared ones included.
    static vision::BinaryPlane cleaned;
    vision::ColorExtract_RemoveIsolated(plane, cleaned);
    EXPECT_EQ(vision::CountArea(plane), expected) << plane.width;
    EXPECT_EQ(vision::CountMarks(cleaned), expected) << plane.width;
  }
}

}  // namespace

/*
 * Runs whole inspections on synthetic pictures: a Bank takes a master picture, tools are
 * registered against it, and each run judges a new picture and leaves its findings in the bank's
 * results. Registrations live behind the SimAlgo functions and not in the Bank, so building
 * another Bank affects the tools of an earlier one. Tool 0 adjusts the position and runs ahead of
 * the others, which are moved along with the part it finds. A run's return value tells whether the
 * inspection could be carried out, while a tool's byResult tells how the part was judged.
 */
#include "VisionAlgorithms/SimAlgo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "VisionAlgorithms/Area/BitImage.h"
#include "tests/support/Scenes/Tools.h"

namespace {

using namespace scenes;

constexpr PixelRect kAroundBracket = {110, 70, 100, 100};
// Three pixels wider than the 20 pixel label on each side, so small errors in the found position
// do not cut into the measured area.
constexpr PixelRect kAroundLabel = {228, 106, 26, 26};
constexpr tsAREAHSVTHRESHOLD kGreens = ColorRange({100, 140, 100, 255, 130, 255});

// A bracket with a green label 80 pixels to its right.
Picture Labelled(Pose pose, bool has_label = true) {
  Part part = Bracket();
  if (has_label) part.push_back({Shape::Kind::Box, 81, 0, 20, 20, {40, 230, 40}});
  return Scene().Draw(part, pose).AddNoise(4, pose.x);
}

// Allows 2 pixels in position and 2.5 degrees in angle, as both are given in tenths.
void ExpectNear(const tsSHAPESEARCHRESULTITEM& found, Pose pose) {
  EXPECT_NEAR(found.sPositionDescription.sPoint.wX, pose.x, 20);
  EXPECT_NEAR(found.sPositionDescription.sPoint.wY, pose.y, 20);
  EXPECT_NEAR(found.sPositionDescription.nAngle, pose.angle, 25);
}

// Slot 0 holds the position adjustment, slots 1 and 2 measure the label in colour and in grey, and
// slot 16 searches for the bracket again. The asserts in SetUp keep a test from running with a
// tool missing.
class AdjustedBank : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(bank_.Register(0, PatternTool(VsaType::PositionAdjust, kAroundBracket)), VisionResult::Ok);
    ASSERT_EQ(bank_.Register(1, AreaTool(VsaType::ColorArea, kAroundLabel, kGreens)), VisionResult::Ok);
    ASSERT_EQ(bank_.Register(2, AreaTool(VsaType::MonoArea, kAroundLabel, GreyRange(110, 255))), VisionResult::Ok);
    // Only the position adjustment can make up for a turn.
    tsBANK_SETTING_VSA shape = PatternTool(VsaType::Shape, kAroundBracket);
    // Three degrees either way, much less than the 15 degrees by which a test turns the part.
    shape.sOperationSetting.sShape.nStartAngle = -30;
    shape.sOperationSetting.sShape.nEndAngle = 30;
    ASSERT_EQ(bank_.Register(16, shape), VisionResult::Ok);
  }

  // Constructed before SetUp runs, which the registrations there depend on: without a master
  // picture a tool is refused with NoMasterImage.
  Bank bank_{Labelled(kCentered)};
};

TEST_F(AdjustedBank, ToolsFollowAPartThatIsMovedAndTurned) {
  constexpr Pose kMoved = {1305, 1005, 150};
  ASSERT_EQ(bank_.Run(Labelled(kMoved)), VisionResult::Ok);
  for (const int tool : {0, 1, 2, 16}) EXPECT_EQ(bank_.results[tool].byResult, Judgement::Ok) << tool;
  for (const int tool : {1, 2}) EXPECT_NEAR(bank_.results[tool].sArea.dwArea, 20 * 20, 40);
  // Tool 16 reports the full 15 degrees although it searches only 3 either way, because its search
  // starts from the pose that tool 0 found.
  for (const int tool : {0, 16}) ExpectNear(bank_.results[tool].sShape.sResult, kMoved);

  // The bracket is still found without its label, so the run succeeds and only the area tools
  // fail.
  ASSERT_EQ(bank_.Run(Labelled(kMoved, false)), VisionResult::Ok);
  for (const int tool : {1, 2}) EXPECT_EQ(bank_.results[tool].byResult, Judgement::BelowLowerLimit);
}

TEST_F(AdjustedBank, WithThePartAbsentNoOtherToolRuns) {
  // Gives the tools a judgement first, so that the None expected below shows that old results are
  // cleared.
  ASSERT_EQ(bank_.Run(Labelled(kCentered)), VisionResult::Ok);
  // The label area is filled with green although the bracket is absent. Tools 1 and 2 would have
  // something to measure if they ran.
  EXPECT_EQ(bank_.Run(Picture(Scene().AddNoise(4, 1)).Fill(kAroundLabel, {40, 230, 40})), VisionResult::NothingFound);
  EXPECT_EQ(bank_.results[0].byResult, Judgement::Ng);
  for (const int tool : {1, 2, 16}) EXPECT_EQ(bank_.results[tool].byResult, Judgement::None);
}

TEST_F(AdjustedBank, ARegionMovedOutOfTheImageIsNotJudged) {
  // The bracket moves 70 pixels right of 159.5, the centre of its area. The label area, which
  // ended at column 253, would now end at 323, beyond the last column 319.
  ASSERT_EQ(bank_.Run(Labelled({2295, 1195, 0})), VisionResult::Ok);
  EXPECT_EQ(bank_.results[1].byResult, Judgement::None);
  EXPECT_EQ(bank_.results[1].sArea.dwArea, 0u);
  // The area measured in the master is still reported, even for a tool that was not judged.
  EXPECT_NEAR(bank_.results[1].sArea.dwMasterArea, 20 * 20, 40);
}

TEST_F(AdjustedBank, ReportsPositionsInTheFrameForAnImageThatShowsPartOfIt) {
  constexpr Pose kMoved = {1705, 1305, -100};
  const Picture whole = Labelled(kMoved);
  std::vector<uint8_t> pixels(200 * 160);
  // The offset is the centre of the image within the frame, not its corner. 200 by 160 pixels
  // around (189.5, 129.5) cover columns 90 to 289 and rows 50 to 209.
  const tsIMAGEIMPORTEXPORT part = {TRUE, pixels.data(), {2000, 1600}, {1895, 1295}};
  ImageOp_CopyCentered8(whole.For(VsaType::Shape), part);
  // The colour image starts elsewhere in the frame, and must still be turned about the part.
  ASSERT_EQ(bank_.Run(whole.For(VsaType::ColorArea), part), VisionResult::Ok);
  // The part lies at about column 80 of the small image, but has to be reported at 170.5, its
  // place in the frame.
  for (const int tool : {0, 16}) ExpectNear(bank_.results[tool].sShape.sResult, kMoved);
  for (const int tool : {1, 2}) EXPECT_NEAR(bank_.results[tool].sArea.dwArea, 20 * 20, 40) << tool;
}

TEST_F(AdjustedBank, AnOversizedImageIsRefusedAndLeavesNoOldJudgement) {
  const Picture picture = Labelled(kCentered);
  ASSERT_EQ(bank_.Run(picture), VisionResult::Ok);
  tsIMAGEIMPORTEXPORT oversized = picture.For(VsaType::Shape);
  oversized.sSize.wWidth += COORDINATESCALING;
  EXPECT_EQ(bank_.Run({}, oversized), VisionResult::WrongImageGeometry);
  for (const tsSENSORRESULT& result : bank_.results) EXPECT_EQ(result.byResult, Judgement::None);
  // A refused master must leave the old one's registrations in place.
  EXPECT_EQ(SimAlgo_SetMasterImages(nullptr, &oversized), VisionResult::WrongImageGeometry);
  EXPECT_TRUE(SimAlgo_IsRegistered(1));
}

TEST_F(AdjustedBank, ANewMasterDropsEveryRegistration) {
  // Building this Bank sets a new master, which discards the tools that SetUp registered through
  // bank_.
  Bank next{Scene()};
  EXPECT_EQ(next.Run(Scene()), VisionResult::NotRegistered);
  EXPECT_EQ(SimAlgo_UnregisterTool(1), VisionResult::NotRegistered);
  EXPECT_EQ(SimAlgo_UnregisterTool(VSA_MAX_NUM), VisionResult::NotRegistered);
}

TEST_F(AdjustedBank, ShowsTheOutlineOfPatternToolsOnly) {
  static tsROUNDEDDISPSHAPECOORDINATEPOINTS outline;
  ASSERT_EQ(SimAlgo_GetModelPoints(outline, 16), VisionResult::Ok);
  EXPECT_GT(outline.wCurrentPointCount, 100);
  int reach = 0;
  // Each point takes two words, an x and a y offset. They are stored unsigned, and the cast brings
  // back the sign: 65336 reads as -200.
  for (int index = 0; index < 2 * outline.wCurrentPointCount; ++index) {
    reach = std::max(reach, std::abs(static_cast<int16_t>(outline.awVectorToEachPoint[index])));
  }
  EXPECT_GT(reach, 300);
  // The registered area is 100 pixels wide, so no offset along an axis may exceed 50 pixels, or
  // 500 tenths.
  EXPECT_LE(reach, 500);
  EXPECT_EQ(SimAlgo_GetModelPoints(outline, 1), VisionResult::WrongToolKind);
  EXPECT_EQ(SimAlgo_GetModelPoints(outline, VSA_MAX_NUM), VisionResult::OutOfRange);
}

TEST(Inspection, ACountToolSaysOnWhichSideOfItsLimitsAPartFails) {
  const Part part = Bracket(Grey(200), 50);
  Bank bank(Scene().Draw(part, kCentered));
  tsBANK_SETTING_VSA tool = PatternTool(VsaType::Count, {130, 90, 60, 60});
  tool.sOperationSetting.sCount.byLowerWorkCnt = 2;
  tool.sOperationSetting.sCount.byUpperWorkCnt = 3;
  tool.sOperationSetting.sCount.byEnableUpperCntLimit = 1;
  ASSERT_EQ(bank.Register(1, tool), VisionResult::Ok);
  Scene scene;
  int x = -195;
  for (const uint8_t judgement :
       {Judgement::BelowLowerLimit, Judgement::Ok, Judgement::Ok, Judgement::AboveUpperLimit}) {
    // The scene keeps what was drawn before, so the runs show 1, 2, 3 and 4 parts, at x 505, 1205,
    // 1905 and 2605. Limits of 2 and 3 then give one failure on each side.
    ASSERT_EQ(bank.Run(scene.Draw(part, {x += 700, 1195, 0})), VisionResult::Ok);
    EXPECT_EQ(bank.results[1].byResult, judgement) << x;
  }
}

TEST(Inspection, APositionLeftOfTheFrameIsReportedAtItsEdge) {
  Bank bank(Labelled(kCentered));
  // The image and the search area both start 159 pixels left of the frame.
  constexpr tsPOINTW kFarLeft = {5, kImageCenterYTenths};
  tsBANK_SETTING_VSA tool = PatternTool(VsaType::Shape, kAroundBracket);
  tool.sOperationSetting.sShape.sSearchAreaBody.sCenterPosition = kFarLeft;
  ASSERT_EQ(bank.Register(1, tool), VisionResult::Ok);
  const Picture moved = Labelled({1005, 1195, 0});
  tsIMAGEIMPORTEXPORT image = moved.For(VsaType::Shape);
  image.sOffset = kFarLeft;
  ASSERT_EQ(bank.Run({}, image), VisionResult::Ok);
  EXPECT_EQ(bank.results[1].byResult, Judgement::Ok);
  // The part is at 100.5 in the image, which is 100.5 - 159 = -58.5 in the frame. The expected
  // position is 5, the half pixel at the left edge.
  EXPECT_EQ(bank.results[1].sShape.sResult.sPositionDescription.sPoint.wX, 5);
}

TEST(Inspection, ASearchAreaIsCutToTheImage) {
  const Picture picture = Labelled(kCentered);
  Bank bank(picture);
  ASSERT_EQ(bank.Register(1, PatternTool(VsaType::Shape, kAroundBracket)), VisionResult::Ok);
  // Running without any image is no error for the run; the tool simply finds nothing and is judged
  // Ng.
  EXPECT_EQ(bank.Run({}, {}), VisionResult::Ok);
  EXPECT_EQ(bank.results[1].byResult, Judgement::Ng);
  for (const auto& [area, judgement] :
       {std::pair(PixelRect{-100, -100, 600, 600}, Judgement::Ok), {{IMAGE_WIDTH, 0, 200, 200}, Judgement::Ng}}) {
    // Operation settings take effect at the next run, without registering the tool again.
    bank.operations[1].sShape.sSearchAreaBody = UprightRegion(area).sRectangle;
    EXPECT_EQ(bank.Run(picture), VisionResult::Ok);
    EXPECT_EQ(bank.results[1].byResult, judgement);
  }
}

TEST(Inspection, AWeakPatternIsAlwaysNgWhileTheRunGoesOn) {
  Bank bank(Labelled(kCentered));
  tsBANK_SETTING_VSA erased = PatternTool(VsaType::Shape, kAroundBracket);
  erased.sRegisterSetting.sShape.sTemplateMask = {};
  // With a required score of 0 the threshold could not reject anything, so the Ng below has to
  // come from the weak model itself.
  erased.sOperationSetting.sShape.wScore = 0;
  // WeakModel is a warning more than a refusal: the tool stays registered and is judged Ng, where
  // an unused slot would not be judged.
  EXPECT_EQ(bank.Register(1, erased), VisionResult::WeakModel);
  ASSERT_EQ(bank.Register(2, AreaTool(VsaType::ColorArea, kAroundLabel, kGreens)), VisionResult::Ok);
  EXPECT_EQ(bank.Run(Labelled(kCentered)), VisionResult::Ok);
  EXPECT_EQ(bank.results[1].byResult, Judgement::Ng);
  EXPECT_EQ(bank.results[2].byResult, Judgement::Ok);
}

TEST(Inspection, RefusesToolsThatItCannotRegister) {
  const tsBANK_SETTING_VSA shape = PatternTool(VsaType::Shape, kAroundBracket);
  // Holds only while no master picture is left over from an earlier test, so it has to come before
  // the Bank is built.
  EXPECT_EQ(SimAlgo_RegisterTool(shape.sRegisterSetting, 1), VisionResult::NoMasterImage);
  Bank bank{Scene()};
  EXPECT_EQ(bank.Register(VSA_MAX_NUM, shape), VisionResult::BadArgument);
  EXPECT_EQ(bank.Register(3, PatternTool(VsaType::PositionAdjust, kAroundBracket)), VisionResult::BadArgument);
  EXPECT_EQ(bank.Register(1, PatternTool(VsaType::Last + 1, kAroundBracket)), VisionResult::Unsupported);
  // Pixels 10 to 50 have their centre on pixel 30, which a region may not have. The area tool
  // below reports the same square with a more general code.
  EXPECT_EQ(bank.Register(1, PatternTool(VsaType::Shape, {10, 10, 41, 41})), VisionResult::CenterOnPixelBorder);
  EXPECT_EQ(bank.Register(1, AreaTool(VsaType::MonoArea, {10, 10, 41, 41}, kGreens)), VisionResult::RegistrationFailed);
  EXPECT_FALSE(SimAlgo_IsRegistered(1));
}

TEST(Inspection, AClearedToolsModelDoesNotComeBack) {
  Bank bank{Scene()};
  ASSERT_EQ(bank.Register(1, AreaTool(VsaType::MonoArea, {10, 10, 40, 40}, GreyRange(0, 255))), VisionResult::Ok);
  SimAlgo_ClearRegistrations();
  ASSERT_EQ(bank.Register(1, AreaTool(VsaType::MonoArea, {10, 10, 20, 20}, GreyRange(0, 255))), VisionResult::Ok);
  ASSERT_EQ(bank.Run(Scene()), VisionResult::Ok);
  // The grey range admits all values, so the area equals the region: 400 pixels now, where a
  // leftover of the first model would give 1600.
  EXPECT_EQ(bank.results[1].sArea.dwMasterArea, 20u * 20);
}

TEST(Inspection, TheEdgeImageMarksTheMastersEdges) {
  ts1PIXELMAPTO1BITBINARYIMAGE edges;
  // Also depends on there being no master picture yet.
  EXPECT_EQ(SimAlgo_GetEdgeImage(edges, EdgeSensitivity::Medium), VisionResult::NoMasterImage);
  Bank bank(Picture(Scene()).Fill({0, 0, 101, IMAGE_HEIGHT}, Grey(200)));
  ASSERT_EQ(SimAlgo_GetEdgeImage(edges, EdgeSensitivity::Medium), VisionResult::Ok);
  int count = 0;
  for (int bit = 0; bit < MONO_IMAGE_LENGTH; ++bit) {
    // Pixels are packed with the lowest bit first, so pixel 10 is bit 2 of byte 1.
    if (!(edges.abyBuff[bit / BYTE_BIT] >> bit % BYTE_BIT & 1)) continue;
    // Columns 0 to 100 are painted grey, which puts the only edge between columns 100 and 101.
    ASSERT_NEAR(bit % IMAGE_WIDTH, 100, 2);
    ++count;
  }
  // Without this an empty edge image would pass, since the loop would have nothing to check.
  EXPECT_GT(count, IMAGE_HEIGHT / 2);
}

TEST(BitImage, ACellFillsItsBlockOfPixels) {
  ts9PIXELMAPTO1BITBINARYIMAGE cells = {};
  // Bit 213: the last cell of the second row, which is only two pixels wide.
  cells.abyBuff[26] = 1 << 5;
  const Picture plane = Scene();
  ColorExtract_ExpandCells(cells, ImageOp_InitView(plane.For(VsaType::Shape)));
  // Cells that are not set must write 0, replacing what the plane held before.
  EXPECT_TRUE(plane.mono == Picture(Scene(Grey(0))).Fill({318, 3, 2, 3}, Grey(255)).mono);
}

}  // namespace

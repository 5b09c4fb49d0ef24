/*
 * Plays mouse gestures on a drawn picture and checks what they do to tool regions, search areas,
 * masks, the picture-size and light-adjust areas, the active tool and the picked colour range. A
 * test adds a tool or sets a draw mode, then sends a press, moves and a release through the
 * fixture's Drag or Click, and reads the bank data, the result codes, the flag and the notices.
 * Mouse points are screen pixels, while shapes are stored in tenths of a pixel and angles in
 * tenths of a degree, so pixel 160 goes with 1595. Hit tests rest on what was drawn last, which is
 * why several steps call Draw first.
 */
#include <vector>

#include "SharedSource/ControlLayer/VsaMaskApi.h"
#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/SharedSource/ControlLayer/DrawControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

using MouseEditing = DrawControlTest;

// Both adjust functions, for the search area and for the picture size, take these two values.
constexpr uint32_t kMaximize = 0;
constexpr uint32_t kRestore = 1;

TEST_F(MouseEditing, HandlesMoveResizeAndRotateARegion) {
  // Each drag starts from a new region with its centre at 1595, 1195 and sides of 1000. Moving by
  // 13 pixels adds 130 to the centre. Pulling the right edge out by 20 makes the width 1200 and
  // shifts the centre by 100, as the left edge stays at 1095. Pulling that edge to 0 stops at a
  // width of 300. A corner turned about the centre gives 450, and a press outside changes nothing.
  const struct {
    tsPOINT from;
    tsPOINT to;
    Shape shape;
  } kDrags[] = {
      {{160, 120}, {173, 120}, {1725, 1195, 1000, 1000, 0}}, {{209, 120}, {229, 120}, {1695, 1195, 1200, 1000, 0}},
      {{209, 120}, {0, 120}, {1245, 1195, 300, 1000, 0}},    {{209, 70}, {229, 119}, {1595, 1195, 1000, 1000, 450}},
      {{20, 20}, {40, 40}, {1595, 1195, 1000, 1000, 0}},
  };
  MinAreaRegionSize = kDefaultMinAreaRegionSize;
  for (const uint8_t type : {VsaType::Shape, VsaType::ColorArea}) {
    for (const auto& [from, to, shape] : kDrags) {
      EditNewTool(type);
      Drag(kEdit, from, to);
      EXPECT_EQ(ShapeOf(Region().sRectangle), shape);
      EXPECT_EQ(flag, 1u);
      // The drag has ended, so a move without a new press must leave the region alone.
      EXPECT_EQ(qtxOnEditVsaMove(to, &flag), Result::NothingChanged);
    }
  }
  EXPECT_EQ(failed_checks.Count(), 0) << failed_checks.LastFile() << ':' << failed_checks.LastLine();
}

TEST_F(MouseEditing, TellsTheFrontEndOfEachNewHandleOnce) {
  EditNewTool(VsaType::Shape);
  // A quarter turn, which the notice for the front end carries beside the number of the handle.
  Region().sRectangle.nRotationAngle = 900;
  Draw();
  qtxOnMouseHover({160, 120}, &flag);
  EXPECT_EQ(flag, 1u);
  // One pixel on, the same handle is still the active one, so nothing new is told. Clearing twice
  // likewise gives one notice.
  qtxOnMouseHover({161, 120}, &flag);
  EXPECT_EQ(flag, 0u);
  qtxClearActiveHandle();
  qtxClearActiveHandle();
  EXPECT_THAT(TakeNotices(Notice::ActiveHandleChanged), ElementsAre(Pair(10, 900), Pair(0, 0)));

  ASSERT_EQ(qtxSetVsaAreaType(1, VectorType::Circle), Result::Ok);
  // The pointer goes from about 49.5 to 59.4 pixels off the centre, along the diagonal. A radius
  // of some 60 pixels makes the diameter 1200, and the 450 in the notice is the direction of the
  // handle.
  Drag(kEdit, {195, 155}, {202, 162});
  EXPECT_THAT(TakeNotices(Notice::ActiveHandleChanged), ElementsAre(Pair(9, 450), Pair(0, 0)));
  EXPECT_EQ(Region().sCircle.wDiameter, 1200);
}

TEST_F(MouseEditing, TheFrameCheckAlsoHitsTheHandlesOfTheEditTool) {
  EditNewTool(VsaType::Shape);
  // A new tool's search area is maximised. Restored, it is 2480 wide and ends near pixel 283,
  // which gives the points below an edge to hit and a place outside.
  ASSERT_EQ(qtxAdjustSearchArea(kRestore), Result::Ok);
  const auto hits = [this](MouseFunction check) {
    Draw();
    std::vector<uint32_t> found;
    // In the region, just outside its edge, on the search area's edge, inside that area and outside it.
    for (const int x : {160, 218, 283, 240, 315}) {
      EXPECT_EQ(check({x, 120}, &flag), Result::Ok);
      found.push_back(flag);
    }
    return found;
  };
  EXPECT_THAT(hits(qtxHitCheckActiveVsa), ElementsAre(1, 0, 0, 0, 0));
  EXPECT_THAT(hits(qtxHitCheckActiveVsaFrame), ElementsAre(1, 1, 1, 1, 0));
  // At this display size the inside of the search area, at 240, no longer counts as a hit, while
  // 218 and 283, which lie by an edge, still do.
  qtxSetDisplayAreaSize(319, 240);
  EXPECT_THAT(hits(qtxHitCheckActiveVsaFrame), ElementsAre(1, 1, 1, 0, 0));
  // With the eraser the check is refused even at the point in the region that was a hit before.
  SetTool(EditTool::Eraser);
  EXPECT_EQ(qtxHitCheckActiveVsaFrame({160, 120}, &flag), Result::InvalidArgument);
}

TEST_F(MouseEditing, TheSearchAreaIsDraggedOutsideTheRegionAndComesBackFromMaximised) {
  EditNewTool(VsaType::Shape);
  // The search area of a new tool is maximised already, so there is nothing to do. The first
  // restore then has no earlier size to return to and gives 2480 by 1720.
  EXPECT_EQ(qtxAdjustSearchArea(kMaximize), Result::NothingChanged);
  ASSERT_EQ(qtxAdjustSearchArea(kRestore), Result::Ok);
  EXPECT_EQ(ShapeOf(SearchArea()), (Shape{1595, 1195, 2480, 1720, 0}));

  // Pixel 70 lies between the search area's left edge and the region, so the whole area moves, to
  // 1695. Its left edge is then at 455, near pixel 46, and the second drag pulls it in by 10
  // pixels: the width falls to 2380 and the centre goes to 1745, while the right edge stays at
  // 2935.
  Drag(kEdit, {70, 120}, {80, 120});
  Drag(kEdit, {46, 120}, {56, 120});
  const Shape dragged = {1745, 1195, 2380, 1720, 0};
  EXPECT_EQ(ShapeOf(SearchArea()), dragged);
  ASSERT_EQ(qtxAdjustSearchArea(kMaximize), Result::Ok);
  EXPECT_EQ(ShapeOf(SearchArea()), ShapeOf(kWholeImage));
  // Restoring must bring back the dragged area, not the size of the first restore.
  ASSERT_EQ(qtxAdjustSearchArea(kRestore), Result::Ok);
  EXPECT_EQ(ShapeOf(SearchArea()), dragged);
}

TEST_F(MouseEditing, ThePictureSizeAreaTakesMaximisedToolsAlongAndScrollsWhenZoomed) {
  PictureSize().sArea = {1595, 1195, 2000, 1600};
  // The new tool's search area is maximised, which ties it to the picture-size area: it must take
  // the same shape when that area moves.
  AddTool(1, VsaType::Shape);
  SetMode(DrawMode::EditPictureSize);
  Drag(kImageSize, {160, 120}, {170, 120});
  const Shape moved = {1695, 1195, 2000, 1600, 0};
  EXPECT_EQ(ShapeOf(PictureSize().sArea), moved);
  EXPECT_EQ(ShapeOf(SearchArea()), moved);
  EXPECT_THAT(TakeNotices(Notice::VsaFollowedPictureSize), SizeIs(1));

  qtxSetZoomRate(2);
  // The press is inside the area, yet at this zoom the drag scrolls the view by 20 pixels, or 200,
  // and leaves both the area and the tools where they are.
  Drag(kImageSize, {300, 200}, {280, 200});
  EXPECT_EQ(ShapeOf(PictureSize().sArea), moved);
  EXPECT_THAT(Origin(), ElementsAre(-200, 0));
  EXPECT_THAT(TakeNotices(Notice::VsaFollowedPictureSize), IsEmpty());

  // The area is not maximised, so there is nothing to restore. The two calls after it each change
  // the area and each send a notice.
  EXPECT_EQ(qtxAdjustPictureSizeArea(kRestore), Result::NothingChanged);
  ASSERT_EQ(qtxAdjustPictureSizeArea(kMaximize), Result::Ok);
  ASSERT_EQ(qtxAdjustPictureSizeArea(kRestore), Result::Ok);
  EXPECT_EQ(ShapeOf(PictureSize().sArea), moved);
  EXPECT_THAT(TakeNotices(Notice::VsaFollowedPictureSize), SizeIs(2));
}

TEST_F(MouseEditing, AtTwiceTheSizeThePictureSizeAreaIsStillResizedByItsEdges) {
  // Pixels 30 to 128 across and 20 to 98 down, so 60 to 258 and 40 to 198 on the screen.
  PictureSize().sArea = {795, 595, 1000, 800};
  SetMode(DrawMode::EditPictureSize);
  qtxSetZoomRate(2);
  // The screen points below hold only while the view is not scrolled.
  ASSERT_THAT(Origin(), ElementsAre(0, 0));
  // On the left edge the drag resizes: that edge goes from 295 to 235 and the right one stays at
  // 1295.
  Drag(kImageSize, {60, 119}, {50, 119});
  EXPECT_EQ(ShapeOf(PictureSize().sArea), (Shape{765, 595, 1060, 800, 0}));
  // In the middle the same movement scrolls the view by 10 pixels instead, and the area keeps its
  // shape.
  Drag(kImageSize, {159, 119}, {149, 119});
  EXPECT_EQ(ShapeOf(PictureSize().sArea), (Shape{765, 595, 1060, 800, 0}));
  EXPECT_THAT(Origin(), ElementsAre(-100, 0));
}

TEST_F(MouseEditing, WithoutAPressOnlyTheDetectGestureCallsAMoveDone) {
  EditNewTool(VsaType::ColorArea);
  // The detect gesture answers Ok and tells by a flag of 0 that nothing happened; the other two
  // say so by their result.
  EXPECT_EQ(qtxOnDetectVsaMove({160, 120}, &flag), Result::Ok);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(qtxOnEditVsaMove({160, 120}, &flag), Result::NothingChanged);
  EXPECT_EQ(qtxOnScreenScrollMove({160, 120}, &flag), Result::NothingChanged);
}

TEST_F(MouseEditing, TheLightAdjustAreaMovesOnlyWhileEnabled) {
  // A reference into the bank, so each check below sees the area as it then is.
  const tsRECT_AREA& area = Common().sLightAdjust.sArea;
  // Without its draw mode the area can be neither grabbed nor hit, and the two functions refuse
  // with different results.
  EXPECT_EQ(qtxOnEditLightAdjustStarted({50, 50}, &flag), Result::NotAllowed);
  EXPECT_EQ(qtxHitCheckLightAdjust({50, 50}, &flag), Result::InvalidArgument);
  SetMode(DrawMode::EditLightAdjust);
  ASSERT_EQ(qtxModifyLightAdjust(1), Result::Ok);
  // The centre follows by 10 pixels across and 5 down, so 100 and 50, to 595, 545.
  Drag(kLightAdjust, {50, 50}, {60, 55});
  EXPECT_EQ(ShapeOf(area), (Shape{595, 545, 600, 600, 0}));

  uint16_t width = 400;
  uint16_t height = 800;
  tsPOINT center = {1005, 905};
  ASSERT_EQ(qtxModifyLightAdjust(1, &width, &height, &center), Result::Ok);
  // Switched off without a new size, the area keeps the one just given. The drag starts inside it,
  // so only the switch can be what holds it still.
  ASSERT_EQ(qtxModifyLightAdjust(0), Result::Ok);
  Drag(kLightAdjust, {100, 90}, {120, 90});
  EXPECT_EQ(ShapeOf(area), (Shape{1005, 905, 400, 800, 0}));
}

TEST_F(MouseEditing, TheMaskToolEditsTheLastMaskAndLeavesTheRegion) {
  EditNewTool(VsaType::ColorArea);
  EXPECT_TRUE(GUIData_ViewState.mask_display);
  // A colour tool has no eraser, though a shape tool takes it.
  EXPECT_EQ(SetTool(EditTool::Eraser), Result::InvalidArgument);
  ASSERT_EQ(SetTool(EditTool::Mask), Result::Ok);
  EXPECT_EQ(SetTool(EditTool::AreaView), Result::NotAllowed);
  EXPECT_EQ(qtxSetEditVsaTool(4), Result::InvalidArgument);
  // Refused because the tool has no mask yet; with two masks the same call succeeds further down.
  EXPECT_EQ(qtxSetMaskAreaType(1, VectorType::Circle), Result::NotAllowed);
  for (const size_t mask : {0, 1}) ArrangeMaskRegion_Add(*ArrangeMask_GetContext(1, mask), 1);

  // Both masks lie under the pointer. The last one moves, and the first stays in the middle.
  Drag(kEdit, {160, 120}, {170, 100});
  // Reads the mask anew at each call, so the same expression shows it before and after a drag.
  const auto mask = [](size_t index) { return ArrangeMask_GetShape(*ArrangeMask_GetContext(1, index)).value(); };
  EXPECT_EQ(ShapeOf(mask(0).sRectangle), (Shape{1595, 1195, 400, 400, 0}));
  EXPECT_EQ(ShapeOf(mask(1).sRectangle), (Shape{1695, 995, 400, 400, 0}));
  // The centre of the mask is now at pixel 170, 100. Its corner goes from 19, -20 to 29, 0 off
  // that centre, which is an eighth of a turn.
  Drag(kEdit, {189, 80}, {199, 100});
  EXPECT_EQ(ShapeOf(mask(1).sRectangle), (Shape{1695, 995, 400, 400, 450}));
  EXPECT_EQ(ShapeOf(Region().sRectangle), (Shape{1595, 1195, 1000, 1000, 0}));
  ASSERT_EQ(qtxSetMaskAreaType(1, VectorType::Circle), Result::Ok);
  EXPECT_EQ(mask(1).sHeader.byVectorType, VectorType::Circle);

  // Between the known types, and without a region to edit.
  constexpr uint8_t kTypeWithoutRegion = 5;
  Tool().sRegisterSetting.bySensorType = kTypeWithoutRegion;
  // Editing is left before the attempt to enter it again with this type. The attempt is refused,
  // and the masks are no longer shown.
  ASSERT_EQ(SetMode(DrawMode::SelectVsa), Result::Ok);
  EXPECT_EQ(SetMode(DrawMode::EditVsa), Result::InvalidArgument);
  EXPECT_FALSE(GUIData_ViewState.mask_display);
}

TEST_F(MouseEditing, AClickPrefersTheToolThatIsNotMaximised) {
  AddTool(2, VsaType::Shape);
  EditNewTool(VsaType::ColorArea);
  ASSERT_EQ(qtxSetVsaAreaType(1, VectorType::WholeImage), Result::Ok);
  // The whole image is a choice for the colour tool, not for a shape tool.
  EXPECT_EQ(qtxSetVsaAreaType(2, VectorType::WholeImage), Result::InvalidArgument);
  EXPECT_EQ(qtxOnSelectVsaStarted({160, 120}, &flag), Result::NotAllowed);
  SetMode(DrawMode::SelectVsa);
  // Drops the notices of the setup, so that the lists below hold what the clicks caused.
  TakeNotices(Notice::ActiveVsaChanged);

  // With this pattern set, a click on the region of tool 2 leaves tool 1 active. The same click
  // changes to tool 2 once the pattern is back at 0.
  qtxSetVsaDisplayPattern(VsaType::ColorArea, 1);
  Click(kSelect, {160, 120});
  EXPECT_THAT(TakeNotices(Notice::ActiveVsaChanged), IsEmpty());

  qtxSetVsaDisplayPattern(VsaType::ColorArea, 0);
  // The first click goes to tool 2, whose region is smaller than the whole image. The second finds
  // it active already and sends nothing. At 20, 20 there is only tool 1, so the choice goes back.
  for (const tsPOINT point : {tsPOINT{160, 120}, {160, 120}, {20, 20}}) Click(kSelect, point);
  EXPECT_THAT(TakeNotices(Notice::ActiveVsaChanged), ElementsAre(Pair(1, 2), Pair(2, 1)));
  // No press came before this release.
  EXPECT_EQ(qtxOnSelectVsaFinished({0, 0}, &flag), Result::NothingChanged);
  EXPECT_EQ(qtxOnSelectVsaStarted({0, 0}, nullptr), Result::InvalidArgument);
}

TEST_F(MouseEditing, EachViewHasItsOwnActiveTool) {
  AddTool(2, VsaType::Shape);
  SetMode(DrawMode::CachedBank);
  GUIData_ViewState.selected_bank = 3;
  // The cached bank is not valid yet, so no tool can be chosen in it.
  EXPECT_EQ(qtxSetTempBankActiveVsaNumber(2), Result::NotAllowed);
  GUIData_BankCache[3].valid = true;
  Copy(GUIData_BankCache[3].bank, CommData_CurrentBank);
  Click(kSelect, {160, 120});
  // A notice gives the earlier choice and the new one; 255 stands there as long as nothing was
  // chosen.
  EXPECT_THAT(TakeNotices(Notice::TempBankActiveVsaChanged), ElementsAre(Pair(255, 2)));

  tsLOGGED_IMAGE_COLOR& logged = CommData_HistoryImages[300].sLoggedImageColor;
  // The index is checked even where no tool is asked for: 301 is out of range and 300 is still
  // accepted.
  EXPECT_EQ(qtxSetPictureLogActiveVsaNumber(301, kNoVsa), Result::InvalidArgument);
  // Three things are needed in turn: the picture must be enabled, must have its attributes, and
  // the tool must have a type in the results stored with it.
  EXPECT_EQ(qtxSetPictureLogActiveVsaNumber(300, 2), Result::InvalidArgument);
  logged.byEnable = logged.byAttr = 1;
  EXPECT_EQ(qtxSetPictureLogActiveVsaNumber(300, 2), Result::InvalidArgument);
  logged.sAttr.asSensorResult[2].bySensorType = VsaType::Shape;
  EXPECT_EQ(qtxSetPictureLogActiveVsaNumber(300, 2), Result::Ok);
  EXPECT_THAT(TakeNotices(Notice::PictureLogActiveVsaChanged), ElementsAre(Pair(255, 2)));

  GUIData_TuningImageInfo[2][23].byEnable = 1;
  EXPECT_EQ(qtxSetRegressionImageActiveVsaNumber(kNoVsa), Result::InvalidArgument);
  EXPECT_EQ(qtxSetRegressionImageActiveVsaNumber(2), Result::Ok);
  // Choosing tool 2 has brought its own row of image information into the shared list.
  EXPECT_EQ(GUIData_RegisteredImageInfo[23].byEnable, 1);
  EXPECT_EQ(qtxSetActiveSimulatorLogVsaNumber(3), Result::Refused);
  EXPECT_EQ(qtxSetActiveSimulatorLogVsaNumber(kNoVsa), Result::Ok);
  EXPECT_THAT(TakeNotices(Notice::SimulatorLogChanged), ElementsAre(Pair(2, 0)));
  // None of the choices made in the other views has touched the active tool of the editor.
  EXPECT_EQ(GUIData_SystemInfo.active_vsa, kNoVsa);
}

TEST_F(MouseEditing, APickedColourIsExtractedWidenedAndUndone) {
  // Green, with a little less of it in every other column.
  for (int i = 0; uint16_t & pixel : MasterPixels()) pixel = static_cast<uint16_t>((48 - i++ % 2 * 2) << 5);
  EditNewTool(VsaType::ColorArea);
  // A reference to the live range, while the copy taken after the pick keeps the values to compare
  // with.
  const tsAREAHSVTHRESHOLD& range = Tool().sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold;
  Draw();
  // The press is outside the region. It starts no pick, and the release that follows must not make
  // one either.
  EXPECT_EQ(qtxOnDetectVsaStarted({20, 20}, &flag), Result::NothingChanged);
  EXPECT_EQ(qtxOnDetectVsaFinished({20, 20}, &flag), Result::Ok);
  EXPECT_FALSE(range.byValid);

  Click(kDetect, {160, 120});
  const tsAREAHSVTHRESHOLD picked = range;
  ASSERT_TRUE(picked.byValid);
  // Pure green has the hue 120, so the extracted range must include it.
  EXPECT_LE(picked.awThresholdH[0], 120);
  EXPECT_GE(picked.awThresholdH[1], 120);
  qtxCanChangeVsaDetectRange(&flag);
  EXPECT_EQ(flag, 1u);

  // Adds up the widths of the three ranges, so that widening shows whichever of them grows.
  const auto breadth = [](const tsAREAHSVTHRESHOLD& of) {
    return of.awThresholdH[1] - of.awThresholdH[0] + of.awThresholdS[1] - of.awThresholdS[0] + of.awThresholdV[1] -
           of.awThresholdV[0];
  };
  ASSERT_EQ(qtxSetVsaDetectRange(0), Result::Ok);
  EXPECT_GT(breadth(range), breadth(picked));
  // The first undo takes back the widening, the second the pick itself, which leaves no valid
  // range. After that nothing is left to undo.
  ASSERT_EQ(qtxUndoVsaDetectRange(), Result::Ok);
  EXPECT_TRUE(SameBytes(range, picked));
  ASSERT_EQ(qtxUndoVsaDetectRange(), Result::Ok);
  EXPECT_FALSE(range.byValid);
  qtxCanUndoVsaDetectRange(&flag);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(qtxUndoVsaDetectRange(), Result::NotAllowed);
}

// The editor keeps its own copy of the region, and a pick must also fall inside the region of the last frame, or of
// the editor's update when that came later.
TEST_F(MouseEditing, AfterAnEditAPickPassesWhereTheOldAndTheDrawnRegionMeetUntilTheEditorIsTold) {
  EditNewTool(VsaType::ColorArea);
  // The region covers pixels 110 to 209 at first and 150 to 249 after the move by 40, so they meet
  // from 150 to 209.
  Drag(kEdit, {160, 120}, {200, 120});
  ASSERT_EQ(ShapeOf(Region().sRectangle), (Shape{1995, 1195, 1000, 1000, 0}));
  struct Pick {
    tsPOINT point;
    Result before, after, moved_back, told;
  };
  // At first the editor's copy is the old region and the frame shows the moved one, so 130 fails
  // on the frame and 230 on the copy.
  const Pick kPicks[] = {
      {{130, 120}, Result::Refused, Result::Refused, Result::Refused, Result::Ok},  // In the first region only.
      {{180, 120}, Result::Ok, Result::Ok, Result::Ok, Result::Ok},                 // In both.
      {{230, 120}, Result::Refused, Result::Ok, Result::Ok, Result::Refused},       // In the moved region only.
  };
  // The pointer to a member picks the column, so the same three points are tried at each stage.
  const auto expect_picks = [&](Result Pick::*column) {
    for (const Pick& pick : kPicks) EXPECT_EQ(qtxSetVsaDetectPoint(pick.point), pick.*column) << pick.point.lX;
  };
  Draw();
  expect_picks(&Pick::before);
  ASSERT_EQ(qtxUpdateValidRegionVsaArea(1), Result::Ok);
  Draw();
  expect_picks(&Pick::after);

  // No frame is drawn after the region goes back.
  Drag(kEdit, {200, 120}, {160, 120});
  // Neither the frame nor the editor knows of the way back yet, so the answers are those of the
  // stage before.
  expect_picks(&Pick::moved_back);
  ASSERT_EQ(qtxUpdateValidRegionVsaArea(1), Result::Ok);
  // The update counts in place of a new frame: 130 passes and 230 fails without a call of Draw.
  expect_picks(&Pick::told);
}

// A new mask lies in the middle of the picture-size area, wherever the tool's region is, and no larger than that area.
TEST_F(MouseEditing, ANewMaskLiesInTheMiddleOfThePictureSizeArea) {
  EditNewTool(VsaType::ColorArea);
  // Moves the region off the middle, so that a mask placed by the region would show.
  Drag(kEdit, {160, 120}, {200, 120});
  ASSERT_EQ(ShapeOf(Region().sRectangle), (Shape{1995, 1195, 1000, 1000, 0}));
  // Writing through this reference changes the picture-size area in the bank itself, without a
  // gesture or a notice.
  tsRECT_AREA& picture = CommData_CurrentBank.sBankSettingCommon.sPicture.sScreenArea.sArea;
  const tsVECTORAREAITEMS& masks =
      CommData_CurrentBank.asBankSettingVsa[1].sRegisterSetting.sArea.sTemplateMaskVectorItems;
  ASSERT_EQ(qtxAddVsaAreaMask(1, 0, &flag), Result::Ok);
  EXPECT_EQ(ShapeOf(GUILibIF_GetVectorItem(masks, 0).value().sRectangle), (Shape{1595, 1195, 400, 400, 0}));
  // Narrower but taller than a mask of 400 by 400, so the width is cut to 300 and the height stays
  // 400.
  picture = {.wCx = 1195, .wCy = 995, .wWidth = 300, .wHeight = 600};
  ASSERT_EQ(qtxAddVsaAreaMask(1, 0, &flag), Result::Ok);
  EXPECT_EQ(ShapeOf(GUILibIF_GetVectorItem(masks, 1).value().sRectangle), (Shape{1195, 995, 300, 400, 0}));
}

// Each new mask lies in the middle of the picture, where a new tool's region lies too, so later ones cover the earlier
// ones.
TEST_F(MouseEditing, OnlyAMaskWhoseValidIsZeroTakesItsPixelsOut) {
  // Where masks cover each other the last one decides: 0 then 1 lets the pick through, 1 then 0
  // refuses it.
  const struct {
    std::vector<uint8_t> valids;
    Result in_the_mask;
  } kMasks[] = {
      {{0}, Result::Refused},
      {{1}, Result::Ok},
      {{0, 1}, Result::Ok},
      {{1, 0}, Result::Refused},
  };
  EditNewTool(VsaType::ColorArea);
  for (const auto& [valids, in_the_mask] : kMasks) {
    SCOPED_TRACE(testing::PrintToString(valids));
    // Masks of the case before would otherwise lie beneath and add to the count checked at the
    // end.
    ASSERT_EQ(qtxAllDeleteVsaAreaMask(1), Result::Ok);
    for (const uint8_t valid : valids) ASSERT_EQ(qtxAddVsaAreaMask(1, valid, &flag), Result::Ok);
    // The editor has to be told of the new masks before a pick can follow them.
    ASSERT_EQ(qtxUpdateValidRegionVsaArea(1), Result::Ok);
    Draw();
    EXPECT_EQ(qtxSetVsaDetectPoint({160, 120}), in_the_mask);
    // This point is in the region, which begins at 110, 70, but outside the mask, which begins at
    // about 140, 100. It must pass whatever the masks say.
    EXPECT_EQ(qtxSetVsaDetectPoint({120, 80}), Result::Ok);
  }

  // The sensor would refuse the tool for any other value.
  for (const uint8_t valid : {2, 255}) {
    EXPECT_EQ(qtxAddVsaAreaMask(1, valid, &flag), Result::InvalidArgument);
    EXPECT_EQ(flag, 0u);
  }
  // The two masks of the last case are still there, so the refused calls have added none.
  EXPECT_EQ(Tool().sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount, 2);
}

// These views show the tool chosen for the stored pictures, and here none is. Back in editing, the colours are picked
// within the region that was drawn before.
TEST_F(MouseEditing, AViewWithNoToolChosenLeavesTheColourPicksOfTheActiveOneWorking) {
  const tsAREAHSVTHRESHOLD& range = Tool().sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold;
  for (const DrawMode view : {DrawMode::RegisteredResult, DrawMode::SimulatorLog}) {
    EditNewTool(VsaType::ColorArea);
    // Takes away the range of the round before, so that the valid range at the end must come from
    // this round's pick.
    Clear(Tool().sRegisterSetting.sArea.sAreaTuningConfig);
    // This frame records the region within which the pick below has to fall.
    Draw();
    ASSERT_EQ(SetMode(view), Result::Ok);
    ASSERT_EQ(GUIData_ViewState.regression_active_vsa, kNoVsa);
    // Drawing without a tool is the step that could lose that region.
    Draw();
    ASSERT_EQ(SetMode(DrawMode::EditVsa), Result::Ok);
    Draw();
    EXPECT_EQ(qtxOnDetectVsaStarted({160, 120}, &flag), Result::Ok) << static_cast<int>(view);
    EXPECT_EQ(qtxOnDetectVsaFinished({160, 120}, &flag), Result::Ok);
    EXPECT_TRUE(range.byValid);
  }
}

}  // namespace

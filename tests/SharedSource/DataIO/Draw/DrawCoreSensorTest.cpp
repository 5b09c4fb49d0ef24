/*
 * Draws scenes with a few tools and checks single pixels of the result: frames, extraction
 * overlays, masks, shape edges, search areas, handles and icons. A test fills the global stores,
 * often through ShowActiveTool, and then changes a little between readings. Color and Pixel are
 * expected to show such a change without a draw call in between, and earlier changes stay in
 * force, so the order of the lines matters. The last two tests draw an icon and an outline
 * straight into the finished frame and read it with DrawCoreCommon_ReadPixel565, so that no new
 * draw removes them.
 */
#include "SharedSource/DataIO/Draw/DrawCoreSensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Common/Bytes.h"
#include "Common/ErrorDef.h"
#include "Common/Notice.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/DrawScenes/DrawScenes.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/TestWindow.h"

namespace {

using namespace draw_scenes;
using namespace OverlayColor;

// The ground of the grey plane, as it reads back.
constexpr uint16_t kGreyGround = BgrToRgb565(GreyToBgr(kGroundGrey));

// Pixels 100 to 139 of rows 100 to 119, so its frame lies on columns 99 and 140 and on rows 99 and 120.
const tsVECTORAREAITEM kRegion = Box(100, 100, 40, 20);

tsVIEW_STATE& view = GUIData_ViewState;

uint16_t Color(int x, int y) { return BgrToRgb565(Pixel(x, y)); }

// Shows the master image first and adds the tool last, in slot 1 with kRegion, which is also made
// the active slot. A test can go on changing the tool through the returned reference, and the next
// reading shows it.
tsBANK_SETTING_VSA& ShowActiveTool(uint8_t type, uint8_t camera_kind = CameraKind::Color) {
  ShowMaster(camera_kind);
  GUIData_SystemInfo.active_vsa = 1;
  return AddTool(1, type, kRegion);
}

TEST(Outline, HasTheColourOfTheResultAndOnlyOkIsGreen) {
  ShowMaster();
  AddTool(1, VsaType::Shape, kRegion);
  AddTool(2, VsaType::Count, Box(200, 100, 40, 20));
  // On the master image the shape tool has no result yet and is orange, while the count tool has
  // no frame at all.
  EXPECT_EQ(Color(99, 110), Orange);
  EXPECT_EQ(Color(100, 110), kGroundColor);
  EXPECT_EQ(Color(199, 110), kGroundColor);

  for (const uint8_t result : {0, 1, 2, 3, 4, 200}) {
    ShowLiveResult().asSensorResult[1].byResult = result;
    EXPECT_EQ(Color(140, 120), result == Judgement::Ok ? DarkGreen : DarkRed) << int{result};
  }
  // This scope keeps the frame of the active tool only, and no tool has been made active here.
  view.region_scope = RegionScope::ActiveVsa;
  EXPECT_EQ(Color(140, 120), kGroundColor);
}

TEST(Outline, ThePositionAdjustmentMovesTheOthersOnceAndOnlyWithItsScore) {
  AddMask(ShowActiveTool(VsaType::ColorArea), Box(110, 104, 10, 10));
  AddTool(0, VsaType::PositionAdjust, Box(20, 20, 40, 40));
  AddTool(2, VsaType::ColorArea, Box(200, 100, 40, 20));
  tsSHAPESEARCHRESULTITEM& found = ShowLiveResult().asSensorResult[0].sShape.sResult;
  // Positions are in tenths of a pixel, so 300 is a shift of 30 pixels: the marker of tool 0 goes
  // from column 39 to 69, the frame of tool 1 from 99 to 129 and that of tool 2 from 199 to 229.
  // The mask's first column goes from 110 to 140; if it moved once more along with its tool, it
  // would be at 170.
  found.sPositionDescription.sPoint.wX += 300;
  EXPECT_EQ(Color(69, 36), DarkGreen);  // The upright arm of the marker.
  EXPECT_EQ(Color(66, 36), kGroundColor);
  EXPECT_EQ(Color(129, 117), Green);
  EXPECT_EQ(Color(140, 108), Green);  // The edge of the mask.
  EXPECT_EQ(Color(229, 110), DarkGreen);

  // A score of 69 is too low for the shift to be used, so both frames are back on columns 99 and
  // 199, although the found position is still 30 pixels off.
  found.wScore = 69;
  EXPECT_EQ(Color(99, 117), Green);
  EXPECT_EQ(Color(199, 110), DarkGreen);
}

TEST(Outline, AHistoryImageHasNoOverlayOnceTheSettingHasChanged) {
  ShowActiveTool(VsaType::MonoArea, CameraKind::Mono);
  PaintPart(110, 105, 10, 10);
  tsLOGGED_IMAGE_MONO& entry = CommData_HistoryImages[0].sLoggedImageMono;
  // The entry is a copy of the live result and image, with the painted part in it. The history
  // view has an active tool of its own, history_active_vsa.
  entry.sAttr = ShowLiveResult();
  entry.sImageSetMono = CommData_MonitorData.image.Current().sImageSetMono;
  entry.byEnable = 1;
  view.source = DisplaySource::HistoryImage;
  view.history_active_vsa = 1;
  EXPECT_EQ(Color(115, 110), Green);

  // The logged result now belongs to an older setting: the part loses its green, but the frame
  // keeps the colour of the result.
  ++CommData_BankList[0].dwSensorSettingChangeCounter;
  EXPECT_EQ(Pixel(115, 110), GreyToBgr(kPartGrey));
  EXPECT_EQ(Color(99, 110), Green);

  SetDisplayPattern(VsaDisplayPattern::Hidden);
  EXPECT_EQ(Color(99, 110), kGreyGround);
  // The pattern goes back first, so that it is byLoggedImageWithoutAttr, and not Hidden, that
  // removes the frame in the next check.
  SetDisplayPattern(VsaDisplayPattern::FlatOverlay);
  entry.byLoggedImageWithoutAttr = 1;
  EXPECT_EQ(Color(99, 110), kGreyGround);

  entry.byEnable = 0;
  EXPECT_EQ(DrawCoreCommon_GetVsaType(1), VsaType::None);
}

TEST(Outline, AStoredImageIsJudgedByWhatTheUserSaidOfIt) {
  ShowActiveTool(VsaType::Shape);
  AddTool(0, VsaType::PositionAdjust, Box(20, 20, 40, 40));
  // Both stores get the same passed result, and both images get the user's verdict Ng. An Ok below
  // can so only come from the result, and an Ng only from the verdict.
  GUIData_RegressionResult.sAttr = CommData_RegisteredResults[0].sAttr = ShowLiveResult();
  GUIData_RegressionInfo = GUIData_RegisteredImageInfo[0] = {.byEnable = 1, .byTuningState = TuningState::Ng};
  const auto result = [](DisplaySource source, bool stored_results, bool result_colors) {
    view.source = source;
    view.stored_results = stored_results;
    view.result_colors = result_colors;
    DrawCore_Draw();
    return DrawCoreCommon_GetVsaResult(1);
  };
  EXPECT_EQ(result(DisplaySource::RegisteredImage, false, false), Judgement::None);
  EXPECT_EQ(result(DisplaySource::RegisteredImage, true, false), Judgement::Ng);
  // A regression image does not take the verdict: it has no result until result_colors is on, and
  // then the one its run found.
  EXPECT_EQ(result(DisplaySource::RegressionImage, true, false), Judgement::None);
  EXPECT_EQ(result(DisplaySource::RegressionImage, true, true), Judgement::Ok);
  // Once the position adjustment has failed, tool 1 has no result either, although its stored one
  // is still Ok.
  GUIData_RegressionResult.sAttr.asSensorResult[0].byResult = Judgement::Ng;
  EXPECT_EQ(result(DisplaySource::RegressionImage, true, true), Judgement::None);
}

TEST(Outline, AnUnregisteredImageIsBare) {
  ShowMaster();
  AddTool(1, VsaType::Shape, kRegion);
  view.source = DisplaySource::RegisteredImage;
  view.registered_image_index = 3;
  CommData_RegisteredImages[3].sImageSet.sImageSetColor.sArea = kWholeImageArea;
  EXPECT_EQ(Color(99, 110), DarkRed);
  GUIData_RegisteredImageInfo[3].byUnregist = 1;
  EXPECT_EQ(Color(99, 110), Black);
}

TEST(Outline, AnotherBanksPatternHasItsMarkerButNotTheRunningBanksEdges) {
  ShowMaster();
  AddTool(0, VsaType::PositionAdjust, kRegion);
  AddEdge(104, 104);
  GUIData_BankCache[5].valid = true;
  // This copies the whole bank, so it has to come after the tool was added. The edge does not come
  // with it, which is why pixel (104, 104) stays plain.
  GUIData_BankCache[5].bank = CommData_CurrentBank;
  view.source = DisplaySource::CachedBankMaster;
  view.selected_bank = 5;
  view.temp_bank_active_vsa = 0;
  EXPECT_EQ(Color(104, 104), kGroundColor);
  EXPECT_EQ(Color(120, 110), Amber);
}

TEST(Outline, TheLightAdjustFrameSparesTheActiveToolUnlessItIsEdited) {
  ShowActiveTool(VsaType::ColorArea);
  // The area covers columns 120 to 179 and rows 60 to 159, so its left frame on column 119 runs
  // through the tool. Row 80 lies above the tool and row 110 within it.
  CommData_CurrentBank.sBankSettingCommon.sLightAdjust = {1, 0, Area(120, 60, 60, 100)};
  view.light_adjust_frame = LightAdjustFrame::Display;
  EXPECT_EQ(Color(119, 80), Blue);
  EXPECT_EQ(Color(119, 110), kGroundColor);

  view.light_adjust_frame = LightAdjustFrame::Editing;
  EXPECT_EQ(Color(119, 110), Cyan);
  EXPECT_EQ(Color(118, 110), Black);
  SetDisplayPattern(VsaDisplayPattern::Hidden);
  EXPECT_EQ(Color(119, 80), kGroundColor);
}

TEST(Outline, AToolTypeWithoutARegionIsAnError) {
  ShowMaster();
  AddTool(1, VsaType::Shape, kRegion);
  // Drawn once before the recorder exists, so that the one error counted below can only come from
  // the changed type.
  DrawCore_Draw();
  RecordedErrors errors;
  CommData_CurrentBank.asBankSettingVsa[1].sRegisterSetting.bySensorType = VsaType::Last - 1;
  DrawCore_Draw();
  EXPECT_EQ(errors.Count(), 1);
  EXPECT_EQ(Color(99, 110), kGroundColor);
}

TEST(Outline, AResultThatCannotBeValidIsReported) {
  TestWindow window;
  // Each call damages a newly made live result, so one kind of damage does not carry over into the
  // next. ForgetReceived drops the notices of earlier calls, and RunPending has to come before
  // Received, because the report arrives as a notice to the window.
  const auto is_reported = [&](const std::function<void(tsSENSORRESULT&)>& damage) {
    damage(ShowLiveResult().asSensorResult[1]);
    window.ForgetReceived();
    DrawCore_Draw();
    window.RunPending();
    const auto reports = window.Received(Notice::RegisterError);
    return !reports.empty() && reports[0].wparam == static_cast<uint32_t>(teERROR_CODE::InvalidStoredValue);
  };
  ShowActiveTool(VsaType::Count);
  // An empty count result is valid: it says that nothing was found.
  EXPECT_FALSE(is_reported([](tsSENSORRESULT& result) { result.sCount = {}; }));
  EXPECT_TRUE(is_reported([](tsSENSORRESULT& result) { result.bySensorType = 9; }));
  EXPECT_TRUE(is_reported([](tsSENSORRESULT& result) { result.sShape.sResult.sPositionDescription.sPoint.wX = 1234; }));
  EXPECT_TRUE(is_reported([](tsSENSORRESULT& result) { result.sCount.wDetectedCount = 22; }));
  EXPECT_EQ(Color(99, 110), kGroundColor);
  ShowActiveTool(VsaType::Shape);
  EXPECT_TRUE(is_reported([](tsSENSORRESULT& result) { result.byResult = 5; }));
}

TEST(AreaOverlay, MarksWhatIsExtractedButNotSpecks) {
  for (const uint8_t camera_kind : {CameraKind::Color, CameraKind::Mono}) {
    const bool color = camera_kind == CameraKind::Color;
    tsBANK_SETTING_VSA& tool = ShowActiveTool(color ? VsaType::ColorArea : VsaType::MonoArea, camera_kind);
    const Bgr part = color ? Rgb565ToBgr(kPartColor) : GreyToBgr(kPartGrey);
    // The strip covers columns 130 to 149 and sticks out of the region, which ends at 139: it is
    // green at 130 and untouched at 145. The lone pixel at (110, 110) counts as a speck, but the
    // one at (100, 110) is kept, as it lies on the region's border.
    PaintPart(130, 105, 20, 2);
    PaintPart(110, 110, 1, 1);
    PaintPart(100, 110, 1, 1);
    EXPECT_EQ(Color(130, 105), Green);
    EXPECT_EQ(Pixel(145, 105), part);
    EXPECT_EQ(Pixel(110, 110), part);
    EXPECT_EQ(Color(100, 110), Green);
    EXPECT_EQ(Color(99, 99), Amber);
    EXPECT_EQ(Color(98, 98), Black);
    EXPECT_EQ(Color(141, 115), Black);

    ShowLiveResult().asSensorResult[1].byResult = Judgement::Ng;
    EXPECT_EQ(Color(130, 105), Red);
    EXPECT_EQ(Color(99, 99), Red);
    GUIData_SystemInfo.running_image_display = false;
    EXPECT_EQ(Pixel(130, 105), part);

    // Without a valid range nothing is extracted. The second round expects amber and green again,
    // so it depends on ShowActiveTool to undo these switches.
    view.result_colors = false;
    tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold.byValid = 0;
    EXPECT_EQ(Pixel(130, 105), part);
  }
}

TEST(AreaOverlay, TheImageOverlayDimsEverythingElse) {
  auto& taught = ShowActiveTool(VsaType::ColorArea).sRegisterSetting.sArea.sAreaTuningConfig;
  SetDisplayPattern(VsaDisplayPattern::ImageOverlay);
  PaintPart(130, 105, 4, 4);
  // The extracted part keeps its own colour, and the ground, with a brightness of 48, drops to a
  // quarter of it, a grey of 12.
  EXPECT_EQ(Color(131, 106), kPartColor);
  EXPECT_EQ(Pixel(110, 110), GreyToBgr(48 / 4));

  // With this taught value the dimmed ground is lifted by 192, to 192 + 12 = 204.
  taught.sAreaExtractHsvSettings = {1, 0, {{.byVal = 127}}};
  EXPECT_EQ(Pixel(110, 110), GreyToBgr(192 + 48 / 4));
}

// The live image holds only pixels 100 to 119 of rows 100 to 109, and every value passes the tool's range, black too.
TEST(AreaOverlay, ExtractsNothingBeyondTheImagesOwnArea) {
  for (const uint8_t camera_kind : {CameraKind::Color, CameraKind::Mono}) {
    tsBANK_SETTING_VSA& tool =
        ShowActiveTool(camera_kind == CameraKind::Color ? VsaType::ColorArea : VsaType::MonoArea, camera_kind);
    // The range now starts at 0, so only the check of the image's area can keep the pixels outside
    // it from turning green. Pixel (125, 105) lies to the right of the image and (110, 112) below
    // it, both inside the tool.
    tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold.awThresholdV[0] = 0;
    ShowLiveResult();
    tsIMAGE_SET_COLOR& image = CommData_MonitorData.image.Current().sImageSetColor;
    image.sArea = Area(100, 100, 20, 10);
    for (const VsaDisplayPattern pattern : {VsaDisplayPattern::FlatOverlay, VsaDisplayPattern::ImageOverlay}) {
      SetDisplayPattern(pattern);
      EXPECT_EQ(Color(110, 105),
                camera_kind == CameraKind::Color && pattern == VsaDisplayPattern::ImageOverlay ? kGroundColor : Green);
      EXPECT_EQ(Pixel(125, 105), Rgb565ToBgr(Black));
      EXPECT_EQ(Pixel(110, 112), Rgb565ToBgr(Black));
    }
  }
}

TEST(AreaOverlay, WithoutTheOverlayAColourToolShowsItsFrameAndAMonoToolItsPixels) {
  for (const uint8_t camera_kind : {CameraKind::Color, CameraKind::Mono}) {
    const bool color = camera_kind == CameraKind::Color;
    ShowActiveTool(color ? VsaType::ColorArea : VsaType::MonoArea, camera_kind);
    AddTool(2, VsaType::Shape, Box(200, 100, 40, 20));
    PaintPart(130, 105, 20, 2);
    SetDisplayPattern(VsaDisplayPattern::Hidden);
    EXPECT_EQ(Color(99, 99), Amber);
    EXPECT_EQ(Color(199, 110), Orange);
    EXPECT_EQ(Color(130, 105), color ? kPartColor : Green);
  }
}

TEST(AreaOverlay, TakesNoColoursOrMasksFromAToolOfAnotherType) {
  ShowActiveTool(VsaType::ColorArea);
  ShowLiveResult();
  DrawCore_Draw();
  // Makes sure that there is a threshold to lose; otherwise the checks below would also pass for a
  // tool that never had one.
  ASSERT_TRUE(DrawCoreCommon_GetAreaThreshold(1));
  // Puts a shape tool into the same slot. The getters are asked before the next draw, so they must
  // go by the type stored now and not by what was drawn last.
  AddTool(1, VsaType::Shape, kRegion);
  EXPECT_FALSE(DrawCoreCommon_GetAreaThreshold(1));
  EXPECT_FALSE(DrawCoreCommon_GetMaskList(1));
  EXPECT_EQ(Color(99, 110), Green);
}

TEST(AreaOverlay, AMonoToolSeesTheCorrectedLight) {
  ShowActiveTool(VsaType::MonoArea, CameraKind::Mono);
  tsVSA_RUNNING_INFO& info = ShowLiveResult();
  info.sSettingInfo.sLightAdjust.byEnable = 1;
  // 8192 stands for a factor of 1, so this is 1.5: the ground of 100 reads 150, but only inside
  // the tool's region.
  info.wLightAdjustCoefficient = 8192 * 3 / 2;
  EXPECT_EQ(Pixel(110, 110), GreyToBgr(150));
  EXPECT_EQ(Pixel(10, 10), GreyToBgr(100));

  // A factor of 2 makes the ground 200. That is within the tool's range, where 150 was not, so
  // pixel (110, 110) turns green. With live_light_adjust on, the pixels outside the tool are
  // corrected too.
  info.wLightAdjustCoefficient = 8192 * 2;
  view.live_light_adjust = true;
  EXPECT_EQ(Color(110, 110), Green);
  EXPECT_EQ(Pixel(10, 10), GreyToBgr(200));
}

TEST(Masks, AreBlueAndTheOneBeingEditedIsCyan) {
  tsBANK_SETTING_VSA& tool = ShowActiveTool(VsaType::MonoArea, CameraKind::Mono);
  AddMask(tool, Box(20, 20, 40, 40));
  view.mask_display = true;
  EXPECT_EQ(Color(19, 40), Blue);
  // The highest byte is red and the lowest blue. Full blue reads 248, so the lowest byte is 50 +
  // 124 = 174, or 0xAE, and the other two are 50, or 0x32. Full green reads 252, which gives the
  // 50 + 126 = 176, or 0xB0, of the cyan mask below.
  EXPECT_EQ(Pixel(40, 40), 0x3232AEu);  // Half of 100 and half of blue.

  view.mask_editing = true;
  EXPECT_EQ(Color(19, 40), Cyan);
  EXPECT_EQ(Color(18, 40), Black);
  EXPECT_EQ(Pixel(40, 40), 0x32B0AEu);

  tsVECTORAREAITEM hole = Box(30, 30, 20, 20);
  // This makes the second mask a hole. While it is edited it is tinted like a mask and has the
  // cyan frame, and the first mask goes back to blue; only after editing does the image show
  // through it.
  hole.sHeader.byValid = 1;
  AddMask(tool, hole);
  EXPECT_EQ(Color(19, 40), Blue);
  EXPECT_EQ(Color(29, 40), Cyan);
  EXPECT_EQ(Pixel(38, 42), 0x3232AEu);

  view.mask_editing = false;
  EXPECT_EQ(Color(38, 42), kGreyGround);

  // One more than the list can hold: the count is refused as a whole, so the masks that are there
  // are not drawn either.
  tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount = MAX_VECTORITEM_COUNT + 1;
  EXPECT_EQ(Color(19, 40), kGreyGround);
}

TEST(ShapeOverlay, ShowsKeptAndErasedEdgesOnTheGreyImage) {
  tsSHAPESENSORREGISTERSETTING& taught = ShowActiveTool(VsaType::Shape).sRegisterSetting.sShape;
  // An edge covers 2 x 2 pixels, here columns 111 and 112 of rows 108 and 109. The second edge
  // lies to the right of the region, where neither edges nor the grey image are shown.
  AddEdge(111, 108);
  AddEdge(150, 108);
  EXPECT_EQ(Color(112, 109), Green);
  EXPECT_EQ(Color(113, 109), kGreyGround);
  EXPECT_EQ(Color(150, 108), kGroundColor);
  EXPECT_EQ(Color(99, 110), Amber);

  // The mask has one bit for each block of 3 x 3 pixels and 107 blocks in a row. The edge lies in
  // block 37 of block row 36, which is bit 36 * 107 + 37 = 3889, in byte 486. Clearing that byte
  // erases eight blocks, pixels 108 to 131 of rows 108 to 110.
  taught.sTemplateMask.abyBuff[(108 / 3 * 107 + 111 / 3) / 8] = 0;
  EXPECT_EQ(Color(112, 109), Yellow);

  EraserRing_Reset();
  // With a slot of the ring selected, its mask decides and not the tool's, whose byte is still 0.
  EraserRing.current_slot = 0;
  EXPECT_EQ(Color(112, 109), Green);

  taught.byEdgeSensitivity = EdgeSensitivity::Last + 1;
  EXPECT_EQ(Color(112, 109), kGreyGround);
}

TEST(ShapeOverlay, TurnsTheModelWithItsDetectionAndCutsItToTheSearchArea) {
  SetSearchArea(ShowActiveTool(VsaType::Shape), Box(60, 60, 140, 60));
  AddModelPoint(1, -12, 0);
  AddModelPoint(1, 15, 0);
  // The detection is centred on pixel (150, 110) and turned by 900 tenths, a right angle. The
  // model point (-12, 0) becomes (0, -12) and is drawn from (150, 98) on. The point (15, 0)
  // becomes (0, 15) and would lie on row 125, but the search area ends on row 119.
  ShowLiveResult().asSensorResult[1].sShape.sResult.sPositionDescription = {{1505, 1105}, 900};
  EXPECT_EQ(Color(150, 98), Green);
  EXPECT_EQ(Color(151, 99), Green);
  EXPECT_EQ(Color(152, 99), kGreyGround);
  EXPECT_EQ(Color(150, 125), kGroundColor);
  EXPECT_EQ(Color(140, 125), Green);  // The frame, now 20 pixels wide.

  // The search frame and its shadow, also where they cross the region.
  EXPECT_EQ(Color(59, 59), Cyan);
  EXPECT_EQ(Color(58, 58), Black);
  EXPECT_EQ(Color(150, 120), Cyan);
  EXPECT_EQ(Color(150, 121), Black);
  EXPECT_EQ(Color(60, 60), kGroundColor);
  SetDisplayPattern(VsaDisplayPattern::ImageOverlay);
  EXPECT_EQ(Color(60, 60), kGreyGround);

  // A damaged outline must not leave the last one in its place.
  CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[1].wCurrentPointCount = MAX_SHAPE_DISPMODEL_COUNT + 1;
  DataChangeObserver_OutlineReceived.Set();
  EXPECT_EQ(Color(150, 98), kGreyGround);
}

// The search area's right edge, on column 120, crosses the top of the tool's frame on row 99.
TEST(ShapeOverlay, TheSearchFrameLiesAboveTheToolOnlyWhileItIsDragged) {
  SetSearchArea(ShowActiveTool(VsaType::Shape), Box(60, 60, 60, 100));
  EXPECT_EQ(Color(120, 99), Amber);
  EXPECT_EQ(Color(120, 110), Cyan);
  view.handle_owner = HandleOwner::SearchArea;
  EXPECT_EQ(Color(120, 99), Cyan);
}

// The search area ends on row 99 and the tool begins on row 101, so both frames lie on row 100, and the search frame's
// shadow falls into the tool.
TEST(ShapeOverlay, TheSearchFramesShadowStaysAboveTheOverlay) {
  tsBANK_SETTING_VSA& tool = ShowActiveTool(VsaType::Shape);
  tool.sRegisterSetting.sShape.sTemplateVector = Box(100, 101, 40, 20);
  SetSearchArea(tool, Box(60, 40, 140, 60));
  EXPECT_EQ(Color(120, 100), Amber);
  EXPECT_EQ(Color(120, 101), Black);
  EXPECT_EQ(Color(120, 102), kGreyGround);
}

TEST(ShapeOverlay, FramesEveryDetectionOfACountToolInRed) {
  ShowActiveTool(VsaType::Count);
  tsCOUNTSENSORRESULT& result = ShowLiveResult().asSensorResult[1].sCount;
  result.wDetectedCount = MAX_SHAPE_DETECT_COUNT;
  for (int index = 0; index < MAX_SHAPE_DETECT_COUNT; ++index) {
    // Each detection lies 12 pixels to the right of the one before. The first centre, 29.5, less
    // half the tool's width of 40 gives the left frame column 9. The frames overlap, and still
    // none may cover the checked column of another.
    result.asResults[index].sPositionDescription.sPoint = {static_cast<uint16_t>(295 + 120 * index), 1095};
  }
  for (int index = 0; index < MAX_SHAPE_DETECT_COUNT; ++index) EXPECT_EQ(Color(9 + 12 * index, 110), Red) << index;
}

TEST(Handles, SitOutsideTheCornersAtEveryAngleAndHideDuringADrag) {
  tsBANK_SETTING_VSA& tool = ShowActiveTool(VsaType::Shape);
  view.region_handles = view.detect_handles = view.search_handles = true;

  // The top left handle is centred three pixels outside the corner, and 8 x 8 with a black edge.
  EXPECT_EQ(Color(92, 95), kGroundColor);
  EXPECT_EQ(Color(93, 95), Black);
  EXPECT_EQ(Color(94, 95), Amber);

  // Half of 100 x 100 and three pixels make an arm of 75 pixels, which is turned from 45 degrees.
  for (const auto& [angle, x, y] : {std::tuple{0, 213, 173}, {100, 203, 181}, {200, 192, 188}, {450, 160, 195}}) {
    SetSearchArea(tool, Box(110, 70, 100, 100, static_cast<int16_t>(angle)));
    EXPECT_EQ(Color(x, y + 1), Cyan) << angle;
  }

  view.handle_owner = HandleOwner::VsaRegion;
  EXPECT_EQ(Color(94, 95), kGroundColor);

  view.handle_owner = HandleOwner::None;
  // The handle of this corner covers columns and rows -7 to 0, so pixel (0, 0) is its last one and
  // part of its black edge: a handle that leaves the image is cut, not dropped.
  tool.sRegisterSetting.sShape.sTemplateVector = Box(0, 0, 40, 20);
  EXPECT_EQ(Color(0, 0), Black);
}

// Which of the eight ways an icon is read, by its angle: the last angle of each range, and the way.
int IconReadingOf(int angle) {
  // The first end that is not below the angle wins: 450 is above -26 but not above 474, which
  // gives way 0. Way 3 stands at both ends because -1800 and 1800 are the same direction. The
  // angle must not exceed 1800, where the last range ends.
  constexpr std::pair<int, int> kRanges[] = {{-1326, 3}, {-926, 7}, {-426, 5}, {-26, 2}, {474, 0},
                                             {874, 4},   {1374, 6}, {1774, 1}, {1800, 3}};
  return std::ranges::find_if(kRanges, [angle](auto range) { return angle <= range.first; })->second;
}

// Which of the ten drawings: the nearest step of 5 degrees, counted from the nearest axis.
size_t IconStepOf(int angle) {
  // Adding 1800 keeps the remainder from being negative. An angle of 600 leaves 600 and step 625 /
  // 50 = 12; from 475 on the count runs back from 18, so this is drawing 6, for the 30 degrees
  // that are left to the axis at 900.
  const int rest = (angle + 1800) % 900;
  const int step = (rest + 25) / 50;
  return static_cast<size_t>(rest < 475 ? step : 18 - step);
}

// The drawing's character at pixel (x, y) of the square from (left, top) to (right, bottom).
char IconInk(IconDrawing drawing, int reading, int x, int y, int left, int top) {
  // The drawing has to be square, since ways 4 to 7 swap x and y, and the caller has to keep the
  // pixel inside it.
  const int size = static_cast<int>(drawing.size());
  const int right = left + size - 1;
  const int bottom = top + size - 1;
  switch (reading) {
    case 0: return drawing[y - top][x - left];
    case 1: return drawing[y - top][right - x];
    case 2: return drawing[bottom - y][x - left];
    case 3: return drawing[bottom - y][right - x];
    case 4: return drawing[x - left][y - top];
    case 5: return drawing[x - left][bottom - y];
    case 6: return drawing[right - x][y - top];
    default: return drawing[right - x][bottom - y];
  }
}

TEST(Handles, AnIconIsTurnedAndPickedByItsAngle) {
  ShowMaster();
  DrawCore_Draw();
  // 22 x 22 pixels around pixel (160, 120): columns 150 to 171 and rows 110 to 131.
  for (const int angle :
       {0, 200, 450, 600, 800, 900, 1100, 1350, 1500, 1790, 1800, -200, -450, -700, -900, -1100, -1350, -1500, -1799}) {
    SCOPED_TRACE(angle);
    DrawCore_Draw();
    DrawCoreCommon_DrawHandleIcon(kRotateIcons, {1605, 1205}, angle, Amber, false);
    const IconDrawing drawing = kRotateIcons[IconStepOf(angle)];
    int differences = 0;
    // The loops go one pixel beyond the icon on each side, so that ink outside its square counts
    // as a difference too.
    for (int y = 109; y <= 132; ++y) {
      for (int x = 149; x <= 172; ++x) {
        const bool inside = x >= 150 && x <= 171 && y >= 110 && y <= 131;
        const char ink = inside ? IconInk(drawing, IconReadingOf(angle), x, y, 150, 110) : '.';
        const uint16_t expected = ink == kIconFill ? Amber : ink == kIconEdge ? Black : kGroundColor;
        differences += DrawCoreCommon_ReadPixel565(x, y) != expected;
      }
    }
    EXPECT_EQ(differences, 0);
    // Makes the next draw paint again. Without a change it would leave the frame alone, and this
    // icon would still be there under the next one.
    DataChangeObserver_BankSettingReceived.Set();
  }
  // The helpers above decide what is expected, so a few of their own answers are checked against
  // fixed values.
  EXPECT_EQ(IconReadingOf(900), 6);
  EXPECT_EQ(IconStepOf(900), 0u);
  EXPECT_EQ(IconReadingOf(450), 0);
  EXPECT_EQ(IconStepOf(450), 9u);
}

TEST(Outline, IsTracedAroundTheFrameAndClosedAtItsCorners) {
  ShowMaster();
  DrawCore_Draw();
  // A static map stays off the stack but keeps its labels if the test runs again in the same
  // process, hence the Clear.
  static LabelMap map;
  Clear(map);
  const auto blackened = [](int x, int y) { return DrawCoreCommon_ReadPixel565(x, y) == Black; };

  // A lone frame pixel: its four neighbours, and no corner.
  map.labels[50 * IMAGE_WIDTH + 50] = RegionLabelMap::OkFrame;
  DrawCoreCommon_TraceOutline(map, 50, 50);
  EXPECT_TRUE(blackened(49, 50) && blackened(51, 50) && blackened(50, 49) && blackened(50, 51));
  EXPECT_FALSE(blackened(49, 49) || blackened(51, 49) || blackened(49, 51) || blackened(51, 51) || blackened(50, 50));

  // Where the frame turns, the outline closes the corner that lies across from the turn, and only that one.
  const struct { int dx, dy; } turns[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  // For {1, 1} the frame pixel is (120, 120) with neighbours (119, 120) and (120, 119), so (121,
  // 121) is closed while (119, 121) and (121, 119) stay open. The four turns share one map and lie
  // 40 pixels apart, too far to be neighbours.
  for (const auto& [dx, dy] : turns) {
    const int x = 100 + 20 * dx;
    const int y = 100 + 20 * dy;
    map.labels[y * IMAGE_WIDTH + x] = RegionLabelMap::NgFrame;
    map.labels[y * IMAGE_WIDTH + x - dx] = RegionLabelMap::NgFrame;
    map.labels[(y - dy) * IMAGE_WIDTH + x] = RegionLabelMap::NgFrame;
    DrawCoreCommon_TraceOutline(map, x, y);
    EXPECT_TRUE(blackened(x + dx, y + dy)) << dx << ", " << dy;
    EXPECT_FALSE(blackened(x - dx, y + dy) || blackened(x + dx, y - dy)) << dx << ", " << dy;
  }
  // The end of a straight frame has no corner either.
  map.labels[150 * IMAGE_WIDTH + 150] = map.labels[150 * IMAGE_WIDTH + 149] = RegionLabelMap::OkFrame;
  DrawCoreCommon_TraceOutline(map, 150, 150);
  EXPECT_TRUE(blackened(151, 150) && blackened(150, 149) && blackened(150, 151));
  EXPECT_FALSE(blackened(151, 149) || blackened(151, 151));

  // Nor has a frame that goes on past a turn.
  map.labels[200 * IMAGE_WIDTH + 200] = map.labels[200 * IMAGE_WIDTH + 199] = RegionLabelMap::OkFrame;
  map.labels[200 * IMAGE_WIDTH + 201] = map.labels[199 * IMAGE_WIDTH + 200] = RegionLabelMap::OkFrame;
  DrawCoreCommon_TraceOutline(map, 200, 200);
  EXPECT_TRUE(blackened(200, 201));
  EXPECT_FALSE(blackened(199, 201) || blackened(201, 201));
}

}  // namespace

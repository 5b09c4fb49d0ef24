/*
 * Exercises how the grey range of an area tool is picked, edited, tuned and checked against
 * registered images, on a small painted scene. The fixture's context refers to the tool's setting
 * in the current bank, so tests change global stores directly and the next wrapper call sees the
 * change. Extraction has to come before picks and edits, and starting a tuning before tuning over
 * files. Registered images go straight into the stores, with the position, light and camera data
 * that decide how they are measured.
 */
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperCommGetSet.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/AreaTuning.h"
#include "VisionAlgorithms/LightAdjust.h"
#include "tests/support/DrawScenes/DrawScenes.h"
#include "tests/support/RecordedErrors.h"

namespace {

using namespace draw_scenes;

// In 0.1 pixel, so this is pixel 120, 100, in the middle of a part that spans 100 to 139 and 80 to
// 119.
constexpr tsPOINT kOnPart = {1200, 1000};
// A 40 pixel box at 20, 20 has its centre at 395, 395, so 1395 lies 1000 tenths, or 100 pixels,
// further right.
constexpr tsPOSITIONCONTROL kMovedPattern = {{1395, 395}, 0};

// A mono tool of 60 x 60 pixels, with a part of 40 x 40 in the middle of it.
class AreaAlgoWrapper : public testing::Test {
 protected:
  AreaAlgoWrapper() {
    ShowMaster(CameraKind::Mono);
    PaintPart(100, 80, 40, 40);
    AddTool(1, VsaType::MonoArea, Box(90, 70, 60, 60));
    GUIData_SystemInfo.active_vsa = 1;
    DrawCore_Draw();
  }

  // A registered image whose part is 40 pixels high, and lies `shift` pixels to the right of the master's.
  tsREGRESSION_AREA_SENSOR_INFO& AddImage(size_t index, uint8_t state, int width, int shift = 0,
                                          uint8_t grey = kPartGrey) {
    tsIMAGE_SET_MONO& image = CommData_RegisteredImages[index].sImageSet.sImageSetMono;
    image.sArea = kWholeImageArea;
    std::ranges::fill(image.uMono.abyImageBuffer, kGroundGrey / 2);
    for (int y = 80; y < 120; ++y) std::fill_n(&image.uMono.abyImageBuffer[y * IMAGE_WIDTH + 100 + shift], width, grey);
    TatAreaSet.byTunigValid[index] = TRUE;
    // The assignment resets what it does not name, so a position result must be set afterwards,
    // through the returned reference. The image gets a copy of the range as it stands at this
    // moment.
    TatAreaSet.sAreaSensorTAT[index] = {WritableBytesOf(CommData_RegisteredImages[index]).data(),
                                        {.sAreaRegressionInfo = {TRUE, 1, state}, .sAreaTuningConfig = record_}};
    return TatAreaSet.sAreaSensorTAT[index].sRegAreaSensorInfo;
  }

  // An OK image in which the position adjustment has found everything 100 pixels further right.
  tsREGRESSION_AREA_SENSOR_INFO& AddMovedImage(size_t index) {
    AddTool(0, VsaType::PositionAdjust, Box(20, 20, 40, 40, 300));
    tsREGRESSION_AREA_SENSOR_INFO& info = AddImage(index, TuningState::Ok, 40, 100);
    info.byPositionResult = Judgement::Ok;
    info.sPositionSensorResult.sResult.sPositionDescription = kMovedPattern;
    return info;
  }

  // Both thresholds belong to the range, and a range not marked valid extracts nothing.
  bool Extracts(uint8_t grey) const {
    const tsAREAHSVTHRESHOLD& range = record_.sAreaHsvThreshold;
    return range.byValid && range.awThresholdV[0] <= grey && grey <= range.awThresholdV[1];
  }

  // Member initialisers run before the constructor's body, so the context is taken before tool 1
  // is added and sees it through the reference to its setting. record_ is bound through context_
  // and must stay declared after it.
  const AreaContext context_ = *AreaAlgoWrapper_GetAreaContext(1);
  tsAREAREGISTERRECORD& record_ = context_.setting.sArea.sAreaTuningConfig;
};

TEST_F(AreaAlgoWrapper, APickIsWidenedAndUndone) {
  record_ = {};
  ASSERT_TRUE(AreaAlgoWrapper_ExtractAreaForView(context_));
  EXPECT_FALSE(AreaAlgoWrapper_CanChangeDetectRange());
  // Pixel 10, 10 lies outside the tool's box, which starts at 90, 70. The extreme point on the
  // next line must be refused too, not overflow into a valid pixel.
  EXPECT_FALSE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, {100, 100}));
  EXPECT_FALSE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, {INT32_MAX, INT32_MIN}));
  ASSERT_TRUE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, kOnPart));
  EXPECT_TRUE(Extracts(kPartGrey) && !Extracts(kGroundGrey));

  const tsAREAREGISTERRECORD picked = record_;
  ASSERT_TRUE(AreaAlgoWrapper_SetDetectRange(context_, RangeStep::Widen));
  EXPECT_LT(record_.sAreaHsvThreshold.awThresholdV[0], picked.sAreaHsvThreshold.awThresholdV[0]);
  ASSERT_TRUE(AreaAlgoWrapper_UndoDetectRange(context_));
  EXPECT_TRUE(SameBytes(record_, picked));

  // Undoing the widening leaves an earlier step that can still be undone. Setting the range
  // directly then drops that history, so there is nothing left to go back to.
  EXPECT_TRUE(AreaAlgoWrapper_CanUndoDetectRange());
  ASSERT_TRUE(AreaAlgoWrapper_SetHsvRange(context_, true));
  EXPECT_FALSE(AreaAlgoWrapper_CanUndoDetectRange());
  EXPECT_FALSE(AreaAlgoWrapper_UndoDetectRange(context_));
}

TEST_F(AreaAlgoWrapper, EditsFailWithoutTheirToolAnImageOrABeginning) {
  const tsAREAREGISTERRECORD before = record_;
  // A false result proves that both edits failed, because the second one runs only if the first
  // returns false.
  const auto any_edit_succeeds = [this] {
    return AreaAlgoWrapper_AddDetectRangeAtPoint(context_, kOnPart) ||
           AreaAlgoWrapper_SetDetectRange(context_, RangeStep::Widen);
  };
  EXPECT_FALSE(any_edit_succeeds() || AreaAlgoWrapper_UpdateValidRegion(context_));

  ASSERT_TRUE(AreaAlgoWrapper_ExtractAreaForView(context_));
  // The setting refers to the bank, so this really changes the tool's type there; it has to be put
  // back before the cases that follow.
  for (const uint8_t type : {VsaType::Shape, VsaType::ColorArea}) {
    context_.setting.bySensorType = type;
    EXPECT_FALSE(any_edit_succeeds() || AreaAlgoWrapper_UpdateValidRegion(context_));
  }
  context_.setting.bySensorType = VsaType::MonoArea;
  DrawCore_RenderState.view.source = DisplaySource::None;
  EXPECT_FALSE(any_edit_succeeds());

  ShowLiveResult();
  // A live view that still waits for its trigger offers nothing to pick from, even after a redraw.
  CommData_MonitorData.state.Current().byWaitForTrigger = TRUE;
  DrawCore_Draw();
  EXPECT_FALSE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, kOnPart) || AreaAlgoWrapper_CanChangeDetectRange());
  EXPECT_TRUE(SameBytes(record_, before));
}

TEST_F(AreaAlgoWrapper, TheValidRegionLeavesOutMasksAndMustLieInThePicture) {
  ASSERT_TRUE(AreaAlgoWrapper_ExtractAreaForView(context_));
  // The mask covers pixels 110 to 129 by 90 to 109, and with them the picked pixel 120, 100.
  AddMask(CommData_CurrentBank.asBankSettingVsa[1], Box(110, 90, 20, 20));
  ASSERT_TRUE(AreaAlgoWrapper_UpdateValidRegion(context_));
  EXPECT_FALSE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, kOnPart));

  // A count of BYTE_MAX makes the list count as empty, so the same pick now succeeds.
  context_.setting.sArea.sTemplateMaskVectorItems.byCount = BYTE_MAX;
  ASSERT_TRUE(AreaAlgoWrapper_UpdateValidRegion(context_));
  EXPECT_TRUE(AreaAlgoWrapper_AddDetectRangeAtPoint(context_, kOnPart));

  CommData_CurrentBank.sBankSettingCommon.sPicture.sScreenArea.sArea = Area(0, 0, 160, 140);
  ASSERT_TRUE(AreaAlgoWrapper_ExtractAreaForView(context_));
  // The box would end at pixel 169, while the picture size area, 160 pixels wide, ends at 159.
  context_.setting.sArea.sTemplateVector = Box(110, 70, 60, 60);
  EXPECT_FALSE(AreaAlgoWrapper_UpdateValidRegion(context_));
}

TEST_F(AreaAlgoWrapper, ARegisteredImageIsMeasuredWhereAndAsTheSensorSawIt) {
  // Part and region both move by 100 pixels, so the check passes only if the region follows the
  // position result.
  tsREGRESSION_AREA_SENSOR_INFO& moved = AddMovedImage(0);
  EXPECT_TRUE(AreaAlgoWrapper_CheckExtractArea(context_, 0));
  moved.byPositionResult = Judgement::Ng;
  EXPECT_FALSE(AreaAlgoWrapper_CheckExtractArea(context_, 0));
  // The found 1700 is added to the 300 at which tool 0 stands. The sum of 2000 is more than half a
  // turn, so it becomes 2000 - 3600 = -1600.
  EXPECT_EQ(AreaAlgoWrapper_MakePositionTransform(context_, {{{}, 1700}}).sAdjustedSensorPosition.nAngle, -1600);

  AddImage(1, TuningState::Ok, 40, 0, kPartGrey / 2);
  EXPECT_FALSE(AreaAlgoWrapper_CheckExtractArea(context_, 1));
  CommData_RegisteredResults[1].sAttr.sSettingInfo.sLightAdjust.byEnable = TRUE;
  // Half the part's grey times a gain of 2 is back in the range.
  CommData_RegisteredResults[1].sAttr.wLightAdjustCoefficient = 2 * kUnitLightGain;
  EXPECT_TRUE(AreaAlgoWrapper_CheckExtractArea(context_, 1));

  EXPECT_FALSE(AreaAlgoWrapper_CheckExtractArea(context_, 2) ||
               AreaAlgoWrapper_CheckExtractArea(context_, TAT_IMAGE_MAX));
}

TEST_F(AreaAlgoWrapper, AMonoToolReadsTheGreyPlaneOfAColourImage) {
  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = CameraKind::Color;
  // A width of 0 paints no part, so the check can pass only once the grey plane of the colour
  // layout is filled.
  AddImage(0, TuningState::Ok, 0);
  auto& grey = CommData_RegisteredImages[0].sImageSet.sImageSetColor.uMono.abyImageBuffer;
  EXPECT_FALSE(AreaAlgoWrapper_CheckExtractArea(context_, 0));
  std::ranges::fill(grey, kPartGrey);
  EXPECT_TRUE(AreaAlgoWrapper_CheckExtractArea(context_, 0));
}

TEST_F(AreaAlgoWrapper, TheValidRegionOnAProcessedImageLiesWhereThePartWasFound) {
  AddTool(0, VsaType::PositionAdjust, Box(20, 20, 40, 40));
  GUIData_ViewState.stored_results = true;
  tsSENSORRESULT& position = GUIData_RegressionResult.sAttr.asSensorResult[0];
  position.sShape.sResult.sPositionDescription = kMovedPattern;
  const struct {
    uint8_t judgement;
    uint16_t score;
    bool moved;
  } cases[] = {{Judgement::Ok, 90, true}, {Judgement::Ok, 0, false}, {Judgement::Ng, 90, false}};
  // The region spans columns 90 to 149, or 190 to 249 once moved, so columns 120 and 220 tell the
  // two places apart. An OK judgement with a score of 0 does not count as found.
  for (const auto& [judgement, score, moved] : cases) {
    position.byResult = judgement;
    position.sShape.sResult.wScore = score;
    ASSERT_TRUE(AreaAlgoWrapper_SetTatExtractSetting(context_));
    EXPECT_EQ(DrawCore_RenderState.tool_labels.At(220, 100) == RegionLabelMap::Inside, moved);
    EXPECT_EQ(DrawCore_RenderState.tool_labels.At(120, 100) == RegionLabelMap::Inside, !moved);
  }
}

TEST_F(AreaAlgoWrapper, TuningSeparatesAWholePartFromHalfAPart) {
  AddMovedImage(0);
  AddImage(1, TuningState::Ng, 20);
  const RecordedErrors errors;
  ASSERT_TRUE(AreaAlgoWrapper_StartTuning(context_));
  AreaAlgoWrapper_ResetTuningMasks();
  ASSERT_TRUE(AreaAlgoWrapper_PrepareTuning(context_));
  for (int tick = 0; AreaTuningProgress() != kProgressDone; ++tick) {
    // The limit of 50 ticks turns a tuning that makes no progress into a failure instead of an
    // endless loop.
    ASSERT_TRUE(tick < 50 && AreaTuning_NeedsImages());
    ASSERT_TRUE(AreaAlgoWrapper_AutoTuneStep(context_));
    // Its mask, which lies beside the master's part, must not take the place of the master's.
    ASSERT_TRUE(AreaAlgoWrapper_CheckExtractArea(context_, 0));
  }
  ASSERT_TRUE(AreaAlgoWrapper_CollectTuningResults(context_));
  const auto result = [](size_t image) { return CommData_RegisteredResults[image].sAttr.asSensorResult[1]; };
  EXPECT_EQ(result(0).byResult, Judgement::Ok);
  EXPECT_EQ(result(0).sArea.wMatchPercent, 100);
  EXPECT_EQ(result(1).byResult, Judgement::Ng);
  // The part is 20 pixels wide instead of 40, so 20 x 40 = 800 of the master's 1600 pixels match,
  // which is 50 percent.
  EXPECT_EQ(result(1).sArea.wMatchPercent, 50);
  EXPECT_EQ(result(2).bySensorType, VsaType::None);

  // With the record cleared, the range checked below can only come from the finished tuning.
  record_ = {};
  ASSERT_TRUE(AreaAlgoWrapper_SetTatExtractSetting(context_));
  EXPECT_TRUE(Extracts(kPartGrey) && !Extracts(kGroundGrey));

  CommData_CurrentBank.sBankSettingCommon.sMasterImage.byEnable = FALSE;
  EXPECT_FALSE(AreaAlgoWrapper_StartTuning(context_));
  EXPECT_EQ(errors.Count(), 0);
}

// The greys tell the images apart: 215 comes from an OK image and widens the range, 165 belongs to
// an NG one, and 250 to an OK one whose position search failed. The first call fails because no
// tuning has been started.
TEST_F(AreaAlgoWrapper, TuningOverFilesTakesInOnlyOkImagesWhosePartWasFound) {
  EXPECT_FALSE(AreaAlgoWrapper_TuneOverRegisteredImages(TatAreaSet, context_));
  ASSERT_TRUE(AreaAlgoWrapper_StartTuning(context_));
  AddImage(0, TuningState::Ok, 40, 0, 215);
  AddImage(1, TuningState::Ng, 40, 0, 165);
  AddImage(2, TuningState::Ok, 40, 0, 250).byPositionResult = Judgement::Ng;
  ASSERT_TRUE(AreaAlgoWrapper_TuneOverRegisteredImages(TatAreaSet, context_));
  EXPECT_TRUE(Extracts(kPartGrey) && Extracts(215));
  EXPECT_FALSE(Extracts(165) || Extracts(250));
}

}  // namespace

/*
 * Checks the accessors that present a running inspection: judgements, values, limits, statistics
 * and histograms for each tool. The fixture sets up four tools with one inspection result, and
 * each test loads an accessor, changes the stores where needed and loads it again. What a getter
 * returns depends on the type of the tool, on the kinds of information asked for and on whether
 * the summary is valid. Tool 16 is the active one, and tool 0, the position tool, affects what the
 * others show.
 */
#include "SharedSource/ControlLayer/Accessors/RunningAccessors.h"

#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"

namespace {

// A position tool, a shape tool, an area tool that scales to 999 percent and a count tool, after one inspection.
class RunningAccessors : public AccessorFixture {
 protected:
  RunningAccessors() {
    AddVsa(0, VsaType::PositionAdjust).sOperationSetting.sShape.wScore = 60;
    AddVsa(1, VsaType::Shape).sOperationSetting.sShape.wScore = 70;
    AddVsa(2, VsaType::ColorArea).sOperationSetting.sArea = {ThresholdType::UpTo999, {}, 500, 80};
    AddVsa(16, VsaType::Count).sOperationSetting.sCount = {
        .wScore = 55, .byLowerWorkCnt = 2, .byUpperWorkCnt = 6, .byEnableUpperCntLimit = true};
    results_[0] = {.byResult = Judgement::Ok, .sShape = {1, {.wScore = 99}}};
    // A score is stored, but the tool was not judged, so its value must read as 0.
    results_[1] = {.byResult = Judgement::None, .sShape = {1, {.wScore = 88}}};
    results_[2] = {.byResult = Judgement::AboveUpperLimit, .sArea = {.wMatchPercent = 640}};
    results_[16] = {.byResult = Judgement::Ok, .sCount = {2, {{.wScore = 91}, {.wScore = 77}}}};
    summary_ = {.byValid = true, .dwDetectOkCounter = 40, .dwDetectTimeMax = 12};
    // Each time the position is not found the other tools are skipped, so these three NGs appear
    // as their skip count.
    summary_.asVsaSummary[0] = {.byValid = true, .dwNgCounter = 3};
    summary_.asVsaSummary[2] = {.byValid = true, .dwValueMax = 640};
    CommData_MonitorData.histogram.Current().asVsaHistogram[16].adwCount[2] = 9;
    GUIData_SystemInfo.active_vsa = 16;
  }

  // Points into running_, so a write through it is seen at the next Load. Member initialisers run
  // before the constructor body, which already uses it.
  tsSENSORRESULT* const results_ = running_.asSensorResult;
  RunningInfoAccessor info_{InfoType::All};
};

TEST_F(RunningAccessors, AGetterBeforeLoadOrOutOfRangeIsRecordedAndGivesItsNeutralValue) {
  // The active tool is 16 in the store, but nothing has been loaded yet.
  EXPECT_EQ(info_.GetActiveVsaIndex(), kNoVsa);
  EXPECT_TRUE(errors_.LastFile().ends_with("RunningAccessors.h"));
  EXPECT_EQ(errors_.Take(), 1);
  info_.Load();
  for (const int16_t outside : {-1, VSA_MAX_NUM}) {
    EXPECT_FALSE(info_.IsValidVsaIndex(outside));
    EXPECT_EQ(info_.GetJudge(outside), 5);
    EXPECT_EQ(info_.GetVsaType(outside), VsaType::PositionAdjust);
    EXPECT_EQ(info_.GetVsaThreshold(outside), 0);
    EXPECT_EQ(info_.GetLogicOutput(outside), 0);
    // Five calls give four errors, as asking whether an index is valid is no mistake in itself.
    EXPECT_EQ(errors_.Take(), 4);
  }
}

TEST_F(RunningAccessors, ASnapshotChangesOnlyWhenLoadedAgain) {
  info_.Load();
  AddVsa(0, VsaType::None);
  summary_.dwDetectOkCounter = 41;
  // The position tool is already gone from the settings, but the snapshot still has it.
  EXPECT_TRUE(info_.GetPosVsaState());
  EXPECT_EQ(info_.GetTotalOKCount(), 40);
  info_.Load();
  EXPECT_EQ(info_.GetTotalOKCount(), 41);
  EXPECT_FALSE(info_.GetPosVsaState());
  EXPECT_EQ(info_.GetVsaType(0), VsaType::None);
  EXPECT_EQ(info_.GetJudge(0), Judgement::None);
  EXPECT_EQ(errors_.Take(), 1);
}

TEST_F(RunningAccessors, EachTypeGivesItsOwnValueAndLimits) {
  info_.Load();
  // The order is judgement, value, first limit, second limit, whether the second limit is in use,
  // and skip count.
  const auto row = [&](int16_t vsa) {
    return std::array<int32_t, 6>{
        info_.GetJudge(vsa),       info_.GetVsaThreshold(vsa),     info_.GetVsaSetting1(vsa),
        info_.GetVsaSetting2(vsa), info_.GetVsaSetting2State(vsa), info_.GetVsaSkipCount(vsa)};
  };
  EXPECT_EQ(row(0), (std::array{1, 99, 60, 0, 0, 0}));
  EXPECT_EQ(row(1), (std::array{0, 0, 70, 0, 0, 3}));
  EXPECT_EQ(row(2), (std::array{3, 640, 80, 500, 1, 3}));
  // For a count tool the value is the number found and the limits are the work counts 2 and 6, not
  // the score limit of 55. The threshold adjustment below does give 55 as the lower threshold.
  EXPECT_EQ(row(16), (std::array{1, 2, 2, 6, 1, 3}));
  EXPECT_TRUE(info_.GetPosVsaJudge());
  EXPECT_EQ(info_.GetVsaMaxThreshold(2), 640);
  EXPECT_EQ(info_.GetHistogramDivideCount(), 22);
  EXPECT_EQ(info_.GetHistogram(2), 9);

  const auto adjustment = Load<ThresholdAdjustmentAccessor>();
  EXPECT_EQ(adjustment->GetLowerThreshold(16), 55);
  EXPECT_EQ(adjustment->GetUpperThreshold(16), 6);
  EXPECT_FALSE(adjustment->GetLowerThresholdState(3));
}

TEST_F(RunningAccessors, GivesOnlyWhatWasAskedForAndIsValid) {
  // With true, only the active tool keeps its values: tool 16 still gives 2, while asking for tool
  // 2 gives 0 and records an error.
  info_.SetInfoTypes(InfoType::Statistics, true);
  info_.Load();
  EXPECT_EQ(info_.GetVsaThreshold(2), 0);
  EXPECT_EQ(info_.GetVsaThreshold(16), 2);
  EXPECT_EQ(info_.GetTotalOKCount(), 40);
  EXPECT_EQ(errors_.Take(), 1);

  summary_.byValid = false;
  info_.SetInfoTypes(InfoType::All, false);
  info_.Load();
  EXPECT_EQ(info_.GetTotalOKCount(), 0);
  EXPECT_EQ(info_.GetTotalSkipCount(), 0);
  EXPECT_EQ(info_.GetVsaMaxThreshold(2), 0);
  // The longest time is given even when the summary is not valid, unlike the counters and the
  // maximum above.
  EXPECT_EQ(info_.GetMaxTime(), 12);
}

TEST_F(RunningAccessors, TotalNgIsTheJudgementSwapped) {
  for (const auto& [judgement, total_ng] : {std::pair{0, 0}, {1, 2}, {2, 1}}) {
    running_.byDetectOk = judgement;
    info_.Load();
    EXPECT_EQ(info_.GetTotalJudge(), judgement);
    EXPECT_EQ(info_.GetTotalNG(), total_ng);
  }
}

TEST_F(RunningAccessors, AHistogramHasTheBinsOfItsToolsScale) {
  // A shape tool has a bin for each score from 0 to 100, an area tool up to 999 has 100 bins of
  // ten percent, and a tool that is not configured has none, which is not an error.
  for (const auto& [vsa, bins] : {std::pair{1, 101}, {2, 100}, {3, 0}, {16, 22}}) {
    EXPECT_EQ(Load<AllHistogramAccessor>(vsa)->GetDivideCount(), bins) << vsa;
  }
  const auto histogram = Load<AllHistogramAccessor>(16);
  EXPECT_EQ(histogram->GetHistogram(2), 9);
  histogram->SetIndex(VSA_MAX_NUM);
  histogram->Load();
  // Taken before the getters, so the error belongs to the Load with the bad index.
  EXPECT_EQ(errors_.Take(), 1);
  EXPECT_EQ(histogram->GetHistogram(2), 0);
  EXPECT_EQ(histogram->GetVsaType(), VsaType::None);
}

TEST_F(RunningAccessors, ATestRunShowsScoresOnlyWhileThePositionIsFound) {
  // The limit comes from the settings stored with the result, 50, and not from the current bank,
  // which has 55. The upper limit enabled here is one on the count, so there is still no upper
  // limit for the score.
  running_.sSettingInfo.asSensor[16].sCount.sOperationSetting = {.wScore = 50, .byEnableUpperCntLimit = true};
  const auto test = Load<TestRunningInfoAccessor>();
  EXPECT_TRUE(test->GetScoreState());
  EXPECT_EQ(test->GetDetectedCount(), 2);
  EXPECT_EQ(test->GetScore(1), 77);
  EXPECT_EQ(test->GetScoreLowThreshold(), 50);
  EXPECT_FALSE(test->GetScoreHiThresholdState());
  // The scores of tool 16 are unchanged; losing the position alone hides them.
  results_[0].byResult = Judgement::Ng;
  test->Load();
  EXPECT_FALSE(test->GetScoreState());
}

TEST_F(RunningAccessors, TellsTeachingErrorsFromWarnings) {
  RegistStatusAccessor status;
  // Bit 15 marks an error and the low bits tried here mark warnings. Both can be set at once, as
  // in 0x8001.
  for (const auto& [word, error, warning] :
       {std::tuple{0x8001, true, true}, {0x8000, true, false}, {2, false, true}, {0, false, false}}) {
    CommData_RegStatus.awRegStatusSensor[16] = word;
    status.Load();
    EXPECT_EQ(status.GetExistError(), error) << word;
    EXPECT_EQ(status.GetExistWarning(), warning) << word;
  }
}

}  // namespace

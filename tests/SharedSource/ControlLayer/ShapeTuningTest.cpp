/*
 * Drives the automatic tuning of a shape tool's score threshold against a scripted sensor and
 * checks the threshold, the commands sent and the state left behind. The fixture opens a tuning
 * run for each test; a step then hands in one judged image and goes on in the background until a
 * notice ends it. Ending waits for that notice, and its two numbers are then in verdict, where
 * Pair(1, 0) stands for success. Calls that are turned down at once say so by their return value
 * instead. The front end's bank, the sensor's running bank and its stored bank are separate
 * copies, and many checks turn on which one has changed.
 */
#include <algorithm>
#include <vector>

#include "SharedSource/ControlLayer/TuningResultApi.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/SharedSource/ControlLayer/TuningFixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Command = teCOMMAND_CODE;
using enum Notice;

constexpr uint16_t kRefusal = 17;

class ShapeTuning : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
    // Drops the requests that opening the run has caused, so that CommandsSent and Count cover
    // only what the test itself sets off.
    sensor.ForgetRequests();
  }

  // Returns as soon as the step is accepted or turned down, so a test can act while the step is
  // under way and pass the result to Ending later.
  static Result StartStep(uint32_t judgement, uint8_t level) {
    Photograph(level);
    return qtxAutoTuning(judgement, kFromHistoryImage, 0);
  }

  // TuningStepDone only means that the step ran to its end. Whether a threshold was found is in
  // the returned pair, so a step that yields Pair(0, 7) passes the check in here too.
  NoticeParameters Step(uint32_t judgement, uint8_t level) {
    EXPECT_EQ(Ending(StartStep(judgement, level)), TuningStepDone);
    return verdict;
  }

  uint8_t SensorType(int tool) {
    return sensor.State()->RunningBank().asBankSettingVsa[tool].sRegisterSetting.bySensorType;
  }

  // Reads the stored bank, which keeps its old score through all steps until the run is finished
  // with storing.
  int StoredScore() { return sensor.State()->StoredBank(0).asBankSettingVsa[kShape].sOperationSetting.sShape.wScore; }
};

TEST_F(ShapeTuning, PutsTheThresholdBetweenTheImagesAndStoresOnlyThatTool) {
  // Opening the run has taken the other shape tool out of the sensor's running bank.
  EXPECT_EQ(SensorType(kOtherShape), VsaType::None);
  qtxBackupTATData();

  // With good images alone the threshold ends 15 below the score: 80 - 15 = 65.
  EXPECT_THAT(Step(kGood, 80), Pair(1, 0));
  EXPECT_EQ(Score(), 65);
  // One image to register and at most three passes over it, of which two are needed; the sensor goes in halves.
  std::vector<uint32_t> percents;
  // Registering and three passes make four parts, or eight halves of 12.5 percent, rounded down.
  // Registering and two passes use six of them, which is 75, and the unused third pass turns the
  // last stride into a jump to 100.
  for (const auto& [percent, unused] : Notices(TuningStepProgress)) percents.push_back(percent);
  EXPECT_THAT(percents, ElementsAre(12, 25, 37, 50, 62, 75, 100));

  EXPECT_THAT(Step(kBad, 40), Pair(1, 0));
  // With both kinds of image the threshold lies midway: (80 + 40) / 2 = 60.
  EXPECT_EQ(Score(), 60);
  uint32_t changes = 0;
  EXPECT_EQ(qtxCheckShapeVsaSettingChanged(nullptr, &changes), Result::Ok);
  EXPECT_EQ(changes, 4u);
  EXPECT_EQ(StoredScore(), 70);

  EXPECT_EQ(Ending(qtxFinishAutoTuning(true)), FinishTuningDone);
  EXPECT_EQ(StoredScore(), 60);
  // Only the tuned tool is written. Storing must not carry the running bank's missing tools over
  // into the stored bank.
  EXPECT_EQ(sensor.State()->StoredBank(0).asBankSettingVsa[kArea].sRegisterSetting.bySensorType, VsaType::MonoArea);
  EXPECT_EQ(TypeOfVsa(kOtherShape), VsaType::Shape);
  EXPECT_EQ(failed_checks.Take(), 0);
}

TEST_F(ShapeTuning, FinishingWithoutStoringBringsTheBankBack) {
  Step(kGood, 80);
  sensor.Once(Command::GetConfirmBankSettingProgress, script::Refuse(kRefusal));
  EXPECT_EQ(Ending(qtxFinishAutoTuning(false)), FinishTuningFailed);
  EXPECT_THAT(verdict, Pair(kRefusal, 0));

  // A finish that failed leaves the run open, so the same call can be repeated and then restores
  // both the score and the removed tool.
  EXPECT_EQ(Ending(qtxFinishAutoTuning(false)), FinishTuningDone);
  EXPECT_EQ(Score(), 70);
  EXPECT_EQ(SensorType(kOtherShape), VsaType::Shape);

  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = BANK_MAX_NUM;
  EXPECT_EQ(qtxFinishAutoTuning(true), Result::NotAllowed);
}

TEST_F(ShapeTuning, SetsOutFromTheRecordThatItIsGiven) {
  tsBANK_SETTING_VSA origin = CommData_CurrentBank.asBankSettingVsa[kShape];
  origin.sOperationSetting.sShape.wScore = 55;
  ASSERT_EQ(qtxStartAutoTuning(true, false, &origin), Result::Ok);
  // The record passed in sets the tuning target only; the current bank keeps its own score of 70.
  EXPECT_EQ(ShapeTuningTarget.wScore, 55);
  EXPECT_EQ(ShapeConfigOf(CommData_CurrentBank.asBankSettingVsa[kShape]).wScore, 70);
}

TEST_F(ShapeTuning, AToolThatTheSensorWillNotDeleteStaysInTheBank) {
  // Finishing first puts the other shape tool back, so that the next start has a tool to delete
  // and the refusal has something to hit.
  Ending(qtxFinishAutoTuning(false));
  sensor.Once(Command::DeleteVsaSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxStartAutoTuning(), Result::Refused);
  EXPECT_EQ(TypeOfVsa(kOtherShape), VsaType::Shape);
}

TEST_F(ShapeTuning, TablesThatTheFrontEndKeptServeALaterRun) {
  Step(kGood, 80);
  tsSHAPE_AUTOTUNING_TABLE table;
  // Empties the counter, so that the two calls with bad arguments below account for exactly two
  // failed checks.
  failed_checks.Take();
  EXPECT_EQ(qtxGetShapeTuningTable(&table, TAT_IMAGE_MAX), Result::InvalidArgument);
  EXPECT_EQ(qtxGetShapeTuningTable(nullptr, 0), Result::InvalidArgument);
  EXPECT_EQ(failed_checks.Take(), 2);
  ASSERT_EQ(qtxGetShapeTuningTable(&table, 0), Result::Ok);
  ASSERT_EQ(qtxStartAutoTuning(false), Result::Ok);
  EXPECT_EQ(qtxSetShapeTuningTable(table, -1), Result::InvalidArgument);
  ASSERT_EQ(qtxSetShapeTuningTable(table, 0), Result::Ok);
  // Only the bad image is tuned in this run. That the score becomes (80 + 40) / 2 = 60 shows that
  // the 80 came from the table handed back.
  EXPECT_THAT(Step(kBad, 40), Pair(1, 0));
  EXPECT_EQ(Score(), 60);
}

TEST_F(ShapeTuning, ImagesThatCannotBeToldApartLeaveScoreZeroUntilTheBackupIsRestored) {
  // No backup has been taken at this point, so there is nothing to restore.
  EXPECT_EQ(qtxRecoverTATData(), Result::NotAllowed);
  Step(kGood, 80);
  qtxBackupTATData();
  EXPECT_THAT(Step(kBad, 78), Pair(0, 7));
  EXPECT_EQ(Score(), 0);

  // The backup belongs to the tool that was active when it was taken, and is not restored while
  // another one is active.
  GUIData_ViewState.regression_active_vsa = kOtherShape;
  EXPECT_EQ(qtxRecoverTATData(), Result::NotAllowed);
  GUIData_ViewState.regression_active_vsa = kShape;
  EXPECT_EQ(qtxRecoverTATData(), Result::Ok);
  EXPECT_EQ(Score(), 65);
}

TEST_F(ShapeTuning, TheBackupAndTheImagesWaitForTheStep) {
  Step(kGood, 80);
  qtxBackupTATData();
  const Result started = StartStep(kBad, 40);
  EXPECT_EQ(qtxRecoverTATData(), Result::NotAllowed);
  EXPECT_EQ(qtxDeleteRegisteredImage(0), Result::NotAllowed);
  EXPECT_EQ(Ending(started), TuningStepDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  EXPECT_EQ(Score(), 60);
  // The image registered last comes first, and a bad one is shown with a negative level.
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));
}

TEST_F(ShapeTuning, GoesOnOnceAnUnusableImageIsDeleted) {
  Step(kGood, 80);
  // The unusable image stays registered, at index 0 as the newest, and has to be deleted before
  // tuning can go on.
  EXPECT_THAT(Step(kBad, 0), Pair(0, 6));
  qtxDeleteRegisteredImage(0);
  EXPECT_THAT(Step(kBad, 40), Pair(1, 0));
  EXPECT_EQ(Score(), 60);

  CommData_CurrentBank.asBankSettingVsa[POS_VSA_INDEX].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
  // The image at level 90 would do for the shape tool itself; it is unusable because the position
  // tool fails on it, and its table is marked as not available.
  sensor.State()->tuning_table.sPositionResult.byResult = Judgement::Ng;
  EXPECT_THAT(Step(kGood, 90), Pair(0, 6));
  EXPECT_FALSE(TatShapeTables[0].byAvailable);
}

TEST_F(ShapeTuning, CorrectsTheThresholdOnceAndGivesUpAfterTheSecondPass) {
  // In a whole inspection the image scores less than it did in the trials.
  const auto scoring = [](uint8_t level) {
    // The request is taken by value because its payload is overwritten. Only ReqRegression is
    // answered this way, so the trials still score 80 while the whole inspection sees the lower
    // level.
    return [level](SensorState& state, SensorRequest request) {
      std::ranges::fill(request.payload, level);
      return Inspect(state, request);
    };
  };
  sensor.Always(Command::ReqRegression, scoring(50));
  EXPECT_THAT(Step(kGood, 80), Pair(1, 0));
  // The trials suggest 80 - 15 = 65, which the inspection's 50 does not reach. The threshold is
  // corrected to 50 - 15 = 35, and the second inspection passes.
  EXPECT_EQ(Score(), 35);

  sensor.ForgetRequests();
  sensor.Always(Command::ReqRegression, scoring(10));
  EXPECT_EQ(Ending(qtxAutoTuning(kGood, kFromRegisteredImage, 0)), TuningStepDone);
  EXPECT_THAT(verdict, Pair(0, 9));
  EXPECT_EQ(sensor.Count(Command::ReqRegression), 2);
  EXPECT_THAT(Levels(), ElementsAre(80));
}

TEST_F(ShapeTuning, CancellingWaitsForTheImageAndMonitoringGoesOn) {
  const Result started = StartStep(kGood, 80);
  EXPECT_TRUE(Controller().monitor().paused);
  EXPECT_EQ(StartStep(kGood, 80), Result::NotAllowed);
  EXPECT_EQ(qtxCancelAutoTuning(), Result::Ok);
  EXPECT_EQ(Ending(started), TuningStepCancelled);
  // The sensor is still polled until it is through with the image, but 83, which a complete step
  // goes on to, is not sent.
  EXPECT_THAT(CommandsSent(), ElementsAre(22, 81, 82, 82));
  EXPECT_FALSE(Controller().monitor().paused);

  // The image of the cancelled step stays registered and can be used again.
  EXPECT_EQ(Ending(qtxAutoTuning(kGood, kFromRegisteredImage, 0)), TuningStepDone);
}

TEST_F(ShapeTuning, ARefusalAtAnyPointEndsTheStep) {
  Add(kGood, 80);
  for (const int command : {81, 82, 83, 22, 52, 53, 54}) {
    const Result started = qtxAutoTuning(kGood, kFromRegisteredImage, 0);
    // Set after the step has started, so the refusal meets a command sent from here on.
    sensor.Once(command, script::Refuse(kRefusal));
    EXPECT_EQ(Ending(started), TuningStepFailed) << command;
    EXPECT_EQ(ShapeConfigOf(CommData_CurrentBank.asBankSettingVsa[kShape]).wScore, Score()) << command;
  }
  // Seven refusals with the same code leave a single error to report.
  EXPECT_THAT(PopErrors(), ElementsAre(kRefusal));
}

TEST_F(ShapeTuning, ALostLinkEndsTheStep) {
  sensor.Once(Command::GetRegressionProgress, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(Ending(StartStep(kGood, 80)), TuningStepFailed);
  EXPECT_EQ(Notices(LinkLost).size(), 1u);
  EXPECT_FALSE(window.IsTimerRunning(static_cast<uint32_t>(TimerId::Tuning)));
  EXPECT_EQ(StartStep(kGood, 80), Result::NotConnected);
}

TEST_F(ShapeTuning, SendsNothingForAWrongToolOrImage) {
  Add(kGood, 80);
  EXPECT_EQ(qtxAutoTuning(kGood, kFromRegisteredImage, 24), Result::InvalidArgument);
  EXPECT_EQ(qtxAutoTuning(kGood, kFromRegisteredImage, -1), Result::InvalidArgument);
  CommData_CurrentBank.asBankSettingVsa[7].sRegisterSetting.bySensorType = VsaType::Count;
  for (const uint8_t tool : {kNoVsa, uint8_t{7}, uint8_t{8}}) {
    GUIData_ViewState.regression_active_vsa = tool;
    EXPECT_EQ(StartStep(kGood, 80), Result::InvalidArgument);
    EXPECT_EQ(qtxPreCheckTuning(), Result::InvalidArgument);
    EXPECT_EQ(qtxAutoTuningFromFile(), Result::InvalidArgument);
    // Without an active tool, opening a run is refused; with an unfit one, the argument counts as
    // invalid. The other calls make no such difference.
    EXPECT_EQ(qtxStartAutoTuning(), tool == kNoVsa ? Result::Refused : Result::InvalidArgument);
  }
  EXPECT_THAT(CommandsSent(), IsEmpty());
  // The tool is checked before the image is registered, so the rejected steps have added none.
  EXPECT_THAT(Levels(), ElementsAre(80));
}

TEST_F(ShapeTuning, ThePreCheckTellsWhetherTheToolWasInPlace) {
  // Level 20 is far below the threshold of 70, yet the verdict is 1: the pre-check judges the
  // position tool and not the score.
  Add(kGood, 20);
  EXPECT_EQ(Ending(qtxPreCheckTuning()), TuningPreCheckDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  sensor.State()->regression_result.sAttr.asSensorResult[POS_VSA_INDEX] = {.bySensorType = VsaType::PositionAdjust,
                                                                           .byResult = Judgement::Ng};
  EXPECT_EQ(Ending(qtxPreCheckTuning()), TuningPreCheckDone);
  EXPECT_THAT(verdict, Pair(0, 0));
  sensor.Once(Command::ReqRegression, script::Refuse(kRefusal));
  EXPECT_EQ(Ending(qtxPreCheckTuning()), TuningPreCheckFailed);
  EXPECT_EQ(Score(), 70);
  EXPECT_THAT(Notices(TuningStepProgress), IsEmpty());
}

TEST_F(ShapeTuning, OverAllImagesReusesTheTablesUnlessTheLastTryFailed) {
  EXPECT_EQ(qtxAutoTuningFromFile(), Result::InvalidArgument);
  EXPECT_EQ(Score(), 70);
  // With no images registered, this form ends with a notice and the reason 8, where the call
  // without an argument was turned down by its return value.
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
  EXPECT_THAT(verdict, Pair(0, 8));
  EXPECT_THAT(CommandsSent(), IsEmpty());
  Step(kGood, 80);
  Step(kBad, 40);
  sensor.ForgetRequests();
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  // Both images have tables from their steps, so the threshold is worked out without any new trial
  // on the sensor.
  EXPECT_EQ(sensor.Count(Command::ReqToolRegression), 0);
  EXPECT_THAT(Notices(TuningAllProgress).back(), Pair(2, 100));

  // Registered without a step, this image has no usable table, and the first run fails on it. The
  // run after a failure does not rely on the tables, and succeeds; over both runs the sensor makes
  // three trials, one for each image.
  Add(kGood, 90);
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
  EXPECT_THAT(verdict, Pair(0, 6));
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  EXPECT_EQ(sensor.Count(Command::ReqToolRegression), 3);

  const Result started = qtxAutoTuningFromFile();
  qtxCancelAutoTuningFromFile();
  EXPECT_EQ(Ending(started), TuningAllCancelled);
}

TEST_F(ShapeTuning, TheMemoryCheckAlwaysPutsThePrecisionBack) {
  uint32_t exhausted = 9;
  EXPECT_EQ(qtxCheckTuningMemory(~(1u << kShape), &exhausted), Result::Ok);
  EXPECT_EQ(exhausted, 0u);
  EXPECT_THAT(CommandsSent(), IsEmpty());

  // Acts as a sensor whose memory runs out as soon as the search precision is raised above its
  // lowest value.
  sensor.Always(Command::GetRegistStatus, [](SensorState& state, const SensorRequest& request) {
    const bool raised = state.RunningBank().asBankSettingVsa[kShape].sRegisterSetting.sShape.bySearchPrecision;
    state.reg_status.awRegStatusSensor[kShape] = raised ? RegStatus::Failed : RegStatus::Ok;
    return state.Answer(request);
  });
  EXPECT_EQ(qtxCheckTuningMemory(~0u, &exhausted), Result::Ok);
  EXPECT_EQ(exhausted, 1u);
  sensor.Once(Command::GetRegistStatus, script::Refuse(kRefusal));
  EXPECT_EQ(qtxCheckTuningMemory(~0u, &exhausted), Result::Refused);
  // Each check raises the precision with 22, asks for the status with 44 and puts the precision
  // back with another 22, even when the status is refused.
  EXPECT_THAT(CommandsSent(), ElementsAre(22, 44, 22, 22, 44, 22));
  EXPECT_EQ(sensor.State()->RunningBank().asBankSettingVsa[kShape].sRegisterSetting.sShape.bySearchPrecision,
            SearchPrecision::Low);
}

TEST_F(ShapeTuning, HasTheSensorInspectAHistoryImage) {
  Photograph(55);
  EXPECT_EQ(Ending(qtxGetImageProcessingResult(kFromHistoryImage, 0)), ImageProcessingDone);
  EXPECT_EQ(GUIData_RegressionResult.sAttr.asSensorResult[kShape].sShape.sResult.wScore, 55);
  sensor.Once(Command::GetRegressionResult, script::Refuse(kRefusal));
  EXPECT_EQ(Ending(qtxGetImageProcessingResult(kFromHistoryImage, 0)), ImageProcessingFailed);
  EXPECT_THAT(verdict, Pair(kRefusal, 0));

  // What was inspected stays on show.
  const std::vector<uint8_t> inspected(BytesOf(GUIData_RegressionImage).begin(),
                                       BytesOf(GUIData_RegressionImage).end());
  // An image of zeros would make the comparison below pass without proving anything.
  ASSERT_THAT(inspected, Contains(testing::Ne(0)));
  EXPECT_EQ(qtxGetImageProcessingResult(kFromHistoryImage, 301), Result::InvalidArgument);
  EXPECT_EQ(qtxGetImageProcessingResult(kFromRegisteredImage, 0), Result::InvalidArgument);
  EXPECT_TRUE(std::ranges::equal(BytesOf(GUIData_RegressionImage), inspected));
}

}  // namespace

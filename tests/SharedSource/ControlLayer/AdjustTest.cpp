/*
 * Tests the camera adjustments, from simple setters to the long-running ones: focus, brightness,
 * white balance, focus move and initialization. A long-running call sends a start command and
 * returns; the sensor is then polled, and the outcome arrives as a notice that the tests wait for
 * with Await. The kAdjustments table lets the same refusal, abort and lost-link tests run over
 * four of these calls. The tests also follow the operation state, since it decides which calls are
 * allowed and how the bank is read back.
 */
#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;

// The code that scripted refusals carry. It comes back as the first parameter of most failure
// notices.
constexpr uint16_t kRefusal = 17;
constexpr uint32_t kBaseIndex = 3;
constexpr uint32_t kAdjustIndex = 12;

// One long-running call with what is needed to disturb it and to recognise its end: the command
// that starts it, the one that polls it, its timer and its two closing notices.
struct Adjustment {
  Result (*start)();
  Command start_command;
  Command poll_command;
  TimerId timer;
  Notice done;
  Notice failed;
  // The focus move is the exception in the table: its failure notice carries 0 and not the refusal
  // code.
  uint32_t failure_wparam = kRefusal;
};

// Brightness and white balance share the start command, because white balance begins with a
// brightness adjustment. Only the poll command tells them apart.
const Adjustment kAdjustments[] = {
    {qtxAutoFocus, Command::StartAutoFocus, Command::GetAutoFocusProgress, TimerId::AutoFocus, Notice::AutoFocusDone,
     Notice::AutoFocusFailed},
    {qtxAutoBrightnessAdjust, Command::StartAutoAdjust, Command::GetAutoAdjustProgress, TimerId::AutoBrightness,
     Notice::AutoBrightnessDone, Notice::AutoBrightnessFailed},
    {qtxAutoWhiteBalance, Command::StartAutoAdjust, Command::GetWhiteBalanceProgress, TimerId::WhiteBalance,
     Notice::WhiteBalanceDone, Notice::WhiteBalanceFailed},
    {[] { return qtxMoveFocus(300, true); }, Command::MoveFocusPosition, Command::GetMoveFocusStatus,
     TimerId::MoveFocus, Notice::MoveFocusDone, Notice::MoveFocusFailed, 0},
};

class Adjusting : public ConnectedTest {
 protected:
  Adjusting() : ConnectedTest(CameraKind::Color) {}

  // With white balance switched off in the setup, qtxAutoWhiteBalance() answers NotAllowed, so it
  // has to be on before the connection reads the settings.
  void PrepareSensor(SensorState& state) override { state.system.sSetup.sWhiteBalance.byEnable = 1; }

  void EnterAdjustState() {
    ASSERT_EQ(qtxChangeState(kAdjustIndex), Result::Ok);
    // Drops what the state change itself caused, so that later checks see only the adjustment's
    // own commands and notices.
    Forget();
  }

  void ExpectEnded(const Adjustment& adjustment) {
    // Pending window messages are handled first, so that a late poll or notice would show up in
    // the checks that follow.
    window.RunPending();
    EXPECT_FALSE(Controller().IsCommandRunning());
    EXPECT_FALSE(window.IsTimerRunning(static_cast<uint32_t>(adjustment.timer)));
    EXPECT_THAT(Notices(adjustment.done), IsEmpty());
  }
};

TEST_F(Adjusting, SettersPutEachValueInItsPlace) {
  ASSERT_EQ(qtxSetShootingCondition(77, false, 2), Result::Ok);
  ASSERT_EQ(qtxSetLightingMode(1), Result::Ok);
  ASSERT_EQ(qtxSetColorFilter(5), Result::Ok);
  ASSERT_EQ(qtxSetWhiteBalance(1, 11, 22, 33), Result::Ok);
  ASSERT_EQ(qtxTrapezoidModification(2, -450, 30), Result::Ok);
  ASSERT_EQ(qtxSetScreenReverse(true), Result::Ok);
  const auto state = sensor.State();
  // Differing values make a swapped field visible. The mode 2 is stored ahead of the flag or high
  // byte 0, and the lighting mode 1 is the fifth byte.
  EXPECT_THAT(BytesOf(state->RunningBank().sBankSettingCommon.sPicture).first(5), ElementsAre(77, 0, 2, 0, 1));
  EXPECT_EQ(state->RunningBank().sBankSettingCommon.sPicture.byColorFilterKind, 5);
  EXPECT_THAT(state->system.sSetup.sWhiteBalance.adwGainRatio, ElementsAre(11, 22, 33));
  EXPECT_THAT(state->system.sSetup.sTrapezoidAdjust, testing::FieldsAre(2, 0, -450, 30));
  EXPECT_EQ(state->system.sSetup.byReverse, 1);
}

TEST_F(Adjusting, AutoFocusReportsEachPositionAndTheResult) {
  ASSERT_EQ(qtxAutoFocus(), Result::Ok);
  ASSERT_TRUE(Await(Notice::AutoFocusDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(31, 32, 34, 32, 34, 33));
  // Two polls are enough: the first gives position 100 as progress, the second ends at 200. The
  // final position appears only in the done notice, then in the current picture and the stored
  // result.
  EXPECT_THAT(Notices(Notice::AutoFocusProgress), ElementsAre(NoticeParameters{100, 0}));
  EXPECT_THAT(Notices(Notice::AutoFocusDone), ElementsAre(NoticeParameters{200, 0}));
  EXPECT_EQ(CurrentPicture().wAutoFocusAdjustPosition, 200);
  EXPECT_EQ(CommData_AutoFocusResult.sAdjustFocusResult.awFoundPositions[0], 200);
}

TEST_F(Adjusting, AutoBrightnessReadsTheBankInTheWayOfTheState) {
  ASSERT_EQ(qtxAutoBrightnessAdjust(), Result::Ok);
  ASSERT_TRUE(Await(Notice::AutoBrightnessDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(29, 30, 30, 11));
  EXPECT_THAT(Notices(Notice::AutoBrightnessProgress), ElementsAre(NoticeParameters{30, 0}));
  EXPECT_THAT(Notices(Notice::AutoBrightnessDone), ElementsAre(NoticeParameters{60, 0}));

  // The same adjustment in the adjust state differs only in its last command, which reads the
  // bank: 45 here, 11 before.
  EnterAdjustState();
  ASSERT_EQ(qtxAutoBrightnessAdjust(), Result::Ok);
  ASSERT_TRUE(Await(Notice::AutoBrightnessDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(29, 30, 30, 45));

  // The bank that was adjusted is the one that ran when it began.
  ASSERT_EQ(Controller().ChangeState(OperationState::Base), Result::Ok);
  Forget();
  ASSERT_EQ(qtxAutoBrightnessAdjust(), Result::Ok);
  ASSERT_EQ(Controller().ChangeState(OperationState::Adjust), Result::Ok);
  ASSERT_TRUE(Await(Notice::AutoBrightnessDone));
  // The state is already Adjust when the adjustment ends, yet the bank is read with 11, the way of
  // the base state it was started in.
  EXPECT_EQ(CommandsSent().back(), 11);
}

TEST_F(Adjusting, WhiteBalanceHoldsThePictureAndAdjustsTheBrightnessFirst) {
  EXPECT_EQ(qtxAutoWhiteBalance(), Result::NotAllowed);
  EnterAdjustState();
  ASSERT_EQ(qtxAutoWhiteBalance(), Result::Ok);
  // State 14 lasts only while white balance runs; at the end the controller returns to the adjust
  // state, 12.
  EXPECT_EQ(StateIndex(), 14u);
  Forget();
  ASSERT_TRUE(Await(Notice::WhiteBalanceDone));
  // Brightness comes first, with two polls (30) and a bank read (45). Then 46, two polls of white
  // balance (47), a settings read (10) and the transition back. The start command is absent
  // because Forget() ran after it.
  EXPECT_THAT(CommandsSent(), ElementsAre(30, 30, 45, 46, 47, 47, 10, static_cast<int>(Command::VsaStateTransition)));
  EXPECT_THAT(CommData_SystemSetting.sSetup.sWhiteBalance.adwGainRatio, ElementsAre(1100, 1000, 900));
  EXPECT_EQ(StateIndex(), kAdjustIndex);

  ASSERT_EQ(qtxSetWhiteBalance(0, 1, 1, 1), Result::Ok);
  EXPECT_EQ(qtxAutoWhiteBalance(), Result::NotAllowed);
}

TEST_F(Adjusting, AFocusMovePostsOnlyWhenItIsWaitedFor) {
  ASSERT_EQ(qtxMoveFocus(250, false), Result::Ok);
  // A move that is not waited for is over when the call returns: no poll follows, no command stays
  // running, and the position is already in the current picture.
  EXPECT_FALSE(Controller().IsCommandRunning());
  EXPECT_EQ(CurrentPicture().wAutoFocusAdjustPosition, 250);
  ASSERT_EQ(qtxMoveFocus(300, true), Result::Ok);
  ASSERT_TRUE(Await(Notice::MoveFocusDone));
  // The two 35 are the two moves; both polls, 36, belong to the second.
  EXPECT_THAT(CommandsSent(), ElementsAre(35, 35, 36, 36));
}

TEST_F(Adjusting, ARefusalEndsEachInTheStateItBeganIn) {
  sensor.State()->progress_step = 100;
  for (const Adjustment& adjustment : kAdjustments) {
    EnterAdjustState();
    sensor.Once(adjustment.start_command, script::Refuse(kRefusal));
    // A refusal of the start is returned by the call itself. A refusal of a poll comes after the
    // call has returned Ok, so it can only arrive as a notice. The state is the adjust state again
    // in both cases, also for white balance, which leaves it while it runs.
    EXPECT_EQ(adjustment.start(), Result::Refused);
    EXPECT_EQ(StateIndex(), kAdjustIndex);

    sensor.Once(adjustment.poll_command, script::Refuse(kRefusal));
    ASSERT_EQ(adjustment.start(), Result::Ok);
    ASSERT_TRUE(Await(adjustment.failed));
    ExpectEnded(adjustment);
    EXPECT_THAT(Notices(adjustment.failed), ElementsAre(NoticeParameters{adjustment.failure_wparam, 0}));
    EXPECT_EQ(StateIndex(), kAdjustIndex);
  }
}

TEST_F(Adjusting, AnAbortEndsEachWithoutANotice) {
  for (const Adjustment& adjustment : kAdjustments) {
    EnterAdjustState();
    ASSERT_EQ(adjustment.start(), Result::Ok);
    ASSERT_EQ(qtxAbortAsyncProcess(), Result::Ok);
    ASSERT_TRUE(RunCycles());
    ExpectEnded(adjustment);
    EXPECT_THAT(Notices(adjustment.failed), IsEmpty());
    // An abort leads to the base state and not back to the adjust state, so each round has to
    // enter the adjust state anew.
    EXPECT_EQ(StateIndex(), kBaseIndex);
  }
}

TEST_F(Adjusting, ALostLinkEndsEach) {
  sensor.State()->progress_step = 100;
  for (const Adjustment& adjustment : kAdjustments) {
    EnterAdjustState();
    // The link closes in the middle of the answer to a poll. The adjustment then ends without a
    // done notice, and there is no state index until the next connection.
    sensor.Once(adjustment.poll_command, script::Deliver(Delivery::CloseMidFrame));
    ASSERT_EQ(adjustment.start(), Result::Ok);
    ASSERT_TRUE(Await(Notice::LinkLost));
    ASSERT_TRUE(AwaitLinkClosed());
    ExpectEnded(adjustment);
    EXPECT_EQ(StateIndex(), std::nullopt);

    // The next round needs a working connection again, so the sensor is put back into setting mode
    // before connecting.
    sensor.State()->mode = SensorMode::Setting;
    ASSERT_TRUE(Connect());
  }
}

TEST_F(Adjusting, InitializingReadsEverythingAgain) {
  ASSERT_EQ(qtxInitializeCamera(true), Result::Ok);
  ASSERT_TRUE(Await(Notice::InitializeCameraDone));
  EXPECT_EQ(sensor.Requests(Command::StartInitialize).at(0).Byte(0), 1);
  EXPECT_THAT(Notices(Notice::InitializeCameraProgress),
              ElementsAre(NoticeParameters{50, 0}, NoticeParameters{100, 0}));
  // The bank and the list were read again after the reset, so neither shows a configured bank any
  // more.
  EXPECT_FALSE(CommData_CurrentBank.sBankSettingCommon.byConfiguredBank);
  EXPECT_FALSE(CommData_BankList[0].byConfiguredBank);

  // If one of the reads after the reset is refused, initialization ends as failed, but the link
  // stays up and the cycles go on.
  sensor.Once(Command::GetBankList, script::Refuse(kRefusal));
  ASSERT_EQ(qtxInitializeCamera(), Result::Ok);
  EXPECT_EQ(AwaitAnyOf({Notice::InitializeCameraDone, Notice::InitializeCameraFailed}), Notice::InitializeCameraFailed);
  EXPECT_TRUE(RunCycles());
}

TEST_F(Adjusting, TheCycleReadsWhatInitializingCouldNot) {
  sensor.Once(Command::GetBankSetting, script::Refuse(kRefusal));
  ASSERT_EQ(qtxInitializeCamera(), Result::Ok);
  ASSERT_TRUE(Await(Notice::InitializeCameraFailed));
  // The refusal applies to one request only, so the regular cycle can fetch the bank setting that
  // the failed initialization left out.
  ASSERT_TRUE(RunCycles(3));
  EXPECT_FALSE(CommData_CurrentBank.sBankSettingCommon.byConfiguredBank);
}

// Reduces the ways of setting a brightness level to one signature, so the tests vary only the
// level.
struct BrightnessSetter {
  const char* name;
  Result (*set)(uint16_t level);
};

const BrightnessSetter kBrightnessSetters[] = {
    {"BrightLevel", qtxSetBrightLevel},
    {"ShootingCondition", [](uint16_t level) { return qtxSetShootingCondition(level, true, BrightnessMode::Normal); }},
};

// A model record that reports no step of its brightness table in use.
class AdjustingWithoutBrightnessSteps : public ConnectedTest, public testing::WithParamInterface<BrightnessSetter> {
 protected:
  void PrepareSensor(SensorState& state) override {
    state.model.sProof.sBrightnessTablePulse.byBrightnessTableActiveSize = 0;
  }
};

// A code is queued once until the front end has seen it, so each setter has a connection of its own.
TEST_P(AdjustingWithoutBrightnessSteps, ARefusedLevelQueuesThatTheSensorOffersNone) {
  // With no step in use even the lowest level is refused. The queued InvalidReply puts the blame
  // on the model record, and nothing is sent.
  EXPECT_EQ(GetParam().set(BRIGHTNESS_MIN), Result::InvalidArgument);
  EXPECT_THAT(PopErrors(), ElementsAre(static_cast<int>(teERROR_CODE::InvalidReply)));
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, AdjustingWithoutBrightnessSteps, testing::ValuesIn(kBrightnessSetters),
                         [](const auto& setter) { return setter.param.name; });

// Beside a table in use, a level beyond it is the caller's fault alone.
TEST_F(Adjusting, ALevelBeyondTheTableQueuesNothing) {
  const uint16_t beyond = sensor.State()->model.sProof.sBrightnessTablePulse.byBrightnessTableActiveSize + 1;
  for (const BrightnessSetter& setter : kBrightnessSetters) EXPECT_EQ(setter.set(beyond), Result::InvalidArgument);
  EXPECT_THAT(PopErrors(), IsEmpty());
}

using AdjustingWithoutASensor = ControlTest;

TEST_F(AdjustingWithoutASensor, AFixedFocusIsCheckedFirst) {
  // Written straight into the model record, as no sensor is connected. The answer is NotAllowed
  // although 9999 is passed as well.
  CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus.byAutoFocus = FocusKind::Fixed;
  EXPECT_EQ(qtxSetFocus(9999), Result::NotAllowed);
  EXPECT_EQ(qtxMoveFocus(9999, false), Result::NotAllowed);
  EXPECT_EQ(qtxAutoFocus(), Result::NotAllowed);
}

TEST_F(AdjustingWithoutASensor, TheSimulatorStartsNothingThatItWouldNeverFinish) {
  CommData_SystemInfo = sensor.State()->model;
  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = CameraKind::Color;
  ASSERT_EQ(CommLibIF_ConnectSimulator(CommData_SystemInfo), teERROR_CODE::None);
  Controller().PrepareConnection();
  // Switched on so that a refused white balance cannot be put down to the setting being off.
  CommData_SystemSetting.sSetup.sWhiteBalance.byEnable = 1;

  Controller().EnterConnectedState(OperationState::Adjust);
  for (const Adjustment& adjustment : kAdjustments) EXPECT_EQ(adjustment.start(), Result::NotAllowed);
  Controller().EnterConnectedState(OperationState::Base);
  EXPECT_EQ(qtxInitializeCamera(), Result::NotAllowed);
  // A move without waiting needs no later poll to finish, so the simulator accepts it.
  EXPECT_EQ(qtxMoveFocus(300, false), Result::Ok);
}

}  // namespace

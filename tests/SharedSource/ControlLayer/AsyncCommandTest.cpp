/*
 * Runs an asynchronous command through a normal end, refused starts, cancelling, aborting and loss
 * of the link, and checks what each leaves behind. The controller starts Poller, whose timer
 * callback polls the sensor until it finishes by itself or is ended from outside. Its Finish
 * override counts the endings, and ExpectEndedOnce reads and clears that count, so it has to
 * follow each ending that is checked. The last test swaps the observer instead and compares the
 * commands sent when the command ends.
 */
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Command = teCOMMAND_CODE;

// Starts a long operation of the sensor and polls it, as most commands do.
class Poller final : public AsyncCommandProcesserBase {
 public:
  Poller() { SetPauseMonitoring(true); }

  int finishes = 0;

 private:
  // The timer starts only once the sensor has accepted the operation, so a refused start returns
  // its result and leaves no timer running.
  Result Begin() override {
    const Result result = CheckCommandResult(Sensor().StartWhiteBalance());
    if (!Failed(result)) StartTimer(TimerId::WhiteBalance, std::chrono::milliseconds(60));
    return result;
  }

  // A failed read ends the command with WhiteBalanceFailed and returns before progress is looked
  // at. Any value other than kProgressDone leaves the command running.
  void OnTimer() override {
    uint8_t progress = 0;
    if (FinishIfFailed(Sensor().GetWhiteBalanceProgress(progress), Notice::WhiteBalanceFailed)) return;
    if (progress == kProgressDone) FinishWith(Notice::WhiteBalanceDone);
  }

  Result Cancel() override {
    Finish();
    return Result::Ok;
  }

  // Counting before the base class does its part means that a second ending of one run shows as 2
  // in ExpectEndedOnce.
  void Finish() override {
    ++finishes;
    AsyncCommandProcesserBase::Finish();
  }
};

class AsyncCommand : public ConnectedTest {
 protected:
  void ExpectEndedOnce() {
    EXPECT_EQ(std::exchange(command.finishes, 0), 1);
    EXPECT_FALSE(Controller().IsCommandRunning());
    EXPECT_FALSE(window.IsTimerRunning(static_cast<uint32_t>(TimerId::WhiteBalance)));
  }

  Result Start() { return Controller().StartAsyncProcess(command); }
  Result StartInAdjust() { return Controller().StartAsyncProcessIn(OperationState::Adjust, command); }

  // One instance serves all the starts of a test, so finishes carries over from run to run until
  // it is cleared.
  Poller& command = Controller().Command<Poller>();
};

TEST_F(AsyncCommand, RunsAloneAndThenPutsStateAndMonitoringBack) {
  ASSERT_EQ(StartInAdjust(), Result::Ok);
  EXPECT_EQ(StateIndex(), 12u);
  EXPECT_EQ(Start(), Result::NotAllowed);
  EXPECT_EQ(qtxChangeState(3), Result::NotAllowed);
  EXPECT_EQ(RequireIdle(StateSet::SettingOrAdjust), Result::NotAllowed);
  Forget();

  ASSERT_TRUE(Await(Notice::WhiteBalanceDone));
  const std::vector<int> commands = sensor.Commands();
  EXPECT_THAT(std::span(commands).first(3), ElementsAre(47, 47, 6));
  ExpectEndedOnce();
  EXPECT_EQ(StateIndex(), 3u);
  EXPECT_TRUE(RunCycles());
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(AsyncCommand, AFailedStartLeavesNothingBehind) {
  sensor.Once(Command::StartWhiteBalance, script::Refuse(17));
  EXPECT_EQ(StartInAdjust(), Result::Refused);
  ExpectEndedOnce();
  EXPECT_EQ(StateIndex(), 3u);
  EXPECT_THAT(PopErrors(), ElementsAre(17));

  // No ExpectEndedOnce follows this refusal. The one after the cancel below still expects 1, so a
  // start refused at the state transition must add nothing to finishes.
  sensor.Once(Command::VsaStateTransition, script::Refuse(17));
  EXPECT_EQ(StartInAdjust(), Result::Refused);
  ASSERT_EQ(qtxChangeState(4), Result::Ok);
  ASSERT_EQ(Start(), Result::Ok);
  EXPECT_EQ(Controller().CancelAsyncProcess(command), Result::Ok);
  ExpectEndedOnce();
  EXPECT_EQ(StateIndex(), 4u);
  EXPECT_TRUE(RunCycles());
}

TEST_F(AsyncCommand, AnAbortEndsItSilentlyInTheBaseState) {
  ASSERT_EQ(qtxChangeState(4), Result::Ok);
  ASSERT_EQ(Start(), Result::Ok);
  // A cancel from state 4 leaves state 4, as the test above shows, whereas an abort from there has
  // to end in state 3.
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  ExpectEndedOnce();
  EXPECT_EQ(StateIndex(), 3u);
  EXPECT_TRUE(RunCycles());
  EXPECT_THAT(Notices(Notice::WhiteBalanceDone), IsEmpty());
}

TEST_F(AsyncCommand, ALostLinkEndsItOnceWhereverItIsFound) {
  // In a step, and in the observer's change back to the base state.
  for (const Command victim : {Command::GetWhiteBalanceProgress, Command::VsaStateTransition}) {
    ASSERT_EQ(StartInAdjust(), Result::Ok);
    Forget();
    // Armed after the start has gone through, so that VsaStateTransition breaks on the way back
    // and not on the way into Adjust.
    sensor.Once(victim, script::Deliver(Delivery::CloseMidFrame));
    ASSERT_TRUE(AwaitLinkClosed());
    // Messages still waiting are handled before the count is read, so a late second ending would
    // show.
    window.RunPending();
    ExpectEndedOnce();
    EXPECT_THAT(Notices(Notice::LinkLost), SizeIs(1));
    EXPECT_EQ(failed_checks.Count(), 0);

    // What the command remembers of that must not end the next connection.
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Controller().CancelAsyncProcess(command), Result::Ok);
    EXPECT_TRUE(RunCycles());
  }

  ASSERT_EQ(Start(), Result::Ok);
  qtxDisconnect();
  ExpectEndedOnce();
}

TEST_F(AsyncCommand, TheOtherObserversCatchUpWhenItEnds) {
  const auto run_with = [&](AsyncCommandObserver& observer, bool change_settings = false) {
    command.SetObserver(observer);
    EXPECT_EQ(Start(), Result::Ok);
    if (change_settings) {
      ++sensor.State()->changes().dwActiveSettingChangeCounter;
      EXPECT_EQ(Controller().RefreshSensorData(Refresh::Everything), teERROR_CODE::None);
    }
    // Drops what the start and the refresh sent, so the returned list holds only the commands that
    // the cancel caused.
    Forget();
    Controller().CancelAsyncProcess(command);
    return CommandsSent();
  };
  EXPECT_THAT(run_with(Controller().Observer<RecoverCameraMemoryObserver>()), ElementsAre(56));
  EXPECT_THAT(run_with(Controller().Observer<BackupCameraMemoryObserver>()), ElementsAre(56));
  EXPECT_THAT(run_with(Controller().Observer<BackupCameraMemoryObserver>(), true), ElementsAre(10, 11, 3, 56, 56));

  GUIData_ViewState.selected_bank = 7;
  GUIData_BankCache[7].bank.asBankSettingVsa[0].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
  EXPECT_THAT(run_with(Controller().Observer<AsyncCommandObserverForTempBank>()), IsEmpty());
  EXPECT_EQ(GUIData_ViewState.temp_bank_active_vsa, 0);
}

}  // namespace

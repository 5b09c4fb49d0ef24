/*
 * Checks the cyclic monitoring of a sensor, from the delay between two requests and the timer that
 * counts it down to the notices that reach the front end. Two tests work on the timing parts by
 * themselves; the others use a connected controller whose sensor follows scripts that refuse,
 * stall or alter its answers. A typical test scripts the sensor or raises one of its change
 * counters, runs cycles through the window's messages, and then compares commands sent, notices
 * and queued errors. Forget drops what was recorded so far, so it stands before the step under
 * test.
 */
#include <chrono>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/LibraryApi.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/ReplyTimeRing.h"
#include "SharedSource/ControlLayer/ShortCyclicTimer.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/TestClock.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Command = teCOMMAND_CODE;

constexpr Command kMonitor = Command::GetVisionSensorData;

// Reply time and delay add up to a cycle of 50 ms: 20 + 30, or 40 + 10. A reply of 70 ms has
// overrun the cycle and leaves a delay of 1 ms.
TEST(ReplyTimes, FillUpTheCycleUnlessTheyShowTheSlowPattern) {
  ReplyTimeRing ring;
  EXPECT_EQ(ring.Add({20ms, true, true}), 30ms);
  EXPECT_EQ(ring.Add({70ms, true, true}), 1ms);

  // 60 ms overruns the cycle too, yet after two replies of 40 ms, each with one of its flags off,
  // the delay is 30 ms and not 1. With 80 ms in the same place it is 1 ms again.
  for (const auto& [last, delay] : {std::pair(60ms, 30ms), std::pair(80ms, 1ms)}) {
    EXPECT_EQ(ring.Add({40ms, false, true}), 10ms);
    EXPECT_EQ(ring.Add({40ms, true, false}), 10ms);
    EXPECT_EQ(ring.Add({last, true, true}), delay);
  }
}

TEST(ShortCyclicTimer, CountsDownOnceInWholeTicks) {
  TestClock clock;
  TestWindow window;
  ShortCyclicTimer::Start();

  // A tick is 10 ms and a part of one is dropped, so 39 ms count as 3 ticks and the notice is
  // there once 30 ms have passed. The second Arm is refused while that countdown runs, and does
  // not replace it.
  EXPECT_TRUE(ShortCyclicTimer::Arm(39ms, Notice::MonitorTick));
  EXPECT_FALSE(ShortCyclicTimer::Arm(1ms, Notice::UpdateStatusPoll));
  clock.Advance(29ms);
  ASSERT_TRUE(clock.AwaitReadings(2));  // The thread has seen that time, and goes on waiting.
  clock.Advance(1ms);
  EXPECT_TRUE(window.RunUntilMessage(Notice::MonitorTick));
  EXPECT_THAT(window.Received(Notice::MonitorTick), SizeIs(1));
  EXPECT_EQ(ShortCyclicTimer::GetTick(), 3u);

  // A notice that is posted already is taken back. Arming succeeds once the countdown before it has ended.
  window.ForgetReceived();
  ShortCyclicTimer::Arm(1ms, Notice::MonitorTick);
  clock.Advance(10ms);
  while (!ShortCyclicTimer::Arm(1h, Notice::MonitorTick)) platform::Clock::System().Sleep(1ms);
  // The countdown of an hour is still running, so the first Disarm has something to stop and the
  // second has not.
  EXPECT_TRUE(ShortCyclicTimer::Disarm());
  EXPECT_FALSE(ShortCyclicTimer::Disarm());
  window.RunPending();
  EXPECT_THAT(window.Received(), IsEmpty());
}

class Monitoring : public ConnectedTest {
 protected:
  // Runs until the cycle has its reply and waits for something else, and then for the time of several cycles.
  bool Rests() {
    // Held by reference, so that the condition below reads the live progress while messages are
    // handled.
    const MonitorProgress& progress = Controller().monitor().progress;
    if (!window.RunUntil([&] { return !progress.request_outstanding && !progress.next_cycle_armed; })) return false;
    const int requests = sensor.Count(kMonitor);
    // Three cycles of 50 ms, long enough for a further request to show in the count.
    window.RunFor(150ms);
    return sensor.Count(kMonitor) == requests;
  }

  // Leaves a monitoring request with the sensor, unanswered.
  void StallARequest() {
    // The script holds a share of the flag, since it may still run after this function has given
    // up waiting.
    const auto stalled = std::make_shared<std::atomic<bool>>();
    sensor.Once(kMonitor, script::Edit([stalled](SensorReply& reply) {
                  reply.delivery = Delivery::Stall;
                  *stalled = true;
                }));
    ASSERT_TRUE(window.RunUntil([&] { return stalled->load(); }));
  }

  // Adds completions until one is refused, so that whatever needs a place next finds none.
  static void FillCompletionList() {
    while (TcpCommTask_AddCompletion({.command = Command::SendTrigger}) == teERROR_CODE::None) {
    }
  }
};

TEST_F(Monitoring, WaitsForTheFrontEnd) {
  acknowledge_redraws = false;
  ASSERT_TRUE(Await(Notice::Redraw));
  EXPECT_TRUE(Rests());

  // A tick that nobody has armed must not get past that.
  const int requests = sensor.Count(kMonitor);
  qtxOnMessage(static_cast<uint32_t>(Notice::MonitorTick), 0, 0);
  // Set before the redraw is acknowledged: the animation must hold the cycle back by itself, and
  // with the state at 0 the acknowledgement could let a request out. Setting it to 0 again below
  // is what lets the cycles run.
  qtxSetAnimationState(1);
  qtxNotifyVramTransferCompleted();
  EXPECT_TRUE(Rests());
  EXPECT_EQ(sensor.Count(kMonitor), requests);

  acknowledge_redraws = true;
  qtxSetAnimationState(0);
  EXPECT_TRUE(RunCycles());
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(Monitoring, RedrawsOnlyForWhatIsNew) {
  // With nothing but the state on offer, no picture or result can cause a redraw.
  sensor.State()->offered_kinds = MonitorMask::State;
  ASSERT_TRUE(RunCycles(3));
  window.RunPending();
  Forget();
  ASSERT_TRUE(RunCycles());
  EXPECT_THAT(Notices(Notice::Redraw), IsEmpty());

  // Four cycles bring the same changed status, but one redraw is posted, for the first that shows
  // it.
  sensor.State()->status.byWaitForTrigger = 1;
  ASSERT_TRUE(RunCycles(4));
  EXPECT_THAT(Notices(Notice::Redraw), ElementsAre(testing::Pair(1, 0)));
}

TEST_F(Monitoring, GoesOnAfterARefusedRequest) {
  sensor.Once(kMonitor, script::Refuse(17));
  ASSERT_TRUE(RunCycles(3));
  EXPECT_THAT(PopErrors(), ElementsAre(17));

  sensor.Always(kMonitor, script::Refuse(17));
  ASSERT_TRUE(RunCycles());
  // The number with which the sensor refuses comes back unchanged as the error code.
  EXPECT_EQ(Controller().RefreshSensorData(Refresh::Everything), static_cast<teERROR_CODE>(17));
  sensor.Always(kMonitor, {});
  EXPECT_TRUE(Await(Notice::Redraw));
}

TEST_F(Monitoring, SurvivesACompletionThatFindsNoRoom) {
  // The request is out before the list is filled, so the shortage does not keep it from being
  // sent. The pause ends in the line that begins it, and monitoring must then go on, with the
  // shortage reported once as 164.
  StallARequest();
  FillCompletionList();
  sensor.Release();
  { const MonitoringPause pause; }
  EXPECT_TRUE(RunCycles(3));
  EXPECT_THAT(PopErrors(), ElementsAre(164));
}

TEST_F(Monitoring, AStopDoesNotWaitForALinkThatHasGone) {
  StallARequest();
  // The stalled reply can no longer come, so a pause that insisted on it would hang here.
  sensor.DropConnection();
  { const MonitoringPause pause; }
  ASSERT_TRUE(AwaitLinkClosed());
  window.RunPending();
  EXPECT_THAT(Notices(Notice::LinkLost), SizeIs(1));
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(RunCycles());
}

TEST_F(Monitoring, APauseDoesNotSwallowAChangeOfTheSettings) {
  // Raised before the request goes out, so that the stalled reply can already tell of the change.
  // The pause takes that reply, and the reload must follow all the same.
  ++sensor.State()->changes().dwActiveSettingChangeCounter;
  StallARequest();
  sensor.Release();
  { const MonitoringPause pause; }
  EXPECT_TRUE(Await(Notice::SettingsReloaded));
}

TEST_F(Monitoring, FollowsEachOfTheSensorsCounters) {
  {
    // The handle on the state ends with the block, before the test waits for the sensor.
    const auto state = sensor.State();
    state->ConfigureBank(5);
    state->changes().byActiveBankNo = 5;
    state->AddTool(2, VsaType::Shape);
    ++state->changes().dwActiveSettingChangeCounter;
  }
  ASSERT_TRUE(Await(Notice::SettingsReloaded));
  ASSERT_TRUE(RunCycles());
  EXPECT_THAT(CommandsSent(), ElementsAre(10, 11, 2, 3, 56));
  EXPECT_EQ(sensor.Requests(Command::GetBankSetting).at(0).Byte(0), 5);
  EXPECT_EQ(GUIData_SystemInfo.active_vsa, 2);

  Forget();
  // This counter alone leads to command 56, without a new read of the bank.
  ++sensor.State()->changes().dwAnySettingChangeCounter;
  ASSERT_TRUE(RunCycles(4));
  EXPECT_THAT(CommandsSent(), ElementsAre(56));

  Forget();
  // The refused read is tried again, hence 10 twice, and the one notice comes from the read that
  // succeeded.
  sensor.Once(Command::GetVisionsensorSystemSetting, script::Refuse(17));
  ++sensor.State()->changes().byProfinetSystemSettingChangeCounter;
  ASSERT_TRUE(RunCycles(5));
  EXPECT_THAT(CommandsSent(), ElementsAre(10, 10));
  EXPECT_THAT(Notices(Notice::SettingsReloaded), SizeIs(1));
}

TEST_F(Monitoring, ShowsNoResultWhileTheSettingsWillNotStandStill) {
  // Each answer raises the counter anew, so the settings are out of date as soon as they are read.
  // After three reads the controller gives up for the time being and calls them stale.
  sensor.Always(Command::GetBankSetting, [](SensorState& state, const SensorRequest& request) {
    ++state.changes().dwActiveSettingChangeCounter;
    return state.Answer(request);
  });
  ++sensor.State()->changes().dwActiveSettingChangeCounter;
  ASSERT_TRUE(Await(Notice::BankSettingsStale));
  EXPECT_EQ(sensor.Count(Command::GetBankSetting), 3);

  const uint32_t trigger = CommData_MonitorData.running_info.Current().dwTriggerNo;
  // Nine reads are three rounds of three. The trigger number must stay as it was through the later
  // rounds, and the front end is told of the stale settings once, not once a round.
  ASSERT_TRUE(window.RunUntil([&] { return sensor.Count(Command::GetBankSetting) >= 9; }));
  EXPECT_EQ(CommData_MonitorData.running_info.Current().dwTriggerNo, trigger);
  uint32_t active, index, stale = 0;
  qtxGetCameraState(&active, &index, &stale);
  EXPECT_EQ(stale, 1u);

  sensor.Always(Command::GetBankSetting, {});
  ASSERT_TRUE(Await(Notice::SettingsReloaded));
  EXPECT_THAT(Notices(Notice::BankSettingsStale), SizeIs(1));
  EXPECT_THAT(Notices(Notice::BankSettingsNoLongerStale), SizeIs(1));
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(Monitoring, BlanksTheLastPictureForAResultThatComesWithoutOne) {
  WritableBytesOf(sensor.State()->image.sImageSetMono.uMono)[0] = 99;
  GUIData_SystemInfo.running_image_display = false;
  ASSERT_EQ(qtxChangeState(2), Result::Ok);
  const auto first_pixel = [] { return BytesOf(CommData_MonitorData.image.Current().sImageSetMono.uMono)[0]; };
  EXPECT_EQ(first_pixel(), 99);

  // From here on results come without a picture, so the 99 of the earlier one must not stay beside
  // them.
  sensor.State()->offered_kinds = MonitorMask::RunningInfo;
  ASSERT_TRUE(RunCycles(3));
  EXPECT_EQ(first_pixel(), 0);
}

TEST_F(Monitoring, GivesWayToAPollInTheUpdateState) {
  TestClock clock;
  ASSERT_EQ(qtxChangeState(11), Result::Ok);
  clock.Advance(5s);
  ASSERT_TRUE(Await(Notice::UpdateStatusPoll));
  Forget();

  // 4990 + 10 ms make up the poll's period of 5 s. The list of commands must stay empty until then
  // and hold just the poll's 77 afterwards, so no monitoring request came between.
  clock.Advance(4990ms);
  EXPECT_FALSE(window.RunUntil([&] { return !sensor.Commands().empty(); }, 100ms));
  clock.Advance(10ms);
  ASSERT_TRUE(Await(Notice::UpdateStatusPoll));
  EXPECT_THAT(sensor.Commands(), ElementsAre(77));
}

TEST_F(Monitoring, StoringPollsUntilTheSensorIsDone) {
  EXPECT_EQ(Controller().ConfirmSystemSetting(ConfirmMode::Store), Result::Ok);
  EXPECT_EQ(Controller().ConfirmSystemSetting(ConfirmMode::Revert), Result::Ok);
  // Both modes send 15 and then ask with 16 until the sensor is done, here twice. Reverting also
  // reads the system settings again, with 10.
  EXPECT_THAT(CommandsSent(), ElementsAre(15, 16, 16, 15, 16, 16, 10));

  Forget();
  // This 17 is the sensor's reason for refusing, not the command 17 listed below. The refused
  // progress query ends the polling, so 18 is sent once.
  sensor.Once(Command::GetConfirmBankSettingProgress, script::Refuse(17));
  EXPECT_EQ(Controller().StoreBanks(1), Result::Refused);
  EXPECT_THAT(CommandsSent(), ElementsAre(17, 18));
  EXPECT_TRUE(RunCycles());
}

}  // namespace

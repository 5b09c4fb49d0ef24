/*
 * Checks the rules for moving between operation states, first in StateManager alone and then
 * through the qtx calls of a connected test sensor. The table tests build a fresh manager for each
 * question and compare the mode command it works out. The ChangingState tests script one answer of
 * the sensor, ask for a change, and look at both sides: the result and state index here, the mode
 * and flags there.
 */
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/StateManager.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Command = teCOMMAND_CODE;

// Starts from a new manager each time, so no earlier transition affects the answer. An empty
// result means that there is no way between the two states.
std::optional<StateChange> Change(uint32_t from, uint32_t to, uint32_t option = 0, bool free_run = false) {
  StateManager state;
  state.Reset(static_cast<OperationState>(from));
  state.SetFreeRunFlag(free_run);
  return state.Transition(static_cast<OperationState>(to), static_cast<TransitionOption>(option));
}

TEST(StateTable, HasThirtyEightWaysAndNoneOutOfUpdating) {
  int ways = 0;
  // Shifting the last bit out of the 32-bit value gives 0 and ends the loop, so each of the 32 by
  // 32 pairs of single-bit states is tried.
  for (uint32_t from = 1; from != 0; from <<= 1) {
    for (uint32_t to = 1; to != 0; to <<= 1) ways += Change(from, to).has_value();
  }
  EXPECT_EQ(ways, 38);
  EXPECT_FALSE(Change(0x100000, 0x1000));
  EXPECT_FALSE(Change(0x1000, 0x20));
}

TEST(StateTable, WorksOutTheModeCommand) {
  // An empty command marks a way that exists but sends no mode. The two rows from 0x1000 to 0x2000
  // differ in the option alone, which adds 0x40 to the flags: 0x20 becomes 0x60.
  const struct {
    uint32_t from, to, option;
    bool free_run, fixed_focus;
    std::optional<ModeCommand> command;
    bool reread_data;
  } cases[] = {
      {0x1000, 0x10, 0, false, false, ModeCommand{1, 0x0d}, true},
      {0x1000, 0x40, 1, false, false, ModeCommand{1, 0x4d}, true},
      {0x10, 0x20, 0, false, false, std::nullopt, false},
      {0x1000, 0x2000, 1, true, false, ModeCommand{3, 0x60}, true},
      {0x1000, 0x2000, 0, true, false, ModeCommand{3, 0x20}, true},
      {0x2000, 0x4000, 0, false, false, std::nullopt, true},
      {0x2000, 0x4000, 1, false, true, ModeCommand{3, 0x02}, true},
      {0x1000000, 0x2000000, 0, true, true, ModeCommand{3, 0x52}, true},
      {0x8000, 0x2000, 0, false, false, ModeCommand{3, 0x40}, false},
      {0x2000, 0x8000, 0, true, false, ModeCommand{2, 0x00}, false},
      {0x4000000, 0x1000, 0, false, false, ModeCommand{2, 0x40}, false},
      {0x40000, 0x1000, 0, false, false, ModeCommand{2, 0x40}, false},
      {0x10000, 0x1000, 0, false, false, ModeCommand{2, 0x00}, false},
      {0x1000, 0x80000, 0, false, false, ModeCommand{5, 0x00}, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << test.from << " to " << test.to);
    // The focus kind reaches the manager through the global system info, not as an argument, so it
    // must be set before the transition is asked for.
    CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus.byAutoFocus = test.fixed_focus;
    const StateChange change = Change(test.from, test.to, test.option, test.free_run).value();
    EXPECT_EQ(change.command, test.command);
    EXPECT_EQ(change.reread_data, test.reread_data);
  }
}

class ChangingState : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    state.AddTool(1, VsaType::Shape);
    // Free run is refused with an internal trigger, so the bank has to start with the external
    // one.
    state.RunningBank().sBankSettingCommon.sTriggerSetting.byExternalTrigger = TriggerType::External;
  }
};

TEST_F(ChangingState, TellsTheSensorAndReadsWhatTheNewStateShows) {
  EXPECT_EQ(qtxChangeState(15), Result::InvalidArgument);
  EXPECT_EQ(qtxChangeState(4, 2), Result::InvalidArgument);
  EXPECT_EQ(qtxChangeState(1), Result::Refused);
  // A new connection is already in state 3, so asking for it succeeds without a command.
  EXPECT_EQ(qtxChangeState(3), Result::Ok);
  EXPECT_THAT(CommandsSent(), IsEmpty());

  EXPECT_EQ(qtxChangeState(0), Result::Ok);
  EXPECT_THAT(CommandsSent(), ElementsAre(6, 2));
  EXPECT_EQ(sensor.State()->mode, 1);
  EXPECT_EQ(StateIndex(), 0u);
  ASSERT_TRUE(RunCycles());
  EXPECT_EQ(sensor.Requests(Command::GetVisionSensorData).back().Byte(1), 0);
}

TEST_F(ChangingState, IsTakenBackWhenTheSensorRefuses) {
  sensor.Once(Command::VsaStateTransition, script::Refuse(17));
  EXPECT_EQ(qtxChangeState(4), Result::Refused);
  EXPECT_EQ(StateIndex(), 3u);
  EXPECT_THAT(PopErrors(), ElementsAre(17));
  EXPECT_TRUE(RunCycles());
}

TEST_F(ChangingState, ReportsAFailedReadAndStillResumes) {
  // The raised counter makes the settings look changed, which gives the state change a bank
  // setting to read and the scripted refusal something to hit.
  ++sensor.State()->changes().dwActiveSettingChangeCounter;
  sensor.Once(Command::GetBankSetting, script::Refuse(17));
  EXPECT_EQ(qtxChangeState(4), Result::Refused);

  // The cycle catches up with the settings that were missed.
  EXPECT_TRUE(Await(Notice::SettingsReloaded));
}

TEST_F(ChangingState, EndsTheConnectionWhenTheLinkIsLost) {
  sensor.Once(Command::VsaStateTransition, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(qtxChangeState(4), Result::NotConnected);
  EXPECT_EQ(StateIndex(), std::nullopt);
  ASSERT_TRUE(AwaitLinkClosed());
  window.RunPending();
  EXPECT_THAT(Notices(Notice::LinkLost), SizeIs(1));
}

TEST_F(ChangingState, FreeRunIsSentWhereItMattersAndKeptOnlyIfTaken) {
  uint32_t on = 0;
  // In state 3 the flag is just remembered; it goes out as 0x20 with the change to state 4.
  EXPECT_EQ(qtxSetFreeRun(true), Result::Ok);
  EXPECT_THAT(CommandsSent(), IsEmpty());
  ASSERT_EQ(qtxChangeState(4), Result::Ok);
  EXPECT_EQ(sensor.State()->mode_flags, 0x20);

  sensor.Once(Command::VsaStateTransition, script::Refuse(17));
  EXPECT_EQ(qtxSetFreeRun(false), Result::Refused);
  qtxGetFreeRun(&on);
  EXPECT_EQ(on, 1u);

  EXPECT_EQ(qtxSetFreeRun(false), Result::Ok);
  EXPECT_EQ(sensor.State()->mode_flags, 0x40);
  CommData_CurrentBank.sBankSettingCommon.sTriggerSetting.byExternalTrigger = TriggerType::Internal;
  EXPECT_EQ(qtxSetFreeRun(true), Result::NotAllowed);
}

}  // namespace

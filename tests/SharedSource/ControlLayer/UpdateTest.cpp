/*
 * Checks restarting the sensor, switching it to update mode and sending it new firmware, with
 * refusals, lost links, long waits and disk errors along the way. The test sensor is told in
 * advance how to reply, and the notices received by the window show progress and outcome.
 * Restarting adds a test clock, so waits of seconds or minutes can be measured exactly. Updating
 * connects to a sensor already in update mode; there a file must pass Prepare before Update can
 * send it. Two short tests at the end cover the simulator and the stored log switch.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/LibraryApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/UpdateApi.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/TestClock.h"

namespace {

using namespace std::chrono_literals;
using raw::Bytes;
using raw::FirmwareFile;
using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;

// A status the sensor gives when it refuses a command though the link is sound. It comes back as
// the error code, and the connection stays.
constexpr uint16_t kRefusal = 385;
// Two full blocks of 204,800 bytes and one byte more, so the data need a third block.
constexpr uint32_t kThreeBlocks = 409'601;

class Restarting : public ConnectedTest {
 protected:
  std::vector<uint32_t> Percentages(Notice notice) const {
    std::vector<uint32_t> values;
    for (const NoticeParameters& parameters : Notices(notice)) values.push_back(parameters.first);
    return values;
  }

  // With timers, the clock could race through a whole wait before the link's notice comes.
  bool AwaitLinkClosedWithoutTimers() {
    // Real time limits this wait, since the test clock may stand still while no timers run.
    const auto give_up = std::chrono::steady_clock::now() + TestWindow::kPatience;
    while (Controller().IsLinkOpen() && std::chrono::steady_clock::now() < give_up) window.RunPending();
    return !Controller().IsLinkOpen();
  }

  TestClock clock;
};

// Prepare writes a file and has it checked, Update sends it and waits for the end, and IsPolling
// shows that the regular status poll has come back afterwards.
class Updating : public Restarting {
 protected:
  void PrepareSensor(SensorState& state) override { state.mode = SensorMode::Update; }

  // Gives the code of the check.
  uint32_t Prepare(const Bytes& file) {
    WriteWholeFile(path, file);
    // Neither this 1 nor the 7 in supported is what a passed check of an unserved version gives,
    // so values left untouched would show.
    uint32_t code = 1;
    EXPECT_EQ(qtxSensorPrepareUpdate(path.c_str(), version, &supported, &code), Result::Ok);
    return code;
  }

  // Gives the code of the failure, or 0.
  uint32_t AwaitEnd() {
    // However the update ends, the command must be over and the firmware file closed, so each test
    // that waits here checks that too.
    const auto end = AwaitAnyOf({Notice::UpdateDone, Notice::UpdateFailed});
    EXPECT_TRUE(end);
    EXPECT_FALSE(Controller().IsCommandRunning());
    EXPECT_EQ(files.OpenFileCount(), 0);
    return end == Notice::UpdateFailed ? Notices(*end).back().first : 0;
  }

  uint32_t Update() {
    EXPECT_EQ(qtxSensorUpdate(), Result::Ok);
    return AwaitEnd();
  }

  bool IsPolling() {
    // The status poll comes every 5 s while no update runs.
    clock.Advance(5s);
    return Await(Notice::UpdateStatusPoll);
  }

  FailingFiles files;
  const std::u16string path = TempPath(u"firmware");
  // Filled with dashes to show whether the call writes the whole buffer, padding included.
  char16_t version[9] = u"--------";
  uint32_t supported = 7;
};

TEST_F(Restarting, RebootClosesTheConnectionQuietlyAndWaits) {
  sensor.Once(Command::RebootSensor, script::Refuse(kRefusal));
  EXPECT_EQ(qtxRebootSensor(), Result::Refused);
  // A refused restart leaves the connection as it was.
  EXPECT_TRUE(StateIndex());

  EXPECT_EQ(qtxRebootSensor(), Result::Ok);
  EXPECT_GE(clock.Elapsed(), 3s);
  EXPECT_FALSE(StateIndex());
  ASSERT_TRUE(AwaitLinkClosed());
  // One command for the refused try and one for the accepted try, with nothing sent in between or
  // after.
  EXPECT_THAT(CommandsSent(), ElementsAre(84, 84));
  // The link was closed on purpose, so it must not be told as lost.
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_EQ(qtxRebootSensor(), Result::NotConnected);
  EXPECT_EQ(qtxSensorToUpdateMode(), Result::NotConnected);
}

TEST_F(Restarting, TheWaitForUpdateModeOutlivesTheConnection) {
  ASSERT_EQ(qtxSensorToUpdateMode(), Result::Ok);
  EXPECT_EQ(sensor.State()->mode, 6);
  EXPECT_EQ(sensor.State()->sub_state, 12);
  EXPECT_EQ(sensor.Count(Command::GetNetworkSetting), 0);
  EXPECT_FALSE(StateIndex());
  // The wait is still running, so a second call is refused as not allowed, where after a restart
  // it is told as not connected.
  EXPECT_EQ(qtxSensorToUpdateMode(), Result::NotAllowed);

  ASSERT_TRUE(AwaitLinkClosedWithoutTimers());
  ASSERT_TRUE(Await(Notice::ToUpdateModeDone));
  EXPECT_EQ(clock.Elapsed(), 10s);
  const auto progress = Percentages(Notice::ToUpdateModeProgress);
  // The wait of 10 s is told in steps of one percent, a notice for every 0.1 s.
  ASSERT_EQ(progress.size(), 100u);
  for (uint32_t i = 0; i < 100; ++i) EXPECT_EQ(progress[i], i + 1);
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_EQ(failed_checks.Take(), 1);
}

TEST_F(Restarting, AFixedTargetStoresTheAddressInUseFirst) {
  GUIData_ConnectInfo.type = ConnectionType::FixedTarget;
  sensor.Once(Command::VsaStateTransition, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSensorToUpdateMode(), Result::Refused);
  // The address is not stored if the sensor refuses the switch, so a refused call changes nothing
  // in the sensor.
  EXPECT_EQ(sensor.Count(Command::SetNetworkSetting), 0);
  EXPECT_TRUE(StateIndex());

  sensor.State()->network_in_use = tsNETWORK_SETTING{.byEnable = 1, .abyIp = {10, 0, 0, 9}};
  ASSERT_EQ(qtxSensorToUpdateMode(), Result::Ok);
  EXPECT_THAT(sensor.State()->network.abyIp, ElementsAre(10, 0, 0, 9));

  // A window that was busy for long sees no figure above 100.
  clock.Advance(15s);
  ASSERT_TRUE(Await(Notice::ToUpdateModeDone));
  EXPECT_THAT(Percentages(Notice::ToUpdateModeProgress), ElementsAre(100));
}

TEST_F(Restarting, ARefusedSwitchSaysWhetherTheLinkOrTheSensorFailed) {
  const std::pair<uint16_t, Result> cases[] = {
      {kRefusal, Result::Refused},   {375, Result::NotConnected},   {387, Result::NotConnected},
      {381, Result::TransferFailed}, {382, Result::TransferFailed},
  };
  // Only a plain refusal keeps the connection. The other statuses speak of a broken link or
  // transfer and close it, so the next case needs a new connection.
  for (const auto& [status, expected] : cases) {
    SCOPED_TRACE(status);
    sensor.Once(Command::VsaStateTransition, script::Refuse(status));
    EXPECT_EQ(qtxSensorToUpdateMode(), expected);
    EXPECT_FALSE(Controller().IsCommandRunning());
    EXPECT_THAT(Notices(Notice::ToUpdateModeProgress), IsEmpty());
    if (expected == Result::Refused) {
      EXPECT_TRUE(StateIndex());
      continue;
    }
    EXPECT_FALSE(StateIndex());
    ASSERT_TRUE(AwaitLinkClosed());
    ASSERT_TRUE(Connect());
  }
  EXPECT_EQ(sensor.State()->mode, SensorMode::Setting);
}

TEST_F(Updating, TheCheckTellsTheVersionAndWhetherItIsServed) {
  uint32_t code = 0;
  // No file has been written yet. The call itself still succeeds and tells the reason in code,
  // without putting an error on the list.
  EXPECT_EQ(qtxSensorPrepareUpdate(path.c_str(), version, &supported, &code), Result::Ok);
  EXPECT_EQ(code, 356u);
  EXPECT_EQ(supported, 1u);
  EXPECT_THAT(PopErrors(), IsEmpty());

  // The first entry has type 0 and is passed over, so version and support come from the second.
  // Its setting version is not served, which is no error.
  EXPECT_EQ(Prepare(FirmwareFile({{.type = 0}, {.version = "R2", .setting_version = {1, 0, 2, 0, 1, 0}}})), 0u);
  EXPECT_THAT(version, ElementsAre(u'R', u'2', 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(supported, 0u);

  EXPECT_EQ(Prepare(FirmwareFile({{}})), 0u);
  // Eight characters and the closing null fill the buffer of nine exactly.
  EXPECT_EQ(std::u16string(version), u"R1.02.03");
  EXPECT_EQ(supported, 1u);

  // 40 zero bytes are no firmware file. Unlike a missing file, this also puts an error on the
  // list.
  EXPECT_EQ(Prepare(Bytes(40)), 434u);
  EXPECT_THAT(PopErrors(), ElementsAre(434));
  EXPECT_EQ(qtxSensorPrepareUpdate(path.c_str(), nullptr, &supported, &code), Result::InvalidArgument);
}

TEST_F(Updating, AFailedStatusCheckLeavesTheAnswer) {
  uint32_t updating = 7;
  uint32_t code = 0;
  sensor.Once(Command::GetUpdateState, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSensorCheckUpdateStatus(&updating, &code), Result::Ok);
  // The 7 set before the call is still there: a failed query reports its code and leaves the
  // answer alone.
  EXPECT_EQ(std::pair(updating, code), std::pair(7u, 385u));
  EXPECT_THAT(PopErrors(), ElementsAre(kRefusal));
  EXPECT_EQ(qtxSensorCheckUpdateStatus(&updating, &code), Result::Ok);
  EXPECT_EQ(std::pair(updating, code), std::pair(1u, 0u));
  EXPECT_EQ(qtxSensorCheckUpdateStatus(&updating, nullptr), Result::InvalidArgument);
}

TEST_F(Updating, OnlyTheFirstStateIsUpdateMode) {
  const std::pair<uint8_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}};
  for (const auto& [state, expected] : cases) {
    SCOPED_TRACE(int{state});
    const uint8_t answer = state;
    // The first byte of the reply is the state. The change applies to one reply, so each case sets
    // its own.
    sensor.Once(Command::GetUpdateState, script::Edit([answer](SensorReply& reply) { reply.SetByte(0, answer); }));
    uint32_t updating = 7;
    uint32_t code = 7;
    EXPECT_EQ(qtxSensorCheckUpdateStatus(&updating, &code), Result::Ok);
    EXPECT_EQ(std::pair(updating, code), std::pair(expected, 0u));
    // The sensor knows only four states.
    EXPECT_EQ(failed_checks.Take(), state == 4 ? 1 : 0);
  }
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(Updating, ThePollGoesOnInAWindowMadeAnew) {
  clock.Advance(5s);
  ASSERT_TRUE(window.RecreateAfter(Notice::UpdateStatusPoll));
  // The poll's notices go to the window whose handle is set, so the new window has to be made
  // known.
  ASSERT_EQ(qtxSetMainWindowHandle(window.Handle()), Result::Ok);
  // It was due, so it comes at the next tick.
  clock.Advance(10ms);
  EXPECT_TRUE(Await(Notice::UpdateStatusPoll));
  EXPECT_TRUE(IsPolling());
  EXPECT_THAT(Notices(Notice::UpdateStatusPoll), testing::SizeIs(2));
}

TEST_F(Updating, TheFileGoesOutInBlocksAndProgressRisesToTheEnd) {
  // The data fill two blocks and one byte of a third, and a short block of 40 bytes goes ahead of
  // them, which makes four in all.
  const Bytes file = FirmwareFile({{.size = kThreeBlocks}});
  ASSERT_EQ(Prepare(file), 0u);
  ASSERT_EQ(qtxSensorUpdate(), Result::Ok);
  ASSERT_TRUE(Await(Notice::UpdateAwaitRestartStep));
  const auto restart = clock.Elapsed();
  // The link has to be gone before the clock may run on, or the 25 s measured below could pass
  // first.
  ASSERT_TRUE(AwaitLinkClosedWithoutTimers());
  ASSERT_EQ(AwaitEnd(), 0u);
  EXPECT_EQ(clock.Elapsed() - restart, 25s);

  std::vector<std::vector<uint32_t>> blocks;
  for (const SensorRequest& block : sensor.Requests(67)) {
    blocks.push_back({block.Byte(0), block.Dword(1), block.Dword(2)});
  }
  // The second figure counts the blocks still to come, from 3 down to 0, and the third is the
  // block's length. The lengths 204,800 + 204,800 + 1 add up to the data's size.
  EXPECT_THAT(blocks, ElementsAre(ElementsAre(0, 3, 40), ElementsAre(0, 2, 204'800), ElementsAre(0, 1, 204'800),
                                  ElementsAre(0, 0, 1)));
  Bytes received = sensor.State()->firmware;
  // The sensor's store need not be as long as the file, so it is brought to the same length before
  // the two are compared.
  received.resize(file.size());
  EXPECT_TRUE(received == file);
  EXPECT_EQ(sensor.Requests(Command::VsaStateTransition).size(), 1u);
  EXPECT_EQ(sensor.State()->mode, 6);
  EXPECT_EQ(sensor.State()->sub_state, 10);

  const auto progress = Percentages(Notice::UpdateProgress);
  ASSERT_GT(progress.size(), 6u);
  EXPECT_THAT(std::vector(progress.begin(), progress.begin() + 6), ElementsAre(3, 7, 8, 31, 54, 54));
  // Repeated figures are allowed, as with 54 above; the progress just must not fall.
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_EQ(progress.back(), 100u);
  EXPECT_FALSE(StateIndex());
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(Updating, DataThatFillABlockExactlyNeedNoFurtherOne) {
  ASSERT_EQ(Prepare(FirmwareFile({{.size = 204'800}})), 0u);
  EXPECT_EQ(Update(), 0u);
  ASSERT_EQ(sensor.Count(67), 2);
  // One block is left after the first, so data that end on a block's edge are not followed by an
  // empty one.
  EXPECT_EQ(sensor.Requests(67)[0].Dword(1), 1u);
}

TEST_F(Updating, ADamagedFileNeverReachesTheSensor) {
  // Without a check before it, an update is refused.
  EXPECT_EQ(Update(), 434u);

  const Bytes sound = FirmwareFile({{}});
  Bytes wrong_magic = sound;
  wrong_magic[6] = 1;
  // One byte too few, one too many, and one wrong byte near the start.
  for (const Bytes& damaged : {Bytes(sound.begin(), sound.end() - 1), raw::Join({sound, {0}}), wrong_magic}) {
    ASSERT_EQ(Prepare(sound), 0u);
    // The file is changed after it passed the check. Update has to look at it again and not rely
    // on the earlier result.
    WriteWholeFile(path, damaged);
    EXPECT_EQ(Update(), 434u);
    EXPECT_EQ(Prepare(damaged), 434u);
    EXPECT_EQ(Update(), 434u);
  }

  ASSERT_EQ(Prepare(sound), 0u);
  // This file is sound in itself but not the one that was checked, and that alone is enough to
  // refuse it.
  WriteWholeFile(path, FirmwareFile({{.version = "R9.99.99"}}));
  EXPECT_EQ(Update(), 434u);

  // A file without data passes the check and is stopped by the update, with a code of its own and
  // before a block goes out.
  ASSERT_EQ(Prepare(FirmwareFile({{.size = 0}})), 0u);
  EXPECT_EQ(Update(), 166u);
  EXPECT_EQ(sensor.Count(67), 0);
  EXPECT_TRUE(IsPolling());
}

TEST_F(Updating, EachWaitForTheSensorEndsAfterTwoMinutes) {
  ASSERT_EQ(Prepare(FirmwareFile({{}})), 0u);
  // The sensor reports no progress in writing, so the second case waits in vain after its blocks
  // are sent. In the first case the sensor is not in update mode and no block goes out.
  sensor.State()->progress_step = 0;
  for (const auto& [mode, step] : {std::pair(SensorMode::Setting, Notice::UpdateCheckModeStep),
                                   std::pair(SensorMode::Update, Notice::UpdateAwaitWriteStep)}) {
    sensor.State()->mode = mode;
    ASSERT_EQ(qtxSensorUpdate(), Result::Ok);
    ASSERT_TRUE(Await(step));
    const auto start = clock.Elapsed();
    // After 119 s the update must still be waiting; the last second passes in AwaitEnd, and the
    // total has to be 120 s exactly.
    clock.Advance(119s);
    EXPECT_EQ(AwaitEnd(), 419u);
    EXPECT_EQ(clock.Elapsed() - start, 120s);
    EXPECT_EQ(sensor.Count(67), mode == SensorMode::Update ? 2 : 0);
    EXPECT_TRUE(IsPolling());
  }
}

TEST_F(Updating, ARefusalAtAnyStepEndsItAndItCanBeTriedAgain) {
  ASSERT_EQ(Prepare(FirmwareFile({{}})), 0u);
  // Each command is refused once, at a different stage of the update. The file stays checked, so
  // the next try needs no new Prepare.
  for (const Command command :
       {Command::GetUpdateState, Command::SendUpdateData, Command::GetUpdateProgress, Command::VsaStateTransition}) {
    sensor.Once(command, script::Refuse(kRefusal));
    EXPECT_EQ(Update(), kRefusal);
    EXPECT_TRUE(IsPolling());
  }
  EXPECT_EQ(Update(), 0u);
}

TEST_F(Updating, AFailingDiskEndsTheTransferAndLeavesTheFileToBeSentAgain) {
  ASSERT_EQ(Prepare(FirmwareFile({{.size = kThreeBlocks}})), 0u);
  const int before = files.OperationCount();
  // A run without failures counts the file operations of one update. It also restarts the sensor,
  // hence the new connection before the loop.
  ASSERT_EQ(Update(), 0u);
  const int operations = files.OperationCount() - before;
  // Guards the loop below, which would prove little if hardly an operation were counted.
  ASSERT_GT(operations, 5);
  ASSERT_TRUE(AwaitLinkClosedWithoutTimers());
  ASSERT_TRUE(Connect());

  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(n);
    files.FailNth(n, platform::FileError::Busy);
    // Whichever operation fails, the disk's error is told as the reason, and the connection stays
    // so that the next round can start at once.
    EXPECT_EQ(Update(), static_cast<uint32_t>(teERROR_CODE::FileBusy));
    EXPECT_TRUE(StateIndex());
  }
  files.FailNone();
  EXPECT_EQ(Update(), 0u);
}

TEST_F(Updating, AnAbortSucceedsAndClosesTheFileAsALostLinkDoes) {
  ASSERT_EQ(Prepare(FirmwareFile({{.size = kThreeBlocks}})), 0u);
  ASSERT_EQ(qtxSensorUpdate(), Result::Ok);
  ASSERT_TRUE(Await(Notice::UpdateProgress));
  EXPECT_EQ(qtxSensorUpdate(), Result::NotAllowed);
  // The file stays open between blocks, so an abort or a lost link finds it open and has to close
  // it.
  EXPECT_EQ(files.OpenFileCount(), 1);
  // The update state has no way back to the base state, and needs none.
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  EXPECT_EQ(StateIndex(), 11u);
  EXPECT_EQ(files.OpenFileCount(), 0);
  EXPECT_TRUE(IsPolling());

  ASSERT_EQ(qtxSensorUpdate(), Result::Ok);
  ASSERT_TRUE(Await(Notice::UpdateProgress));
  sensor.DropConnection();
  ASSERT_TRUE(Await(Notice::LinkLost));
  EXPECT_FALSE(Controller().IsCommandRunning());
  EXPECT_EQ(files.OpenFileCount(), 0);
}

TEST_F(Updating, ANewCheckDuringATransferClosesTheFileAndEndsTheTransfer) {
  ASSERT_EQ(Prepare(FirmwareFile({{.size = kThreeBlocks}})), 0u);
  ASSERT_EQ(qtxSensorUpdate(), Result::Ok);
  ASSERT_TRUE(Await(Notice::UpdateProgress));
  ASSERT_EQ(files.OpenFileCount(), 1);
  // Drops the checks that failed up to here, so the 2 at the end counts those of the interrupted
  // transfer alone.
  failed_checks.Take();

  EXPECT_EQ(Prepare(FirmwareFile({{}})), 0u);
  EXPECT_EQ(files.OpenFileCount(), 0);
  EXPECT_EQ(AwaitEnd(), static_cast<uint32_t>(teERROR_CODE::Internal));
  // The whole file would take four blocks, so fewer show that the transfer stopped early.
  EXPECT_LT(sensor.Count(67), 4);
  EXPECT_EQ(failed_checks.Take(), 2);
}

using SimulatorUpdate = ControlTest;

TEST_F(SimulatorUpdate, IsRefusedAtTheStart) {
  ASSERT_TRUE(ConnectBlankSimulator());
  // The simulator is connected, so the calls are refused as not allowed and leave its state as it
  // is.
  EXPECT_EQ(qtxSensorToUpdateMode(), Result::NotAllowed);
  EXPECT_EQ(qtxSensorUpdate(), Result::NotAllowed);
  EXPECT_TRUE(StateIndex());
}

TEST(ReleaseLog, TheStoredSwitchHoldsAfterInitialising) {
  // The low byte of 256 is zero, so the switch would read as off if the stored number were cut to
  // a byte. It has to be stored before the library is initialised, which reads it.
  ASSERT_TRUE(StoreDataLibIF_WriteDword("EnableReleaseLog", 256));
  qtxInitializeCorvane();
  EXPECT_TRUE(GUIData_SystemInfo.release_log);
}

}  // namespace

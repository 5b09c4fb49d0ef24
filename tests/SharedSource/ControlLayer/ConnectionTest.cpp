/*
 * Connects to a scripted sensor directly, through the address file and through the last stage of
 * the automatic connection, and checks how each attempt ends: with Connected, or with
 * ConnectFailed and a closed link. The work is spread over window messages, so the tests pump the
 * window as a front end would, and the order in which notices, aborts and queued steps are handled
 * decides the outcome. Further tests cover the stored connection target, the proposed address and
 * what the system log records about the connection.
 */
#include "Common/Records/Values.h"
#include "Platform/Folders.h"
#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/DrawApi.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/ControlLayer/LibraryApi.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/LibraryIF/SysLog.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/MemorySettingsStore.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using Command = teCOMMAND_CODE;

using Connecting = ControlTest;

TEST_F(Connecting, ReadsTheSensorAndSetsWhatDependsOnItsModel) {
  // Tool 0 comes first but is a position adjustment. The tool that ends up selected is 3, so the
  // choice passes over the adjustment.
  sensor.State()->AddTool(0, VsaType::PositionAdjust);
  sensor.State()->AddTool(3, VsaType::Shape);
  // The sensor claims 255 tools and banks. The checks on index 17 and bank 32 show that such a
  // claim does not widen the accepted range.
  sensor.State()->model.byMaxNumVsa = 255;
  sensor.State()->model.byMaxNumBank = 255;
  // An entry from before the connection may belong to another sensor, so connecting has to drop
  // it.
  GUIData_BankCache[31].valid = true;
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Await(Notice::ActiveVsaChanged));

  EXPECT_THAT(CommandsSent(), ElementsAre(4, 5, 6, 10, 62, 11, 2, 2, 3, 56));
  const SensorRequest first_data = sensor.Requests(Command::GetVisionSensorData).at(0);
  EXPECT_EQ(first_data.Word(0), 0x0F00);
  EXPECT_THAT(Notices(Notice::Connected), ElementsAre(Pair(3, 0)));
  // 255 stands for no tool selected before.
  EXPECT_THAT(Notices(Notice::ActiveVsaChanged), ElementsAre(Pair(255, 3)));
  EXPECT_EQ(CommData_GetDataDescriptor(teCOMM_DATA_ID::LoggedImage)->lLength, 86076);
  EXPECT_EQ(MinAreaRegionSize, 100);
  EXPECT_EQ(MinMaskRegionSize, 100);
  EXPECT_FALSE(GUIData_BankCache[31].valid);
  EXPECT_FALSE(IsValidVsaIndex(17) || IsValidBankIndex(32));
  EXPECT_EQ(failed_checks.Count(), 0);

  // An established connection must be closed before another can be made.
  EXPECT_EQ(qtxConnect(sensor.Address()), Result::NotAllowed);
}

TEST_F(Connecting, TakesTheStateFromTheSensorsMode) {
  // Pairs the mode that the sensor reports with the state index expected after connecting.
  const std::pair<uint8_t, uint32_t> cases[] = {{1, 0}, {5, 3}, {6, 11}};
  for (const auto& [mode, index] : cases) {
    sensor.State()->mode = mode;
    Forget();
    ASSERT_TRUE(Connect());
    EXPECT_EQ(StateIndex(), index);
    // The comparison gives 1 for mode 5 and 0 for the others, so the transition is sent once in
    // that case and not at all in the rest.
    EXPECT_EQ(sensor.Count(Command::VsaStateTransition), mode == 5);
    qtxDisconnect();
  }
}

TEST_F(Connecting, ReportsEachFailureAndClosesTheLink) {
  // Checks one failed attempt from end to end: a single ConnectFailed with its reason and code, no
  // LinkLost on top, the expected error queue and no state left. Forget comes first so that
  // notices of earlier cases do not count.
  const auto expect_failure = [&](uint32_t reason, int32_t code, const std::vector<int>& queued) {
    Forget();
    EXPECT_FALSE(Connect());
    EXPECT_TRUE(AwaitLinkClosed());
    EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(reason, code)));
    EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
    EXPECT_EQ(PopErrors(), queued);
    EXPECT_EQ(StateIndex(), std::nullopt);
  };

  sensor.SetListening(false);
  expect_failure(0, 0, {});
  sensor.SetListening(true);

  sensor.Once(Command::GetSensorMode, script::Refuse(375));
  // A refusal this early travels in the notice's code, and nothing is queued.
  expect_failure(0, 375, {});

  sensor.State()->mode = SensorMode::Starting;
  expect_failure(0, 0, {406});
  sensor.State()->mode = SensorMode::Setting;

  sensor.State()->model.sCommVersion.wSpecialOrderVersion = 1;
  // Reason 1 marks a sensor whose model does not fit. The other failures here have reason 0.
  expect_failure(1, 0, {});
  sensor.State()->model.sCommVersion.wSpecialOrderVersion = 0;

  // Four banks are numbered 0 to 3, so an active bank 4 is one past the end. The sensor is set
  // right after each case, since the next one has to fail for its own cause alone.
  sensor.State()->changes().byActiveBankNo = 4;
  sensor.State()->model.byMaxNumBank = 4;
  expect_failure(0, 0, {166});
  sensor.State()->changes().byActiveBankNo = 0;

  // The disconnect routine forgets the sensor's errors, but not the one that the front end is to be told of.
  sensor.Once(Command::GetBankSetting, script::Refuse(17));
  // Once the bank is being read, the sensor's code goes to the error queue and the notice carries
  // 0.
  expect_failure(0, 0, {17});

  sensor.Once(Command::GetBankList, script::Deliver(Delivery::BadMagic), 2);
  expect_failure(0, 0, {});
  // A damaged answer is a fault of the link, so it is found among the link errors and not in the
  // queue checked above.
  EXPECT_THAT(PopLinkErrors(), ElementsAre(382));

  EXPECT_TRUE(Connect());
}

TEST_F(Connecting, AStopWaitsForTheLinkToClose) {
  // Starts at 1 so that the 0 expected without a link must have been written by the call.
  uint32_t pending = 1;
  EXPECT_EQ(qtxStopCorvane(&pending), Result::Ok);
  EXPECT_EQ(pending, 0u);

  ASSERT_TRUE(Connect());
  qtxStopCorvane(&pending);
  // With the link open the stop stays pending, and StopCompleted arrives after the disconnect has
  // closed it.
  EXPECT_EQ(pending, 1u);
  qtxDisconnect();
  ASSERT_TRUE(Await(Notice::StopCompleted));

  ASSERT_TRUE(Connect());
  qtxDisconnect();
  ASSERT_TRUE(AwaitLinkClosed());
  window.RunPending();
  // The count covers both disconnects. The second had no stop waiting for it, so it must not post
  // the notice again.
  EXPECT_THAT(Notices(Notice::StopCompleted), SizeIs(1));
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_THAT(PopLinkErrors(), IsEmpty());
}

TEST_F(Connecting, ShowsInTheSystemLog) {
  ASSERT_TRUE(Connect());
  SysLog_Write(SysLogReason::FailedCheck);
  const auto record = std::make_unique<tsSYSLOG_RECORD>();
  SysLog_Ring.CopyNewest(*record);
  EXPECT_EQ(record->operation_state.state, 0x1000u);
  EXPECT_EQ(record->operation_state.established, 1u);
  EXPECT_EQ(record->monitoring.display_acknowledged, 1u);
}

// The controller fills its share of each snapshot from what stands at that moment.
TEST_F(Connecting, TheSystemLogTellsTheSensorFromTheSimulator) {
  // Writes a record and reads it straight back, so it describes the moment of the call.
  const auto newest = [] {
    SysLog_Write(SysLogReason::FailedCheck);
    auto record = std::make_unique<tsSYSLOG_RECORD>();
    SysLog_Ring.CopyNewest(*record);
    return record;
  };
  // Copies eight characters without a terminating zero, which is why the record is compared over
  // exactly eight.
  std::ranges::copy(std::string_view("V1.23.45"), sensor.State()->model.acAplVersion);
  ASSERT_TRUE(Connect());
  ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(DrawMode::HistoryImage)), Result::Ok);
  const auto connected = newest();
  EXPECT_EQ(connected->source, SysLogSource::Sensor);
  EXPECT_EQ(connected->draw_control[0], static_cast<uint32_t>(DrawMode::HistoryImage));
  EXPECT_EQ(std::string_view(connected->sensor_firmware_version.data(), 8), "V1.23.45");

  ASSERT_EQ(qtxDisconnect(), Result::Ok);
  ASSERT_TRUE(AwaitLinkClosed());
  const auto disconnected = newest();
  EXPECT_EQ(disconnected->operation_state.state, static_cast<uint32_t>(OperationState::NotConnected));
  EXPECT_EQ(disconnected->operation_state.established, 0u);

  ASSERT_TRUE(ConnectBlankSimulator());
  const auto simulated = newest();
  EXPECT_EQ(simulated->source, SysLogSource::Simulator);
  EXPECT_EQ(simulated->operation_state.state, static_cast<uint32_t>(OperationState::Base));
  // The counters follow each other directly, so closing one connection and opening the other wrote
  // no record in between.
  EXPECT_EQ(simulated->counter, disconnected->counter + 1);
}

TEST_F(Connecting, GoesToTheAddressInTheFile) {
  const std::u16string path = *platform::GetFolders().Program() + u"\\IPAddress.txt";
  // The test has not written a file yet at this point, and the address read is the local one.
  EXPECT_THAT(ReadAddressFile().value().abyAddr, ElementsAre(127, 0, 0, 1));

  for (const char* text : {"", "127.0.0", "127.0.0.", "127..0.1", "127.0.0.256", "127.0.-1.1", "00127.00000.000.1"}) {
    WriteTextFile(path, text);
    EXPECT_EQ(qtxAutoConnect(), Result::InvalidArgument) << text;
    EXPECT_FALSE(Controller().IsCommandRunning());
  }

  std::string text;
  for (const int part : sensor.Address().abyAddr) text += (text.empty() ? "" : ".") + std::to_string(part);
  // A line end after the address is accepted, as a text editor would leave one.
  WriteTextFile(path, text + "\r\n");
  ASSERT_EQ(qtxAutoConnect(), Result::Ok);
  EXPECT_TRUE(Await(Notice::Connected));
}

TEST_F(Connecting, KeepsTheOldTargetWhenTheNewOneCannotBeStored) {
  const tsCONNECT_TARGET target = {{{10, 0, 0, 5}}, 1234};
  // Only the kinds 0 and 1 are used with success here; 2 is turned down although the target itself
  // is sound.
  EXPECT_EQ(qtxSetConnectionInfo(2, &target), Result::InvalidArgument);
  EXPECT_EQ(qtxSetConnectionInfo(1, &target), Result::Ok);

  TestSettings().RefuseWrites();
  EXPECT_EQ(qtxSetConnectionInfo(0), Result::NotStored);
  EXPECT_EQ(qtxSetConnectionType(0, true), Result::NotStored);
  // Memory must keep matching what is stored, so both refused calls leave the type, the flag and
  // the port as they were.
  EXPECT_EQ(GUIData_ConnectInfo.type, ConnectionType::FixedTarget);
  EXPECT_TRUE(GUIData_ConnectInfo.setting_enabled);
  EXPECT_EQ(GUIData_ConnectInfo.port, 1234);
  // Two writes failed, but the queue holds the error once.
  EXPECT_THAT(PopErrors(), ElementsAre(235));

  TestSettings().AcceptWrites();
  // Without a target the call goes back to the default port and switches the setting off.
  EXPECT_EQ(qtxSetConnectionInfo(1), Result::Ok);
  EXPECT_FALSE(GUIData_ConnectInfo.setting_enabled);
  EXPECT_EQ(GUIData_ConnectInfo.port, 63000);
}

TEST_F(Connecting, OffersTheAddressBesideThePcs) {
  tsNET_SETTING pc = {{192, 168, 0, 10}, {255, 255, 255, 0}, {}};
  tsNETWORK_ADDR address;
  EXPECT_EQ(qtxGetAutoAssignIP(&address, &pc), Result::Ok);
  // The proposal is the PC's own address plus one in the last part, 10 + 1 = 11, which the mask
  // keeps in the same network.
  EXPECT_THAT(address.abyAddr, ElementsAre(192, 168, 0, 11));

  // With all 32 mask bits set the network has room for the PC alone. The call is refused and
  // clears the address instead of leaving the earlier proposal in it.
  pc.abyMask[3] = 255;
  EXPECT_EQ(qtxGetAutoAssignIP(&address, &pc), Result::Refused);
  EXPECT_THAT(address.abyAddr, ElementsAre(0, 0, 0, 0));
  EXPECT_EQ(qtxInitConnectionInfo(), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(168));
}

// Takes over where the automatic connection has opened the link and read the sensor's mode and model.
class AutomaticCompletion : public ControlTest {
 protected:
  // The completion turns down a model without this flag, so every test needs it unless it takes
  // the flag away again.
  AutomaticCompletion() { sensor.State()->model.dwAvilableInfo = kModelDataAvailable; }

  // Runs until the reading has begun.
  [[nodiscard]] bool HandOver(const AutoConnection& connection) {
    // Opens the link directly at its task and then puts in place by hand what the skipped steps
    // would have read. The connection must be set before the notice is posted, because handling
    // that notice starts the reading with it.
    TcpCommTask_RequestConnect(sensor.Target());
    if (!Await(Notice::TcpOpened)) return false;
    CommData_SystemInfo = sensor.State()->model;
    Controller().Command<ConnectedProcesser>().SetConnection(connection);
    PostToMainWindow(Notice::ConnectStepDone, SensorMode::Setting, ConnectSource::Automatic);
    return Await(Notice::ConnectStepDone);
  }

  std::optional<Notice> Complete(const AutoConnection& connection) {
    if (!HandOver(connection)) return std::nullopt;
    // Returns whichever ending comes first. An empty result means that the reading did not even
    // begin.
    return AwaitAnyOf({Notice::Connected, Notice::ConnectFailed});
  }

  // Plays a click that is handled ahead of the first notice of the completion with this id.
  void AbortAheadOf(Notice notice) {
    window.SetHandler([this, notice](const platform::Message& message) {
      const bool completion =
          static_cast<Notice>(message.id) == notice &&
          (notice != Notice::ConnectStepDone || message.lparam == static_cast<int32_t>(ConnectSource::ReadingFinished));
      if (completion && !aborted) aborted = qtxAbortAsyncProcess();
      // The notice is passed on even after the abort, so the controller has to cope with one that
      // is out of date.
      qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam));
      // This handler is the front end while it is set, so it must also confirm each redraw.
      if (static_cast<Notice>(message.id) == Notice::Redraw) qtxNotifyVramTransferCompleted();
    });
  }

  std::optional<Result> aborted;
};

TEST_F(AutomaticCompletion, ReadsStepByStepAndStoresTheTarget) {
  sensor.State()->system.sFieldNetwork.byProtocol = FieldNetworkProtocol::Profinet;
  // Marks the first byte of the log so that the copy kept from the time of connecting can be
  // recognised.
  WritableBytesOf(sensor.State()->packet_log)[0] = 7;
  ASSERT_EQ(Complete({AutoConnectKind::Target, sensor.Target(), true}), Notice::Connected);

  EXPECT_THAT(CommandsSent(), ElementsAre(6, 76, 8, 10, 62, 11, 2, 3, 56, 8));
  EXPECT_EQ(sensor.Requests(Command::GetNetworkSetting).at(0).Byte(0), 1);
  // The second value tells how the connection came about: 2 here, where a direct connect gives 0.
  EXPECT_THAT(Notices(Notice::Connected), ElementsAre(Pair(3, 2)));
  EXPECT_EQ(BytesOf(CommData_PacketLogAtConnection)[0], 7);
  EXPECT_TRUE(SameBytes(GUIData_ConnectInfo.address, sensor.Address()));
  EXPECT_TRUE(RunCycles());
}

TEST_F(AutomaticCompletion, StartsAgainWhileTheSettingsChange) {
  sensor.Once(
      Command::GetBankList,
      [](SensorState& state, const SensorRequest& request) {
        // The bank list comes after the bank setting, so a change at this point makes the settings
        // already read out of date.
        ++state.changes().dwActiveSettingChangeCounter;
        return state.Answer(request);
      },
      5);
  ASSERT_EQ(Complete({}), Notice::Connected);
  // Five answers each force a new start, and the sixth pass goes through undisturbed. The stale
  // notice is still posted once, not once per pass.
  EXPECT_EQ(sensor.Count(Command::GetBankSetting), 6);
  EXPECT_THAT(Notices(Notice::BankSettingsStale), SizeIs(1));
  EXPECT_THAT(Notices(Notice::BankSettingsNoLongerStale), SizeIs(1));
}

TEST_F(AutomaticCompletion, FailsOnceWithTheCodeOfTheStep) {
  for (const Command command : {Command::GetPacketLog, Command::GetBankSetting}) {
    Forget();
    sensor.Once(command, script::Refuse(17));
    EXPECT_EQ(Complete({}), Notice::ConnectFailed);
    ASSERT_TRUE(AwaitLinkClosed());
    // Here the code of a refused step is in the notice itself, even for GetBankSetting, where a
    // direct connect queues it instead.
    EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 17)));
    EXPECT_FALSE(Controller().IsCommandRunning());
  }

  sensor.State()->model.dwAvilableInfo = 0;
  EXPECT_EQ(Complete({}), Notice::ConnectFailed);
  EXPECT_THAT(Notices(Notice::ConnectFailed).back(), Pair(1, 0));
}

// Until the settings have been read, the connection stands on nothing else.
TEST_F(AutomaticCompletion, AnAbortWhileReadingEndsTheConnectionAsAFailure) {
  ASSERT_TRUE(HandOver({}));
  // Waits until the reading is under way, so the abort meets a command in progress.
  ASSERT_TRUE(Await(Notice::CommandStep));
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  EXPECT_EQ(StateIndex(), std::nullopt);
  EXPECT_FALSE(Controller().IsCommandRunning());
  ASSERT_TRUE(AwaitLinkClosed());
  window.RunPending();
  // 420 is the code of an abort. Pending messages are run first so that a second ending or a
  // LinkLost would be seen.
  EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 420)));
  EXPECT_THAT(Notices(Notice::Connected), IsEmpty());
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::NotConnected);
  EXPECT_EQ(failed_checks.Count(), 0);

  EXPECT_EQ(Complete({}), Notice::Connected);
}

// Once the reading has ended, the notice of how it ended is on its way, and an abort still ends the connection; that
// notice is then passed over. Once Connected is on its way, nothing can take it back, and the connection stands.
TEST_F(AutomaticCompletion, AnAbortAfterTheReadingEndsTheConnectionUntilConnectedIsOnItsWay) {
  // Pairs the notice that ends the reading with the command to refuse so that it comes about. A
  // successful ending needs no refusal.
  const std::pair<Notice, std::optional<Command>> endings[] = {{Notice::ConnectStepDone, std::nullopt},
                                                               {Notice::ConnectStepFailed, Command::GetBankList}};
  for (const auto& [notice, refused] : endings) {
    SCOPED_TRACE(static_cast<int>(notice));
    Forget();
    aborted.reset();
    if (refused) sensor.Once(*refused, script::Refuse(17));
    AbortAheadOf(notice);
    ASSERT_TRUE(HandOver({}));
    ASSERT_TRUE(window.RunUntil([&] { return aborted.has_value(); }));
    EXPECT_EQ(aborted, Result::Ok);
    EXPECT_EQ(StateIndex(), std::nullopt);
    ASSERT_TRUE(AwaitLinkClosed());
    window.RunPending();
    // The code is the abort's 420 even where the reading had failed with 17, so the abort decides
    // how the connection ends.
    EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 420)));
    EXPECT_THAT(Notices(Notice::Connected), IsEmpty());
    EXPECT_EQ(failed_checks.Count(), 0);
  }

  Forget();
  aborted.reset();
  AbortAheadOf(Notice::Connected);
  ASSERT_TRUE(HandOver({}));
  ASSERT_TRUE(window.RunUntil([&] { return aborted.has_value(); }));
  // The connection is complete, but the front end has not handled the notice yet. The abort is
  // turned down and leaves the connection standing.
  EXPECT_EQ(aborted, Result::NotConnected);
  window.RunPending();
  EXPECT_THAT(Notices(Notice::Connected), SizeIs(1));
  EXPECT_THAT(Notices(Notice::ConnectFailed), IsEmpty());
  EXPECT_TRUE(Controller().state().established());
  EXPECT_TRUE(RunCycles());
  // Now that the front end knows, an abort is what it always is.
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  EXPECT_EQ(StateIndex(), 3u);
}

// A click that aborts the reading and connects again at once leaves the reading's next step queued. The new connection
// takes only steps of its own: one of another command's would run as one of its own states.
TEST_F(AutomaticCompletion, AConnectionMadeInTheClickThatAbortedTheReadingTakesNoneOfItsSteps) {
  // The reading's first two steps, which the new connection would take for states that it has no step for. Later ones
  // stand for states that send a ping or a search.
  for (const uint32_t step : {0u, 1u}) {
    SCOPED_TRACE(step);
    Forget();
    aborted.reset();
    window.SetHandler([&](const platform::Message& message) {
      // Acts before the step is passed on, so the old step reaches the controller when the new
      // connection is already in progress.
      if (static_cast<Notice>(message.id) == Notice::CommandStep && message.wparam == step && !aborted) {
        aborted = qtxAbortAsyncProcess();
        const tsCONNECT_TARGET target = sensor.Target();
        EXPECT_EQ(qtxAutoConnect(static_cast<uint32_t>(AutoConnectKind::Target), &target), Result::Ok);
      }
      qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam));
      if (static_cast<Notice>(message.id) == Notice::Redraw) qtxNotifyVramTransferCompleted();
    });
    ASSERT_TRUE(HandOver({}));
    ASSERT_TRUE(Await(Notice::Connected));
    EXPECT_EQ(aborted, Result::Ok);
    // The one failure belongs to the aborted reading and the one success to the connection made in
    // its place.
    EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 420)));
    EXPECT_THAT(Notices(Notice::Connected), SizeIs(1));
    // A leftover step that ran as a state of the new connection would show up here as a failed
    // check.
    EXPECT_EQ(failed_checks.Count(), 0);
    // The link has to be closed before the next round opens it again.
    qtxDisconnect();
    ASSERT_TRUE(AwaitLinkClosed());
  }
}

}  // namespace

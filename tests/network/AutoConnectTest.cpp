/*
 * Drives qtxAutoConnect from end to end and judges each run by the notices that come back. The
 * scripted far side answers searches and address settings on the wire, while two TestSensor
 * objects take the connection that follows. A run is started and then awaited until it connects,
 * fails, asks or is cancelled. Notices pile up until Forget, and far_side.Play clears what the far
 * side has heard, so the order of these calls decides what a later count covers.
 */
#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/NetworkApi.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"
#include "SharedSource/LibraryIF/SysLog.h"
#include "tests/network/FarSide.h"
#include "tests/support/TestClock.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

namespace {

// Gives sensor 1 the address 192.168.0.11/24, no gateway and port 63000.
Datagram ExpectedAddressSetting() {
  // The 86 bytes are a 32-byte header and 54 bytes of payload, the length given at offset 4. The
  // MAC address fills 32 to 37, the address 39 to 42, the mask 43 to 46 and the gateway 47 to 50.
  // The port closes the written part with its low byte first: 0x18, 0xF6 is 0xF618, or 63000.
  Datagram request(86);
  raw::Overwrite(request, 0, {0x4B, 0x11, 63, 0, 54, 0, 0, 0, 1});
  raw::Overwrite(request, 32,
                 {0x02, 0x5A, 0x55, 0, 0, 1, 1, 192, 168, 0, 11, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0x18, 0xF6});
  return request;
}

class AutoConnect : public NetworkTest {
 protected:
  AutoConnect() {
    quiet_sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
    pingable_sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
  }

  // A question counts as an end, because the run then stands still until the test answers it.
  // After a confirmation the test has to wait a second time.
  std::optional<Notice> AwaitEnd() {
    return AwaitAnyOf(
        {Notice::Connected, Notice::ConnectFailed, Notice::AutoConnectNeedsConfirmation, Notice::AutoConnectCancelled});
  }

  std::optional<Notice> RunFrom(const tsNET_SETTING& pc) {
    EXPECT_EQ(qtxInitConnectionInfo(&pc), Result::Ok);
    EXPECT_EQ(qtxAutoConnect(0, nullptr, &pc), Result::Ok);
    return AwaitEnd();
  }

  NoticeParameters FailureFrom(const tsNET_SETTING& pc) {
    // The pair (-1, -1) matches no expected reason, so a run that ends in another way fails the
    // comparison.
    return RunFrom(pc) == Notice::ConnectFailed ? Notices(Notice::ConnectFailed).back() : NoticeParameters(-1, -1);
  }

  TestSensor quiet_sensor{CameraKind::Mono, kQuietAddress};
  TestSensor pingable_sensor{CameraKind::Mono, kTakenAddress};
  // Taken from quiet_sensor, so it must stay declared after it: members are initialised in the
  // order of declaration.
  const tsCONNECT_TARGET target = quiet_sensor.Target();
};

TEST_F(AutoConnect, GivesAnUnconfiguredSensorTheAddressBesideThePcs) {
  far_side.Play({.boot_requests = {SensorBootRequest(SensorMac(1))}});
  ASSERT_EQ(RunFrom(kPc), Notice::Connected);

  const FarSide::Heard heard = far_side.heard();
  ASSERT_THAT(heard.boot_replies, ElementsAre(SizeIs(300)));
  EXPECT_THAT(raw::Slice(heard.boot_replies[0], 16, 4), ElementsAre(192, 168, 0, 11));
  EXPECT_THAT(heard.address_settings, ElementsAre(ExpectedAddressSetting()));
  EXPECT_EQ(heard.searches.at(0)[8], 1) << "sent to the whole wire";
  EXPECT_EQ(quiet_sensor.Requests(teCOMMAND_CODE::GetSensorMode).at(0).Byte(0), 1);
  EXPECT_THAT(Notices(Notice::AutoConnectLinkOpened), SizeIs(1));
  EXPECT_EQ(GUIData_ConnectInfo.type, ConnectionType::Automatic);
  EXPECT_EQ(Controller().GetSysLogState().connect_status.state, 11u);
  EXPECT_TRUE(quiet_sensor.WaitForRequests(teCOMMAND_CODE::GetVisionSensorData));
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(AutoConnect, AsksBeforeItMovesASensorThatIsInService) {
  far_side.Play({.search_replies = {SearchReply(SensorMac(1), {{10, 0, 0, 5}}, FieldNetworkProtocol::Profinet)}});
  ASSERT_EQ(RunFrom(kPc), Notice::AutoConnectNeedsConfirmation);
  // Declining ends the run, so the confirmation in the next line comes too late.
  EXPECT_EQ(qtxConfirmAutoConnect(0), Result::Ok);
  EXPECT_EQ(qtxConfirmAutoConnect(1), Result::NotAllowed);
  EXPECT_THAT(far_side.heard().address_settings, IsEmpty());

  far_side.Play({.search_replies = {SearchReply(SensorMac(1), {{10, 0, 0, 5}}, 0, 1)}});
  ASSERT_EQ(RunFrom(kPc), Notice::AutoConnectNeedsConfirmation);
  // Both runs are listed. The first value is 1 for the sensor with a field network protocol and 0
  // for the one that has just its ftp byte set.
  EXPECT_THAT(Notices(Notice::AutoConnectNeedsConfirmation), ElementsAre(Pair(1, 0), Pair(0, 0)));
  EXPECT_EQ(qtxConfirmAutoConnect(1), Result::Ok);
  EXPECT_EQ(AwaitEnd(), Notice::Connected);
  EXPECT_THAT(far_side.heard().address_settings, ElementsAre(ExpectedAddressSetting()));
}

TEST_F(AutoConnect, EndsWhenConfirmedWithoutHavingAsked) {
  quiet_sensor.SetListening(false);
  ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
  EXPECT_EQ(qtxConfirmAutoConnect(1), Result::Ok);
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(0, 166));
  EXPECT_FALSE(Controller().IsCommandRunning());
  EXPECT_THAT(Notices(Notice::AutoConnectNeedsConfirmation), IsEmpty());
}

TEST_F(AutoConnect, LeavesASensorAloneThatHasTheAddressAlready) {
  far_side.Play({.search_replies = {SearchReply(SensorMac(1))}});
  // From kOtherPc the address to hand out is kTakenAddress, where pingable_sensor answers the
  // ping. That ends the run with reason 4, unless the sensor found reports this very address as
  // its own, as it does below.
  EXPECT_THAT(FailureFrom(kOtherPc), Pair(4, 0)) << "something else has the address";

  far_side.Play({.search_replies = {SearchReply(SensorMac(1), kTakenAddress)}});
  EXPECT_EQ(RunFrom(kOtherPc), Notice::Connected);
  EXPECT_TRUE(pingable_sensor.IsConnected());
  EXPECT_THAT(far_side.heard().address_settings, IsEmpty());
}

TEST_F(AutoConnect, CannotChooseBetweenTwoSensors) {
  far_side.Play({.search_replies = {SearchReply(SensorMac(1)), SearchReply(SensorMac(2))}});
  EXPECT_THAT(FailureFrom(kPc), Pair(4, 0));
  ASSERT_EQ(qtxAutoConnect(4, nullptr, &kPc), Result::Ok);
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(10, 0));
  EXPECT_THAT(far_side.heard().address_settings, IsEmpty());
}

TEST_F(AutoConnect, GivesUpAfterFourSearchesOrEightInTheLongMode) {
  EXPECT_THAT(FailureFrom(kPc), Pair(9, 0));
  EXPECT_THAT(far_side.heard().searches, SizeIs(4));

  // Clears the heard searches, so that the eight of mode 4 are counted alone and not together with
  // the first four.
  far_side.Play({});
  ASSERT_EQ(qtxAutoConnect(4, nullptr, &kPc), Result::Ok);
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(10, 0));
  EXPECT_THAT(far_side.heard().searches, SizeIs(8));
}

TEST_F(AutoConnect, SendsTheAddressTwiceEvenAfterASearchInVain) {
  ASSERT_EQ(qtxAutoConnect(0, nullptr, &kPc), Result::Ok);
  // The boot requests start once a search has ended without a sensor, so a later search has to
  // pick the sensor up. Its status 17 answers both settings and comes back as the second value of
  // the failure.
  ASSERT_TRUE(Await(Notice::UdpSearchEnded));
  far_side.Play({.boot_requests = {SensorBootRequest(SensorMac(1))},
                 .answer_address_setting = [](const Datagram& request) { return AddressReply(request, 17); }});
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(5, 17));
  EXPECT_THAT(far_side.heard().address_settings, ElementsAre(ExpectedAddressSetting(), ExpectedAddressSetting()));
}

TEST_F(AutoConnect, StoresAFixedTargetAndReconnectsToIt) {
  ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
  const tsCONNECT_TARGET other = pingable_sensor.Target();
  EXPECT_EQ(qtxAutoConnect(1, &other), Result::NotAllowed);
  ASSERT_EQ(AwaitEnd(), Notice::Connected);
  EXPECT_EQ(quiet_sensor.Requests(teCOMMAND_CODE::GetSensorMode).at(0).Byte(0), 2);

  // Wiping the memory first proves that type and address come back from the store.
  GUIData_ConnectInfo = {};
  StoreDataLibIF_InitConnectInfo();
  EXPECT_EQ(GUIData_ConnectInfo.type, ConnectionType::FixedTarget);
  EXPECT_THAT(GUIData_ConnectInfo.address.abyAddr, ElementsAre(192, 168, 0, 11));

  ASSERT_EQ(qtxAutoConnect(0), Result::Ok);
  EXPECT_EQ(AwaitEnd(), Notice::Connected);
  // The second run opens a new connection, and giving up the first is not reported as a lost link.
  EXPECT_EQ(quiet_sensor.ConnectionCount(), 2);
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_THAT(far_side.heard().searches, IsEmpty());
}

TEST_F(AutoConnect, DoesNotLetASimulatorAnswerInTheSensorsPlace) {
  ASSERT_TRUE(ConnectBlankSimulator());
  ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
  EXPECT_EQ(AwaitEnd(), Notice::Connected);
  // With a simulator connected beforehand, this count proves that the real sensor was asked for
  // its mode.
  EXPECT_EQ(quiet_sensor.Count(teCOMMAND_CODE::GetSensorMode), 1);
  EXPECT_TRUE(quiet_sensor.WaitForRequests(teCOMMAND_CODE::GetVisionSensorData));
}

TEST_F(AutoConnect, LeavesMonitoringAloneWhenItRefuses) {
  ASSERT_TRUE(Connect());
  EXPECT_EQ(qtxAutoConnect(5, &target), Result::InvalidArgument);
  EXPECT_EQ(qtxAutoConnect(2), Result::InvalidArgument);
  // The ping has to be still under way at the next call, since it is what makes a valid request
  // NotAllowed. The two calls above fail on their arguments: mode 5, and mode 2 without a target.
  ASSERT_EQ(qtxCheckTargetExist(kTakenAddress, 1000), Result::Ok);
  EXPECT_EQ(qtxAutoConnect(1, &target), Result::NotAllowed);
  EXPECT_TRUE(Await(Notice::TargetAnswered));
  EXPECT_TRUE(RunCycles());
}

TEST_F(AutoConnect, TriesATargetForAMinuteUnlessCancelled) {
  quiet_sensor.SetListening(false);
  for (const auto& [mode, reason] : {std::pair(1, 8), {2, 6}, {3, 7}}) {
    const TestClock clock;
    Forget();
    ASSERT_EQ(qtxAutoConnect(mode, &target), Result::Ok);
    EXPECT_THAT(Next(Notice::ConnectFailed), Pair(reason, 0));
    // Thirteen failures in 60 s fit one attempt at once and twelve more at steps of five seconds:
    // 12 x 5 = 60. Without Forget the second round would count 26.
    EXPECT_THAT(Notices(Notice::TcpOpenFailed), SizeIs(13));
    EXPECT_EQ(clock.Elapsed(), mode == 2 ? 62s : 60s);
  }

  for (const bool listening : {false, true}) {
    quiet_sensor.SetListening(listening);
    ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
    EXPECT_EQ(qtxCancelAutoConnect(), Result::Ok);
    EXPECT_EQ(AwaitEnd(), Notice::AutoConnectCancelled);
  }
  EXPECT_TRUE(AwaitLinkClosed());
  // The sensor was listening in the second round, so this shows that a cancelled run sends it no
  // command even if the link had opened.
  EXPECT_THAT(quiet_sensor.Commands(), IsEmpty());
}

TEST_F(AutoConnect, SaysWhyASensorCannotBeUsed) {
  const TestClock clock;
  ASSERT_EQ(qtxAutoConnect(0), Result::Ok);
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(0, 168)) << "no address can be chosen without the PC's";

  quiet_sensor.Once(teCOMMAND_CODE::GetSensorMode, script::Refuse(375));
  ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(2, 375));

  // Drops the refused GetSensorMode from the record, which would otherwise be counted with the
  // 1200 below.
  quiet_sensor.ForgetRequests();
  quiet_sensor.State()->mode = SensorMode::Starting;
  ASSERT_EQ(qtxAutoConnect(1, &target), Result::Ok);
  // So many exchanges outlast the usual patience where the processor is emulated.
  ASSERT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }, 150s));
  EXPECT_THAT(Next(Notice::ConnectFailed), Pair(3, 0));
  EXPECT_EQ(quiet_sensor.Count(teCOMMAND_CODE::GetSensorMode), 1200);
}

}  // namespace

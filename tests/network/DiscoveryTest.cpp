/*
 * Exercises searching, address setting, pinging and the check of network parameters one at a time.
 * Each test scripts the far side or replaces a platform service, starts an operation and compares
 * its closing notice with the results in global data. A start call returns while the work still
 * goes on, so results may be read only after the notice has come. In the notices of the single
 * tasks the first value is an error code: 419 when the waiting time runs out, 420 after a
 * cancellation.
 */
#include <bit>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "Platform/Echo.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/NetworkApi.h"
#include "SharedSource/DataIO/Link/BootpServerTask.h"
#include "SharedSource/DataIO/Link/ConnectComTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/network/FarSide.h"
#include "tests/support/TestClock.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::UnorderedElementsAre;

namespace {

constexpr MacBytes kForeignMac = {0x02, 0x5A, 0x54, 0, 0, 9};
constexpr tsNET_SETTING kNewSetting = {{192, 168, 0, 30}, {255, 255, 255, 0}, {192, 168, 0, 1}};

// Works on a copy, so the caller's datagram stays as it was. The offset must lie inside the
// datagram, because the index is not checked.
Datagram Changed(Datagram datagram, size_t offset, uint8_t value) {
  datagram[offset] = value;
  return datagram;
}

// Cuts the tail off or pads with zeros: {0x4B, 0x11, 2} brought to 32 bytes ends in 29 zeros.
Datagram Resized(Datagram datagram, size_t size) {
  datagram.resize(size);
  return datagram;
}

// A MAC address from SensorMac ends in the sensor's number, which lets whole lists be compared as
// plain numbers. Slots from count onwards are not read.
template <size_t kCapacity>
std::vector<int> NumbersOf(const FoundSensors<kCapacity>& found) {
  std::vector<int> numbers;
  for (size_t slot = 0; slot < found.count; ++slot) {
    numbers.push_back(found.sensors[slot].sMacAddress.abyNicSpecific[2]);
  }
  return numbers;
}

using Search = NetworkTest;

TEST_F(Search, ListsEachOwnSensorOnceWithItsLatestAnswer) {
  // Sensors 1 and 2 are to be listed. The other replies break one rule each: a foreign MAC
  // address, a length other than 234, byte 21 cleared, or a changed model name. Of the boot
  // requests 11 and 12 count; the rest come from a foreign MAC address, carry the DHCP message
  // type (option 53), lack the vendor option or are 1025 bytes long.
  far_side.Play({.search_replies = {SearchReply(SensorMac(1)), SearchReply(SensorMac(2)),
                                    SearchReply(SensorMac(1), kTakenAddress), SearchReply(kForeignMac),
                                    Resized(SearchReply(SensorMac(3)), 233), Resized(SearchReply(SensorMac(4)), 235),
                                    Resized(SearchReply(SensorMac(5)), 1400), Changed(SearchReply(SensorMac(6)), 21, 0),
                                    Changed(SearchReply(SensorMac(7)), 64, 'X')},
                 .boot_requests = {SensorBootRequest(SensorMac(11)), SensorBootRequest(SensorMac(12)),
                                   SensorBootRequest(kForeignMac), SensorBootRequest(SensorMac(13), {53, 1, 1}),
                                   BootRequest(SensorMac(14), {}), Resized(SensorBootRequest(SensorMac(15)), 1025)}});
  ASSERT_EQ(qtxSearchCamera(), Result::Ok);
  EXPECT_EQ(qtxSearchCamera(), Result::NotAllowed);
  ASSERT_EQ(AwaitAnyOf({Notice::SearchDone, Notice::SearchFailed}), Notice::SearchDone);

  // Two searches go out, and each runs to its time limit with two sensors known, hence the same
  // pair twice.
  EXPECT_THAT(Notices(Notice::UdpSearchEnded), ElementsAre(Pair(419, 2), Pair(419, 2)));
  // Sensor 1 answers twice but keeps its first slot, while the next line finds the address from
  // its second answer there.
  EXPECT_THAT(NumbersOf(GUIData_SearchResult), ElementsAre(1, 2));
  EXPECT_THAT(GUIData_SearchResult.sensors[0].sNetwork.abyIp, ElementsAre(192, 168, 0, 21));
  EXPECT_THAT(Notices(Notice::BootpListenEnded), ElementsAre(Pair(0, 2)));
  // The far side repeats its requests in a loop, so listening may begin between the two and hear
  // 12 first.
  EXPECT_THAT(NumbersOf(GUIData_BootpResult), UnorderedElementsAre(11, 12));
  EXPECT_EQ(TextOf(GUIData_BootpResult.sensors[0].sModelName.acModelName), "ZU-500");
  EXPECT_EQ(GUIData_BootpResult.sensors[0].sNetwork.byEnable, 0);

  const Datagram request = Resized({0x4B, 0x11, 2}, 32);
  EXPECT_THAT(far_side.heard().searches, ElementsAre(request, request));
  EXPECT_THAT(far_side.heard().boot_replies, IsEmpty());
  EXPECT_THAT(PopErrors(), IsEmpty());
}

// The clock stands still in the next two, so no time limit can be what ends the operation.
TEST_F(Search, EndsAsSoonAsItsListsAreFull) {
  const TestClock clock;
  FarSide::Behaviour crowd;
  // Twenty sensors overfill both lists, which hold 16 and 8.
  for (uint8_t number = 1; number <= 20; ++number) {
    crowd.search_replies.push_back(SearchReply(SensorMac(number)));
    crowd.boot_requests.push_back(SensorBootRequest(SensorMac(number)));
  }
  far_side.Play(crowd);
  ASSERT_EQ(qtxSearchCamera(), Result::Ok);
  ASSERT_TRUE(Await(Notice::SearchDone));
  EXPECT_EQ(GUIData_SearchResult.count, 16);
  EXPECT_EQ(GUIData_BootpResult.count, 8);
}

// Counts the waits for a datagram, and holds each until the test lets it go.
class GatedSockets final : public platform::Sockets {
 public:
  std::unique_ptr<platform::TcpSocket> OpenTcp() override { return nullptr; }
  std::unique_ptr<platform::UdpSocket> OpenUdp() override { return std::make_unique<Socket>(*this); }

  // The task's thread counts passes while the test reads them, and open goes the other way, so
  // both must be atomic.
  std::atomic<int> passes = 0;
  std::atomic<bool> open = false;

 private:
  struct Socket final : platform::UdpSocket {
    using Status = platform::SocketStatus;
    explicit Socket(GatedSockets& sockets) : gate(sockets) {}

    Status Wait(platform::SocketEvent, std::chrono::milliseconds timeout) override {
      // A cancellation takes effect between waits, so the length of one wait limits how long it
      // can go unnoticed.
      EXPECT_LE(timeout, 250ms);
      // Counted before the gate, so the test can see that a pass has begun while it is still held.
      ++gate.passes;
      while (!gate.open) std::this_thread::sleep_for(1ms);
      return Status::Pending;
    }
    Status Bind(const platform::Endpoint&) override { return Status::Ok; }
    Status BindToAdapter(const platform::Endpoint&) override { return Status::Ok; }
    bool AllowBroadcast() override { return true; }
    // Reports everything as sent, so that the search goes on to wait for answers.
    platform::SocketTransfer SendTo(std::span<const uint8_t> bytes, const platform::Endpoint&) override {
      return {Status::Ok, bytes.size()};
    }
    platform::SocketTransfer ReceiveFrom(std::span<uint8_t>, platform::Endpoint&) override { return {}; }

    GatedSockets& gate;
  };
};

TEST_F(Search, IsCancelledWithinThePassThatIsRunning) {
  const TestClock clock;
  // Each Socket keeps a reference to this object, so it has to outlive the sockets that the task
  // still owns.
  auto& sockets = platform::Immortal<GatedSockets>();
  const platform::ScopedOverride<platform::Sockets> gated(sockets);
  // With nothing to cancel the two tasks differ: this one reports NetworkTaskBusy, the BOOTP task
  // no error.
  EXPECT_EQ(ConnectComTask_Cancel(), teERROR_CODE::NetworkTaskBusy);
  EXPECT_EQ(BootpServerTask_Cancel(), teERROR_CODE::None);

  ASSERT_EQ(ConnectComTask_StartSearch(2, SearchScope::Wire, 1s), teERROR_CODE::None);
  EXPECT_TRUE(window.RunUntil([&] { return sockets.passes == 1; }));
  EXPECT_EQ(ConnectComTask_StartSearch(2, SearchScope::Wire, 1s), teERROR_CODE::NetworkTaskBusy);
  EXPECT_EQ(qtxInitConnectionInfo(&kPc), Result::Refused);
  // Cancel has to come before the gate opens. The other way round the task could start a second
  // pass before it sees the request, and passes would reach 2.
  EXPECT_EQ(ConnectComTask_Cancel(), teERROR_CODE::None);
  sockets.open = true;
  EXPECT_THAT(Next(Notice::UdpSearchEnded), Pair(420, 0));
  EXPECT_EQ(sockets.passes, 1);
}

TEST_F(Search, FailsWithoutASocket) {
  struct NoSockets final : platform::Sockets {
    std::unique_ptr<platform::TcpSocket> OpenTcp() override { return nullptr; }
    std::unique_ptr<platform::UdpSocket> OpenUdp() override { return nullptr; }
  };
  const platform::ScopedOverride<platform::Sockets> none(platform::Immortal<NoSockets>());
  ASSERT_EQ(qtxSearchCamera(), Result::Ok);
  EXPECT_EQ(AwaitAnyOf({Notice::SearchDone, Notice::SearchFailed}), Notice::SearchFailed);
  EXPECT_THAT(PopErrors(), ElementsAre(240));
}

using AddressSetting = NetworkTest;

TEST_F(AddressSetting, TakesOnlyTheEchoOfItsOwnRequest) {
  const auto outcome = [&](size_t offset, uint8_t value) {
    // Copies offset and value, because the far side keeps this function after outcome has
    // returned.
    far_side.Play({.answer_address_setting = [=](const Datagram& request) {
      return Changed(AddressReply(request), offset, value);
    }});
    EXPECT_EQ(ConnectComTask_StartSetIp(ToNetworkSetting(kNewSetting), std::bit_cast<tsMAC_ADDRESS>(SensorMac(1))),
              teERROR_CODE::None);
    return Next(Notice::UdpSetAddressEnded).first;
  };
  EXPECT_EQ(outcome(24, 17), 17u) << "the sensor's status";
  EXPECT_EQ(outcome(37, 2), 419u) << "another sensor";
  EXPECT_EQ(outcome(50, 2), 419u) << "another gateway";
  EXPECT_EQ(ConnectComTask_StartSetIp(ToNetworkSetting(kNewSetting, 44818), {}), teERROR_CODE::InvalidNetworkParameter);
}

TEST_F(AddressSetting, ByBootpAnswersOnlyThePlainRequestOfTheNamedSensor) {
  const auto mac = std::bit_cast<tsMAC_ADDR>(SensorMac(2));
  // Just the third request fits: the first is from another sensor, and the second carries option
  // 53.
  far_side.Play({.boot_requests = {SensorBootRequest(SensorMac(1)), SensorBootRequest(SensorMac(2), {53, 1, 1}),
                                   SensorBootRequest(SensorMac(2))}});
  EXPECT_EQ(qtxSetUndefinedCameraNetwork(mac, {{127, 0, 0, 1}, {255, 0, 0, 0}, {}}), Result::Refused);
  EXPECT_EQ(BootpServerTask_StartAssign(ToNetworkSetting(kNewSetting, 44818), {}, 1s),
            teERROR_CODE::InvalidNetworkParameter);
  ASSERT_EQ(qtxSetUndefinedCameraNetwork(mac, kNewSetting), Result::Ok);
  ASSERT_EQ(AwaitAnyOf({Notice::BootpSettingDone, Notice::BootpSettingFailed}), Notice::BootpSettingDone);
  // The notice may arrive before the far side's thread has read the reply from its socket.
  ASSERT_TRUE(window.RunUntil([&] { return !far_side.heard().boot_replies.empty(); }));

  const Datagram reply = far_side.heard().boot_replies.front();
  ASSERT_THAT(reply, SizeIs(300));
  // A BOOTP packet has the assigned address at 16, the server's at 20 and the client's MAC address
  // from 28, so its last byte is at 33. The options start at 240, behind a four-byte cookie: 1 is
  // the mask and 3 the router, with four bytes each.
  EXPECT_THAT(raw::Slice(reply, 16, 8), ElementsAre(192, 168, 0, 30, 192, 168, 0, 10));
  EXPECT_EQ(reply[33], 2);
  EXPECT_THAT(raw::Slice(reply, 240, 12), ElementsAre(1, 4, 255, 255, 255, 0, 3, 4, 192, 168, 0, 1));
}

TEST_F(AddressSetting, ByBootpStopsWhenAbortedAndFailsWhenThePortIsTaken) {
  ASSERT_EQ(qtxSetUndefinedCameraNetwork({}, kNewSetting), Result::Ok);
  Controller().FinishAsyncProcess();
  EXPECT_THAT(Next(Notice::BootpAssignEnded), Pair(420, 0));

  // Opened after the aborted assignment, which needed port 67 for itself.
  BroadcastSocket rival;
  ASSERT_EQ(rival.Open(ToNetworkSetting(kPc), 67), teERROR_CODE::None);
  ASSERT_EQ(qtxSetUndefinedCameraNetwork({}, kNewSetting), Result::Ok);
  EXPECT_THAT(Next(Notice::BootpAssignEnded), Pair(374, 0));
  // Lets messages still queued behind BootpAssignEnded be handled before the count. One failure in
  // all means that the abort above reported none.
  window.RunPending();
  EXPECT_THAT(Notices(Notice::BootpSettingFailed), SizeIs(1));
}

using Ping = NetworkTest;

TEST_F(Ping, TellsAnAnswerFromSilenceAndFromAnAddressOutOfReach) {
  ASSERT_EQ(qtxCheckTargetExist(kTakenAddress, 5000), Result::Ok);
  EXPECT_EQ(AwaitAnyOf({Notice::TargetAnswered, Notice::TargetDidNotAnswer}), Notice::TargetAnswered);
  ASSERT_EQ(qtxCheckTargetExist(kQuietAddress, 200), Result::Ok);
  EXPECT_THAT(Next(Notice::TargetDidNotAnswer), Pair(419, 0));

  // The failure comes later than this time-out, which must not turn into an endless wait.
  ASSERT_EQ(qtxCheckTargetExist({{10, 0, 0, 5}}, 1), Result::Ok);
  EXPECT_THAT(Next(Notice::TargetDidNotAnswer), Pair(417, 0));
  EXPECT_THAT(ConnectTrace.ping_target.abyAddr, ElementsAre(10, 0, 0, 5));
}

using NetworkParameters = NetworkTest;

TEST_F(NetworkParameters, AreCheckedByTheRulesAndThenByAPing) {
  const struct {
    const char* name;
    tsNET_SETTING setting;
    NoticeParameters verdict;
    size_t pings = 0;
    uint16_t port = 63000;
    bool own_address_allowed = false;
    const tsNET_SETTING* pc = &kPc;
  } cases[] = {
      {"free", kNewSetting, {0, 0}, 1},
      {"reserved port", kNewSetting, {2, 9}, 0, 44818},
      {"the PC's own", kPc, {2, 1}},
      {"answers a ping", {{192, 168, 0, 21}, {255, 255, 255, 0}, {}}, {2, 1}, 1},
      {"the sensor's own", {{192, 168, 0, 21}, {255, 255, 255, 0}, {}}, {0, 0}, 0, 63000, true},
      {"broadcast address", {{192, 168, 0, 255}, {255, 255, 255, 0}, {}}, {2, 2}},
      {"no mask", {{192, 168, 0, 30}, {}, {}}, {2, 3}},
      {"mask with a hole", {{192, 168, 0, 30}, {255, 0, 255, 0}, {}}, {2, 4}},
      {"its own gateway", {{192, 168, 0, 30}, {255, 255, 255, 0}, {192, 168, 0, 30}}, {2, 8}},
      {"another subnet", {{10, 0, 0, 5}, {255, 0, 0, 0}, {}}, {1, 6}, 1},
      {"gateway outside", {{10, 0, 0, 5}, {255, 0, 0, 0}, {11, 0, 0, 1}}, {1, 7}, 1},
      {"PC unknown", kNewSetting, {1, 10}, 1, 63000, false, nullptr},
  };
  Copy(CommData_NetworkSetting.abyIp, kTakenAddress.abyAddr);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Without this the pings of earlier cases would be counted too.
    Forget();
    ASSERT_EQ(qtxCheckNetworkParameter(1, test.setting, test.port, test.own_address_allowed, test.pc), Result::Ok);
    EXPECT_EQ(Next(Notice::NetworkCheckDone), test.verdict);
    EXPECT_THAT(Notices(Notice::PingEnded), SizeIs(test.pings));
  }
  EXPECT_EQ(qtxCheckNetworkParameter(0, kNewSetting, 63000), Result::InvalidArgument);
}

using WithoutEcho = ControlTest;

// NetworkTest names the adapter in its constructor, and that call is what loads the echo library.
// ControlTest leaves the call to the test, so the replacement is in place first.
TEST_F(WithoutEcho, NoAddressIsCalledFree) {
  struct NoEcho final : platform::Echo {
    std::unique_ptr<platform::EchoLibrary> Load(std::u16string_view name) override {
      // Stored as a string of its own, since the view need not outlive the call.
      tried.emplace_back(name);
      return nullptr;
    }
    std::vector<std::u16string> tried;
  } no_echo;
  // Declared after no_echo and therefore undone before no_echo is destroyed.
  const platform::ScopedOverride<platform::Echo> without(no_echo);
  EXPECT_EQ(qtxCheckNetworkParameter(1, kNewSetting, 63000), Result::Refused) << "before the adapter is named";
  ASSERT_EQ(qtxInitConnectionInfo(&kPc), Result::Ok);
  EXPECT_THAT(no_echo.tried, ElementsAre(u"Iphlpapi.dll", u"Icmp.dll"));

  // Without a ping the check ends as failed, and not with a verdict that the address is free.
  ASSERT_EQ(qtxCheckNetworkParameter(1, kNewSetting, 63000, 0, &kPc), Result::Ok);
  EXPECT_EQ(AwaitAnyOf({Notice::NetworkCheckDone, Notice::NetworkCheckFailed}), Notice::NetworkCheckFailed);
  ASSERT_EQ(qtxAutoConnect(0, nullptr, &kPc), Result::Ok);
  ASSERT_TRUE(Await(Notice::ConnectFailed));
  EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 413)));
}

}  // namespace

/*
 * Checks the TCP link as its callers see it: requests enter a queue, a thread of the link sends
 * them one at a time to a simulated sensor, and the results come back as a synchronous result, a
 * completion or a window message. Scripts on the sensor spoil single replies, and a test clock
 * lets a minute pass at once. Because the link runs on its own thread, the tests wait for
 * messages, requests or clock readings before they check or advance anything.
 */
#include "SharedSource/DataIO/Link/TcpCommTask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <utility>

#include "Platform/Sockets.h"
#include "SharedSource/DataIO/Link/ConnectLibUtility.h"
#include "SharedSource/DataIO/Link/TcpConnection.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Sensor/ConnectedLink.h"
#include "tests/support/TestClock.h"

namespace {

using enum teERROR_CODE;
using Command = teCOMMAND_CODE;
using testing::ElementsAre;
using namespace std::chrono_literals;

// Starts with a connection to the sensor already open. The helpers keep the order that the link
// needs: queue first, then wait, and look at the connection only after its closing message.
class TcpLink : public ConnectedLink {
 protected:
  // When the queue refuses the request no result will ever come, so waiting for one is left out.
  static teERROR_CODE Exchange(const tsCOMMAND_REQUEST& request) {
    const teERROR_CODE queued = TcpCommTask_PushRequestFront(request);
    return queued == None ? TcpCommTask_WaitSyncResult().status : queued;
  }

  // Clears the record first, so that whatever it holds afterwards came with this reply.
  static teERROR_CODE ReadModel() {
    Clear(CommData_SystemInfo);
    return Exchange({Command::GetSystemInfo, {}, WritableBytesOf(CommData_SystemInfo)});
  }

  // Only for links that have no further target waiting; otherwise the link may be connected again
  // before the last check.
  void ExpectEnd() {
    const auto closed = window.RunUntilMessage(Notice::TcpClosed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->wparam, 387u);
    EXPECT_FALSE(TcpCommTask_IsConnected());
  }
};

TEST_F(TcpLink, OneBadReplyOrADribbledOneGoesUnnoticed) {
  using enum Delivery;
  // The number is how many requests the sensor should see: slow bytes are simply collected, while
  // a malformed frame costs one resend.
  for (const auto& [delivery, requests] : {std::pair{Dribble, 1}, {BadMagic, 2}, {WrongCommand, 2}, {HugeLength, 2}}) {
    SCOPED_TRACE(static_cast<int>(delivery));
    sensor.ForgetRequests();
    sensor.Once(5, script::Deliver(delivery));
    EXPECT_EQ(ReadModel(), None);
    EXPECT_TRUE(SameBytes(CommData_SystemInfo, sensor.State()->model));
    ASSERT_EQ(sensor.Count(5), requests);
    // The reply has overwritten the frame, so the second request has to be built anew.
    EXPECT_EQ(sensor.Requests().back().payload, std::vector<uint8_t>(8 + 196));
  }
}

TEST_F(TcpLink, ASecondBadReplyEndsTheConnectionAndTheNextOneWorks) {
  // A sound frame whose block is larger than the record counts as a bad reply too.
  const auto oversize = script::Edit([](SensorReply& reply) {
    reply.payload.clear();
    reply.AddBlock(teCOMM_DATA_ID::SensorVersion, std::vector<uint8_t>(2761, 0xEE));
  });
  for (const SensorScript& fault : {script::Deliver(Delivery::BadMagic), oversize}) {
    sensor.ForgetRequests();
    // The fault is played twice, since a single one is mended by the resend.
    sensor.Once(5, fault, 2);
    EXPECT_EQ(ReadModel(), ReceiveFailed);
    EXPECT_EQ(sensor.Count(5), 2);
    EXPECT_EQ(CommData_SystemInfo.byMaxNumBank, 0);
    ExpectEnd();
    EXPECT_EQ(ReadModel(), NotConnected);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(ReadModel(), None);
  }
  EXPECT_EQ(window.Received(Notice::TcpClosed).size(), 2u);
}

TEST_F(TcpLink, ACloseInTheMiddleOfAFrameStoresNothing) {
  sensor.Once(5, script::Deliver(Delivery::CloseMidFrame));
  // The link may notice the close while receiving or while sending again.
  EXPECT_THAT(ReadModel(), testing::AnyOf(SendFailed, ReceiveFailed));
  EXPECT_EQ(CommData_SystemInfo.sProof.acSerialNo[0], 0);
  ExpectEnd();
}

TEST_F(TcpLink, ARefusalReachesTheCallerAndStoresNothing) {
  // A status other than zero is a proper answer, so there is no resend and the connection stays
  // open for the next read.
  sensor.Once(5, script::Edit([](SensorReply& reply) { reply.status = 17; }));
  EXPECT_EQ(ReadModel(), teERROR_CODE{17});
  EXPECT_EQ(CommData_SystemInfo.byMaxNumBank, 0);
  EXPECT_EQ(ReadModel(), None);
}

TEST_F(TcpLink, AMinuteOfSilenceEndsTheConnectionWithoutAResend) {
  TestClock clock;
  Occupy();
  ASSERT_TRUE(clock.AwaitReadings(2));  // The end of sending, and the start of the wait.
  clock.Advance(59s);
  // Two more readings prove that the link has looked at the clock at 59 seconds and gone on
  // waiting.
  ASSERT_TRUE(clock.AwaitReadings(2));
  EXPECT_TRUE(TcpCommTask_IsRequestPending(Command::SendTrigger));
  clock.Advance(1s);
  ExpectEnd();
  EXPECT_EQ(TcpCommTask_TakeCompletion(Command::SendTrigger).value().status, ReceiveFailed);
  // Still one request: silence is not answered with a resend, unlike a malformed reply.
  EXPECT_EQ(sensor.Count(1), 1);
}

TEST_F(TcpLink, ARefusedPortIsReportedAndTheLatestTargetWins) {
  TestSensor deaf;
  deaf.SetListening(false);
  TcpCommTask_RequestConnect(sensor.Target());
  // The link is still connected, so neither target is tried yet and this one replaces the first.
  TcpCommTask_RequestConnect(deaf.Target());
  EXPECT_EQ(TcpCommTask_RequestDisconnect(), None);
  EXPECT_EQ(window.RunUntilMessage(Notice::TcpOpenFailed).value().wparam, 373u);
  // This is the opening from the start of the test; the replaced target was never connected.
  EXPECT_EQ(window.Received(Notice::TcpOpened).size(), 1u);
  EXPECT_EQ(TcpCommTask_RequestDisconnect(), NotConnected);
  EXPECT_TRUE(Connect());
}

// Stands for a sensor that does not play its part: it never answers the request to connect, or never takes the bytes
// of a frame, or takes none of them at once.
class StuckSockets final : public platform::Sockets {
 public:
  enum class Fault { NoConnection, NoRoom, NoBytes };

  void SetFault(Fault fault) {
    fault_ = fault;
    // Starts the count anew, so that it belongs to this fault alone.
    frames_offered_ = 0;
  }

  // How often a frame was offered from its start: more than once only when it was built again.
  int frames_offered() const { return frames_offered_; }

  std::unique_ptr<platform::TcpSocket> OpenTcp() override { return std::make_unique<Socket>(*this); }
  std::unique_ptr<platform::UdpSocket> OpenUdp() override { return nullptr; }

 private:
  using Status = platform::SocketStatus;

  class Socket final : public platform::TcpSocket {
   public:
    explicit Socket(StuckSockets& owner) : owner_(owner) {}

    Status Bind(const platform::Endpoint&) override { return Status::Ok; }
    // Sleeps one real millisecond so that the waiting link does not spin, and reports nothing
    // ready. Whether time runs out is up to the test clock.
    Status Wait(platform::SocketEvent, std::chrono::milliseconds) override {
      after_wait_ = true;
      std::this_thread::sleep_for(1ms);
      return Status::Pending;
    }
    Status Connect(const platform::Endpoint&) override {
      // Pending leaves the link waiting for an answer; the other faults connect at once and show
      // only in sending.
      return owner_.fault_ == Fault::NoConnection ? Status::Pending : Status::Ok;
    }
    Status ConnectResult() override { return Status::Failed; }
    platform::SocketTransfer Send(std::span<const uint8_t>) override {
      // A send without a wait before it starts a frame. The flag is cleared here, so it covers one
      // send only.
      if (!std::exchange(after_wait_, false)) ++owner_.frames_offered_;
      // Ok with zero bytes is the case of a send that succeeds but takes nothing; Pending means
      // that there is no room yet.
      return {owner_.fault_ == Fault::NoBytes ? Status::Ok : Status::Pending, 0};
    }
    platform::SocketTransfer Receive(std::span<uint8_t>) override { return {}; }
    Status Listen(const platform::Endpoint&) override { return Status::Failed; }
    std::unique_ptr<platform::TcpSocket> Accept() override { return nullptr; }

   private:
    StuckSockets& owner_;
    bool after_wait_ = false;  // A send that follows a wait goes on with the same frame.
  };

  // Atomic because the test sets the fault while the link's thread reads it and counts.
  std::atomic<Fault> fault_ = Fault::NoConnection;
  std::atomic<int> frames_offered_ = 0;
};

TEST_F(TcpLink, AnUnansweredConnectionIsGivenUpAfterFifteenSeconds) {
  // The open connection has to end first; only the next one takes its socket from the override.
  TcpCommTask_RequestDisconnect();
  ExpectEnd();
  {
    TestClock clock;
    auto& stuck = platform::Immortal<StuckSockets>();
    stuck.SetFault(StuckSockets::Fault::NoConnection);
    const platform::ScopedOverride<platform::Sockets> override(stuck);
    TcpCommTask_RequestConnect(sensor.Target());
    ASSERT_TRUE(clock.AwaitReadings(2));
    // One millisecond short of the limit. The readings that follow show that the link has checked
    // this time, so the missing message means patience and not delay.
    clock.Advance(14999ms);
    ASSERT_TRUE(clock.AwaitReadings(2));
    window.RunPending();
    EXPECT_THAT(window.Received(Notice::TcpOpenFailed), testing::IsEmpty());
    clock.Advance(1ms);
    EXPECT_EQ(window.RunUntilMessage(Notice::TcpOpenFailed).value().wparam, 373u);
  }
  // Clock and sockets are the real ones again here.
  EXPECT_TRUE(Connect());
}

TEST_F(TcpLink, AFrameThatCannotBeSentEndsTheConnection) {
  TcpCommTask_RequestDisconnect();
  ExpectEnd();
  TestClock clock;
  auto& stuck = platform::Immortal<StuckSockets>();
  const platform::ScopedOverride<platform::Sockets> override(stuck);
  using enum StuckSockets::Fault;
  // A minute without room is not tried again; a frame of which nothing went out is.
  for (const auto& [fault, frames] : {std::pair{NoRoom, 1}, {NoBytes, 2}}) {
    SCOPED_TRACE(static_cast<int>(fault));
    stuck.SetFault(fault);
    ASSERT_TRUE(Connect());
    ASSERT_EQ(TcpCommTask_PushRequestFront({Command::ClearHistory}), None);
    // Without room the link waits until the clock moves. When no bytes are taken it fails by
    // itself after the second try.
    if (fault == NoRoom) {
      ASSERT_TRUE(clock.AwaitReadings(2));
      clock.Advance(60s);
    }
    EXPECT_EQ(TcpCommTask_WaitSyncResult().status, SendFailed);
    ExpectEnd();
    EXPECT_EQ(stuck.frames_offered(), frames);
  }
}

TEST_F(TcpLink, ATargetGivenWhileConnectedIsTakenWhenTheConnectionEnds) {
  TestSensor other;
  TcpCommTask_RequestConnect(other.Target());
  // The waiting target does not disturb the open connection: this request still goes to the first
  // sensor.
  EXPECT_EQ(TcpCommTask_PushRequestFront({Command::ClearHistory}), None);
  EXPECT_EQ(TcpCommTask_WaitSyncResult().status, None);
  EXPECT_EQ(sensor.Count(9), 1);

  EXPECT_EQ(TcpCommTask_RequestDisconnect(), None);
  // The link goes straight on to the target that waits, so it may be connected again before anyone looks.
  const auto closed = window.RunUntilMessage(Notice::TcpClosed);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->wparam, 387u);
  ASSERT_TRUE(window.RunUntilMessage(Notice::TcpOpened));
  EXPECT_EQ(TcpCommTask_PushRequestFront({Command::ClearHistory}), None);
  EXPECT_EQ(TcpCommTask_WaitSyncResult().status, None);
  EXPECT_EQ(other.Count(9), 1);
  EXPECT_EQ(sensor.Count(9), 1);
  EXPECT_EQ(TcpCommTask_RequestDisconnect(), None);
  // No target waits any more, so this time the link stays closed.
  ExpectEnd();
}

TEST_F(TcpLink, ConnectsOnlyFromThePcsOwnAddress) {
  // This machine does not have this address, so no socket can be bound to it and the connection
  // fails before it reaches the sensor.
  TcpCommTask_SetPcAddress({{192, 0, 2, 77}});
  TcpCommTask_RequestDisconnect();
  TcpCommTask_RequestConnect(sensor.Target());
  EXPECT_TRUE(window.RunUntilMessage(Notice::TcpOpenFailed));
  TcpCommTask_SetPcAddress({{127, 0, 0, 1}});
  EXPECT_TRUE(Connect());
}

// A synchronous request goes ahead of monitoring and the other asynchronous requests, but not ahead of the live
// changes that wait, whatever lies between them.
TEST_F(TcpLink, ASynchronousRequestOvertakesAllButLiveChangesAndALiveOneReplacesItsOwnKind) {
  // Posting replaces a waiting request of the same kind. For the scores the first byte belongs to
  // the kind, so changes with 1 and with 2 stay apart; for the brightness it is the value itself
  // and does not count.
  const auto post = [](Command command, uint8_t first_byte, uint16_t value) {
    EXPECT_EQ(TcpCommTask_PostRequestReplacing({command, CommandParameters().SetByte(0, first_byte).SetWord(1, value)}),
              None);
  };
  // Keeps the link busy with command 1, so that what follows has to queue.
  Occupy();
  post(Command::GetVisionSensorData, 0, 0);
  for (const uint8_t brightness : {10, 20, 30}) post(Command::SetBrightLevel, brightness, 0);
  ASSERT_EQ(TcpCommTask_AppendRequest({Command::GetSensorMode}), None);
  post(Command::SetShapeSensorScore, 1, 50);
  post(Command::SetShapeSensorScore, 2, 60);
  post(Command::SetShapeSensorScore, 1, 70);
  ASSERT_EQ(TcpCommTask_PushRequestFront({Command::ClearHistory}), None);
  sensor.Release();
  EXPECT_EQ(TcpCommTask_WaitSyncResult().status, None);
  // The synchronous reply was taken above; the six are the occupying request and the five others
  // that were left after merging.
  ASSERT_TRUE(AwaitReplies(6));

  // After the occupying 1 come the live changes, 39 once for three posts and 24 twice for three.
  // The synchronous 9 follows them but passes 7 and 4, which were queued before it.
  EXPECT_THAT(sensor.Commands(), ElementsAre(1, 39, 24, 24, 9, 7, 4));
  const auto state = sensor.State();
  EXPECT_EQ(state->RunningBank().sBankSettingCommon.sPicture.wBrightness, 30);
  EXPECT_EQ(state->RunningBank().asBankSettingVsa[1].sOperationSetting.sShape.wScore, 70);
  EXPECT_EQ(state->RunningBank().asBankSettingVsa[2].sOperationSetting.sShape.wScore, 60);
}

// Two requests may carry the same cells; only their numbers tell which of them a completion answers.
TEST_F(TcpLink, ACompletionCarriesTheNumberOfItsOwnRequest) {
  const auto post = [](uint16_t brightness) {
    EXPECT_EQ(TcpCommTask_PostRequestReplacing({Command::SetBrightLevel, CommandParameters().SetWord(0, brightness)}),
              None);
    return TcpCommTask_LastRequestNumber();
  };
  // A request that is already on its way can no longer be replaced. The first one therefore stays,
  // while the third replaces the second in the queue.
  sensor.Once(Command::SetBrightLevel, script::Deliver(Delivery::Stall));
  const uint32_t first = post(29);
  ASSERT_TRUE(sensor.WaitForRequests(Command::SetBrightLevel));
  const uint32_t second = post(30);
  const uint32_t third = post(29);
  sensor.Release();
  // Two replies for three posts. Both carry 29, which is why the numbers have to tell them apart.
  ASSERT_TRUE(AwaitReplies(2));

  EXPECT_EQ(std::set({first, second, third}).size(), 3u);
  for (const uint32_t number : {first, third}) {
    const auto completion = TcpCommTask_TakeCompletion(Command::SetBrightLevel);
    ASSERT_TRUE(completion);
    EXPECT_EQ(completion->sent.Word(0), 29);
    EXPECT_EQ(completion->request, number);
  }
  // The simulator's completions are numbered in the same row.
  ASSERT_EQ(TcpCommTask_AddCompletion({.command = Command::SetBrightLevel}), None);
  const uint32_t added = TcpCommTask_LastRequestNumber();
  EXPECT_EQ(TcpCommTask_TakeCompletion(Command::SetBrightLevel).value().request, added);
  EXPECT_EQ(std::set({first, second, third, added}).size(), 4u);
}

TEST_F(TcpLink, CompletionsAreNumberedAcrossConnectionsAndTakenOnce) {
  TcpCommTask_AppendRequest({Command::GetSensorMode});
  // The message carries the completion's sequence, here 1, and the command, 4.
  EXPECT_EQ(window.RunUntilMessage(Notice::ReplyArrived), (platform::Message{0x816D, 1, 4}));
  TcpCommTask_RequestDisconnect();
  ASSERT_TRUE(Connect());
  // The new connection has dropped the old completion, but its numbering goes on: the next one is
  // 2, so a late message for 1 cannot fetch a wrong reply.
  EXPECT_FALSE(TcpCommTask_TakeCompletion(1));

  TcpCommTask_AppendRequest({Command::GetSensorMode});
  EXPECT_EQ(window.RunUntilMessage(Notice::ReplyArrived), (platform::Message{0x816D, 2, 4}));
  EXPECT_EQ(TcpCommTask_TakeCompletion(2).value().value, 0x0A02u);
  // Taking it by its sequence has removed it for the search by command as well.
  EXPECT_FALSE(TcpCommTask_TakeCompletion(Command::GetSensorMode));
}

TEST_F(TcpLink, AFullQueueRefusesRequestsButNotTheDisconnection) {
  Occupy();
  // The queue holds 310 requests; the one that occupies the link has left it and does not count.
  for (int i = 0; i < 310; ++i) ASSERT_EQ(TcpCommTask_AppendRequest({Command::ClearHistory}), None);
  EXPECT_EQ(TcpCommTask_AppendRequest({Command::ClearHistory}), RequestQueueFull);
  EXPECT_EQ(Exchange({Command::ClearHistory}), RequestQueueFull);
  // The disconnection needs no place in the queue. It takes effect once the running request is
  // answered, and the 310 that wait are dropped without a completion.
  EXPECT_EQ(TcpCommTask_RequestDisconnect(), None);
  sensor.Release();
  ExpectEnd();
  EXPECT_THAT(sensor.Commands(), ElementsAre(1));
  EXPECT_FALSE(TcpCommTask_IsRequestPending(Command::ClearHistory));
  EXPECT_FALSE(TcpCommTask_TakeCompletion(Command::ClearHistory));
  EXPECT_TRUE(TcpCommTask_TakeCompletion(Command::SendTrigger));
}

TEST_F(TcpLink, AFullCompletionListReportsTheLostReply) {
  for (int i = 0; i < 310; ++i) ASSERT_EQ(TcpCommTask_AddCompletion({}), None);
  EXPECT_EQ(TcpCommTask_AddCompletion({}), CompletionListFull);
  TcpCommTask_AppendRequest({Command::ClearHistory});
  // The reply came but found no place, so error 164 is reported with the command, 9. The request
  // no longer counts as pending, or its caller would wait for ever.
  EXPECT_EQ(window.RunUntilMessage(Notice::RegisterError), (platform::Message{0x8175, 164, 9}));
  EXPECT_FALSE(TcpCommTask_IsRequestPending(Command::ClearHistory));
}

TEST_F(TcpLink, AWaitingCallerIsReleasedWhenTheLinkFailsUnderAnotherRequest) {
  Occupy();
  ASSERT_EQ(TcpCommTask_PushRequestFront({Command::ClearHistory}), None);
  sensor.DropConnection();
  // The request was never sent, for the link broke on the one before it. Its caller still has to
  // get a result, or the wait would not end.
  EXPECT_EQ(TcpCommTask_WaitSyncResult().status, ReceiveFailed);
  ExpectEnd();
}

// The order matters: the disconnection is asked for while the sensor holds back its reply, the
// simulator takes over, and only then does the release let the old connection close.
TEST_F(TcpLink, AClosingConnectionDoesNotDisconnectTheSimulatorThatFollowsIt) {
  Occupy();
  TcpCommTask_RequestDisconnect();
  TcpCommTask_InitQueues();
  TcpCommTask_SetSimulatorConnected(true);
  sensor.Release();
  ASSERT_TRUE(window.RunUntilMessage(Notice::TcpClosed));
  EXPECT_TRUE(TcpCommTask_IsConnected());
  TcpCommTask_SetSimulatorConnected(false);
  EXPECT_FALSE(TcpCommTask_IsConnected());
}

TEST_F(TcpLink, AConnectionThatOpensBesideTheSimulatorLeavesItsRepliesAlone) {
  TcpCommTask_RequestDisconnect();
  ExpectEnd();
  TcpCommTask_SetSimulatorConnected(true);
  // Opening a connection normally drops the completions that wait, but not while the simulator is
  // connected.
  ASSERT_EQ(TcpCommTask_AddCompletion({.sequence = 7, .command = Command::GetVisionSensorData}), None);
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(TcpCommTask_TakeCompletion(7));
  TcpCommTask_SetSimulatorConnected(false);
}

TEST(TcpConnection, GivesUpOnASilentSensorWhenTheLibraryIsUnloaded) {
  // With the clock standing still, only the request to give up can end the wait.
  TestClock clock;
  TestSensor sensor;
  sensor.Always(1, script::Deliver(Delivery::Stall));
  // The connection works in this buffer, which therefore has to outlive the thread that uses it.
  std::vector<uint8_t> frame(kMaxFrameSize);
  auto& thread = platform::Immortal<TaskThread>();
  teERROR_CODE status = None;
  thread.Start([&] {
    TcpConnection connection(FrameBuffer{frame}, thread.stopping());
    if (connection.Open({}, sensor.Target())) status = connection.Exchange({Command::SendTrigger}).status;
  });
  // Stopping any earlier could cut off the opening instead of the wait for a reply.
  EXPECT_TRUE(sensor.WaitForRequests(1));
  // The thread has ended when this returns, so the status can be read without a lock.
  thread.StopAndJoin();
  EXPECT_EQ(status, ReceiveFailed);
}

}  // namespace

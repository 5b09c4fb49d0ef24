// Connecting to a sensor, watching it and losing it, through the exports of the built library.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "tests/support/FrontEnd/FrontEnd.h"
#include "tests/support/Sensor/TestSensor.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int kMonitor = 7;

TEST(Starting, ControlFunctionsWaitForTheInitialisation) {
  const SharedLibrary library("Corvane");
  uint32_t active = 9, index = 9;
  uint16_t count = 9;
  EXPECT_EQ(library.Call("qtxGetCameraState__SWIG_2", &active, &index), 2);
  EXPECT_EQ(library.Call("qtxDisconnect"), 2);
  EXPECT_EQ(library.Call("qtxGetErrorCount", &count), 0);
  EXPECT_EQ(active, 9u);
  EXPECT_EQ(count, 0);

  EXPECT_EQ(library.Call("qtxInitializeCorvane"), 0);
  EXPECT_EQ(library.Call("qtxInitializeCorvane"), 0);
  EXPECT_EQ(library.Call("qtxGetCameraState__SWIG_2", &active, &index), 0);
  EXPECT_EQ(active, 0u);
  EXPECT_EQ(library.Call("qtxGetGUIVersion", &count), 4);
}

class LivePicture : public testing::Test {
 protected:
  bool Connect(Notice outcome = Notice::Connected) {
    front_end->ForgetNotices();
    const tsNETWORK_ADDR address = sensor.Address();
    return front_end->Call("qtxConnect", &address) == 0 && front_end->Await(outcome);
  }

  bool AwaitMore(Notice notice, size_t count = 1) {
    return front_end->Await(notice, front_end->Notices(notice).size() + count);
  }

  bool AwaitPictures(size_t count) { return AwaitMore(Notice::Redraw, count); }

  // Runs until the sensor holds back its reply to a monitoring request, and so until the tick that sent it has posted
  // its Redraw.
  void StallNextRequest() {
    const auto stalled = std::make_shared<std::atomic<bool>>();
    sensor.Once(kMonitor, script::Edit([stalled](SensorReply& reply) {
                  reply.delivery = Delivery::Stall;
                  *stalled = true;
                }));
    ASSERT_TRUE(front_end->RunUntil([&] { return stalled->load(); }));
  }

  uint32_t Pop(const char* function) {
    uint32_t code = 0;
    EXPECT_EQ(front_end->Call(function, &code), 0);
    return code;
  }

  TestSensor sensor{CameraKind::Color};
  std::optional<FrontEnd> front_end{std::in_place};
};

TEST_F(LivePicture, ConnectsWatchesChangesStateAndStops) {
  sensor.State()->AddTool(0, VsaType::PositionAdjust);
  sensor.State()->AddTool(1, VsaType::Shape);
  front_end->acknowledge_redraws = false;
  ASSERT_TRUE(Connect());
  EXPECT_THAT(front_end->Notices(Notice::Connected), ElementsAre(Pair(3, 0)));

  // The first monitoring request goes out at once, and no other until the first picture is on the screen.
  ASSERT_TRUE(front_end->Await(Notice::ReplyArrived));
  EXPECT_FALSE(front_end->RunUntil([&] { return sensor.Count(kMonitor) > 2; }, 200ms));
  EXPECT_THAT(sensor.Commands(), ElementsAre(4, 5, 6, 10, 62, 7, 11, 2, 2, 3, 56, 7));

  front_end->acknowledge_redraws = true;
  front_end->Call("qtxNotifyVramTransferCompleted");
  sensor.State()->status.adwErrorBits[0] = 1 << 16;
  ASSERT_TRUE(AwaitPictures(4));
  EXPECT_EQ(Pop("qtxPopError"), 17u);

  EXPECT_EQ(front_end->Call("qtxChangeState__SWIG_1", 2), 0);
  EXPECT_EQ(sensor.State()->mode, 1);
  ASSERT_TRUE(AwaitPictures(2));

  EXPECT_EQ(Pop("qtxStopCorvane"), 1u);
  EXPECT_EQ(front_end->Call("qtxDisconnect"), 0);
  ASSERT_TRUE(front_end->Await(Notice::StopCompleted));
  EXPECT_THAT(front_end->Notices(Notice::LinkLost), IsEmpty());
}

TEST_F(LivePicture, RidesOutDribbledBytesAndOneBadHeader) {
  ASSERT_TRUE(Connect());
  for (const Delivery delivery : {Delivery::Dribble, Delivery::BadMagic, Delivery::Normal, Delivery::WrongCommand}) {
    sensor.Once(kMonitor, script::Deliver(delivery));
  }
  ASSERT_TRUE(AwaitPictures(5));
  EXPECT_THAT(front_end->Notices(Notice::LinkLost), IsEmpty());
  EXPECT_EQ(Pop("qtxPopError"), 0u);
  EXPECT_EQ(Pop("qtxPopDisconnectedError"), 0u);
}

TEST_F(LivePicture, ReportsALostLinkOnceAndConnectsAgain) {
  const SensorScript oversize = script::Edit([](SensorReply& reply) {
    reply.payload.clear();
    reply.SetByte(0, MonitorMask::State);
    reply.AddBlock(teCOMM_DATA_ID::SensorState, std::vector<uint8_t>(45));
  });
  const std::function<void()> faults[] = {
      [&] { sensor.Once(kMonitor, script::Deliver(Delivery::BadMagic), 2); },
      [&] { sensor.Once(kMonitor, oversize, 2); },
      [&] { sensor.Once(kMonitor, script::Deliver(Delivery::CloseMidFrame)); },
      [&] { sensor.DropConnection(); },
  };
  ASSERT_TRUE(Connect());
  for (const auto& fault : faults) {
    fault();
    ASSERT_TRUE(front_end->Await(Notice::TcpClosed));
    ASSERT_TRUE(front_end->Await(Notice::LinkLost));
    EXPECT_FALSE(front_end->RunUntil([&] { return front_end->Notices(Notice::LinkLost).size() > 1; }, 50ms));

    ASSERT_TRUE(Connect());
    ASSERT_TRUE(AwaitPictures(1));
    EXPECT_THAT(front_end->Notices(Notice::LinkLost), IsEmpty());
  }
  EXPECT_NE(Pop("qtxPopDisconnectedError"), 0u);
}

// A window made anew has none of the notices that waited in the old one, whichever the cycle waited for.
TEST_F(LivePicture, GoesOnInAWindowMadeAnew) {
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(AwaitPictures(1));
  // A tick posts its Redraw before it ends.
  ASSERT_TRUE(AwaitMore(Notice::MonitorTick));
  front_end->RecreateWindow(Notice::Redraw);
  ASSERT_TRUE(AwaitPictures(2));

  // Once the picture is shown, the reply comes, and after it the tick.
  for (const Notice lost : {Notice::ReplyArrived, Notice::MonitorTick}) {
    SCOPED_TRACE(static_cast<int>(lost));
    StallNextRequest();
    front_end->RunPending();
    sensor.Release();
    if (lost == Notice::MonitorTick) {
      ASSERT_TRUE(AwaitMore(Notice::ReplyArrived));
    }
    front_end->RecreateWindow(lost);
    ASSERT_TRUE(AwaitPictures(2));
  }

  // The timer of a command goes on in the new window too.
  ASSERT_EQ(front_end->Call("qtxAutoBrightnessAdjust"), 0);
  ASSERT_TRUE(front_end->Await(Notice::AutoBrightnessProgress));
  front_end->RecreateWindow();
  ASSERT_TRUE(front_end->Await(Notice::AutoBrightnessDone));
  EXPECT_EQ(Pop("qtxPopError"), 0u);
}

// The library's own notices that waited in the old window come again in the new one.
TEST_F(LivePicture, ConnectsThroughAWindowMadeAnewAtEachStep) {
  const std::pair<std::optional<Notice>, Notice> steps[] = {{std::nullopt, Notice::TcpOpened},
                                                            {Notice::TcpOpened, Notice::ConnectStepDone}};
  for (const auto& [handled, lost] : steps) {
    SCOPED_TRACE(static_cast<int>(lost));
    front_end->ForgetNotices();
    const tsNETWORK_ADDR address = sensor.Address();
    ASSERT_EQ(front_end->Call("qtxConnect", &address), 0);
    ASSERT_TRUE(!handled || front_end->Await(*handled));
    front_end->RecreateWindow(lost);
    ASSERT_TRUE(front_end->Await(Notice::Connected));
    ASSERT_TRUE(AwaitPictures(1));
    EXPECT_EQ(front_end->Call("qtxDisconnect"), 0);
    ASSERT_TRUE(front_end->Await(Notice::TcpClosed));
  }
  EXPECT_EQ(Pop("qtxPopError"), 0u);
}

TEST_F(LivePicture, SaysWhyItCannotConnect) {
  sensor.SetListening(false);
  ASSERT_TRUE(Connect(Notice::ConnectFailed));
  EXPECT_THAT(front_end->Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 0)));
  sensor.SetListening(true);

  sensor.State()->mode = 0;
  ASSERT_TRUE(Connect(Notice::ConnectFailed));
  EXPECT_THAT(front_end->Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 0)));
  EXPECT_EQ(Pop("qtxPopError"), 406u);

  sensor.State()->mode = 2;
  sensor.State()->model.sCommVersion.wMinorVersion = 3;
  ASSERT_TRUE(Connect(Notice::ConnectFailed));
  EXPECT_THAT(front_end->Notices(Notice::ConnectFailed), ElementsAre(Pair(1, 0)));
}

TEST_F(LivePicture, UnloadsWithAllThreadsStartedAndARequestUnanswered) {
  // This starts the threads for finding sensors, though it gives them no adapter to use.
  EXPECT_EQ(front_end->Call("qtxInitConnectionInfo__SWIG_1"), 6);
  ASSERT_TRUE(Connect());
  sensor.Always(kMonitor, script::Deliver(Delivery::Stall));
  const int requests = sensor.Count(kMonitor);
  ASSERT_TRUE(front_end->RunUntil([&] { return sensor.Count(kMonitor) > requests; }));
  front_end.reset();

  // A thread that had outlived its code would wake up now.
  sensor.Release();
  std::this_thread::sleep_for(100ms);
  sensor.DropConnection();
}

}  // namespace

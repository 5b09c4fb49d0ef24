// Connecting to a sensor and losing it at a random point, again and again. --gtest_random_seed repeats a run's choices.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "Common/ErrorDef.h"
#include "Common/Records/Values.h"
#include "Common/Result.h"
#include "tests/soak/Soak.h"
#include "tests/support/Sensor/TestSensor.h"

namespace {

using Command = teCOMMAND_CODE;
using testing::AnyOf;
using testing::ElementsAre;

// Both ways of connecting send these. qtxConnect ends with the last, and qtxAutoConnect goes on.
constexpr Command kConnectRequests[] = {
    Command::GetSensorMode,     Command::GetSystemInfo,        Command::GetVisionsensorSystemSetting,
    Command::GetNetworkSetting, Command::GetVisionSensorData,  Command::GetBankSetting,
    Command::GetOutlineInfo,    Command::GetOutlineInfoBinary, Command::GetBankList};

constexpr Delivery kFatalDeliveries[] = {Delivery::CloseBefore, Delivery::CloseMidFrame, Delivery::CloseAfter,
                                         Delivery::BadMagic};

// A control function that waits for the sensor, and one of the requests that it sends.
struct SynchronousCall {
  const char* function;
  int argument;
  Command request;
};

constexpr int kToTarget = 1;
constexpr int kRunState = 2;
constexpr SynchronousCall kCalls[] = {
    {"qtxChangeState__SWIG_1", kRunState, Command::VsaStateTransition},
    {"qtxChangeBank", 0, Command::SwitchBank},
    {"qtxChangeBank", 0, Command::GetBankSetting},
    {"qtxChangeBank", 0, Command::GetOutlineInfo},
    {"qtxSetLightingMode", 0, Command::SetPictureSetting},
};

// A request is refused when the link's thread has already closed the socket, and its notice is still on the way.
const auto kFindsLinkClosed = AnyOf(Result::NotConnected, Result::Refused);

// These come in any number; the others tell the user something.
constexpr Notice kRoutineNotices[] = {
    Notice::Redraw,       Notice::MonitorTick,          Notice::TcpOpened,         Notice::TcpClosed,
    Notice::ReplyArrived, Notice::ConnectStepDone,      Notice::ConnectStepFailed, Notice::ActiveVsaChanged,
    Notice::CommandStep,  Notice::AutoConnectLinkOpened};

class LostLink : public testing::Test {
 protected:
  LostLink() {
    std::cout << "seed " << seed_ << std::endl;
    sensor_.State()->model.dwAvilableInfo = kModelDataAvailable;
    sensor_.State()->AddTool(0, VsaType::PositionAdjust);
    sensor_.State()->AddTool(1, VsaType::Shape);
  }

  void Round() {
    constexpr void (LostLink::*kWays[])() = {&LostLink::LoseWhileConnecting, &LostLink::LoseWhileMonitoring,
                                             &LostLink::LoseInsideCall, &LostLink::LoseBeforeCall};
    front_end.ForgetNotices();
    sensor_.ForgetRequests();
    automatic_ = random_() % 2;
    SCOPED_TRACE(automatic_ ? "qtxAutoConnect" : "qtxConnect");
    (this->*Pick(kWays))();

    uint32_t active = 1, state = 0;
    front_end.Call("qtxGetCameraState__SWIG_2", &active, &state);
    EXPECT_EQ(active, 0u);
    if (HasFailure()) PrintRound();
  }

  FrontEnd front_end;

 private:
  void LoseWhileConnecting() {
    const Command request = Pick(kConnectRequests);
    const Delivery delivery = Pick(kFatalDeliveries);
    SCOPED_TRACE(Spoil(request, delivery));
    Connect(AnyMode());
    if (!automatic_ && request == Command::GetBankList && delivery == Delivery::CloseAfter) return ExpectLoss();
    EXPECT_THAT(Announcements(), ElementsAre(Notice::ConnectFailed));
    ClearReasons();
  }

  void LoseWhileMonitoring() {
    Connect(AnyMode());
    Monitor();
    SCOPED_TRACE(Spoil(Command::GetVisionSensorData, Pick(kFatalDeliveries)));
    ExpectLoss();
  }

  void LoseInsideCall() {
    Connect(SensorMode::Setting);
    Monitor();
    const SynchronousCall& call = Pick(kCalls);
    const Delivery delivery = Pick(kFatalDeliveries);
    SCOPED_TRACE(Spoil(call.request, delivery));
    const auto result = front_end.Call<Result>(call.function, call.argument);
    if (delivery == Delivery::CloseAfter) {
      EXPECT_THAT(result, AnyOf(Result::Ok, kFindsLinkClosed)) << call.function;
    } else {
      EXPECT_EQ(result, Result::NotConnected) << call.function;
    }
    ExpectLoss();
  }

  // The call and the monitoring cycle race to find out.
  void LoseBeforeCall() {
    Connect(SensorMode::Setting);
    Monitor();
    const SynchronousCall& call = Pick(kCalls);
    sensor_.DropConnection();
    EXPECT_THAT(front_end.Call<Result>(call.function, call.argument), kFindsLinkClosed) << call.function;
    ExpectLoss();
  }

  void Connect(uint8_t sensor_mode) {
    sensor_.State()->mode = sensor_mode;
    const tsCONNECT_TARGET target = sensor_.Target();
    ASSERT_EQ(automatic_ ? front_end.Call<Result>("qtxAutoConnect__SWIG_1", kToTarget, &target)
                         : front_end.Call<Result>("qtxConnect", &target.sAddr),
              Result::Ok);
    RunUntil([&] { return !Announcements().empty(); });
  }

  // For up to three cycles, and to any point of one.
  void Monitor() {
    const size_t notices = front_end.received().size() + random_() % 10;
    RunUntil([&] { return front_end.received().size() >= notices; });
  }

  // Returns what it has done, in words.
  testing::Message Spoil(Command request, Delivery delivery) {
    // The link rides out one bad header by asking again.
    sensor_.Once(request, script::Deliver(delivery), delivery == Delivery::BadMagic ? 2 : 1);
    return testing::Message() << "command " << static_cast<int>(request) << ", delivery " << static_cast<int>(delivery);
  }

  void ExpectLoss() {
    RunUntil([&] { return front_end.Has(Notice::LinkLost); });
    EXPECT_THAT(Announcements(), ElementsAre(Notice::Connected, Notice::LinkLost));
    EXPECT_GT(ClearReasons(), 0);
  }

  // After a failure the round only runs to its end.
  void RunUntil(const std::function<bool()>& done) {
    if (!HasFailure() && !front_end.RunUntil(done)) ADD_FAILURE() << "Waited in vain.";
  }

  void PrintRound() const {
    std::cout << "requests " << testing::PrintToString(sensor_.Commands()) << "\nnotices";
    for (const platform::Message& message : front_end.received()) {
      std::cout << " +" << message.id - USER_MESSAGE_ID_FIRST << "(" << message.wparam << ", " << message.lparam << ")";
    }
    std::cout << std::endl;
  }

  // Returns how many there were. A code that is not cleared is not reported again.
  int ClearReasons() {
    for (int count = 0;; ++count) {
      teERROR_CODE reason = teERROR_CODE::None;
      front_end.Call("qtxPopDisconnectedError", &reason);
      if (reason == teERROR_CODE::None) return count;
      front_end.Call("qtxClearCameraError", reason);
    }
  }

  std::vector<Notice> Announcements() const {
    std::vector<Notice> notices;
    for (const platform::Message& message : front_end.received()) {
      const auto notice = static_cast<Notice>(message.id);
      if (std::ranges::count(kRoutineNotices, notice) == 0) notices.push_back(notice);
    }
    return notices;
  }

  uint8_t AnyMode() { return random_() % 2 ? SensorMode::Run : SensorMode::Setting; }

  template <typename Choice, size_t kCount>
  const Choice& Pick(const Choice (&choices)[kCount]) {
    return choices[random_() % kCount];
  }

  TestSensor sensor_{CameraKind::Color};
  bool automatic_ = false;
  const int seed_ = testing::UnitTest::GetInstance()->random_seed();
  std::mt19937 random_{static_cast<uint32_t>(seed_)};
};

TEST_F(LostLink, IsAnnouncedOnceAndLeavesNothingBehind) {
  Soak(front_end, 1000, [&] { Round(); });
}

}  // namespace

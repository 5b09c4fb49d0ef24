// Aborting a connection at each of its steps, through the exports of the built library: an abort either ends the
// connection as a failure, or leaves it to stand, and never says one and does the other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "Common/Result.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/FrontEnd/FrontEnd.h"
#include "tests/support/Samples/Samples.h"
#include "tests/support/Sensor/TestSensor.h"

inline void PrintTo(Result result, std::ostream* out) { *out << "Result " << static_cast<int32_t>(result); }

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

enum class Way { Automatic, Manual, Simulator };

std::string WayName(const testing::TestParamInfo<Way>& way) {
  switch (way.param) {
    case Way::Automatic: return "Automatic";
    case Way::Manual: return "Manual";
    case Way::Simulator: return "Simulator";
  }
  return "";
}

constexpr uint32_t kToTarget = 1;
constexpr int32_t kReadingFinished = 2;
constexpr int32_t kCancelled = 420;

class ConnectionAbort : public testing::TestWithParam<Way> {
 protected:
  ConnectionAbort() { sensor.State()->model.dwAvilableInfo = 1; }

  ~ConnectionAbort() override {
    front_end.before_hand_back = {};
    front_end.Call("qtxDisconnect");
  }

  bool Real() const { return GetParam() != Way::Simulator; }

  Result StartConnecting() {
    const tsCONNECT_TARGET target = sensor.Target();
    switch (GetParam()) {
      case Way::Automatic: return front_end.Call<Result>("qtxAutoConnect__SWIG_1", kToTarget, &target);
      case Way::Manual: return front_end.Call<Result>("qtxConnect", &target.sAddr);
      case Way::Simulator: break;
    }
    EXPECT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Mono), teERROR_CODE::None);
    return front_end.Call<Result>("qtxConnectSimulator", TempPath(u"blank.zua").c_str());
  }

  // Connects, and aborts just before the first notice that `due` picks is handed back. Runs until the outcome has
  // settled: the link has closed after ConnectFailed, or monitoring has begun after Connected. Nothing when no notice
  // was picked before the outcome had been handed back.
  std::optional<Result> ConnectAbortingAt(const std::function<bool(const platform::Message&)>& due) {
    front_end.ForgetNotices();
    std::optional<Result> aborted;
    // The notice in hand has been taken from the window, and not yet handed back.
    front_end.before_hand_back = [&](const platform::Message& message) {
      if (!aborted && Outcomes() == 0 && due(message)) {
        aborted = front_end.Call<Result>("qtxAbortAsyncProcess");
        ahead_of = message;
      }
    };
    EXPECT_EQ(StartConnecting(), Result::Ok);
    EXPECT_TRUE(front_end.RunUntil([&] { return Outcomes() != 0; }));
    if (Real()) {
      EXPECT_TRUE(front_end.Await(front_end.Has(Notice::Connected) ? Notice::ReplyArrived : Notice::TcpClosed));
    }
    front_end.RunPending();
    front_end.before_hand_back = {};
    return aborted;
  }

  static bool IsOutcome(const platform::Message& message) {
    const auto notice = static_cast<Notice>(message.id);
    return notice == Notice::Connected || notice == Notice::ConnectFailed;
  }
  size_t Outcomes() const { return std::ranges::count_if(front_end.received(), IsOutcome); }

  uint32_t Active() const {
    uint32_t active = 9, index = 0;
    EXPECT_EQ(front_end.Call("qtxGetCameraState__SWIG_2", &active, &index), 0);
    return active;
  }

  // What an abort that gave Ok must have done.
  void ExpectEndedByTheAbort() {
    EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), ElementsAre(Pair(0, kCancelled)));
    EXPECT_THAT(front_end.Notices(Notice::Connected), IsEmpty());
    EXPECT_EQ(Active(), 0u);
    EXPECT_EQ(front_end.Call<Result>("qtxAbortAsyncProcess"), Result::NotConnected);
  }

  // What an abort that gave NotConnected must have left.
  void ExpectStanding() {
    EXPECT_THAT(front_end.Notices(Notice::Connected), SizeIs(1));
    EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), IsEmpty());
    EXPECT_EQ(Active(), 1u);
    EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
    if (Real()) {
      EXPECT_TRUE(front_end.Await(Notice::TcpClosed));
    }
  }

  TestSensor sensor;
  FrontEnd front_end;
  platform::Message ahead_of = {};
};

using AutomaticConnectionAbort = ConnectionAbort;

// A click handled ahead of the notice that ends the reading.
TEST_P(AutomaticConnectionAbort, AnAbortAheadOfTheReadingsEndEndsTheConnection) {
  const auto aborted = ConnectAbortingAt([](const platform::Message& message) {
    return static_cast<Notice>(message.id) == Notice::ConnectStepDone && message.lparam == kReadingFinished;
  });
  ASSERT_EQ(aborted, Result::Ok);
  ExpectEndedByTheAbort();
}

INSTANTIATE_TEST_SUITE_P(, AutomaticConnectionAbort, testing::Values(Way::Automatic), WayName);

// Before every notice of the connection in turn, until the abort would come after Connected had been handed back.
TEST_P(ConnectionAbort, AnAbortAtAnyStepEndsTheConnectionOrLetsItStand) {
  constexpr size_t kMostNotices = 200;
  size_t ended = 0, stood = 0;
  for (size_t moment = 0; moment < kMostNotices; ++moment) {
    size_t seen = 0;
    const auto aborted = ConnectAbortingAt([&](const platform::Message&) { return seen++ == moment; });
    if (!aborted) break;
    SCOPED_TRACE("aborted ahead of notice " + std::to_string(moment) + ", " + std::to_string(ahead_of.id) + " (" +
                 std::to_string(ahead_of.wparam) + ", " + std::to_string(ahead_of.lparam) + ")");
    if (*aborted == Result::Ok) {
      ++ended;
      ExpectEndedByTheAbort();
    } else {
      ++stood;
      EXPECT_EQ(*aborted, Result::NotConnected);
      ExpectStanding();
    }
  }
  // Only the automatic connection reads the settings step by step, and so it alone has moments at which it can end:
  // six steps and the end of the reading. Connected on its way lets every connection stand.
  EXPECT_EQ(ended, GetParam() == Way::Automatic ? 7u : 0u);
  EXPECT_GE(stood, 1u);
}

INSTANTIATE_TEST_SUITE_P(, ConnectionAbort, testing::Values(Way::Automatic, Way::Manual, Way::Simulator), WayName);

}  // namespace

// Aborting a connection at each of its steps, through the exports of the built library: an abort either ends the
// connection as a failure, or leaves it to stand, and never says one and does the other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "Common/Records/Values.h"
#include "Common/Result.h"
#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"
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
constexpr int32_t kReadingFinished = static_cast<int32_t>(ConnectSource::ReadingFinished);
constexpr int32_t kCancelled = 420;

bool IsReal(Way way) { return way != Way::Simulator; }

Result StartConnecting(const FrontEnd& front_end, const TestSensor& sensor, Way way) {
  const tsCONNECT_TARGET target = sensor.Target();
  switch (way) {
    case Way::Automatic: return front_end.Call<Result>("qtxAutoConnect__SWIG_1", kToTarget, &target);
    case Way::Manual: return front_end.Call<Result>("qtxConnect", &target.sAddr);
    case Way::Simulator: break;
  }
  EXPECT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Mono), teERROR_CODE::None);
  return front_end.Call<Result>("qtxConnectSimulator", TempPath(u"blank.zua").c_str());
}

bool IsOutcome(const platform::Message& message) {
  const auto notice = static_cast<Notice>(message.id);
  return notice == Notice::Connected || notice == Notice::ConnectFailed;
}

size_t Outcomes(const FrontEnd& front_end) { return std::ranges::count_if(front_end.received(), IsOutcome); }

std::string Describe(const platform::Message& message) {
  return std::to_string(message.id) + " (" + std::to_string(message.wparam) + ", " + std::to_string(message.lparam) +
         ")";
}

// Runs until a connection's outcome has settled: the link has closed after ConnectFailed, or monitoring has begun after
// Connected.
void Settle(FrontEnd& front_end, Way way) {
  if (IsReal(way)) {
    EXPECT_TRUE(front_end.Await(front_end.Has(Notice::Connected) ? Notice::ReplyArrived : Notice::TcpClosed));
  }
  front_end.RunPending();
  front_end.before_hand_back = {};
}

// A front end and a sensor that it can connect to.
template <typename Param>
class ConnectingTest : public testing::TestWithParam<Param> {
 protected:
  ConnectingTest() { sensor.State()->model.dwAvilableInfo = kModelDataAvailable; }

  ~ConnectingTest() override {
    front_end.before_hand_back = {};
    front_end.Call("qtxDisconnect");
  }

  TestSensor sensor;
  FrontEnd front_end;
};

class ConnectionAbort : public ConnectingTest<Way> {
 protected:
  bool Real() const { return IsReal(GetParam()); }

  Result StartConnecting() { return ::StartConnecting(front_end, sensor, GetParam()); }

  // Connects, aborts just before the first notice that `due` picks is handed back, and settles. Nothing when no notice
  // was picked before the outcome had been handed back.
  std::optional<Result> ConnectAbortingAt(const std::function<bool(const platform::Message&)>& due,
                                          const std::function<void(Result)>& then = {},
                                          const std::function<bool()>& due_between = {}) {
    front_end.ForgetNotices();
    std::optional<Result> aborted;
    // The notice in hand has been taken from the window, and not yet handed back.
    front_end.before_hand_back = [&](const platform::Message& message) {
      if (!aborted && Outcomes() == 0 && due(message)) {
        aborted = front_end.Call<Result>("qtxAbortAsyncProcess");
        ahead_of = message;
        if (then) then(*aborted);
      }
    };
    EXPECT_EQ(StartConnecting(), Result::Ok);
    EXPECT_TRUE(front_end.RunUntil([&] {
      // Between two notices, where timers run: a click with no notice in hand.
      if (!aborted && Outcomes() == 0 && due_between && due_between()) {
        aborted = front_end.Call<Result>("qtxAbortAsyncProcess");
        ahead_of = {};
      }
      return Outcomes() != 0;
    }));
    Settle(front_end, GetParam());
    return aborted;
  }

  size_t Outcomes() const { return ::Outcomes(front_end); }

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

using SimulatorConnectionAbort = ConnectionAbort;

// The user disconnects and connects to the simulator again before the first Connected has come round. That connection
// is still in the making, and the abort waits for its Connected; only then can the next one begin.
TEST_P(SimulatorConnectionAbort, AnAbortWaitsForTheConnectedOfEachConnection) {
  ASSERT_EQ(StartConnecting(), Result::Ok);
  EXPECT_EQ(front_end.Call<Result>("qtxAbortAsyncProcess"), Result::NotConnected);
  EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
  EXPECT_EQ(StartConnecting(), Result::NotAllowed);
  ASSERT_TRUE(front_end.Await(Notice::Connected));
  EXPECT_EQ(Active(), 0u);
  ASSERT_EQ(StartConnecting(), Result::Ok);
  EXPECT_EQ(front_end.Call<Result>("qtxAbortAsyncProcess"), Result::NotConnected);
  ASSERT_TRUE(front_end.Await(Notice::Connected, 2));
  EXPECT_EQ(Active(), 1u);
  EXPECT_EQ(front_end.Call<Result>("qtxAbortAsyncProcess"), Result::Ok);
}

INSTANTIATE_TEST_SUITE_P(, SimulatorConnectionAbort, testing::Values(Way::Simulator), WayName);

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

// What a click may do besides the abort, ahead of the notice in hand.
enum class Click { AbortOnly, AbortWithNoticesQueued, AbortAndNameTheWindowAgain, AbortAndConnectAgain };
constexpr Click kClicks[] = {Click::AbortOnly, Click::AbortWithNoticesQueued, Click::AbortAndNameTheWindowAgain,
                             Click::AbortAndConnectAgain};

// Whatever an abort gave, and at whatever moment, the next connection is made as any other, once and whole.
TEST_P(ConnectionAbort, AnAbortAtAnyMomentLeavesTheNextConnectionWhole) {
  constexpr size_t kMostNotices = 200;
  size_t moments = 0;
  for (const Click click : kClicks) {
    for (size_t moment = 0; moment < kMostNotices; ++moment) {
      size_t seen = 0;
      const auto aborted = ConnectAbortingAt(
          [&](const platform::Message&) {
            if (seen++ != moment) return false;
            if (click == Click::AbortWithNoticesQueued) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return true;
          },
          [&](Result) {
            if (click == Click::AbortAndNameTheWindowAgain) {
              EXPECT_EQ(front_end.Call("qtxSetMainWindowHandle", nullptr), 0);
              EXPECT_EQ(front_end.Call("qtxSetMainWindowHandle", front_end.Window()), 0);
            }
            // Whatever the abort gave, the connection is in the making until its notice has come back.
            if (click == Click::AbortAndConnectAgain) {
              EXPECT_EQ(StartConnecting(), Result::NotAllowed);
            }
          });
      if (!aborted) {
        // Connected came first, and the connection stands.
        ExpectStanding();
        break;
      }
      ++moments;
      SCOPED_TRACE("click " + std::to_string(static_cast<int>(click)) + " ahead of notice " + std::to_string(moment) +
                   ", " + std::to_string(ahead_of.id) + " (" + std::to_string(ahead_of.wparam) + ", " +
                   std::to_string(ahead_of.lparam) + ")");
      if (*aborted == Result::Ok) {
        ExpectEndedByTheAbort();
      } else {
        EXPECT_EQ(*aborted, Result::NotConnected);
        ExpectStanding();
      }
      // The next connection, once the last one has settled.
      front_end.ForgetNotices();
      ASSERT_EQ(StartConnecting(), Result::Ok);
      ASSERT_TRUE(front_end.RunUntil([&] { return Outcomes() != 0; }));
      if (Real()) {
        EXPECT_TRUE(front_end.Await(Notice::ReplyArrived));
      }
      front_end.RunPending();
      ExpectStanding();
    }
  }
  // And between notices, as the loop waits and timers run.
  for (size_t moment = 0; moment < kMostNotices; ++moment) {
    size_t turns = 0;
    const auto aborted =
        ConnectAbortingAt([](const platform::Message&) { return false; }, {}, [&] { return turns++ == moment; });
    if (!aborted) {
      ExpectStanding();
      break;
    }
    ++moments;
    SCOPED_TRACE("between notices, turn " + std::to_string(moment));
    if (*aborted == Result::Ok) {
      ExpectEndedByTheAbort();
    } else {
      EXPECT_EQ(*aborted, Result::NotConnected);
      ExpectStanding();
    }
  }
  EXPECT_GE(moments, std::size(kClicks));
  std::cout << "moments: " << moments << std::endl;
}

// How the first connection ends: it stands, the click that makes the second also aborts it first, or the sensor
// refuses it (a simulator, its backup).
enum class Ending { Stands, Aborted, Fails };

using SecondConnectionCase = std::tuple<Way, Way, Ending>;

std::string CaseName(const testing::TestParamInfo<SecondConnectionCase>& info) {
  const auto name = [](Way way) { return WayName({way, 0}); };
  constexpr const char* kEndings[] = {"Stands", "Aborted", "Fails"};
  const auto& [first, second, ending] = info.param;
  return name(first) + "Then" + name(second) + "First" + kEndings[static_cast<int>(ending)];
}

// A second connection, by any way, asked for while the first is in the making: from the call until the front end has
// handed back the first's Connected or ConnectFailed.
class SecondConnection : public ConnectingTest<SecondConnectionCase> {
 protected:
  Way First() const { return std::get<0>(GetParam()); }
  Way Second() const { return std::get<1>(GetParam()); }
  Ending Ends() const { return std::get<2>(GetParam()); }

  Result StartFirst() {
    if (Ends() == Ending::Fails) {
      if (First() == Way::Simulator) {
        return front_end.Call<Result>("qtxConnectSimulator", TempPath(u"missing.zua").c_str());
      }
      sensor.Once(teCOMMAND_CODE::GetSensorMode, script::Refuse(kSensorInUse));
    }
    return StartConnecting(front_end, sensor, First());
  }

  void Click() {
    if (Ends() == Ending::Aborted) aborted = front_end.Call<Result>("qtxAbortAsyncProcess");
    second = StartConnecting(front_end, sensor, Second());
  }

  // Starts the first connection, and makes the second just before the notice that `due` picks is handed back, or
  // between two notices when `due_between` says so, and settles. False when the first had ended before the moment
  // came.
  bool ConnectClickingAt(const std::function<bool(const platform::Message&)>& due,
                         const std::function<bool()>& due_between) {
    front_end.ForgetNotices();
    aborted.reset();
    second.reset();
    ahead_of = {};
    front_end.before_hand_back = [&](const platform::Message& message) {
      if (!second && Outcomes(front_end) == 0 && due && due(message)) {
        ahead_of = message;
        Click();
      }
    };
    EXPECT_EQ(StartFirst(), Result::Ok);
    EXPECT_TRUE(front_end.RunUntil([&] {
      if (!second && Outcomes(front_end) == 0 && due_between && due_between()) Click();
      return Outcomes(front_end) != 0;
    }));
    Settle(front_end, First());
    return second.has_value();
  }

  // The first has ended as it would have without the second, once, and is then closed.
  void ExpectFirstEndedAlone() {
    const bool failed = Ends() == Ending::Fails || aborted == Result::Ok;
    if (aborted) {
      EXPECT_THAT(*aborted, testing::AnyOf(Result::Ok, Result::NotConnected));
    }
    EXPECT_THAT(front_end.Notices(Notice::Connected), SizeIs(failed ? 0 : 1));
    EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), SizeIs(failed ? 1 : 0));
    if (aborted == Result::Ok) {
      EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), ElementsAre(Pair(0, kCancelled)));
    }
    EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
    if (IsReal(First()) && !failed) {
      EXPECT_TRUE(front_end.Await(Notice::TcpClosed));
    }
    front_end.RunPending();
  }

  // The next connection is made as any other: one Connected, to the target asked for, and nothing after it closes.
  void ExpectNextWhole() {
    front_end.ForgetNotices();
    const int links = sensor.ConnectionCount() + (IsReal(Second()) ? 1 : 0);
    ASSERT_EQ(StartConnecting(front_end, sensor, Second()), Result::Ok);
    ASSERT_TRUE(front_end.RunUntil([&] { return Outcomes(front_end) != 0; }));
    for (const Notice awaited : {Notice::ReplyArrived, Notice::TcpClosed}) {
      if (IsReal(Second())) {
        EXPECT_TRUE(front_end.Await(awaited));
      }
      front_end.RunPending();
      EXPECT_THAT(front_end.Notices(Notice::Connected), SizeIs(1));
      EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), IsEmpty());
      EXPECT_EQ(sensor.ConnectionCount(), links);
      // Then it closes.
      if (awaited == Notice::ReplyArrived) {
        EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
      }
    }
  }

  static constexpr auto kSensorInUse = static_cast<uint16_t>(teERROR_CODE::SensorInUse);

  std::optional<Result> aborted;
  std::optional<Result> second;
  platform::Message ahead_of = {};
};

using Due = std::function<bool(const platform::Message&)>;
using DueBetween = std::function<bool()>;
using MomentTrial = std::function<bool(const std::string& moment, const Due& due, const DueBetween& due_between)>;

// Tries ahead of every notice of a connection in turn, its Connected or ConnectFailed among them, and then at every
// turn of the loop between notices, from the one right after the call, until `try_at` says that the connection had
// ended before the moment came. Gives how many moments of each kind came in time.
std::pair<size_t, size_t> SweepMoments(const MomentTrial& try_at) {
  constexpr size_t kMostMoments = 400;
  size_t ahead = 0, between = 0;
  for (size_t moment = 0; moment < kMostMoments; ++moment) {
    size_t seen = 0;
    if (!try_at("notice " + std::to_string(moment), [&](const platform::Message&) { return seen++ == moment; }, {})) {
      break;
    }
    ++ahead;
  }
  for (size_t moment = 0; moment < kMostMoments; ++moment) {
    size_t turns = 0;
    if (!try_at("turn " + std::to_string(moment), {}, [&] { return turns++ == moment; })) break;
    ++between;
  }
  return {ahead, between};
}

TEST_P(SecondConnection, IsRefusedUntilTheFirstHasEndedAndTheNextIsWhole) {
  const auto [ahead, between] =
      SweepMoments([&](const std::string& moment, const Due& due, const DueBetween& due_between) {
        const bool clicked = ConnectClickingAt(due, due_between);
        SCOPED_TRACE(moment + (clicked ? ", ahead of " + Describe(ahead_of) : ", too late"));
        if (clicked) {
          EXPECT_EQ(second, Result::NotAllowed);
        }
        ExpectFirstEndedAlone();
        if (clicked) ExpectNextWhole();
        return clicked;
      });
  EXPECT_GE(ahead, 1u);
  EXPECT_GE(between, 1u);
  std::cout << "moments ahead of notices: " << ahead << ", between notices: " << between << std::endl;
}

constexpr Way kWays[] = {Way::Automatic, Way::Manual, Way::Simulator};
INSTANTIATE_TEST_SUITE_P(, SecondConnection,
                         testing::Combine(testing::ValuesIn(kWays), testing::ValuesIn(kWays),
                                          testing::Values(Ending::Stands, Ending::Aborted, Ending::Fails)),
                         CaseName);

// A command that needs no connection, asked for while one is in the making: the backup of the library's own logs.
class CommandWhileConnecting : public ConnectingTest<Way> {
 protected:
  bool HasBackupEnded() const { return front_end.Has(Notice::BackupDone) || front_end.Has(Notice::BackupFailed); }

  // Connects, asks for the backup just before the notice that `due` picks is handed back, or between two notices when
  // `due_between` says so, and settles. False when the connection had ended before the moment came.
  bool ConnectAskingAt(const Due& due, const DueBetween& due_between) {
    front_end.ForgetNotices();
    backup.reset();
    ahead_of = {};
    const auto ask = [&] { backup = front_end.Call<Result>("qtxBackupCameraMemoryForDAT2", path.c_str()); };
    front_end.before_hand_back = [&](const platform::Message& message) {
      if (!backup && Outcomes(front_end) == 0 && due && due(message)) {
        ahead_of = message;
        ask();
      }
    };
    EXPECT_EQ(StartConnecting(front_end, sensor, GetParam()), Result::Ok);
    EXPECT_TRUE(front_end.RunUntil([&] {
      if (!backup && Outcomes(front_end) == 0 && due_between && due_between()) ask();
      return Outcomes(front_end) != 0;
    }));
    Settle(front_end, GetParam());
    return backup.has_value();
  }

  const std::u16string path = TempPath(u"logs");
  std::optional<Result> backup;
  platform::Message ahead_of = {};
};

// At every moment of the connection: the backup is refused, or it ends with its notice, and the connection ends as it
// would have without it.
TEST_P(CommandWhileConnecting, IsRefusedOrEndsWithItsNotice) {
  size_t refused = 0, ended = 0;
  SweepMoments([&](const std::string& moment, const Due& due, const DueBetween& due_between) {
    const bool asked = ConnectAskingAt(due, due_between);
    SCOPED_TRACE(moment + (asked ? ", ahead of " + Describe(ahead_of) : ", too late"));
    EXPECT_THAT(front_end.Notices(Notice::Connected), SizeIs(1));
    EXPECT_THAT(front_end.Notices(Notice::ConnectFailed), IsEmpty());
    if (asked && *backup == Result::Ok) {
      EXPECT_TRUE(front_end.RunUntil([&] { return HasBackupEnded(); }));
      ++ended;
    } else if (asked) {
      EXPECT_EQ(*backup, Result::NotAllowed);
      ++refused;
    }
    EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
    EXPECT_TRUE(front_end.Await(Notice::TcpClosed));
    front_end.RunPending();
    return asked;
  });
  EXPECT_GE(refused, 1u);
  std::cout << "backups refused: " << refused << ", ended with their notice: " << ended << std::endl;
}

// The simulator connects within the call, and so leaves no moment at which the command could be lost.
INSTANTIATE_TEST_SUITE_P(, CommandWhileConnecting, testing::Values(Way::Automatic, Way::Manual), WayName);

// The restore needs the simulator that qtxConnectSimulator has made before it returns, not the Connected after it.
TEST(SimulatorRestore, IsRefusedOnlyWhileNoSimulatorStands) {
  constexpr uint32_t kBankZero = 1;
  FrontEnd front_end;
  ASSERT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Mono), teERROR_CODE::None);
  const auto restore = [&] {
    return front_end.Call<Result>("qtxRecoverSimulatorMemory", TempPath(u"blank.zua").c_str(), kBankZero);
  };
  EXPECT_EQ(restore(), Result::NotConnected);

  // A simulator that could not be made has posted its ConnectFailed already.
  ASSERT_EQ(front_end.Call<Result>("qtxConnectSimulator", TempPath(u"missing.zua").c_str()), Result::Ok);
  EXPECT_EQ(restore(), Result::NotConnected);
  ASSERT_TRUE(front_end.Await(Notice::ConnectFailed));
  EXPECT_EQ(restore(), Result::NotConnected);

  ASSERT_EQ(front_end.Call<Result>("qtxConnectSimulator", TempPath(u"blank.zua").c_str()), Result::Ok);
  EXPECT_EQ(restore(), Result::Ok);
  ASSERT_TRUE(
      front_end.RunUntil([&] { return front_end.Has(Notice::RestoreDone) || front_end.Has(Notice::RestoreFailed); }));
  EXPECT_THAT(front_end.Notices(Notice::Connected), SizeIs(1));
  EXPECT_TRUE(front_end.Has(Notice::RestoreDone));

  EXPECT_EQ(front_end.Call("qtxDisconnect"), 0);
  EXPECT_EQ(restore(), Result::NotConnected);
}

}  // namespace

#include "Platform/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "tests/support/TestClock.h"
#include "tests/support/TestWindow.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kTick = 0x8100;
constexpr uint32_t kTimedOut = 0x8101;

TEST(Clock, MovesOnDuringASleep) {
  const FineTimerResolution resolution;
  const TimePoint before = GetClock().Now();
  GetClock().Sleep(40ms);
  GetClock().Sleep(-1ms);
  // Windows may wake a thread up to one system tick early.
  EXPECT_GE(GetClock().Now() - before, 20ms);
}

TEST(Clock, AgreesWithTheCLibraryAboutTheLocalTime) {
  const std::time_t before = std::time(nullptr);
  const auto now = GetClock().LocalNow();
  const std::time_t after = std::time(nullptr);
  ASSERT_TRUE(now);
  std::vector<LocalTime> candidates;
  for (std::time_t second = before - 1; second <= after + 1; ++second) {
    const std::tm& t = *std::localtime(&second);
    candidates.push_back({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
  }
  EXPECT_THAT(candidates, testing::Contains(*now));
}

TEST(TestClock, OnlyTheTestsOwnSleepsMoveIt) {
  TestClock clock;
  const TimePoint start = GetClock().Now();
  GetClock().Sleep(1h);
  std::jthread([] { GetClock().Sleep(5ms); }).join();
  EXPECT_EQ(GetClock().Now() - start, 1h);
  EXPECT_EQ(clock.Elapsed(), 1h);
}

TEST(TestWindow, SkipsFromTimerToTimerUnderATestClock) {
  TestClock clock;
  TestWindow window;
  GetMainWindow().StartTimer(1, 100ms, [](uint32_t) { GetMainWindow().Post({kTick}); });
  GetMainWindow().StartTimer(2, 120s, [](uint32_t) { GetMainWindow().Post({kTimedOut, 7}); });

  window.RunFor(1s);
  EXPECT_EQ(clock.Elapsed(), 1s);
  EXPECT_EQ(window.Received(kTick).size(), 10u);

  EXPECT_EQ(window.RunUntilMessage(kTimedOut), (Message{kTimedOut, 7}));
  EXPECT_EQ(clock.Elapsed(), 120s);
  EXPECT_EQ(window.Received(kTick).size(), 1200u);
}

TEST(TestWindow, WaitsForAWorkerAndGivesUpOnWhatNeverComes) {
  int handled = 0;
  TestWindow window([&](const Message&) { ++handled; });
  const std::jthread worker([] { GetMainWindow().Post({kTick}); });
  EXPECT_TRUE(window.RunUntilMessage(kTick));
  EXPECT_FALSE(window.RunUntil([&] { return handled > 1; }, 20ms));
  EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace platform

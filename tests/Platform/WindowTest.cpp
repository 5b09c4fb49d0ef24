/*
 * Drives the main window object through a real host window, with the test's own thread acting as
 * the GUI thread. Messages and timers go in through the main window, and NextMessage on the host
 * takes messages out and lets due timers run. The main window is shared between tests, so each one
 * starts by naming a fresh host, and a timer must be stopped before the locals it captures go
 * away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "Platform/HostWindow.h"
#include "Platform/MainWindow.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr uint32_t kFirst = 0x8100;
constexpr uint32_t kSecond = 0x8101;
constexpr auto kPatience = 30s;

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host_, nullptr);
    window_.SetHandle(host_->Handle());
  }

  std::vector<Message> TakeWaiting() {
    std::vector<Message> messages;
    while (const auto message = host_->NextMessage(0ms)) messages.push_back(*message);
    return messages;
  }

  std::unique_ptr<HostWindow> host_ = HostWindow::Create();
  MainWindow& window_ = GetMainWindow();
};

TEST_F(WindowTest, CarriesWholeParametersInOrderFromAnotherThread) {
  constexpr uintptr_t kCount = 200;
  // Both parameters use their full width: ~0 has every bit set, and the minimum has just the top
  // one. A parameter cut to 32 bits would compare unequal.
  const auto numbered = [](uintptr_t i) { return Message{kFirst, ~i, std::numeric_limits<intptr_t>::min()}; };
  const std::jthread poster([&] {
    for (uintptr_t i = 0; i < kCount; ++i) EXPECT_TRUE(window_.Post(numbered(i)));
  });
  for (uintptr_t i = 0; i < kCount; ++i) ASSERT_EQ(host_->NextMessage(kPatience), numbered(i));
  EXPECT_FALSE(host_->NextMessage(5ms));
}

TEST_F(WindowTest, RefusesWorkWithoutALiveWindow) {
  const WindowHandle destroyed = host_->Handle();
  // The new window is created before the assignment destroys the old one, so the two handles
  // cannot be the same.
  host_ = HostWindow::Create();
  EXPECT_TRUE(window_.Exists(host_->Handle()));
  for (const WindowHandle handle : {destroyed, WindowHandle{}}) {
    window_.SetHandle(handle);
    EXPECT_FALSE(window_.Exists(handle));
    EXPECT_FALSE(window_.Post({kFirst}));
    EXPECT_FALSE(window_.StartTimer(1, 10ms, [](uint32_t) { FAIL(); }));
    window_.Withdraw(kFirst);
  }
  EXPECT_FALSE(host_->NextMessage(30ms));
}

TEST_F(WindowTest, WithdrawsOnlyTheOldestMessageOfAnId) {
  window_.Withdraw(kSecond);
  for (const Message& message : {Message{kFirst, 1}, {kSecond, 2}, {kSecond, 3}}) window_.Post(message);
  window_.Withdraw(kSecond);
  EXPECT_THAT(TakeWaiting(), ElementsAre(Message{kFirst, 1}, Message{kSecond, 3}));
}

TEST_F(WindowTest, ATimerRepeatsOnTheGuiThreadUntilItStopsItself) {
  const auto gui_thread = std::this_thread::get_id();
  int ticks = 0;
  ASSERT_TRUE(window_.StartTimer(5, 10ms, [](uint32_t) { FAIL() << "replaced by the next start"; }));
  ASSERT_TRUE(window_.StartTimer(5, 10ms, [&, this](uint32_t id) {
    EXPECT_EQ(std::this_thread::get_id(), gui_thread);
    // The third tick stops the timer from within its own callback, then posts the message that
    // ends the wait below.
    if (++ticks < 3) return;
    window_.StopTimer(id);
    window_.Post({kFirst, id});
  }));
  EXPECT_EQ(host_->NextMessage(kPatience), (Message{kFirst, 5}));
  // Four periods long, so a timer that was still running would tick again.
  EXPECT_FALSE(host_->NextMessage(40ms));
  EXPECT_EQ(ticks, 3);
}

// As when the front end makes its window anew: the old one goes first, and the new one is named afterwards.
TEST_F(WindowTest, TimersWaitWithoutAWindowAndGoOnInTheNextOne) {
  int ticks = 0;
  ASSERT_TRUE(window_.StartTimer(5, 10ms, [&, this](uint32_t id) {
    ++ticks;
    window_.Post({kFirst, id});
  }));
  window_.SetHandle(nullptr);
  // The wait spans four periods, yet without a named window the timer must not fire.
  EXPECT_FALSE(host_->NextMessage(40ms));
  EXPECT_EQ(ticks, 0);

  host_.reset();
  host_ = HostWindow::Create();
  window_.SetHandle(host_->Handle());
  EXPECT_EQ(host_->NextMessage(kPatience), (Message{kFirst, 5}));
  // The callback refers to the local counter, so the timer must end before the test returns.
  window_.StopTimer(5);
}

TEST_F(WindowTest, ATimerLeavesAWindowThatLivesOnForTheNextOne) {
  int ticks = 0;
  ASSERT_TRUE(window_.StartTimer(5, 10ms, [&, this](uint32_t id) {
    ++ticks;
    window_.Post({kFirst, id});
  }));
  const std::unique_ptr<HostWindow> next = HostWindow::Create();
  window_.SetHandle(next->Handle());
  // The old window is still alive and pumped here, so a timer left behind on it would show up in
  // the count.
  EXPECT_FALSE(host_->NextMessage(40ms));
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(next->NextMessage(kPatience), (Message{kFirst, 5}));
  window_.StopTimer(5);
}

TEST_F(WindowTest, ADueTimerYieldsToMessagesAndCanStillBeStopped) {
  ASSERT_TRUE(window_.StartTimer(5, 10ms, [](uint32_t) { FAIL(); }));
  std::this_thread::sleep_for(40ms);
  window_.Post({kFirst});
  // The timer has been due for about 30 ms, but the waiting message comes out first and the
  // callback does not run.
  EXPECT_TRUE(host_->NextMessage(0ms));
  window_.SetHandle(nullptr);
  window_.StopTimer(5);
  EXPECT_FALSE(host_->NextMessage(40ms));
}

}  // namespace
}  // namespace platform

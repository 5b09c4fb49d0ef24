#include "tests/soak/Soak.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <semaphore>
#include <thread>

#include "tests/soak/Usage.h"

namespace {

using namespace std::chrono_literals;

constexpr int kReports = 10;
constexpr int kWarmUpReports = 2;

// The allocator's caches and the test's own lists move a little. The smallest block, lost in each of 800 rounds, is
// more.
constexpr int64_t kHeapSlack = 8 << 10;
constexpr int64_t kResidentSlack = 4 << 20;

// On Windows a lock of the threads' library gets its event only when it is first contended, which may happen late in
// the run and then lasts. A handle lost in each round is far more.
constexpr int64_t kHandleSlack = 2;

// Longer than the front end's patience, which tells better what was waited for.
constexpr auto kHangLimit = 180s;

// For a call that never returns, which the front end's own thread cannot report.
class Watchdog {
 public:
  ~Watchdog() {
    ending_ = true;
    fed_.release();
    thread_.join();
  }

  void Feed() { fed_.release(); }

 private:
  void Run() {
    for (int round = 1; !ending_; ++round) {
      if (fed_.try_acquire_for(kHangLimit)) continue;
      std::cout << "Round " << round << " hangs." << std::endl;
      std::abort();
    }
  }

  std::counting_semaphore<> fed_{0};
  std::atomic<bool> ending_ = false;
  std::thread thread_{&Watchdog::Run, this};
};

// The link's thread closes its socket a moment after the front end has been told.
Usage MeasureAtRest(FrontEnd& front_end) {
  front_end.ForgetNotices();
  EXPECT_FALSE(
      front_end.RunUntil([&] { return front_end.Has(Notice::LinkLost) || front_end.Has(Notice::ConnectFailed); }, 1s));
  return MeasureUsage();
}

void Print(int round, const Usage& usage) {
  std::cout << "round " << round << ": heap " << usage.heap_bytes << " B, resident " << usage.resident_bytes / 1024
            << " KiB, " << usage.threads << " threads, " << usage.handles << " handles" << std::endl;
}

void ExpectFlat(const Usage& warm, const Usage& last) {
  ASSERT_TRUE(warm.heap_bytes && warm.resident_bytes && warm.threads && warm.handles) << "The system does not tell.";
  EXPECT_LE(last.heap_bytes - warm.heap_bytes, kHeapSlack);
  EXPECT_LE(last.resident_bytes - warm.resident_bytes, kResidentSlack);
  EXPECT_LE(last.threads, warm.threads);
  EXPECT_LE(last.handles - warm.handles, kHandleSlack);
}

}  // namespace

void Soak(FrontEnd& front_end, int rounds, const std::function<void()>& round) {
  const int stretch = rounds / kReports;
  Watchdog watchdog;
  Usage warm, last;
  for (int number = 1; number <= rounds; ++number) {
    SCOPED_TRACE(testing::Message() << "round " << number);
    round();
    if (testing::Test::HasFailure()) return;
    if (number % stretch == 0) {
      last = MeasureAtRest(front_end);
      Print(number, last);
      if (number == kWarmUpReports * stretch) warm = last;
    }
    watchdog.Feed();
  }
  ExpectFlat(warm, last);
}

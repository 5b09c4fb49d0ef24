/*
 * Keeps a time that is a fixed start plus an offset, which moves only through Advance(). The
 * thread that made the TestClock moves it by sleeping, while other threads wait for it and have
 * their readings counted. One Implementation serves each TestClock in turn, its fields guarded by
 * one mutex.
 */
#include "tests/support/TestClock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

using std::chrono::milliseconds;

namespace {

constexpr platform::LocalTime kFirstLocalTime{2024, 3, 9, 14, 5, 7};
constexpr std::chrono::seconds kPatience{30};

TestClock* active_clock = nullptr;

}  // namespace

// Immortal, because a worker thread may be asleep in it when the TestClock ends.
class TestClock::Implementation final : public platform::Clock {
 public:
  platform::TimePoint Now() override {
    const std::lock_guard lock(mutex_);
    // The test's own readings don't count, or they would satisfy AwaitReadings().
    if (std::this_thread::get_id() != owner_) {
      ++readings_;
      read_.notify_all();
    }
    return start_ + elapsed_;
  }

  void Sleep(milliseconds duration) override {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() != owner_) {
      const milliseconds end = elapsed_ + duration;
      // With 200 ms elapsed, a sleep of 50 ms ends at 250 ms or after 50 ms of real time. The real
      // limit also frees a sleeper whose end moved out of reach when Restart() set the offset to
      // zero.
      advanced_.wait_for(lock, duration, [&] { return elapsed_ >= end; });
      return;
    }
    // Advance() takes the same mutex, which is not recursive.
    lock.unlock();
    Advance(duration);
    // The sleeper may be polling for what another thread does.
    std::this_thread::yield();
  }

  std::optional<platform::LocalTime> LocalNow() override {
    const std::lock_guard lock(mutex_);
    return local_time_;
  }

  Implementation& Restart() {
    const std::lock_guard lock(mutex_);
    owner_ = std::this_thread::get_id();
    start_ = System().Now();
    elapsed_ = {};
    local_time_ = kFirstLocalTime;
    return *this;
  }

  void Advance(milliseconds duration) {
    const std::lock_guard lock(mutex_);
    // Zero or a negative duration never turns the time back.
    if (duration.count() > 0) elapsed_ += duration;
    advanced_.notify_all();
  }

  bool AwaitReadings(int count) {
    std::unique_lock lock(mutex_);
    // Counts from this call: after 7 readings, a count of 2 waits for the ninth.
    const int64_t total = readings_ + count;
    return read_.wait_for(lock, kPatience, [&] { return readings_ >= total; });
  }

  milliseconds Elapsed() {
    const std::lock_guard lock(mutex_);
    return elapsed_;
  }

  void SetLocalTime(std::optional<platform::LocalTime> time) {
    const std::lock_guard lock(mutex_);
    local_time_ = time;
  }

 private:
  std::mutex mutex_;
  std::condition_variable advanced_;
  std::condition_variable read_;
  int64_t readings_ = 0;
  std::thread::id owner_;
  platform::TimePoint start_;
  milliseconds elapsed_{};
  std::optional<platform::LocalTime> local_time_;
};

// The clock is restarted before the override puts it in place.
TestClock::TestClock() : clock_(platform::Immortal<Implementation>().Restart()), override_(clock_) {
  active_clock = this;
}

TestClock::~TestClock() { active_clock = nullptr; }

void TestClock::Advance(milliseconds duration) { clock_.Advance(duration); }

bool TestClock::AwaitReadings(int count) { return clock_.AwaitReadings(count); }

milliseconds TestClock::Elapsed() const { return clock_.Elapsed(); }

void TestClock::SetLocalTime(std::optional<platform::LocalTime> time) { clock_.SetLocalTime(time); }

TestClock* TestClock::Active() { return active_clock; }

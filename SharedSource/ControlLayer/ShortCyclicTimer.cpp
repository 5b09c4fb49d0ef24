/*
 * Runs one countdown at a time on a background thread, which posts a notice to the main window
 * when the deadline passes. Arm and Disarm share the Countdown with that thread under its mutex,
 * and Start has to come first because deadlines are reckoned from its start time.
 */
#include "SharedSource/ControlLayer/ShortCyclicTimer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "Common/RecordError.h"
#include "Platform/Clock.h"
#include "Platform/MainWindow.h"
#include "Platform/Module.h"

using std::chrono::milliseconds;

namespace {

struct Countdown {
  std::mutex mutex;
  std::condition_variable changed;
  // Empty means that no countdown runs.
  std::optional<platform::TimePoint> deadline;
  Notice notice = Notice::MonitorTick;
  bool stopping = false;

  // Only the GUI thread uses these two.
  platform::TimePoint start;
  std::thread thread;
};

Countdown& GetCountdown() { return platform::Immortal<Countdown>(); }

int64_t TicksSinceStart() { return (platform::GetClock().Now() - GetCountdown().start) / ShortCyclicTimer::kTick; }

void RunCountdowns() {
  Countdown& countdown = GetCountdown();
  std::unique_lock lock(countdown.mutex);
  for (;;) {
    countdown.changed.wait(lock, [&] { return countdown.deadline || countdown.stopping; });
    if (countdown.stopping) return;

    // Rounded up, so that 0.4 ms left counts as 1 ms and the notice is not posted early.
    const auto left = std::chrono::ceil<milliseconds>(*countdown.deadline - platform::GetClock().Now());
    if (left <= milliseconds::zero()) {
      // Under the lock, so that Disarm finds either the countdown or its notice.
      countdown.deadline.reset();
      PostToMainWindow(countdown.notice);
      continue;
    }
    // Released while sleeping, so Arm and Disarm need not wait. The loop then looks at everything
    // afresh, which is why a sleep lasts one tick at most.
    lock.unlock();
    platform::GetClock().Sleep(std::min(left, ShortCyclicTimer::kTick));
    lock.lock();
  }
}

// What the timer needs of the system from load to unload.
class CEnvForPC {
 public:
  ~CEnvForPC() {
    if (!platform::MustJoinThreadsAtUnload()) return;
    Countdown& countdown = GetCountdown();
    // Not joinable if Start was never called or could not create the thread.
    if (!countdown.thread.joinable()) return;
    {
      const std::lock_guard lock(countdown.mutex);
      countdown.stopping = true;
    }
    countdown.changed.notify_one();
    countdown.thread.join();
  }

 private:
  platform::FineTimerResolution resolution_;
};

const CEnvForPC kEnvironment;

}  // namespace

void ShortCyclicTimer::Start() {
  Countdown& countdown = GetCountdown();
  countdown.start = platform::GetClock().Now();
  platform::PinModule();
  try {
    countdown.thread = std::thread(RunCountdowns);
  } catch (const std::system_error&) {
    RecordError(true);
  }
}

uint32_t ShortCyclicTimer::GetTick() { return static_cast<uint32_t>(TicksSinceStart()); }

// Unsigned subtraction survives the wrap of the counter: from tick 4294967295 to tick 2 is 3
// ticks, or 30 ms.
milliseconds ShortCyclicTimer::ElapsedSince(uint32_t tick) { return kTick * (GetTick() - tick); }

bool ShortCyclicTimer::Arm(milliseconds delay, Notice notice) {
  Countdown& countdown = GetCountdown();
  const std::lock_guard lock(countdown.mutex);
  if (countdown.deadline) return false;
  // Deadlines lie on the tick grid. At tick 100 a delay of 35 ms gives 3 ticks, so the deadline is
  // 1030 ms after the start; a delay of 5 ms is raised to 1 tick.
  countdown.deadline = countdown.start + kTick * (TicksSinceStart() + std::max<int64_t>(delay / kTick, 1));
  countdown.notice = notice;
  countdown.changed.notify_one();
  return true;
}

bool ShortCyclicTimer::Disarm() {
  Countdown& countdown = GetCountdown();
  std::unique_lock lock(countdown.mutex);
  const bool was_armed = countdown.deadline.has_value();
  // Copied under the lock, because the withdrawal below happens after it is released.
  const Notice notice = countdown.notice;
  countdown.deadline.reset();
  lock.unlock();

  platform::GetMainWindow().Withdraw(static_cast<uint32_t>(notice));
  return was_armed;
}

// The bookkeeping of window timers, for a message loop that keeps its own.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "Platform/Clock.h"
#include "Platform/MainWindow.h"

namespace platform {

// Follows the rules of MainWindow::StartTimer(). Takes no lock and reads no clock.
class TimerTable {
 public:
  void Start(uint32_t id, std::chrono::milliseconds period, TimerCallback callback, TimePoint now);
  void Stop(uint32_t id);
  bool IsRunning(uint32_t id) const;

  // When the next timer falls due; nothing when none is running.
  std::optional<TimePoint> NextDue() const;

  // Begins a new period for the timer that is longest overdue and returns the call to make, which is free to change
  // the table. Empty when none is due.
  std::function<void()> TakeDue(TimePoint now);

 private:
  struct Timer {
    std::chrono::milliseconds period;
    TimePoint due;
    TimerCallback callback;
  };

  std::map<uint32_t, Timer> timers_;
};

}  // namespace platform

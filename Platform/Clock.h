// Time: a monotonic clock, sleeping, and the local date. Everything that waits or measures goes through GetClock(), so
// that a test can make time pass at once.

#pragma once

#include <chrono>
#include <optional>

#include "Platform/Replaceable.h"

namespace platform {

using TimePoint = std::chrono::steady_clock::time_point;

struct LocalTime {
  int year = 0;   // All four digits.
  int month = 0;  // 1 to 12.
  int day = 0;    // 1 to 31.
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalTime&) const = default;
};

// Safe on any thread.
class Clock {
 public:
  static Clock& System();
  virtual ~Clock() = default;

  // Never goes backwards or wraps, and resolves a microsecond. Only differences have a meaning.
  virtual TimePoint Now() = 0;

  // Blocks the calling thread for about `duration`.
  virtual void Sleep(std::chrono::milliseconds duration) = 0;

  // The date and time in the user's zone, or nothing when the system cannot tell.
  virtual std::optional<LocalTime> LocalNow() = 0;
};

inline Clock& GetClock() { return Current<Clock>(); }

// While one exists, sleeps are accurate to a millisecond; Windows otherwise rounds them up to about 16.
class FineTimerResolution {
 public:
  FineTimerResolution();
  FineTimerResolution(const FineTimerResolution&) = delete;
  FineTimerResolution& operator=(const FineTimerResolution&) = delete;
  ~FineTimerResolution();
};

}  // namespace platform

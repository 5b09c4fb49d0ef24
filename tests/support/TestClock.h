// A clock that stands still until the test moves it, so that a long time limit takes no time.

#pragma once

#include <chrono>
#include <optional>

#include "Platform/Clock.h"

// Replaces the platform's clock while it exists; one at a time.
//
// A sleep on the thread that made it advances the time and returns at once. A sleep on another thread advances
// nothing, or a ticking worker would race through every limit: it ends when this clock or real time has moved that far.
class TestClock {
 public:
  TestClock();
  ~TestClock();

  void Advance(std::chrono::milliseconds duration);

  // Blocks until other threads have read the clock this many more times, which shows how far a worker has got where a
  // sleep could only guess. False after 30 s of real time.
  [[nodiscard]] bool AwaitReadings(int count);

  // How far the time has moved since construction.
  std::chrono::milliseconds Elapsed() const;

  // What LocalNow() gives from now on, however time moves; nothing makes it fail. At first 2024-03-09 14:05:07.
  void SetLocalTime(std::optional<platform::LocalTime> time);

  // The one that exists, or null.
  static TestClock* Active();

 private:
  class Implementation;

  Implementation& clock_;
  platform::ScopedOverride<platform::Clock> override_;
};

// A clock of 10 ms ticks with one countdown, which paces the monitoring cycle more finely than a window timer could. A
// thread of its own posts the notice; the functions belong to the GUI thread.

#pragma once

#include <chrono>
#include <cstdint>

#include "Common/Notice.h"

class ShortCyclicTimer {
 public:
  static constexpr std::chrono::milliseconds kTick{10};

  // Starts the count and the thread. Call it once. Without a thread it records an error, and no countdown ever ends.
  static void Start();

  // The ticks since the start. They follow the platform's clock, so none is lost when the machine is busy.
  static uint32_t GetTick();
  static std::chrono::milliseconds ElapsedSince(uint32_t tick);

  // Posts the notice after as many whole ticks as the delay holds, but at least one. False, and no change, while a
  // countdown runs.
  static bool Arm(std::chrono::milliseconds delay, Notice notice);

  // Stops the countdown, and takes its notice out of the window's queue if it is there already. False when none ran.
  static bool Disarm();
};

// Times one of our jobs against a yardstick that does the same work on the same input.
//
// The vision jobs' yardstick is OpenCV, which has no 32-bit Windows build. There OPENCV_YARDSTICK(...) leaves out the
// yardstick that it encloses, and only our side is timed, to be held against the native build's.

#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef CORVANE_OPENCV
#define OPENCV_YARDSTICK(...) __VA_ARGS__
#else
#define OPENCV_YARDSTICK(...) nullptr
#endif

// Prints the job's name, both medians and their ratio; without a yardstick, our median alone. The two sides take turns,
// so that a busy machine slows both.
inline void Compare(const char* job, int rounds, const std::function<void()>& ours,
                    const std::function<void()>& yardstick) {
  const auto milliseconds = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  const auto median = [](std::vector<double>& times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
  };

  // The first run fills caches and tables.
  ours();
  if (yardstick) yardstick();
  std::vector<double> our_times, yardstick_times;
  for (int round = 0; round < rounds; ++round) {
    our_times.push_back(milliseconds(ours));
    if (yardstick) yardstick_times.push_back(milliseconds(yardstick));
  }
  const double our_median = median(our_times);
  if (!yardstick) {
    std::printf("%-20s %10.4f ms\n", job, our_median);
    return;
  }
  const double yardstick_median = median(yardstick_times);
  std::printf("%-20s %10.4f ms %10.4f ms %6.2f\n", job, our_median, yardstick_median, our_median / yardstick_median);
}

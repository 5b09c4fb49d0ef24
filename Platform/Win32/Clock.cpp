/*
 * Reads a monotonic clock, sleeps, gives the local time of day and raises the system timer's
 * resolution while a FineTimerResolution lives.
 */
#include "Platform/Clock.h"

#include "Platform/Win32/Api.h"

// Needs windows.h first.
#include <mmsystem.h>

namespace platform {
namespace {

constexpr UINT kFineResolutionMs = 1;

class Win32Clock final : public Clock {
 public:
  // MinGW's steady_clock follows the wall clock in some builds, so the counter is read directly.
  TimePoint Now() override {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Whole seconds are split off first, because multiplying the full counter by a billion would
    // soon overflow 64 bits. With a frequency of 10,000,000 and a counter of 25,000,000, whole is
    // 2 s and the remainder of 5,000,000 becomes 500,000,000 ns.
    const std::chrono::seconds whole(counter.QuadPart / frequency.QuadPart);
    const std::chrono::nanoseconds rest(counter.QuadPart % frequency.QuadPart * std::nano::den / frequency.QuadPart);
    return TimePoint(whole + rest);
  }

  void Sleep(std::chrono::milliseconds duration) override { ::Sleep(ToTimeout(duration)); }

  std::optional<LocalTime> LocalNow() override {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  }
};

}  // namespace

Clock& Clock::System() { return Immortal<Win32Clock>(); }

FineTimerResolution::FineTimerResolution() { timeBeginPeriod(kFineResolutionMs); }
// Windows wants each begin matched by an end with the same period.
FineTimerResolution::~FineTimerResolution() { timeEndPeriod(kFineResolutionMs); }

}  // namespace platform

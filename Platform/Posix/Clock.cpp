#include "Platform/Clock.h"

#include <time.h>

#include <thread>

namespace platform {
namespace {

class PosixClock final : public Clock {
 public:
  TimePoint Now() override { return std::chrono::steady_clock::now(); }

  void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }

  std::optional<LocalTime> LocalNow() override {
    const time_t now = time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return std::nullopt;
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  }
};

}  // namespace

Clock& Clock::System() { return Immortal<PosixClock>(); }

// Sleeps are already that accurate here.
FineTimerResolution::FineTimerResolution() = default;
FineTimerResolution::~FineTimerResolution() = default;

}  // namespace platform

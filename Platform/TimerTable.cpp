/*
 * Keeps each timer's next due time under its id. A loop makes the call that TakeDue() hands it, or
 * sleeps until NextDue().
 */
#include "Platform/TimerTable.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Windows has this floor too.
constexpr std::chrono::milliseconds kShortestPeriod{10};

// Among equal times the lowest id wins.
template <class Timers>
auto Earliest(Timers& timers) {
  return std::ranges::min_element(timers, {}, [](const auto& entry) { return entry.second.due; });
}

}  // namespace

void TimerTable::Start(uint32_t id, std::chrono::milliseconds period, TimerCallback callback, TimePoint now) {
  period = std::max(period, kShortestPeriod);
  timers_[id] = {period, now + period, std::move(callback)};
}

void TimerTable::Stop(uint32_t id) { timers_.erase(id); }

bool TimerTable::IsRunning(uint32_t id) const { return timers_.contains(id); }

std::optional<TimePoint> TimerTable::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return Earliest(timers_)->second.due;
}

std::function<void()> TimerTable::TakeDue(TimePoint now) {
  if (timers_.empty()) return {};
  auto& [id, timer] = *Earliest(timers_);
  if (timer.due > now) return {};
  // Missed periods are skipped: a 100 ms timer due at 1000 and taken at 1350 is next due at 1450.
  timer.due = now + timer.period;
  // Holds a copy of the callback, so the call may stop its own timer.
  return std::bind_front(timer.callback, id);
}

}  // namespace platform

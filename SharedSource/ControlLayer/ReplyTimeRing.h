// Chooses the pause before the next monitoring request from how the last three replies went.

#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

struct ReplyTime {
  std::chrono::milliseconds elapsed{};  // Since the request.
  bool redraw_due = false;
  bool previous_redraw_due = false;
};

class ReplyTimeRing {
 public:
  // Notes the reply, and returns how long to wait.
  std::chrono::milliseconds Add(const ReplyTime& reply) {
    std::shift_left(replies_.begin(), replies_.end(), 1);
    replies_.back() = reply;
    if (ShowsSlowPattern()) return kSlowPatternDelay;
    return std::max(kCycleTime - reply.elapsed, kShortestDelay);
  }

 private:
  static constexpr std::chrono::milliseconds kCycleTime{50};
  static constexpr std::chrono::milliseconds kSlowPatternDelay{30};
  static constexpr std::chrono::milliseconds kShortestDelay{1};

  // A reply without a picture, and then two with one in quick succession. An unused entry never fits.
  bool ShowsSlowPattern() const {
    const auto& [oldest, middle, newest] = replies_;
    return !oldest.redraw_due && oldest.previous_redraw_due && middle.redraw_due && !middle.previous_redraw_due &&
           newest.redraw_due && newest.previous_redraw_due && newest.elapsed < oldest.elapsed + middle.elapsed;
  }

  std::array<ReplyTime, 3> replies_{};
};

// The two memories of detect-range editing: the settings to undo to, and the ranges that stepping has been through.

#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/HsvRange.h"

namespace vision {

enum class EditKind { Replaced, Widened, Narrowed, Picked };

// Keeps the latest 20 changes.
class UndoRing {
 public:
  struct Entry {
    EditKind kind;
    tsAREAREGISTERRECORD before;
  };

  bool IsEmpty() const { return count_ == 0; }
  void Clear() { count_ = 0; }

  void Push(const Entry& entry) {
    entries_[next_] = entry;
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
  }

  // The ring must not be empty.
  const Entry& Pop() {
    next_ = (next_ + kCapacity - 1) % kCapacity;
    --count_;
    return entries_[next_];
  }

 private:
  static constexpr int kCapacity = 20;

  std::array<Entry, kCapacity> entries_ = {};
  int next_ = 0;
  int count_ = 0;
};

// Ranges in a row from narrow to wide. Refining is not reversible, so this is what makes a step back return to the
// range that the user saw before.
class RangeHistory {
 public:
  void Restart(const tsAREAHSVTHRESHOLD& range) {
    ranges_.fill(std::nullopt);
    index_ = kCapacity / 2;
    ranges_[index_] = range;
  }

  // Stays put at either end.
  void Move(RangeStep step) { index_ = Neighbour(step); }

  // Moves on to the range that this step has found before, if there is one.
  std::optional<tsAREAHSVTHRESHOLD> Revisit(RangeStep step) {
    if (Neighbour(step) == index_ || !ranges_[Neighbour(step)]) return std::nullopt;
    Move(step);
    return ranges_[index_];
  }

  // Notes the range that a step has found, unless the step changed nothing or the row is at its end.
  void Record(RangeStep step, const tsAREAHSVTHRESHOLD& range) {
    if (Neighbour(step) == index_ || (ranges_[index_] && HasSameBounds(*ranges_[index_], range))) return;
    Move(step);
    ranges_[index_] = range;
  }

 private:
  static constexpr int kCapacity = 200;

  int Neighbour(RangeStep step) const {
    return std::clamp(step == RangeStep::Widen ? index_ + 1 : index_ - 1, 0, kCapacity - 1);
  }

  std::array<std::optional<tsAREAHSVTHRESHOLD>, kCapacity> ranges_;
  int index_ = 0;
};

}  // namespace vision

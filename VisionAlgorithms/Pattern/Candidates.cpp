#include "VisionAlgorithms/Pattern/Candidates.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>

#include "Common/Records/Values.h"

namespace {

using vision::Selection;
using Candidate = tsSEARCH_CANDIDATE;

uint32_t SortKey(const Candidate& candidate) { return uint32_t{candidate.wScore} << 8 | candidate.byRotation; }

// The heap has its worst candidate at the root. The children of i are 2i and 2i + 1, so 0 has the single child 1.
void SiftDown(Candidate* heap, size_t size, size_t root, Candidate moved) {
  // Going down to a leaf and back up ends in the same place as stopping on the way, with fewer hard branches.
  size_t hole = root;
  if (hole == 0 && size > 1) heap[0] = heap[hole = 1];
  while (hole != 0 && 2 * hole + 1 < size) {
    const size_t child = 2 * hole + (SortKey(heap[2 * hole + 1]) < SortKey(heap[2 * hole]));
    heap[hole] = heap[child];
    hole = child;
  }
  if (hole != 0 && 2 * hole < size) {
    heap[hole] = heap[2 * hole];
    hole *= 2;
  }
  for (; hole != root && SortKey(heap[hole / 2]) >= SortKey(moved); hole /= 2) heap[hole] = heap[hole / 2];
  heap[hole] = moved;
}

int SquaredDistance(const Candidate& a, const Candidate& b) {
  return (a.nX - b.nX) * (a.nX - b.nX) + (a.nY - b.nY) * (a.nY - b.nY);
}

bool SamePose(const Candidate& a, const Candidate& b) {
  return a.nX == b.nX && a.nY == b.nY && a.byRotation == b.byRotation;
}

// Nearer than this, in pixels of the level, two candidates are taken for the same part.
int SamePartDistance(const Selection& selection) {
  return (selection.precision == SearchPrecision::Medium ? 25 : 30) * 256 / selection.zoom;
}

// The candidates that a selection has kept, filed by where they lie.
class KeptCandidates {
 public:
  KeptCandidates(int distance, size_t most)
      : reach_(std::max(distance - 1, 0)),
        cell_shift_(std::bit_width(static_cast<unsigned>(reach_))),
        nodes_(WorkMem_AllocArray<Node>(teWORK_POOL::Large, most + 1, false)) {}

  int count() const { return count_; }

  void Add(const Candidate& candidate) {
    uint16_t& head = heads_[Cell(candidate.nX >> cell_shift_, candidate.nY >> cell_shift_)];
    nodes_[++count_] = {candidate, head};
    head = count_;
  }

  // Tries at least those that are nearer to the candidate than the distance, and those at its own place.
  template <typename Predicate>
  bool AnyNear(const Candidate& candidate, Predicate holds) const {
    for (int y = (candidate.nY - reach_) >> cell_shift_; y <= (candidate.nY + reach_) >> cell_shift_; ++y) {
      for (int x = (candidate.nX - reach_) >> cell_shift_; x <= (candidate.nX + reach_) >> cell_shift_; ++x) {
        for (int node = heads_[Cell(x, y)]; node != 0; node = nodes_[node].next) {
          if (holds(nodes_[node].candidate)) return true;
        }
      }
    }
    return false;
  }

 private:
  struct Node {
    Candidate candidate;
    uint16_t next;  // 0 ends a chain.
  };

  static constexpr int kGridSize = 32;
  static int Cell(int x, int y) { return (y & (kGridSize - 1)) * kGridSize + (x & (kGridSize - 1)); }

  WorkMemScope memory_{teWORK_POOL::Large};
  int reach_;
  int cell_shift_;
  std::span<Node> nodes_;
  std::array<uint16_t, kGridSize* kGridSize> heads_ = {};
  uint16_t count_ = 0;
};

// Keeps, in order and up to the limit, each candidate that no kept one ousts. `ousts` is also told how many are kept.
template <typename Ousts>
CandidateList KeepUnlessOusted(CandidateList list, const Selection& selection, int limit, Ousts ousts) {
  KeptCandidates kept(SamePartDistance(selection), std::min<size_t>(list.size(), limit));
  // Behind a list that has filled the buffer there would be no room for even the best, and every part would be missed.
  selection.buffer.Restart();
  for (const Candidate& candidate : list) {
    const auto ousts_it = [&](const Candidate& rival) { return ousts(rival, candidate, kept.count()); };
    if (kept.AnyNear(candidate, ousts_it)) continue;
    kept.Add(candidate);
    selection.buffer.Append(candidate);
    if (kept.count() == limit) break;
  }
  return selection.buffer.FinishList();
}

int AngleRange(const tsSEARCH_REQUEST& request) {
  return static_cast<int16_t>(request.nEndAngle - request.nStartAngle);
}

int CoarseLimit(const Selection& selection) {
  const int wanted = selection.request.byCountWanted;
  if (wanted > 1) return wanted < 10 ? 1000 : 2000;
  return selection.precision == SearchPrecision::Low ? 400 : 1000 + 5 * AngleRange(selection.request);
}

int FineLimit(const Selection& selection) {
  const int wanted = selection.request.byCountWanted;
  if (wanted > 1) return wanted < 10 ? 500 : wanted < 16 ? 1000 : 1500;
  return 100 + (AngleRange(selection.request) >> (selection.precision == SearchPrecision::Low ? 1 : 0));
}

}  // namespace

void PatternSearch_SortCandidates(CandidateList list) {
  if (list.empty()) return;
  for (size_t root = (list.size() - 1) / 2 + 1; root-- > 0;) SiftDown(list.data(), list.size(), root, list[root]);
  for (size_t last = list.size() - 1; last > 0; --last) {
    const Candidate moved = list[last];
    list[last] = list[0];
    SiftDown(list.data(), last, 0, moved);
  }
}

CandidateList PatternSearch_SelectCoarse(CandidateList list, const Selection& selection) {
  constexpr int kAlwaysKept = 30;
  const int distance = SamePartDistance(selection);
  const int same_turn = selection.precision == SearchPrecision::High ? 32 : 64;
  PatternSearch_SortCandidates(list);
  return KeepUnlessOusted(list, selection, std::max(CoarseLimit(selection), kAlwaysKept),
                          [&](const Candidate& rival, const Candidate& candidate, int kept) {
                            return kept >= kAlwaysKept && rival.wScore > candidate.wScore &&
                                   SquaredDistance(rival, candidate) < distance * distance &&
                                   std::abs(static_cast<int8_t>(rival.byRotation - candidate.byRotation)) < same_turn;
                          });
}

CandidateList PatternSearch_SelectNear(CandidateList list, const Selection& selection) {
  constexpr int kAlwaysKept = 5;
  const int distance = SamePartDistance(selection);
  // The higher precisions let the eight neighbours of a better candidate go on.
  const int spared = selection.precision == SearchPrecision::Low ? -1 : 2;
  PatternSearch_SortCandidates(list);
  return KeepUnlessOusted(list, selection, std::max(FineLimit(selection), kAlwaysKept),
                          [&](const Candidate& rival, const Candidate& candidate, int kept) {
                            const int squared = SquaredDistance(rival, candidate);
                            return SamePose(rival, candidate) ||
                                   (kept >= kAlwaysKept && rival.wScore > candidate.wScore && squared > spared &&
                                    squared < distance * distance);
                          });
}

CandidateList PatternSearch_SelectFinest(CandidateList list, const Selection& selection) {
  constexpr int kMostDetections = 50;
  std::ranges::sort(list, {}, [](const Candidate& c) { return std::tuple(-c.wScore, c.nX, c.nY, -c.byRotation); });
  const auto first = std::ranges::find_if(
      list, [&](const Candidate& c) { return vision::AllowsRotation(selection.request, c.byRotation, 0); });
  // A part matches at many neighbouring poses, and must still be counted once.
  const int distance = SamePartDistance(selection);
  return KeepUnlessOusted({first, list.end()}, selection, selection.request.byCountWanted == 1 ? 1 : kMostDetections,
                          [&](const Candidate& rival, const Candidate& candidate, int) {
                            return SquaredDistance(rival, candidate) < distance * distance;
                          });
}

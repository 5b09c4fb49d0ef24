// The poses that the search still considers, and how each level thins them out. All lists of one search lie one after
// another in one buffer; what does not fit there is dropped.

#pragma once

#include <cstdint>
#include <span>

#include "VisionAlgorithms/Pattern/PatternSearch.h"

struct alignas(8) tsSEARCH_CANDIDATE {
  uint8_t byRotation;
  uint16_t wScore;  // In Q8 percent.
  int16_t nX;       // What is added to the model's points, in pixels of the candidate's level.
  int16_t nY;
};

using CandidateList = std::span<tsSEARCH_CANDIDATE>;

// Best first, by score and then by rotation. The order of ties decides results, and is that of this heap sort.
void PatternSearch_SortCandidates(CandidateList list);

namespace vision {

inline constexpr int kFullScore = 100 << 8;

// From -127 to 128.
constexpr int SignedRotation(uint8_t rotation) { return rotation > 128 ? rotation - 256 : rotation; }

// Whether the request lets a result have this rotation, give or take `slack` steps of 1/256 turn.
constexpr bool AllowsRotation(const tsSEARCH_REQUEST& request, uint8_t rotation, int slack) {
  const int signed_rotation = SignedRotation(rotation);
  return request.bNoMargin || ((signed_rotation + slack) << 16 >= request.lStartAngle24 &&
                               (signed_rotation - slack) << 16 <= request.lEndAngle24);
}

class CandidateBuffer {
 public:
  static constexpr size_t kCapacity = 35'000;

  explicit CandidateBuffer(CandidateList storage) : storage_(storage) {}

  void Append(const tsSEARCH_CANDIDATE& candidate) {
    if (count_ < storage_.size()) storage_[count_++] = candidate;
  }

  // What was appended since the last call.
  CandidateList FinishList() {
    const CandidateList list = storage_.subspan(list_start_, count_ - list_start_);
    list_start_ = count_;
    return list;
  }

 private:
  CandidateList storage_;
  size_t count_ = 0;
  size_t list_start_ = 0;
};

// What a selection needs to know of the search and of its level.
struct Selection {
  const tsSEARCH_REQUEST& request;
  uint32_t precision;
  int zoom;
  CandidateBuffer& buffer;
};

// Each reorders the list, and returns the candidates that go on as a new list, best first.
CandidateList SelectCoarse(CandidateList list, const Selection& selection);
CandidateList SelectNear(CandidateList list, const Selection& selection);
CandidateList SelectFinest(CandidateList list, const Selection& selection);

}  // namespace vision

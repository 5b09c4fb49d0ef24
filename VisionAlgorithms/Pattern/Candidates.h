// The poses that the search still considers, and how each level thins them out. A level's list lies in one buffer
// behind the list that it was made from; what does not fit there is dropped.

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

  // Gives up every list. One of them may still be read from front to back while its survivors are appended.
  void Restart() { count_ = list_start_ = 0; }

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

}  // namespace vision

// Each returns the candidates that go on, best first. They replace all that the buffer held.
CandidateList PatternSearch_SelectCoarse(CandidateList list, const vision::Selection& selection);
CandidateList PatternSearch_SelectNear(CandidateList list, const vision::Selection& selection);
CandidateList PatternSearch_SelectFinest(CandidateList list, const vision::Selection& selection);

/*
 * Runs one search from an emptied result to the refined detections, and times its phases. The
 * region of interest is clipped to the image and a pyramid is built from it. One Search record
 * then carries the model, pyramid, request and candidate buffer through the coarse, fine and
 * refining phases, each fed with the candidates of the one before. The candidate storage stays
 * held after the run until PatternSearch_ReleaseCandidates.
 */
#include "VisionAlgorithms/Pattern/PatternSearch.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Platform/Clock.h"
#include "VisionAlgorithms/Pattern/Reduction.h"
#include "VisionAlgorithms/Pattern/SearchPhases.h"

namespace {

CandidateList candidate_storage;

// A search area that starts left of or above a cropped image arrives with a negative start. False when nothing is left.
bool ClipInterval(uint16_t& first, uint16_t& length, int size) {
  const int start = static_cast<int16_t>(first);
  // The end is reckoned from the unclipped start: a start of -10 with a length of 50 leaves 0 to
  // 40. A start of 700 in a size of 640 leaves a length of 0.
  const int end = std::min(start + length, size);
  first = static_cast<uint16_t>(std::max(start, 0));
  length = static_cast<uint16_t>(std::max(end - first, 0));
  return length > 0;
}

class Stopwatch {
 public:
  // The microseconds since the last lap.
  uint32_t Lap() {
    // The end of one lap is the start of the next, so no time is lost between phases.
    const platform::TimePoint start = std::exchange(last_, platform::GetClock().Now());
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(last_ - start).count());
  }

 private:
  platform::TimePoint last_ = platform::GetClock().Now();
};

}  // namespace

void PatternSearch_Run(const tsPATTERN_MODEL& model, const tsWORK_IMAGE& image, tsSEARCH_RESULT& result,
                       const tsSEARCH_REQUEST& request) {
  result = {};
  WorkMem_Reset();
  candidate_storage =
      WorkMem_AllocArray<tsSEARCH_CANDIDATE>(teWORK_POOL::Large, vision::CandidateBuffer::kCapacity, false);
  // A copy of the image's record, so that clipping leaves the caller's region of interest as it
  // was.
  tsWORK_IMAGE searched = image;
  if (!vision::IsUsableImage(image) || !ClipInterval(searched.wRoiX, searched.wRoiWidth, image.wWidth) ||
      !ClipInterval(searched.wRoiY, searched.wRoiHeight, image.wHeight)) {
    return;
  }

  auto& [pyramid_time, coarse_time, fine_time, refinement_time] = result.adwPhaseTimes;
  Stopwatch stopwatch;
  const tsSEARCH_PYRAMID pyramid = Pyramid_Build(searched, model);
  pyramid_time = stopwatch.Lap();

  vision::CandidateBuffer buffer(candidate_storage);
  const vision::Search search = {model, pyramid, request, buffer};
  const CandidateList coarse = PatternSearch_Coarse(search);
  coarse_time = stopwatch.Lap();
  const CandidateList finest = PatternSearch_Fine(search, coarse);
  fine_time = stopwatch.Lap();
  PatternSearch_Refine(search, finest, result);
  refinement_time = stopwatch.Lap();
  Pyramid_Release(pyramid, model);
}

void PatternSearch_ReleaseCandidates() {
  WorkMem_Release(teWORK_POOL::Large, std::exchange(candidate_storage, {}).data());
}

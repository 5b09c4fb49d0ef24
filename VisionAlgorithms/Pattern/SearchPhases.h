// The phases of a search after its pyramid is built.

#pragma once

#include "VisionAlgorithms/Pattern/Candidates.h"
#include "VisionAlgorithms/Pattern/PatternSearch.h"
#include "VisionAlgorithms/Pattern/SearchPyramid.h"

namespace vision {

struct Search {
  const tsPATTERN_MODEL& model;
  const tsSEARCH_PYRAMID& pyramid;
  const tsSEARCH_REQUEST& request;
  CandidateBuffer& buffer;

  Selection SelectionAt(int level) const { return {request, model.dwPrecision, pyramid.asLevels[level].wZoom, buffer}; }
};

// In Q8: however low the threshold is, about a tenth of a level's points must match.
inline constexpr int kLeastShare = 26;

// What each matching point adds to a candidate's score.
constexpr int ScorePerPoint(int point_count) { return point_count == 0 ? INT16_MAX : kFullScore / point_count; }

}  // namespace vision

// How many of the top level's points must match.
int PatternSearch_CoarseMinCount(int point_count, int score_threshold);

// Tries each rotation of the top level at each position of the search region.
CandidateList PatternSearch_Coarse(const vision::Search& search);

// Follows the candidates down to the start level.
CandidateList PatternSearch_Fine(const vision::Search& search, CandidateList coarse);

// Fills the result's items and count.
void PatternSearch_Refine(const vision::Search& search, CandidateList finest, tsSEARCH_RESULT& result);

// The middle phases of a search: following the candidates down to the larger images.

#include <algorithm>

#include "VisionAlgorithms/Pattern/Edges.h"
#include "VisionAlgorithms/Pattern/Matching.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/SearchPhases.h"

namespace {

// The counts at a position and its eight neighbours, by row.
using Block = std::array<std::array<int, 3>, 3>;

// Asks for much less than the requested score. A threshold of 70 without fine points leaves 40
// percent, a share of 102 / 256, so 200 points need 79 matches.
int MinCount(const vision::Search& search, int point_count) {
  const int percent = search.request.wScoreThreshold - (vision::HasFinePoints(search.model) ? 35 : 30);
  const int share = percent < 10 ? vision::kLeastShare : percent * 256 / 100;
  return (point_count * share) >> 8;
}

// The requested range, and one step more at each end.
bool IsTried(const tsSEARCH_REQUEST& request, int rotation, int step) {
  // The upper half of the rotations stands for negative turns: kRotationCount - 6 is compared as
  // -6 with the start angle.
  if (rotation < kRotationCount / 2) return rotation <= request.nEndAngle + step;
  return rotation - kRotationCount >= request.nStartAngle - step;
}

template <typename Point>
Block CountAround(const vision::LevelMatcher<Point>& matcher, const vision::TurnedPoints& points, tsPOINT center,
                  bool may_leave_region) {
  const auto counts = matcher.template Count<3>(points, center.lX - 1, center.lY - 1);
  Block block;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // A forbidden position gets 0, which is below the least count the caller passes, so it
      // cannot become a candidate. When leaving the region is allowed, points outside it are
      // simply misses.
      const bool allowed = may_leave_region || points.FitsIn(matcher.region(), center.lX + i - 1, center.lY + j - 1);
      block[j][i] = allowed ? counts[j][i] : 0;
    }
  }
  return block;
}

// A bit, in row order, for each position that reaches the least count and that no neighbour in the block beats.
unsigned Peaks(const Block& block, int least) {
  const auto largest_nearby = [](int a, int b, int c) {
    return std::array{std::max(a, b), std::max(std::max(a, b), c), std::max(b, c)};
  };
  // Largest values by row and then by column give the maximum around each position, itself
  // included, so equal neighbours all pass. A middle row of 5, 8, 8 between rows of zeros sets
  // bits 4 and 5.
  Block in_row;
  for (int j = 0; j < 3; ++j) in_row[j] = largest_nearby(block[j][0], block[j][1], block[j][2]);
  unsigned peaks = 0;
  for (int i = 0; i < 3; ++i) {
    const auto largest = largest_nearby(in_row[0][i], in_row[1][i], in_row[2][i]);
    for (int j = 0; j < 3; ++j) peaks |= unsigned{block[j][i] >= std::max(largest[j], least)} << (3 * j + i);
  }
  return peaks;
}

// Carries the candidates of the level above to this one, and tries three rotations at nine positions for each.
template <typename Point>
CandidateList PatternSearch_Expand(const vision::Search& search, CandidateList upper, int level,
                                   const tsWORK_IMAGE& plane, const tsLEVEL_ROTATIONS& table, const Point* data) {
  vision::LevelMatcher<Point> matcher(plane, table, data);
  const tsRECT& region = matcher.region();
  const int step = vision::RotationStep(search.model, level);
  const int point_count = table.asRotations[0].dwCount;
  // With few points the share can round down to 0, and then positions that were set to 0 would
  // pass as peaks.
  const int least = std::max(MinCount(search, point_count), 1);
  const int score_per_point = vision::ScorePerPoint(point_count);
  for (const tsSEARCH_CANDIDATE& candidate : upper) {
    const tsPOINT carried =
        vision::CarryToLevel({candidate.nX, candidate.nY}, search.pyramid.asLevels[level + 1], plane);
    // Rounds Q8 to the nearest pixel: 2700, or 10.55, gives 11. The block of nine positions then
    // absorbs an error of one pixel.
    const tsPOINT at = {(carried.lX + 128) >> 8, (carried.lY + 128) >> 8};
    if (at.lX < region.lLeft || at.lX > region.lRight || at.lY < region.lTop || at.lY > region.lBottom) continue;
    for (const int turn : {-step, 0, step}) {
      // The cast wraps around the full turn: 4 steps back from rotation 2 is 254.
      const auto rotation = static_cast<uint8_t>(candidate.byRotation + turn);
      if (!IsTried(search.request, rotation, step)) continue;
      const Block block = CountAround(matcher, matcher.Turned(rotation), at, search.request.bWholeImage);
      // Takes the lowest set bit each time. Candidates that lie close together can append the same
      // rotation and place twice, as nothing here looks for duplicates.
      for (unsigned peaks = Peaks(block, least); peaks != 0; peaks &= peaks - 1) {
        const int i = std::countr_zero(peaks) % 3;
        const int j = std::countr_zero(peaks) / 3;
        search.buffer.Append({rotation, static_cast<uint16_t>(block[j][i] * score_per_point),
                              static_cast<int16_t>(at.lX + i - 1), static_cast<int16_t>(at.lY + j - 1)});
      }
    }
  }
  return search.buffer.FinishList();
}

}  // namespace

// Starts one level below the top, because `coarse` holds positions of the top level, and feeds
// each selected list to the next larger image. When the top is also the start level, the coarse
// list is returned unchanged.
CandidateList PatternSearch_Fine(const vision::Search& search, CandidateList coarse) {
  const tsPATTERN_MODEL& model = search.model;
  CandidateList list = coarse;
  for (int level = vision::TopLevel(model) - 1; level >= model.wStartLevel && !list.empty(); --level) {
    const bool last = level == model.wStartLevel;
    // Fine points need the fine plane and its own rotation table, so all three are switched
    // together.
    if (last && vision::HasFinePoints(model)) {
      list = PatternSearch_Expand(search, list, level, search.pyramid.sFinePlane, model.sFineRotations,
                                  vision::FinePoints(model));
    } else {
      list = PatternSearch_Expand(search, list, level, search.pyramid.asLevels[level], model.asLevels[level],
                                  vision::PlainPoints(model));
    }
    list = (last ? PatternSearch_SelectFinest : PatternSearch_SelectNear)(list, search.SelectionAt(level));
  }
  return list;
}

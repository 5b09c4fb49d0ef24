// The first phase of a search: scoring every place on the smallest image, and keeping the peaks.

#include <algorithm>
#include <cstring>

#include "VisionAlgorithms/Pattern/Matching.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/SearchPhases.h"

namespace {

using Matcher = vision::LevelMatcher<tsMODEL_POINT>;

constexpr int kWindowWidth = vision::kLaneCount<uint16_t>;
constexpr int kWindowHeight = 8;

// So coarse a level cannot tell the best position from one that matches this many points fewer.
constexpr int kPeakTolerance = 2;

// Widens a range to whole steps at both ends: with a step of 8, 3 becomes 8, -3 becomes -8, and 16
// stays.
int RoundAwayFromZero(int angle, int step) { return (angle + (angle < 0 ? 1 - step : step - 1)) / step * step; }

// Fills the map, which has the search region's size and a border of zeros, for the model placed at `origin` and on.
void FillScoreMap(const Matcher& matcher, const vision::TurnedPoints& points, tsPOINT origin, int min_count,
                  const tsWORK_IMAGE& map) {
  constexpr vision::Lanes<uint16_t> kColumns = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int top = 0; top < map.wHeight; top += kWindowHeight) {
    for (int left = 0; left < map.wWidth; left += kWindowWidth) {
      const auto counts = matcher.Count<kWindowHeight>(points, origin.lX + left, origin.lY + top);
      // Masks the columns beyond the region. In a map 20 wide, the window at 16 has 4 columns
      // left, so its lanes 4 to 7 become 0.
      const auto inside = kColumns < static_cast<uint16_t>(map.wWidth - left);
      for (int row = 0; row < std::min(kWindowHeight, map.wHeight - top); ++row) {
        const vision::Lanes<uint16_t> kept =
            (inside & (counts[row] >= static_cast<uint16_t>(min_count))) ? counts[row] : 0;
        // Writes a whole vector even at the right edge, where the surplus lanes put zeros into the
        // border. Counts that are too low are written as 0 too, so every pass replaces the whole
        // region and one map serves all rotations without being cleared.
        std::memcpy(ImageOp_Row<uint16_t>(map, top + row) + left, &kept, sizeof kept);
      }
    }
  }
}

void AppendPeaks(const tsWORK_IMAGE& map, tsPOINT origin, uint8_t rotation, int score_per_point,
                 vision::CandidateBuffer& buffer) {
  const int stride = ImageOp_Stride(map);
  vision::ForEachNonZero(map, [&](int x, int y) {
    const uint16_t* const here = ImageOp_Row<uint16_t>(map, y) + x;
    const auto largest = [](const uint16_t* middle) { return std::max(std::max(middle[-1], middle[0]), middle[1]); };
    // A place survives unless a neighbour has over two points more: 10 beside 12 stays, 9 beside
    // 12 goes. Plateaus therefore yield several peaks, which the selection thins out later. The
    // border of zeros lets places at the edge be compared without a bounds test.
    if (*here + kPeakTolerance < std::max(std::max(largest(here - stride), largest(here)), largest(here + stride))) {
      return;
    }
    buffer.Append({rotation, static_cast<uint16_t>(*here * score_per_point), static_cast<int16_t>(origin.lX + x),
                   static_cast<int16_t>(origin.lY + y)});
  });
}

CandidateList FindPeaks(const vision::Search& search, int level) {
  const tsWORK_IMAGE& plane = search.pyramid.asLevels[level];
  const tsLEVEL_ROTATIONS& table = search.model.asLevels[level];
  Matcher matcher(plane, table, vision::PlainPoints(search.model));
  // Declared before the map, so that the map is released on return. The peaks outlive it in the
  // search's buffer.
  const WorkMemScope map_memory(teWORK_POOL::Small);
  const tsWORK_IMAGE map = ImageOp_Alloc16Cleared(teWORK_POOL::Small, {plane.wRoiWidth, plane.wRoiHeight});

  // It is the point that the model turns about that visits each pixel of the region.
  const tsPOINT origin = {plane.wRoiX - table.sReferencePixel.nX, plane.wRoiY - table.sReferencePixel.nY};
  const int min_count = PatternSearch_CoarseMinCount(table.asRotations[0].dwCount, search.request.wScoreThreshold);
  const int step = vision::RotationStep(search.model, level);
  const int last = RoundAwayFromZero(search.request.nEndAngle, step);
  for (int angle = RoundAwayFromZero(search.request.nStartAngle, step); angle <= last; angle += step) {
    // The cast wraps negative angles into the turn: -8 becomes 248.
    const auto rotation = static_cast<uint8_t>(angle);
    const vision::TurnedPoints& points = matcher.Turned(rotation);
    FillScoreMap(matcher, points, origin, std::min(min_count, points.count + 1), map);
    AppendPeaks(map, origin, rotation, vision::ScorePerPoint(points.count), search.buffer);
  }
  return search.buffer.FinishList();
}

}  // namespace

// The share is in Q8. A threshold of 50 gives 76, so 100 points need 29 matches; a threshold of 80
// gives 145, and they need 56. The two formulas meet at 70, where both give 128, so the limit does
// not jump there.
int PatternSearch_CoarseMinCount(int point_count, int score_threshold) {
  int share = vision::kLeastShare;
  if (score_threshold >= 30) share = (score_threshold - 20) * 256 / 100;
  if (score_threshold >= 70) share = (score_threshold + 5) * 256 / 150;
  return (point_count * share) >> 8;
}

CandidateList PatternSearch_Coarse(const vision::Search& search) {
  const int top = vision::TopLevel(search.model);
  // The selection restarts the buffer in which the peaks lie and writes the survivors over them.
  // Sorting comes first, and there are never more survivors than candidates already read, so no
  // unread one is overwritten.
  return PatternSearch_SelectCoarse(FindPeaks(search, top), search.SelectionAt(top));
}

// The last phase of a search: placing a match between pixels and between angles.

#include <algorithm>
#include <array>

#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Pattern/Matching.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/SearchPhases.h"

namespace {

// A candidate is looked at from five rotations, five columns and five rows, with itself in the middle.
constexpr int kSamples = 5;
constexpr int kMiddle = kSamples / 2;
using Samples = std::array<int, kSamples>;

constexpr int32_t kFullTurn24 = 1 << 24;

// Position in Q16 pixels of the start level, angle in Q16 degrees.
struct Pose {
  int64_t x;
  int64_t y;
  int32_t angle;
};

// The top of the parabola through three values that lie `spacing` apart, the second of them at `middle`. In Q16.
int64_t ParabolaPeak(std::span<const int, 3> values, int64_t middle, int spacing) {
  const int a = values[0], b = values[1], c = values[2];
  if (a > b) return (middle - spacing) << 16;
  if (c > b) return (middle + spacing) << 16;
  const int curvature = a - 2 * b + c;
  if (curvature == 0) return middle << 16;
  return ((2 * middle * curvature + spacing * (a - c)) << 16) / (2 * curvature);
}

// Where values that lie `spacing` apart from `first` on are largest, in Q16. Of equal ones the later counts.
int64_t Peak(std::span<const int> values, int first, int spacing) {
  const int best = static_cast<int>(values.rend() - std::max_element(values.rbegin(), values.rend())) - 1;
  const int64_t position = first + best * spacing;
  if (best == 0 || best == std::ssize(values) - 1) return position << 16;
  return ParabolaPeak(values.subspan(best - 1).first<3>(), position, spacing);
}

tsSEARCH_RESULT_ITEM PatternSearch_ToResult(const vision::Search& search, const Pose& pose, int score) {
  const tsWORK_IMAGE& plane = search.pyramid.asLevels[search.model.wStartLevel];
  // The model turns about its reference point, which swings the region's centre around that.
  const tsPOINT pivot = search.model.asLevels[search.model.wStartLevel].sReference;
  const tsPOINT turned = Geometry_RotatePointRaw((pose.angle * ANGLESCALING) >> 16,
                                                 {static_cast<int16_t>(pivot.lX), static_cast<int16_t>(pivot.lY)});
  const auto to_pixel = [&](int64_t position, int64_t pivot_q6, int32_t turned_q20, int offset) {
    const int64_t center = position - (turned_q20 >> 4) + pivot_q6 * 1024;
    return static_cast<int16_t>((((center * plane.wZoom) >> 8) + offset * 256 + (1 << 15)) >> 16);
  };
  return {to_pixel(pose.x, pivot.lX, turned.lX, plane.nOffsetX), to_pixel(pose.y, pivot.lY, turned.lY, plane.nOffsetY),
          pose.angle, static_cast<uint16_t>(score)};
}

tsSEARCH_RESULT_ITEM TakeAsItIs(const vision::Search& search, const tsSEARCH_CANDIDATE& candidate) {
  const int degrees = vision::SignedRotation(candidate.byRotation) * 360 / kRotationCount;
  return PatternSearch_ToResult(search, {candidate.nX << 16, candidate.nY << 16, degrees << 16},
                                std::min(candidate.wScore + 128, vision::kFullScore));
}

// Scores a candidate with the fine masks, and places it between pixels and between rotation steps.
class Refiner {
 public:
  explicit Refiner(const vision::Search& search)
      : search_(search),
        level_(search.model.wStartLevel),
        step_(vision::RotationStep(search.model, level_)),
        fine_(search.pyramid.sFinePlane, search.model.sFineRotations, vision::FinePoints(search.model)),
        plain_(search.pyramid.asLevels[level_], search.model.asLevels[level_], vision::PlainPoints(search.model)) {
    const tsWORK_IMAGE& plane = search.pyramid.asLevels[level_];
    const int margin = kOverhang * 256 / plane.wZoom;
    surroundings_ = {-margin, -margin, plane.wWidth - 1 + margin, plane.wHeight - 1 + margin};
  }

  tsSEARCH_RESULT_ITEM Refine(const tsSEARCH_CANDIDATE& candidate) {
    return PatternSearch_ToResult(search_, Fit(candidate), Score(candidate));
  }

 private:
  // A pose whose points reach further than this many full-resolution pixels beyond the image counts for nothing.
  static constexpr int kOverhang = 200;

  // By rotation, column and row.
  using Totals = std::array<std::array<Samples, kSamples>, kSamples>;

  int Angle(const tsSEARCH_CANDIDATE& candidate, int k) const { return candidate.byRotation + (k - kMiddle) * step_; }

  bool IsTried(const tsSEARCH_CANDIDATE& candidate, int k) const {
    return vision::AllowsRotation(search_.request, static_cast<uint8_t>(Angle(candidate, k)), step_);
  }

  // `measure(points, left, top)` gives a window of five rows.
  template <typename Point, typename Measure>
  Totals Sample(const tsSEARCH_CANDIDATE& candidate, vision::LevelMatcher<Point>& matcher, Measure measure) const {
    constexpr int kWidth = vision::kLaneCount<decltype(Point::mask)>;
    const int left = candidate.nX - kMiddle;
    const int top = candidate.nY - kMiddle;
    Totals totals = {};
    for (int k = 0; k < kSamples; ++k) {
      if (!IsTried(candidate, k)) continue;
      const vision::TurnedPoints& points = matcher.Turned(static_cast<uint8_t>(Angle(candidate, k)));
      for (int first = 0; first < kSamples; first += kWidth) {
        const auto window = measure(points, left + first, top);
        for (int i = first; i < std::min(first + kWidth, kSamples); ++i) {
          for (int j = 0; j < kSamples; ++j) {
            if (points.FitsIn(surroundings_, left + i, top + j)) totals[k][i][j] = window[j][i - first];
          }
        }
      }
    }
    return totals;
  }

  // The first of the largest; the middle when all are 0.
  static std::array<int, 3> Best(const Totals& totals) {
    std::array<int, 3> best = {kMiddle, kMiddle, kMiddle};
    int largest = 0;
    for (int k = 0; k < kSamples; ++k) {
      for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
          if (totals[k][i][j] <= largest) continue;
          largest = totals[k][i][j];
          best = {k, i, j};
        }
      }
    }
    return best;
  }

  int Score(const tsSEARCH_CANDIDATE& candidate) {
    const Totals counts =
        Sample(candidate, fine_, [&](const auto& points, int x, int y) { return fine_.Count<kSamples>(points, x, y); });
    const auto [k, i, j] = Best(counts);
    const int point_count = search_.model.sFineRotations.asRotations[0].dwCount;
    return point_count == 0 ? 0 : vision::kFullScore * counts[k][i][j] / point_count;
  }

  Pose Fit(const tsSEARCH_CANDIDATE& candidate) {
    const Totals totals = Sample(
        candidate, plain_, [&](const auto& points, int x, int y) { return plain_.Weigh<kSamples>(points, x, y); });
    const auto [k, i, j] = Best(totals);
    Samples by_rotation, by_column;
    for (int n = 0; n < kSamples; ++n) {
      by_rotation[n] = totals[n][i][j];
      by_column[n] = totals[k][n][j];
    }
    return {Peak(by_column, candidate.nX - kMiddle, 1), Peak(totals[k][i], candidate.nY - kMiddle, 1),
            ToDegrees(FitAngle(candidate, by_rotation))};
  }

  // 2^24 to the turn.
  int64_t FitAngle(const tsSEARCH_CANDIDATE& candidate, std::span<const int> totals) const {
    int first = 0;
    int end = kSamples;
    while (first < end && !IsTried(candidate, first)) ++first;
    while (first < end && !IsTried(candidate, end - 1)) --end;
    if (first == end) return candidate.byRotation << 16;
    if (end - first == 3) return ParabolaPeak(totals.subspan(first).first<3>(), Angle(candidate, first + 1), step_);
    return Peak(totals.subspan(first, end - first), Angle(candidate, first), step_);
  }

  int32_t ToDegrees(int64_t angle) const {
    const tsSEARCH_REQUEST& request = search_.request;
    if (angle > kFullTurn24 / 2) angle -= kFullTurn24;
    if (angle <= -kFullTurn24 / 2) angle += kFullTurn24;
    if (!request.bNoMargin) {
      angle = std::min<int64_t>(std::max<int64_t>(angle, request.lStartAngle24), request.lEndAngle24);
    }
    return static_cast<int32_t>(angle / kRotationCount * 360);
  }

  const vision::Search& search_;
  int level_;
  int step_;
  vision::LevelMatcher<tsMODEL_POINT32> fine_;
  vision::LevelMatcher<tsMODEL_POINT> plain_;
  tsRECT surroundings_;
};

}  // namespace

void PatternSearch_Refine(const vision::Search& search, CandidateList finest, tsSEARCH_RESULT& result) {
  result.wCount = static_cast<uint16_t>(std::min<size_t>(finest.size(), MAX_SHAPE_DETECT_COUNT));
  const CandidateList list = finest.first(result.wCount);
  if (list.empty()) return;
  if (vision::HasFinePoints(search.model)) {
    Refiner refiner(search);
    std::ranges::transform(list, result.asItems, [&](const auto& candidate) { return refiner.Refine(candidate); });
  } else {
    std::ranges::transform(list, result.asItems, [&](const auto& candidate) { return TakeAsItIs(search, candidate); });
  }
}

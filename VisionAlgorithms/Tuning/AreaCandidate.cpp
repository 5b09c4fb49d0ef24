/*
 * Turns the measurements of one candidate range into thresholds and a rating. SpreadOf reduces the
 * images to the span of OK values and the nearest NG value on either side, all in percent of the
 * master's area. ProposeThresholds places the thresholds in the gaps between them, and
 * EvaluateCandidate stores these with the gaps and the likeness scores, from which CandidateScore
 * makes one number. CombineMeasurements can supply the measurements instead of real images, and
 * has to run before the evaluation.
 */
#include "VisionAlgorithms/Tuning/AreaCandidate.h"

#include <algorithm>
#include <limits>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/AreaTool.h"

namespace vision {
namespace {

using Operation = tsAREACOLORSENSOROPERATIONSETTING;

// In percent of the master's area.
constexpr int kMasterPercent = 100;
constexpr int kMaxPercent = AREA_DTETECT_AREA_999_LIMIT;
constexpr int kOverlapMargin = 5;
constexpr int kKeptThresholdMargin = 30;
constexpr int kWideGap = 50;
constexpr int kUnusedHighThreshold = 150;
constexpr int kFirstLargeHighThreshold = 175;

constexpr int kFullScore = 100;

// The values that the thresholds must lie between. The master counts as an OK image.
struct Spread {
  // Both ends start at the master's 100 percent, so the OK span includes 100 even when there is no
  // OK image.
  int lowest_ok = kMasterPercent;
  int highest_ok = kMasterPercent;
  // Without an NG image on a side, the end of the scale takes its place there.
  int ng_below = 0;
  int ng_above = kMaxPercent;
  bool has_ng = false;
  bool has_ng_above = false;
  bool overlaps = false;

  void AddOk(int percent) {
    lowest_ok = std::min(lowest_ok, percent);
    highest_ok = std::max(highest_ok, percent);
  }

  // Only after every OK image.
  void AddNg(int percent) {
    has_ng = true;
    // An NG value needs more than the margin to count as separate. With OK values from 90 to 110,
    // 84 lies below and 116 above, while 85 and 115 overlap.
    if (percent < lowest_ok - kOverlapMargin) {
      ng_below = std::max(ng_below, percent);
    } else if (percent > highest_ok + kOverlapMargin) {
      ng_above = std::min(ng_above, percent);
      has_ng_above = true;
    } else {
      overlaps = true;
    }
  }
};

Spread SpreadOf(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const AreaCandidate& candidate) {
  const auto percent = [&](size_t index) {
    return static_cast<int>(std::min<uint32_t>(AreaPercent(candidate, index), kMaxPercent));
  };
  Spread spread;
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    if (candidate.images[index] && IsOkImage(set, index)) spread.AddOk(percent(index));
  }
  // A second pass, because AddNg compares with the final OK span; an NG value sorted against a
  // span that still grows could end up on the wrong side.
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    if (candidate.images[index] && !IsOkImage(set, index)) spread.AddNg(percent(index));
  }
  return spread;
}

bool LiesWellBetween(int64_t threshold, int below, int above) {
  // The threshold is 64 bits wide and signed, so one that is smaller than `below` gives a negative
  // distance instead of wrapping to a huge one.
  return threshold - below >= kKeptThresholdMargin && above - threshold >= kKeptThresholdMargin;
}

uint32_t LowThreshold(const Spread& spread, uint32_t current) {
  // With no NG image the threshold is only ever lowered: a lowest OK value of 80 turns 60 into 40
  // but keeps 30. Otherwise, with NG at 20 and OK at 90, anything from 50 to 60 is kept and 45
  // becomes the middle, 55.
  if (!spread.has_ng) return std::min<uint32_t>(spread.lowest_ok / 2, current);
  return LiesWellBetween(current, spread.ng_below, spread.lowest_ok) ? current
                                                                     : (spread.ng_below + spread.lowest_ok) / 2;
}

// Half as much again as the largest OK value.
int RoomyHighThreshold(const Spread& spread) { return std::min(spread.highest_ok * 3 / 2, kMaxPercent); }

bool KeepsHighThreshold(const Spread& spread, const Operation& current) {
  if (!spread.has_ng) return int64_t{current.dwHiThreshold} >= RoomyHighThreshold(spread);
  const uint8_t type = current.byHiThresholdSettingType;
  // Any other type gets a new threshold, and with it one of these two types, from
  // ProposeThresholds.
  if (type != ThresholdType::UpTo200 && type != ThresholdType::UpTo999) return false;
  return LiesWellBetween(current.dwHiThreshold, AreaTool_CapPercent(spread.highest_ok, type),
                         AreaTool_CapPercent(spread.ng_above, type));
}

Operation ProposeThresholds(const Spread& spread, const Operation& current) {
  Operation operation = {.byHiThresholdSettingType = current.byHiThresholdSettingType,
                         .dwHiThreshold = current.dwHiThreshold,
                         .dwLowThreshold = LowThreshold(spread, current.dwLowThreshold)};
  // Nothing has to be kept out above, so a setting without an upper threshold stays that way.
  if (!HasUpperThreshold(current.byHiThresholdSettingType) && !spread.has_ng_above) {
    operation.dwHiThreshold = kUnusedHighThreshold;
  } else if (!KeepsHighThreshold(spread, current)) {
    const int roomy = RoomyHighThreshold(spread);
    // Half as much again is used only if it stays clear of the NG value. With OK up to 100 it is
    // 150: an NG value of 260 leaves room for that, while 180 is too near and gives the middle,
    // 140.
    const int high = spread.ng_above - roomy < kWideGap ? (spread.highest_ok + spread.ng_above) / 2 : roomy;
    operation.dwHiThreshold = high;
    operation.byHiThresholdSettingType =
        high < kFirstLargeHighThreshold ? ThresholdType::UpTo200 : ThresholdType::UpTo999;
  }
  return operation;
}

// By the difference in percent; more scores 0.
constexpr std::array<uint8_t, 21> kDifferenceScores = {100, 98, 96, 94, 92, 90, 88, 86, 84, 82, 80,
                                                       72,  64, 56, 48, 40, 32, 24, 16, 8,  0};

int DifferenceScore(const RangeComparison& comparison) {
  // Up to 10 percent each step costs 2 points, beyond that 8: a difference of 10 scores 80, 11
  // scores 72 and 20 or more scores 0, which rejects the candidate.
  return kDifferenceScores[std::min<size_t>(comparison.difference_percent, kDifferenceScores.size() - 1)];
}

RangeComparison Combine(const RangeComparison& first, const RangeComparison& second, const RangeComparison& unmoved) {
  const auto add_changes = [&](uint32_t RangeComparison::*count) {
    // Adds the changes of both moves to the unmoved count: 1200 and 900 against 1000 give 1100.
    // Taking the maximum first makes a result below zero 0, as the unsigned subtraction would
    // wrap.
    return std::max(first.*count + second.*count, unmoved.*count) - unmoved.*count;
  };
  const uint32_t reference_area = add_changes(&RangeComparison::reference_area);
  const uint32_t difference = add_changes(&RangeComparison::difference);
  // The comparison also keeps a reference area of 0 away from the division; the difference is then
  // 100 percent.
  return {add_changes(&RangeComparison::area), reference_area, difference,
          difference < reference_area ? difference * 100 / reference_area : 100};
}

}  // namespace

bool IsOkImage(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, size_t index) {
  // Every state other than Ng counts as OK.
  return set.sAreaSensorTAT[index].sRegAreaSensorInfo.sAreaRegressionInfo.byTuningState != TuningState::Ng;
}

uint32_t AreaPercent(const AreaCandidate& candidate, size_t index) {
  const std::optional<RangeComparison>& image = candidate.images[index];
  return image && candidate.master.area != 0 ? image->area * kMasterPercent / candidate.master.area : 0;
}

void CombineMeasurements(const AreaCandidate& low_moved, const AreaCandidate& high_moved, const AreaCandidate& unmoved,
                         AreaCandidate& both_moved) {
  both_moved.master = Combine(low_moved.master, high_moved.master, unmoved.master);
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    both_moved.images[index].reset();
    if (!low_moved.images[index] || !high_moved.images[index]) continue;
    both_moved.images[index] =
        Combine(*low_moved.images[index], *high_moved.images[index], unmoved.images[index].value_or(RangeComparison{}));
  }
}

void EvaluateCandidate(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const Operation& current,
                       AreaCandidate& candidate) {
  const Spread spread = SpreadOf(set, candidate);
  candidate.operation = ProposeThresholds(spread, current);
  candidate.low_gap = spread.lowest_ok - spread.ng_below;
  // Without an NG image above, the largest value keeps this side from ever being the narrower gap
  // in CandidateScore.
  candidate.high_gap = spread.has_ng_above ? spread.ng_above - spread.highest_ok : std::numeric_limits<int32_t>::max();
  candidate.separates = !spread.overlaps;
  candidate.master_score = DifferenceScore(candidate.master);
  // The worst OK image decides. NG images do not count, and without an OK image the full score
  // stays.
  candidate.image_score = kFullScore;
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    if (!candidate.images[index] || !IsOkImage(set, index)) continue;
    candidate.image_score = std::min(candidate.image_score, DifferenceScore(*candidate.images[index]));
  }
}

std::optional<int> CandidateScore(const AreaCandidate& candidate) {
  if (!candidate.separates || candidate.master_score == 0 || candidate.image_score == 0) return std::nullopt;
  // Each percent that the narrower gap lacks to 50 costs 4 points. Scores of 90 and 84 with a gap
  // of 40 give 174 - 40 = 134; a wider gap than 50 earns nothing extra.
  const int gap_shortfall = kWideGap - std::min({candidate.low_gap, candidate.high_gap, kWideGap});
  return candidate.master_score + candidate.image_score - 4 * gap_shortfall;
}

}  // namespace vision

#include "VisionAlgorithms/PatternTuning.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"

namespace {

using Config = tsSHAPE_AUTOTUNING_CONFIG;
using Table = tsSHAPE_AUTOTUNING_TABLE;

// Trials are ordered by precision group, and within a group by growing angle range.
constexpr int kAngleSteps = SHAPE_AUTOTUNING_ANGLE_MAX;
constexpr int kTrialCount = kAngleSteps * SHAPE_AUTOTUNING_PRECISION_MAX;
constexpr uint8_t kBothKinds = RegType::Ok | RegType::Ng;

// In percent of score.
constexpr int kMinOkScore = 30;
constexpr int kMaxNgScore = 95;
constexpr int kMinGap = 5;
constexpr int kWideGap = 50;
constexpr int kThresholdMargin = 15;
constexpr int kAmpleScore = 80;

// The precision that the user chose is favoured by about 12 percent.
constexpr int kCurrentPrecisionWeight = 143;
constexpr int kUnitWeight = 128;

// A trial rated this close to the best is as good.
constexpr int kRatingTolerance = 5;

// The setting that the last calculation was given.
Config target;

auto TakingPart(ShapeTuningTables tables) {
  return tables | std::views::filter([](const Table& table) { return table.byValid != 0; });
}

uint8_t ImageKinds(ShapeTuningTables tables) {
  uint8_t kinds = 0;
  for (const Table& table : TakingPart(tables)) kinds |= table.byRegType & kBothKinds;
  return kinds;
}

int ScoreOf(const tsSENSORRESULT& result) { return result.sShape.sResult.wScore; }

// The highest precision is not tried, and goes with the one below it.
int GroupOf(const Config& setting) {
  return std::min<int>(setting.bySearchPrecision, SHAPE_AUTOTUNING_PRECISION_MAX - 1);
}

// The scores of one setting that lie nearest to the threshold.
struct Extremes {
  int lowest_ok = MAX_SHAPESENSOR_SCORE;
  int highest_ng = MIN_SHAPESENSOR_SCORE;

  void Add(uint8_t kind, int score) {
    if (kind == RegType::Ok) lowest_ok = std::min(lowest_ok, score);
    if (kind == RegType::Ng) highest_ng = std::max(highest_ng, score);
  }

  // How far the scores are from being useless: a threshold can be found from 0 up.
  int Slack(uint8_t kinds) const {
    if (kinds == RegType::Ok) return lowest_ok - kMinOkScore;
    if (kinds == RegType::Ng) return kMaxNgScore - highest_ng;
    return lowest_ok - highest_ng - kMinGap;
  }

  bool LeaveMarginFor(int threshold, uint8_t kinds) const {
    return (!(kinds & RegType::Ok) || threshold + kThresholdMargin < lowest_ok) &&
           (!(kinds & RegType::Ng) || highest_ng + kThresholdMargin < threshold);
  }

  uint16_t BestThreshold(uint8_t kinds) const {
    // Without OK images, lowest_ok is the full score.
    int threshold = (lowest_ok + highest_ng) / 2;
    if (kinds == RegType::Ok) threshold = lowest_ok - kThresholdMargin;
    if (kinds == RegType::Ng) threshold = std::min(threshold, highest_ng + kThresholdMargin);
    return static_cast<uint16_t>(std::clamp(threshold, MIN_SHAPESENSOR_SCORE, MAX_SHAPESENSOR_SCORE));
  }
};

Extremes ExtremesOfTrial(ShapeTuningTables tables, int trial) {
  Extremes extremes;
  for (const Table& table : TakingPart(tables)) extremes.Add(table.byRegType, ScoreOf(table.asResult[trial]));
  return extremes;
}

void NoteBestOkScores(ShapeTuningTables tables) {
  for (Table& table : tables) {
    Clear(table.awScoreMaxByAngle);
    if (!table.byValid || table.byRegType != RegType::Ok) continue;
    for (int trial = 0; trial < kTrialCount; ++trial) {
      uint16_t& best = table.awScoreMaxByAngle[trial / kAngleSteps];
      best = std::max<uint16_t>(best, ScoreOf(table.asResult[trial]));
    }
  }
}

// The worst that any image scores against its best in the trial's group, with scores held to `cap`. A negative lead
// means that the angle range is too small for some OK image.
int WorstLead(ShapeTuningTables tables, int trial, int cap) {
  int lead = SHORT_MAX;
  for (const Table& table : TakingPart(tables)) {
    const int best = table.awScoreMaxByAngle[trial / kAngleSteps];
    lead = std::min(lead, std::min(ScoreOf(table.asResult[trial]), cap) - std::min(best, cap));
  }
  return lead;
}

int OkScoreBonus(int lowest_ok) {
  constexpr int kNeutralScore = 50;
  return lowest_ok <= kNeutralScore ? 2 * (lowest_ok - kNeutralScore)
                                    : std::min(lowest_ok, kAmpleScore) - kNeutralScore;
}

// The higher, the better the trial setting suits the images.
int RateTrial(ShapeTuningTables tables, uint8_t kinds, int trial, int current_group) {
  const Extremes extremes = ExtremesOfTrial(tables, trial);
  const int weight = trial / kAngleSteps == current_group ? kCurrentPrecisionWeight : kUnitWeight;
  const auto weighted = [weight](int rating) { return rating * weight / kUnitWeight; };
  if (kinds == RegType::Ok) {
    return weighted(MAX_SHAPESENSOR_SCORE + WorstLead(tables, trial, kAmpleScore)) + OkScoreBonus(extremes.lowest_ok);
  }
  const int gap = std::min(extremes.lowest_ok - extremes.highest_ng, kWideGap);
  if (kinds == RegType::Ng) return weighted(2 * gap);
  return weighted(4 * gap + WorstLead(tables, trial, WORD_MAX)) + (gap > 0 ? OkScoreBonus(extremes.lowest_ok) : 0);
}

// Neighbouring trials of one group, both ends included.
struct Run {
  int first;
  int last;
};

std::optional<Run> FirstGoodRun(const std::array<int, kTrialCount>& ratings, int group) {
  const auto is_good = [limit = std::ranges::max(ratings) - kRatingTolerance](int rating) { return rating >= limit; };
  const auto group_end = ratings.begin() + (group + 1) * kAngleSteps;
  const auto first = std::find_if(group_end - kAngleSteps, group_end, is_good);
  if (first == group_end) return std::nullopt;
  const auto end = std::find_if_not(first, group_end, is_good);
  return Run{static_cast<int>(first - ratings.begin()), static_cast<int>(end - ratings.begin()) - 1};
}

// Brings the setting's angles within those of the run, and gives the trial that stands for them.
int FitAngles(std::span<const Config> trials, Run run, Config& setting) {
  const bool too_small = setting.nEndAngle < trials[run.first].nEndAngle;
  int trial = too_small ? run.first : run.last;
  if (too_small || setting.nEndAngle > trials[run.last].nEndAngle) {
    setting.nStartAngle = trials[trial].nStartAngle;
    setting.nEndAngle = trials[trial].nEndAngle;
  }
  while (trials[trial].nEndAngle > setting.nEndAngle) --trial;
  return trial;
}

PatternTuningResult CompareWithTarget(const Config& setting) {
  if (setting.bySearchPrecision != target.bySearchPrecision) return PatternTuningResult::PrecisionChanged;
  if (setting.nStartAngle != target.nStartAngle || setting.nEndAngle != target.nEndAngle) {
    return PatternTuningResult::AnglesChanged;
  }
  return setting.wScore != target.wScore ? PatternTuningResult::ScoreChanged : PatternTuningResult::Unchanged;
}

struct Evaluation {
  PatternTuningResult result;
  std::optional<uint16_t> better_threshold;
};

Evaluation Evaluate(ShapeTuningTables tables, const Config& setting) {
  const uint8_t kinds = ImageKinds(tables);
  if (kinds == 0) return {PatternTuningResult::NoImages};
  Extremes extremes;
  bool misjudged = false;
  for (const Table& table : TakingPart(tables)) {
    extremes.Add(table.byRegType, ScoreOf(table.sCandidateResult));
    misjudged |= table.sCandidateResult.byResult != (table.byRegType == RegType::Ok ? Judgement::Ok : Judgement::Ng);
  }
  const int slack = extremes.Slack(kinds);
  if (misjudged) {
    return {kinds == kBothKinds ? PatternTuningResult::Misjudged : PatternTuningResult::MisjudgedWithOneKind,
            slack >= 0 ? std::optional(extremes.BestThreshold(kinds)) : std::nullopt};
  }
  if (slack > 0) return {CompareWithTarget(setting)};
  if (kinds == kBothKinds) return {PatternTuningResult::Narrow};
  return {kinds == RegType::Ok ? PatternTuningResult::NarrowWithoutNg : PatternTuningResult::NarrowWithoutOk};
}

}  // namespace

void PatternTuning_Reset(ShapeTuningTables tables) {
  for (Table& table : tables) Clear(table);
  target = {};
}

PatternTuningResult PatternTuning_Calculate(ShapeTuningTables tables, const Config& current, Config& proposal) {
  const uint8_t kinds = ImageKinds(tables);
  if (kinds == 0) return PatternTuningResult::NoImages;
  target = current;
  // Only OK images have a best score to be measured against; a calculation over NG images alone leaves the tables' own
  // figures as they are.
  if (kinds & RegType::Ok) NoteBestOkScores(tables);

  const int current_group = GroupOf(target);
  std::array<int, kTrialCount> ratings;
  bool any_usable = false;
  for (int trial = 0; trial < kTrialCount; ++trial) {
    ratings[trial] = RateTrial(tables, kinds, trial, current_group);
    any_usable |= ExtremesOfTrial(tables, trial).Slack(kinds) >= 0;
  }
  if (!any_usable) {
    return kinds == kBothKinds ? PatternTuningResult::NotSeparable : PatternTuningResult::NoSettingWithOneKind;
  }

  // The best trial lies in one of the two groups.
  std::optional<Run> run = FirstGoodRun(ratings, current_group);
  if (!run) run = FirstGoodRun(ratings, 1 - current_group);
  proposal = target;
  proposal.bySearchPrecision = static_cast<uint8_t>(run->first / kAngleSteps);
  const Extremes extremes = ExtremesOfTrial(tables, FitAngles(TakingPart(tables).back().asConfig, *run, proposal));
  if (!extremes.LeaveMarginFor(proposal.wScore, kinds)) proposal.wScore = extremes.BestThreshold(kinds);
  return CompareWithTarget(proposal);
}

PatternTuningResult PatternTuning_Evaluate(ShapeTuningTables tables, const Config& setting) {
  return Evaluate(tables, setting).result;
}

PatternTuningResult PatternTuning_Verify(ShapeTuningTables tables, const Config& setting, Config& adjusted) {
  const Evaluation evaluation = Evaluate(tables, setting);
  adjusted = setting;
  if (!evaluation.better_threshold) return evaluation.result;
  adjusted.wScore = *evaluation.better_threshold;
  return CompareWithTarget(adjusted);
}

/*
 * Searches for a better range step by step, one candidate at a time. For each, BeginCandidate sets
 * the range, the caller measures it if NeedsImages says so, and EndCandidate rates it and moves
 * on. Colour takes three rounds: each part varied from the start range, then the two other parts
 * from the best of these, then the last part from the best of the second round. Mono stops after
 * varying Value. The indexes in candidates_ encode round, colour part and variation, so the order
 * of evaluation is fixed.
 */
#include "VisionAlgorithms/Tuning/AreaSearch.h"

#include <algorithm>
#include <span>

#include "Common/Records/Values.h"

namespace vision {
namespace {

using enum BoundMove;
using enum ColorPart;

constexpr int kRegisteredCandidate = 0;
constexpr int kStartCandidate = 1;
constexpr int kFirstVariation = 2;

// Those that move one bound are measured. Those that move both are estimated from them, which halves the work.
constexpr int kStageSize = 8;
constexpr int kMeasuredPerStage = 4;
// EndCandidate finds the measured moves by their place here: low outward, low inward, high
// outward, high inward.
constexpr std::array<Variation, kStageSize> kVariations = {{{Outward, Stay},
                                                            {Inward, Stay},
                                                            {Stay, Outward},
                                                            {Stay, Inward},
                                                            {Outward, Outward},
                                                            {Outward, Inward},
                                                            {Inward, Outward},
                                                            {Inward, Inward}}};

// A round ends with the choice of a best candidate.
constexpr int kMonoEnd = kFirstVariation + kStageSize;
// The first round takes candidates 2 to 25 and the second 26 to 41; mono ends after candidate 9.
constexpr int kFirstRoundEnd = kFirstVariation + 3 * kStageSize;
constexpr int kSecondRoundEnd = kFirstRoundEnd + 2 * kStageSize;

int MemberOf(int candidate) { return (candidate - kFirstVariation) % kStageSize; }

}  // namespace

void AreaSearch::Choose(const tsAREAHSVTHRESHOLD& range) {
  // Takes the slot of the registered range, so a range from outside the search can be the chosen
  // one.
  candidates_[kRegisteredCandidate].range = range;
  chosen_ = kRegisteredCandidate;
}

bool AreaSearch::NeedsImages() const { return current_ < kFirstVariation || MemberOf(current_) < kMeasuredPerStage; }

AreaCandidate& AreaSearch::BeginCandidate(const tsAREAHSVTHRESHOLD& registered, const tsAREAHSVTHRESHOLD& start) {
  AreaCandidate& candidate = candidates_[current_];
  if (current_ < kFirstVariation) {
    candidate.range = current_ == kRegisteredCandidate ? registered : start;
  } else {
    candidate.range = VaryRange(candidates_[BaseOf(current_)].range, PartOf(current_), kVariations[MemberOf(current_)]);
  }
  return candidate;
}

void AreaSearch::EndCandidate(const tsREGRESSION_AREA_SENSOR_TAT_SET& set,
                              const tsAREACOLORSENSOROPERATIONSETTING& operation, bool mono) {
  AreaCandidate& candidate = candidates_[current_];
  if (!NeedsImages()) {
    const auto stage = std::span(candidates_).subspan(current_ - MemberOf(current_), kStageSize);
    const Variation variation = kVariations[MemberOf(current_)];
    // The four measured members of the stage must be finished by now. Candidate 7 is member 5, low
    // outward and high inward, and is combined from candidates 2 and 5 with the start candidate as
    // the unmoved one.
    CombineMeasurements(stage[variation.low == Outward ? 0 : 1], stage[variation.high == Outward ? 2 : 3],
                        candidates_[BaseOf(current_)], candidate);
  }
  EvaluateCandidate(set, operation, candidate);
  // Taken before the index advances, so it stays short of kProgressDone until Finish sets it.
  progress_ = static_cast<uint8_t>(current_ * kProgressDone / (mono ? kMonoEnd : kCandidateCount));
  ++current_;
  EndRound(set, mono);
}

ColorPart AreaSearch::PartOf(int candidate) const {
  if (candidate < kFirstRoundEnd) return std::array{Value, Saturation, Hue}[(candidate - kFirstVariation) / kStageSize];
  // The best of the first round is a variation here, since EndRound ends the search if the start
  // candidate wins. The second round takes the two other parts: after Saturation, for example,
  // Value and then Hue.
  const ColorPart first = PartOf(first_best_);
  if (candidate < kFirstRoundEnd + kStageSize) return first == Value ? Saturation : Value;
  if (candidate < kSecondRoundEnd) return first == Hue ? Saturation : Hue;
  const auto is_untried = [&](ColorPart part) { return part != first && part != PartOf(second_best_); };
  return is_untried(Value) ? Value : is_untried(Saturation) ? Saturation : Hue;
}

int AreaSearch::BaseOf(int candidate) const {
  return candidate < kFirstRoundEnd ? kStartCandidate : candidate < kSecondRoundEnd ? first_best_ : second_best_;
}

// The earliest best among the evaluated candidates from `first` on.
std::optional<int> AreaSearch::BestOf(int first) const {
  // An empty score ranks below every number, so a rejected candidate comes out on top only if all
  // of them are rejected; the result is then empty.
  const auto best =
      std::ranges::max_element(candidates_.begin() + first, candidates_.begin() + current_, {}, CandidateScore);
  return CandidateScore(*best) ? std::optional<int>(best - candidates_.begin()) : std::nullopt;
}

void AreaSearch::EndRound(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, bool mono) {
  if (current_ == (mono ? kMonoEnd : kFirstRoundEnd)) {
    const std::optional<int> best = BestOf(kStartCandidate);
    if (!best) failure_ = ExplainFailure(set);
    first_best_ = best.value_or(kStartCandidate);
    // On a tie the start candidate wins as the earliest, and as no variation beat it, further
    // rounds are skipped.
    if (mono || first_best_ == kStartCandidate) Finish(first_best_);
  } else if (current_ == kSecondRoundEnd) {
    // Only the second round competes here, so its best may score less than first_best_. The last
    // choice compares all rounds again, from the start candidate on.
    const std::optional<int> best = BestOf(kFirstRoundEnd);
    if (!best) return Finish(first_best_);
    second_best_ = *best;
  } else if (current_ == kCandidateCount) {
    Finish(BestOf(kStartCandidate).value_or(second_best_));
  }
}

uint8_t AreaSearch::ExplainFailure(const tsREGRESSION_AREA_SENSOR_TAT_SET& set) const {
  int separating = 0;
  int true_to_master = 0;
  int true_to_images = 0;
  for (const AreaCandidate& candidate : std::span(candidates_).first(current_).subspan(kStartCandidate)) {
    if (!candidate.separates) continue;
    ++separating;
    true_to_master += candidate.master_score != 0;
    true_to_images += candidate.image_score != 0;
  }
  // Image 0 is the one that the user has just added.
  if (separating != 0 && IsOkImage(set, 0)) {
    // No candidate passed, so each separating one failed on the master, the images or both. The
    // stricter side is named: with 5 true to the master and 1 true to the images it is the image,
    // and on a tie the master.
    return true_to_images < true_to_master ? AreaTuningResult::RejectedByImage : AreaTuningResult::RejectedByMaster;
  }
  const ImageCounts counts = CountImages(set);
  return counts.ok != 0 && counts.ng != 0 ? AreaTuningResult::NotSeparable : AreaTuningResult::NoSetting;
}

void AreaSearch::Finish(int chosen) {
  chosen_ = chosen;
  progress_ = kProgressDone;
}

ImageCounts CountImages(const tsREGRESSION_AREA_SENSOR_TAT_SET& set) {
  ImageCounts counts = {};
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    // Goes by the set's own marks, so an image counts even if no candidate has a measurement for
    // it.
    if (set.byTunigValid[index]) ++(IsOkImage(set, index) ? counts.ok : counts.ng);
  }
  return counts;
}

}  // namespace vision

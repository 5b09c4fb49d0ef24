// The order in which area tuning tries its ranges. After the registered range and the start range come stages of eight
// variations of one part of a range: first of each part of the start range, then of the other parts of the best so far.
// A mono tool has only the first stage, which varies the value.

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Common/Records/Tuning.h"
#include "VisionAlgorithms/Tuning/AreaCandidate.h"

namespace vision {

// All zero is a search that has not begun.
class AreaSearch {
 public:
  uint8_t progress() const { return progress_; }
  const AreaCandidate& chosen() const { return candidates_[chosen_]; }

  // The AreaTuningResult of a search that found no usable candidate.
  std::optional<uint8_t> failure() const { return failure_; }

  // Makes a range the chosen one without a search.
  void Choose(const tsAREAHSVTHRESHOLD& range);

  // Whether the caller must measure the current candidate; the others are estimated.
  bool NeedsImages() const;

  // Gives the current candidate its range. Only while the search has not finished.
  AreaCandidate& BeginCandidate(const tsAREAHSVTHRESHOLD& registered, const tsAREAHSVTHRESHOLD& start);

  // Evaluates the current candidate, and moves on to the next or finishes.
  void EndCandidate(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const tsAREACOLORSENSOROPERATIONSETTING& operation,
                    bool mono);

 private:
  static constexpr int kCandidateCount = 50;

  ColorPart PartOf(int candidate) const;
  int BaseOf(int candidate) const;
  std::optional<int> BestOf(int first) const;
  void EndRound(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, bool mono);
  uint8_t ExplainFailure(const tsREGRESSION_AREA_SENSOR_TAT_SET& set) const;
  void Finish(int chosen);

  std::array<AreaCandidate, kCandidateCount> candidates_;
  int current_;
  int chosen_;
  int first_best_;   // Of the first round.
  int second_best_;  // Of the variations of that one.
  uint8_t progress_;
  std::optional<uint8_t> failure_;
};

// How many of the set's images take part as OK, and as NG.
struct ImageCounts {
  int ok;
  int ng;
};
ImageCounts CountImages(const tsREGRESSION_AREA_SENSOR_TAT_SET& set);

}  // namespace vision

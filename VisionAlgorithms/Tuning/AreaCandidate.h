// One range that area tuning tries: what it measures on each image, the thresholds that follow, and how good it is.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Records/Tuning.h"
#include "VisionAlgorithms/Tuning/RangeFit.h"

namespace vision {

struct AreaCandidate {
  tsAREAHSVTHRESHOLD range;
  RangeComparison master;  // Against the registered range.
  // Against each image's own range. Nothing for an image that takes no part, or whose position was not found.
  std::array<std::optional<RangeComparison>, TAT_IMAGE_MAX> images;

  // The rest is written by EvaluateCandidate.
  tsAREACOLORSENSOROPERATIONSETTING operation;
  // From the OK images' values to the nearest NG image's below and above, in percent.
  int32_t low_gap;
  int32_t high_gap;
  bool separates;  // No NG image lies among the OK ones.
  // How faithfully it extracts what the user's own ranges do, from 100 down to 0, which rejects it.
  int master_score;
  int image_score;
};

bool IsOkImage(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, size_t index);

// An image's area in percent of the master's, not capped; 0 when either has none.
uint32_t AreaPercent(const AreaCandidate& candidate, size_t index);

// Estimates the measurements of a range with both bounds moved, from those with one moved each and with neither.
void CombineMeasurements(const AreaCandidate& low_moved, const AreaCandidate& high_moved, const AreaCandidate& unmoved,
                         AreaCandidate& both_moved);

// Finds thresholds for a measured candidate, keeping the `current` ones where they leave enough room, and rates it.
void EvaluateCandidate(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const tsAREACOLORSENSOROPERATIONSETTING& current,
                       AreaCandidate& candidate);

// The higher the better; nothing for a candidate that must not be chosen.
std::optional<int> CandidateScore(const AreaCandidate& candidate);

}  // namespace vision

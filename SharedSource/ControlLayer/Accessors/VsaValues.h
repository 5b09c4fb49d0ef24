// What a tool's setting and its result mean, by the tool's type.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Results.h"
#include "Common/Records/Values.h"

namespace accessors {

// The limits between which a tool's measured value is OK.
struct VsaThresholds {
  int32_t lower;
  int32_t upper;
  bool upper_enabled;
  int32_t max_upper;  // The end of the scale. It begins at kMinLowerThreshold.
};
inline constexpr int32_t kMinLowerThreshold = 0;

// The score of each place where a tool found something. An area tool always has one.
struct VsaScores {
  int16_t detected_count;
  std::array<int32_t, MAX_SHAPE_DETECT_COUNT> scores;
};

// Whether a tool of this type measures anything. A type that is neither such a one nor None is recorded.
bool CheckMeasuringVsa(uint8_t type);

// The end of an area tool's scale, in percent.
int16_t MaxAreaThreshold(uint8_t threshold_type);

// The operation part among the settings that came with a result.
tsSENSOROPERATIONSETTINGDETAIL OperationOf(uint8_t type, const tsSENSOR_SETTING& setting);

// These give zeros for a type that measures nothing.
VsaThresholds ThresholdsOf(uint8_t type, const tsSENSOROPERATIONSETTINGDETAIL& operation);
VsaScores ScoresOf(uint8_t type, const tsSENSORRESULT& result);

// The value that the thresholds judge: a score, a percentage or a count.
uint16_t MeasuredValueOf(uint8_t type, const tsSENSORRESULT& result);

// The bins that the type uses at most, whatever an area tool's scale.
int32_t FullBinCountOf(uint8_t type);

}  // namespace accessors

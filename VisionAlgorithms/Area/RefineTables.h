// How far the refinement of a range may go for each ColorClass. A pale colour, say, has an uncertain hue, and a dark
// one an uncertain hue and saturation. An unknown class counts as VividBright.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/HsvRange.h"

namespace vision {

// One number for each part of a colour.
struct HsvAmounts {
  int hue;
  int saturation;
  int value;
};

// A weighted distance passes when it is at most the limit.
struct ExtractWeights {
  HsvAmounts weights;
  int limit;
};

// What one pass of the refinement works with. With each level it goes further.
struct PassTolerances {
  HsvAmounts to_neighbour;     // How like an extracted neighbour a pixel must be.
  HsvAmounts to_picked;        // How like a picked colour.
  ExtractWeights near_bound;   // Narrowing only.
  ExtractWeights near_picked;  // Narrowing only.
};

// By how much the width of each part may change.
HsvAmounts StepLimits(uint8_t color_class);
HsvAmounts FirstPickLimits(uint8_t color_class);

PassTolerances TolerancesAt(uint8_t color_class, int level, RangeStep step);
ExtractWeights FinalFillWeights(uint8_t color_class);

}  // namespace vision

// Fits a range to an image. Starting from the picked colours, the range grows or shrinks along the border of what it
// extracts, with tolerances that loosen from pass to pass, until the user would see a difference.

#pragma once

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/Extraction.h"
#include "VisionAlgorithms/Area/HsvRange.h"

namespace vision {

// A first pick always widens, within limits of its own. Without a picked colour, the range moves by one small step.
// Narrowing a colour range may drop picked colours, but never shuts out one that stays listed.
void ColorExtract_Refine(const AreaWindow& window, RangeStep step, bool first_pick, tsAREAREGISTERRECORD& setting);
void MonoExtract_Refine(const AreaWindow& window, RangeStep step, bool first_pick, tsAREAREGISTERRECORD& setting);

}  // namespace vision

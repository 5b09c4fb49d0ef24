// The ranges that area tuning tries: fitted to an image, united, and varied; and how two of them differ on an image.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/Extraction.h"

namespace vision {

// Areas as a tool counts them.
struct RangeComparison {
  uint32_t area;
  uint32_t reference_area;
  uint32_t difference;  // Pixels that only one of the two ranges counts.
  uint32_t difference_percent;
};

uint32_t MeasureRange(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range);

// Nothing is counted unless both ranges are valid. Against an empty reference the difference is 100 percent.
RangeComparison CompareRanges(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range,
                              const tsAREAHSVTHRESHOLD& reference);

// Draws each bound in to the bulk of the colours that the range extracts. One that extracts nothing stays as it is.
tsAREAHSVTHRESHOLD FitRange(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range);

// The smallest range that holds both; one that is not valid adds nothing. Should the hues make the whole circle, its
// seam lies opposite `picked_hue`, or without one opposite the middle of the first range.
tsAREAHSVTHRESHOLD UniteRanges(const tsAREAHSVTHRESHOLD& first, const tsAREAHSVTHRESHOLD& second, bool mono,
                               std::optional<uint16_t> picked_hue);

enum class ColorPart { Hue, Saturation, Value };
enum class BoundMove { Stay, Outward, Inward };

struct Variation {
  BoundMove low;
  BoundMove high;
};

// Moves the bounds of one part by an eighth of its width. They never pass each other.
tsAREAHSVTHRESHOLD VaryRange(tsAREAHSVTHRESHOLD range, ColorPart part, Variation variation);

}  // namespace vision

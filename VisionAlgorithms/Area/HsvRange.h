// The elementary changes to an extraction range, and the list of picked colours that goes with it.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Tools.h"

enum class RangeStep { Widen, Narrow };

// Grows the range just enough to hold the colour. A range that is not valid becomes that one colour.
void ColorExtract_Extend(tsAREAHSVTHRESHOLD& range, tsHSV color);
void MonoExtract_Extend(tsAREAHSVTHRESHOLD& range, uint8_t grey);

// Each moves every bound by one small step. Bounds never pass each other.
void ColorExtract_Widen(tsAREAHSVTHRESHOLD& range);
void ColorExtract_Narrow(tsAREAHSVTHRESHOLD& range);

namespace vision {

// The low and the high bound of one part of a range.
using Bounds = uint16_t[2];

// For saturation and value, which are "levels" here. Both move outward, as far as 0 and 255.
void WidenLevels(Bounds& bounds, int down, int up);
void StepLevels(Bounds& bounds, RangeStep step);

// Each moves the nearer bound just past a hue or level that lies within the bounds.
void ExcludeHue(Bounds& bounds, int hue);
void ExcludeLevel(Bounds& bounds, int level);

// The high bound less the low one; for a hue along its arc.
int HueWidth(const Bounds& bounds);
int LevelWidth(const Bounds& bounds);

// Makes the bounds the whole circle, with the seam opposite the hue.
void SetWholeHueCircle(Bounds& bounds, int hue);

void WrapHueBounds(tsAREAHSVTHRESHOLD& range);

// Compares the six bounds only.
bool HasSameBounds(const tsAREAHSVTHRESHOLD& first, const tsAREAHSVTHRESHOLD& second);

// The picked colours, oldest first. A stored count beyond the array's size counts as that size.
std::span<const tsHSV> PickedColors(const tsAREAREGISTERRECORD& setting);

// Both do nothing when the list is full.
void AppendPickedColor(tsAREAREGISTERRECORD& setting, tsHSV color);
void AppendNewPickedColor(tsAREAREGISTERRECORD& setting, tsHSV color);

// Drops the newest picked colour, unless it is the only one.
void DropNewestPickedColor(tsAREAREGISTERRECORD& setting);

}  // namespace vision

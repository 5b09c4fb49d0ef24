// One look along the border of an extracted area, which moves the range towards the colours that it finds there. The
// plane holds the window's extracted pixels, and is not updated.

#pragma once

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/Extraction.h"
#include "VisionAlgorithms/Area/RefineTables.h"

namespace vision {

// Takes in the pixels just outside that resemble both their extracted neighbour and a picked colour.
void GrowRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
               tsAREAREGISTERRECORD& setting);

// Shuts out the colours just inside that lie near a bound and far from every picked colour. When the range is no more
// than the picked colours span, the newest of them is dropped to make room.
void ShrinkColorRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
                      tsAREAREGISTERRECORD& setting);

// Shuts out the grey levels just inside that resemble their neighbour outside and no picked level.
void ShrinkMonoRange(const AreaWindow& window, const BinaryPlane& plane, const PassTolerances& tolerances,
                     tsAREAREGISTERRECORD& setting);

// Takes in the colours just outside that lie near the range's bounds.
void FillColorRange(const AreaWindow& window, const BinaryPlane& plane, const ExtractWeights& weights,
                    tsAREAHSVTHRESHOLD& range);

void ExtendByPickedColors(tsAREAHSVTHRESHOLD& range, const tsAREAREGISTERRECORD& setting);
void ExtendByPickedGreys(tsAREAHSVTHRESHOLD& range, const tsAREAREGISTERRECORD& setting);

}  // namespace vision

// Which pixels a region's corners and bounds fall on. A centre that lies on a pixel border is first moved to the middle
// of the next pixel; the functions that answer CenterOnPixelBorder then still deliver their result.

#pragma once

#include <array>
#include <span>

#include "Common/Records/Geometry.h"
#include "Common/Records/Regions.h"
#include "VisionAlgorithms/Core/VisionResult.h"

// The corner pixels times 10. Before the turn they are bottom right, bottom left, top left and top right.
VisionResult Region_GetRectCorners(const tsVECTORAREAITEMRECTANGLE& rectangle, std::span<tsPOINTN, 4> corners);

// The outermost pixels times 10.
VisionResult Region_GetCircleBounds(const tsVECTORAREAITEMCIRCLE& circle, tsREGIONN& bounds);

// Geometry_AlignRegion as an entry point: BadArgument for anything but a rectangle or a circle.
VisionResult Region_AlignToPixels(tsVECTORAREAITEM& destination, const tsVECTORAREAITEM& source,
                                  const tsPOSITIONADJUSTPARAM& transform);

namespace vision {

using Corners = std::array<tsPOINT, 4>;

// A circle is symmetric about the top left corner of the pixel `center`.
struct PixelCircle {
  tsPOINT center;
  int radius;
};

bool IsOnPixelBorder(tsPOINTW center);
Corners CornerPixels(const tsVECTORAREAITEMRECTANGLE& rectangle);
PixelCircle CirclePixels(const tsVECTORAREAITEMCIRCLE& circle);

}  // namespace vision

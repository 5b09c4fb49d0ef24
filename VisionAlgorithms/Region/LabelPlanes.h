// The label planes that are built from regions: a tool's masks, and what is left of its region once they are taken
// away. Planes are 8-bit. The functions answer the rasteriser's results, and BadArgument for a plane without pixels.

#pragma once

#include <cstdint>

#include "Common/Records/Images.h"
#include "Common/Records/Regions.h"
#include "VisionAlgorithms/Core/VisionResult.h"
#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/Region/Rasterizer.h"

// Region_Draw into a caller's plane.
VisionResult Region_DrawFrame(const tsIMAGEIMPORTEXPORT& plane, const tsVECTORAREAITEM& item, uint8_t outer_value,
                              teRASTER_MODE mode);

// Region_GetOutlineAndSpans of the moved region.
VisionResult Region_GetOutlineSpans(const tsVECTORAREAITEM& item, RowSpans spans,
                                    const tsPOSITIONADJUSTPARAM& transform);

// Inside where the region is not masked, OkFrame around those pixels, Background elsewhere. With a transform, the
// region and the masks are moved first; BadArgument when they cannot be.
VisionResult Region_MakeDetectMask(const tsVECTORAREAITEMS& masks, const tsVECTORAREAITEM& region,
                                   const tsIMAGEIMPORTEXPORT& plane, const tsPOSITIONADJUSTPARAM* transform);

// MaskInside where the masks lie and MaskFrame around them, also when only some of them could be drawn.
VisionResult Region_DrawMasks(const tsVECTORAREAITEMS& masks, const tsIMAGEIMPORTEXPORT& plane);

// Clears the library's own mask plane, and returns it.
const tsWORK_IMAGE& MaskPlane_Reset();

// Clears the pixels, but not the borders.
void Plane_Clear(const tsWORK_IMAGE& plane);

// In list order, an item whose byValid is 0 adds to the mask and any other takes away from it. The first item that
// fails ends the drawing; OutOfRange is for an unknown kind, or a list that passes the end of its buffer.
VisionResult Plane_DrawMaskList(const tsVECTORAREAITEMS& masks, const tsWORK_IMAGE& plane);

// Draws a frame of one pixel around the pixels that hold `region_value`.
void Plane_DrawFrame1px(const tsWORK_IMAGE& plane, uint8_t frame_value, uint8_t region_value);

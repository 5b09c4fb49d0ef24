// Turns a region, a turned rectangle or a circle in 0.1 pixel, into pixels of the 320 x 240 image. The tools and the
// display both come here, so that what is shown is exactly what is inspected. Whatever leaves the image is clipped.
//
// Drawing answers Ok; CenterOnPixelBorder for a rectangle whose centre is a multiple of 10; Unsupported for an ellipse;
// BadArgument for an unknown kind. Nothing is drawn unless it answers Ok.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Constants.h"
#include "Common/Records/Regions.h"
#include "VisionAlgorithms/Core/VisionResult.h"
#include "VisionAlgorithms/Core/WorkImage.h"

// What the pixels of a label plane mean.
namespace RegionLabelMap {
inline constexpr uint8_t Background = OUTER_BACKGROUND_DEFAULTVALUE;
inline constexpr uint8_t OkFrame = OUTER_FRAME_DEFAULTVALUE_OK;
inline constexpr uint8_t NgFrame = OUTER_FRAME_DEFAULTVALUE_NG;
inline constexpr uint8_t Inside = INNER_FILL_DEFAULTVALUE;
inline constexpr uint8_t MaskInside = MASK_DEFAULTVALUE;
inline constexpr uint8_t MaskFrame = MASKFRAME_DEFAULTVALUE;
}  // namespace RegionLabelMap

constexpr bool IsFrameLabel(uint8_t label) {
  return label == RegionLabelMap::OkFrame || label == RegionLabelMap::NgFrame;
}
constexpr bool IsInsideLabel(uint8_t label) { return label > RegionLabelMap::NgFrame; }

enum teRASTER_MODE : uint32_t {
  RASTER_PLANE = 0,          // Writes the region, and the ring around it, into a plane.
  RASTER_PLANE_SPARING = 1,  // The same, but OK and NG frames inside the region stay.
  RASTER_OUTLINE = 2,        // Lists the ring.
  RASTER_OUTLINE_SPANS = 3,  // Lists the ring, and notes how far the region reaches in each row.
  RASTER_OR = 4,
  RASTER_AND = 5,
};

// One record for each row of the image.
using RowSpans = std::span<tsRASTERIZEINNERFILL, IMAGE_HEIGHT>;

// Where one region goes. Only the pointers that the mode needs are set.
struct tsRASTER_CONTEXT {
  uint8_t byOuterValue;
  uint8_t byEdgeValue;
  uint8_t byFillValue;
  teRASTER_MODE eMode;
  tsRASTERIZECOORDINATELIST* pCoordinateList;
  const tsWORK_IMAGE* pPlane;
  tsRASTERIZEINNERFILL* pSpans;
};

// Makes the region Inside and the ring around it Background.
VisionResult Region_DrawInPlane(const tsWORK_IMAGE& plane, const tsVECTORAREAITEM& item);

// Makes the region Inside and the ring around it `outer_value`. The mode is RASTER_PLANE or RASTER_PLANE_SPARING.
VisionResult Region_Draw(const tsWORK_IMAGE& plane, const tsVECTORAREAITEM& item, uint8_t outer_value,
                         teRASTER_MODE mode);

// The ring around the region, in 0.1 pixel. Points beyond the list's capacity are dropped.
VisionResult Region_GetOutline(const tsVECTORAREAITEM& item, tsRASTERIZECOORDINATELIST& outline);

// The region's first and last x in each row, and its ring in Region_Outline(), both in 0.1 pixel.
VisionResult Region_GetOutlineAndSpans(const tsVECTORAREAITEM& item, RowSpans spans);

// The library's own outline list. It lasts until the next Region_GetOutlineAndSpans.
const tsRASTERIZECOORDINATELIST& Region_Outline();

// Draw and fill one mask in the context's mode, RASTER_OR or RASTER_AND.
VisionResult Region_DrawMaskRect(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMRECTANGLE& rectangle);
void Region_DrawMaskCircle(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMCIRCLE& circle);

// Prepares the library's own row table for a fill, and returns it.
RowSpans Region_ResetSpans();

// Prepares a caller's row table for RASTER_OUTLINE_SPANS.
void Region_ResetCallerSpans(RowSpans spans);

// The rules for a tool's region in the running bank. They keep it on the grid (a centre in the middle of a pixel, sizes
// in pairs of pixels), above its minimum size and inside its limit: the search area of a pattern tool, the picture-size
// area of an area tool.
//
// Here and in the other Arrange* modules, `point` and `start_point` are where the mouse is and where its drag began, in
// 0.1 screen pixel. A drag always works from the copy taken at its start, so only the total distance counts.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Records/Geometry.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Tools.h"
#include "Common/Result.h"

struct ArrangeVsaContext {
  tsBANK_SETTING_VSA& tool;
  const tsRECT_AREA& picture_area;
};

// Nothing, with an error recorded, for an index out of range.
std::optional<ArrangeVsaContext> ArrangeVsa_GetContext(size_t vsa);

// Null for a tool that has no region. The rules below then give InvalidArgument, unless they say otherwise.
tsVECTORAREAITEM* ArrangeVsa_GetRegionItem(const ArrangeVsaContext& context);

// A drag that cannot keep the region inside its limit leaves it as it is, and is still Ok. Resizing goes by the view
// state's active handle, and gives InvalidArgument for one that does not resize. Rotating anything but a rectangle is
// NotAllowed.
Result ArrangeVsaRegion_Move(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                             const tsVECTORAREAITEM& start_item);
Result ArrangeVsaRegion_Resize(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                               const tsVECTORAREAITEM& start_item);
Result ArrangeVsaRegion_Rotate(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                               const tsVECTORAREAITEM& start_item);

// Replaces a maximised region, or one of another VectorType, by a new one in the middle of its limit. NotAllowed for an
// ellipse and InvalidArgument for an unknown type.
Result ArrangeVsaRegion_SetType(const ArrangeVsaContext& context, uint32_t vector_type);

// Sets a rectangle upright, and moves or shrinks it where it no longer fits. NothingChanged for another shape.
Result ArrangeVsaRegion_ResetAngle(const ArrangeVsaContext& context);

// Give an area tool a region well inside the picture-size area, or a maximised one. NotAllowed for any other tool.
Result ArrangeVsaRegion_SetDefaultAreaRegion(const ArrangeVsaContext& context);
Result ArrangeVsaRegion_SetAreaRegionToPicture(const ArrangeVsaContext& context);

// Gives a tool that was just added its first region, with a maximised search area or without masks, and draws that
// region into the active tool's label map. NotAllowed when it cannot be drawn.
Result ArrangeVsaRegion_InitNewRegion(const ArrangeVsaContext& context);

tsPOINTW ArrangeVsaRegion_GetPictureCenter(const ArrangeVsaContext& context);

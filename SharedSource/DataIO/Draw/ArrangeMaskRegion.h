// The rules for the masks of an area tool in the running bank. They are those of ArrangeVsaRegion.h, with the
// picture-size area as the limit and MinMaskRegionSize as the minimum.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Result.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"

struct ArrangeMaskContext : ArrangeVsaContext {
  size_t index;  // In the tool's mask list.
};

// Nothing, with an error recorded, when either index is out of range.
std::optional<ArrangeMaskContext> ArrangeMask_GetContext(size_t vsa, size_t mask_index);

// These three fail for anything but an area tool, and for a list that cannot be read as far as the mask.
std::optional<tsVECTORAREAITEM> ArrangeMask_GetShape(const ArrangeMaskContext& context);

// The mask becomes the last of the list.
bool ArrangeMask_SetShape(const ArrangeMaskContext& context, const tsVECTORAREAITEM& item);

// Drops the mask and those after it.
bool ArrangeMask_EndList(const ArrangeMaskContext& context);

// Writes a new mask, with `valid` as its byValid, in the middle of the picture-size area. InvalidArgument for anything
// but an area tool, and NotAllowed when the list does not take it.
Result ArrangeMaskRegion_Add(const ArrangeMaskContext& context, uint8_t valid);

// Replaces a mask of another VectorType by a new one. InvalidArgument for an unknown type; NotAllowed for an ellipse
// or when there is no such mask.
Result ArrangeMaskRegion_SetType(const ArrangeMaskContext& context, uint32_t vector_type);

// With the results of the same drags of a region.
Result ArrangeMaskRegion_Move(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                              const tsVECTORAREAITEM& start_item);
Result ArrangeMaskRegion_Resize(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEM& start_item);
Result ArrangeMaskRegion_Rotate(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEM& start_item);

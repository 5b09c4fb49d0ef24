// The rules for the search area of a pattern tool in the running bank: it stays inside the picture-size area and around
// the tool's region. Each is NotAllowed for any other tool.

#pragma once

#include <cstddef>
#include <optional>

#include "Common/Result.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Model/GUIData.h"

// Nothing, with an error recorded, for an index out of range.
std::optional<ArrangeVsaContext> ArrangeSearch_GetContext(size_t vsa);

Result ArrangeSearchRegion_Move(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEMRECTANGLE& start_area);

// NotAllowed for a handle that is neither an edge nor a corner, and InvalidArgument for an unknown one.
Result ArrangeSearchRegion_Resize(const ArrangeVsaContext& context, HandleId handle, tsPOINT point, tsPOINT start_point,
                                  const tsVECTORAREAITEMRECTANGLE& start_area);

// Maximises it.
Result ArrangeSearchRegion_SetToPictureArea(const ArrangeVsaContext& context);

// Takes a maximised search area back to GUIData_SearchAreaEditRecord, with room around the tool's region.
// InvalidArgument when it is not maximised or that record is no rectangle.
Result ArrangeSearchRegion_Fit(const ArrangeVsaContext& context);

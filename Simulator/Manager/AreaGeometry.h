// The geometry by which the simulated sensor decides whether one area lies inside another, in 0.1 pixel. An edge
// counts as inside.

#pragma once

#include <array>
#include <optional>

#include "Common/Records/Geometry.h"
#include "Common/Records/Regions.h"

namespace sim {

// Before any rotation: bottom right, bottom left, top left, top right.
using Corners = std::array<tsPOINTN, 4>;

// The area's first and last pixels.
tsREGIONN RectToBounds(const tsRECT_AREA& area);

Corners RectangleToCorners(const tsVECTORAREAITEMRECTANGLE& rectangle);

// A rectangle's corners, or those of the box around a circle. For another shape, records an error and gives nothing.
std::optional<Corners> RegionToCorners(const tsVECTORAREAITEM& region);

bool IsRectInside(const tsRECT_AREA& inner, const tsRECT_AREA& outer);
bool AreCornersInside(const Corners& corners, const tsREGIONN& bounds);
bool IsPointInPolygon(const Corners& polygon, tsPOINTN point);

}  // namespace sim

/*
 * Reduces rectangles and circles to corners or bounds and tests whether these lie within others.
 * RectToBounds and BoundsToCorners bring upright areas to the form that AreCornersInside takes,
 * while IsPointInPolygon serves outlines that may be rotated and relies on the order in Corners.
 */
#include "Simulator/Manager/AreaGeometry.h"

#include <algorithm>

#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace sim {
namespace {

Corners BoundsToCorners(const tsREGIONN& bounds) {
  const auto [left, top, right, bottom] = bounds;
  return {{{right, bottom}, {left, bottom}, {left, top}, {right, top}}};
}

}  // namespace

// The span is one pixel short of the width, as it runs from the first pixel to the last. With a
// scaling of 10, width 100 around 505 gives (100 - 10) / 2 = 45, so 460 to 550, which are ten
// pixels.
tsREGIONN RectToBounds(const tsRECT_AREA& area) {
  const int half_width = (area.wWidth - COORDINATESCALING) / 2;
  const int half_height = (area.wHeight - COORDINATESCALING) / 2;
  return {static_cast<int16_t>(area.wCx - half_width), static_cast<int16_t>(area.wCy - half_height),
          static_cast<int16_t>(area.wCx + half_width), static_cast<int16_t>(area.wCy + half_height)};
}

// A centre on a pixel border is reported by the two region functions, but is no fault here: the points still come.
Corners RectangleToCorners(const tsVECTORAREAITEMRECTANGLE& rectangle) {
  Corners corners;
  Region_GetRectCorners(rectangle, corners);
  return corners;
}

std::optional<Corners> RegionToCorners(const tsVECTORAREAITEM& region) {
  if (region.sHeader.byVectorType == VectorType::Rectangle) return RectangleToCorners(region.sRectangle);
  if (RecordError(region.sHeader.byVectorType != VectorType::Circle)) return std::nullopt;
  tsREGIONN bounds;
  Region_GetCircleBounds(region.sCircle, bounds);
  return BoundsToCorners(bounds);
}

// Testing the corners is enough, since both areas are upright.
bool IsRectInside(const tsRECT_AREA& inner, const tsRECT_AREA& outer) {
  return AreCornersInside(BoundsToCorners(RectToBounds(inner)), RectToBounds(outer));
}

bool AreCornersInside(const Corners& corners, const tsREGIONN& bounds) {
  return std::ranges::all_of(corners, [&](tsPOINTN corner) {
    return corner.nX >= bounds.nLeft && corner.nX <= bounds.nRight && corner.nY >= bounds.nTop &&
           corner.nY <= bounds.nBottom;
  });
}

// Walks the edges in corner order, starting with the one from the last corner to the first. The
// point must not lie on the outer side of any edge; zero means on its line and passes. For the
// edge (10,10) to (0,10), point (5,5) gives 50 against 0 and passes, while (5,12) gives -20 and is
// outside. This holds only for convex outlines that run clockwise on the screen.
bool IsPointInPolygon(const Corners& polygon, tsPOINTN point) {
  tsPOINTN from = polygon.back();
  for (const tsPOINTN to : polygon) {
    // 64 bits are needed: two differences of 16-bit coordinates can reach 65535 each, and their
    // product does not fit into 32 bits.
    if (int64_t{to.nX - from.nX} * (point.nY - from.nY) < int64_t{to.nY - from.nY} * (point.nX - from.nX)) return false;
    from = to;
  }
  return true;
}

}  // namespace sim

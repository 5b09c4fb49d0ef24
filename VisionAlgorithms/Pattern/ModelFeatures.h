// The edge points of one level of a master image, and the choice of those few that the search will test.

#pragma once

#include <cstdint>
#include <span>

#include "VisionAlgorithms/Pattern/Edges.h"

struct tsFEATURE_POINT {
  int16_t nX;  // In Q6, from the centre of the level's feature box.
  int16_t nY;
  uint8_t byDirection;
  bool bDropped;
};
static_assert(sizeof(tsFEATURE_POINT) == 6);

struct tsMODEL_LEVEL_FEATURES {
  int zoom;
  tsPOINT center;  // Of the box around the points: in Q8 pixels of the level, from the region's centre.
  tsSIZE size;
  std::span<tsFEATURE_POINT> points;
  int selected_count;
};

namespace vision {

// Takes the edge pixels inside the mask in row order, as far as `room` lasts, and leaves `room` what remains. The
// region's centre is in Q8 pixels of the level. Without an edge, the box is one pixel at that centre.
tsMODEL_LEVEL_FEATURES CollectFeatures(const EdgeImages& edges, const tsWORK_IMAGE& mask, tsPOINT region_center,
                                       std::span<tsFEATURE_POINT>& room);

// Selects `wanted` to twice as many points, the same share of each direction and at least one of each octant.
void SelectEvenly(tsMODEL_LEVEL_FEATURES& level, int wanted);

// Selects at most 101 points.
void SelectForStartLevel(tsMODEL_LEVEL_FEATURES& level);

// Moves the selected points to the front, in their order, and returns them.
std::span<const tsFEATURE_POINT> GatherSelected(const tsMODEL_LEVEL_FEATURES& level);

}  // namespace vision

// The image as the search sees it: for each level that a model uses, a plane of direction masks whose region of
// interest is the search region.

#pragma once

#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

struct tsSEARCH_PYRAMID {
  // 16-bit, from the start level to the top. Where there is a fine plane, the start level's masks are not spread, and
  // serve the refinement only.
  tsWORK_IMAGE asLevels[kMaxPyramidLevels];
  tsWORK_IMAGE sFinePlane;  // The start level in 32 bits.
};

// The image is no larger than the sensor's frame, and 1 MiB of the large pool is free.
tsSEARCH_PYRAMID Pyramid_Build(const tsWORK_IMAGE& image, const tsPATTERN_MODEL& model);

// Releases the planes, and whatever was allocated from the large pool after them.
void Pyramid_Release(const tsSEARCH_PYRAMID& pyramid, const tsPATTERN_MODEL& model);

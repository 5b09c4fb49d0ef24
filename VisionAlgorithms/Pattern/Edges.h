// Finds the edges of a grey image: how strong they are, and in which direction the brightness rises, in 1/256 turn from
// the right towards the bottom. All images here are allocated, of one size, and at most IMAGE_WIDTH wide.

#pragma once

#include <cstdint>
#include <optional>

#include "VisionAlgorithms/Core/WorkImage.h"

// A mask's pixel is inside from this value on.
inline constexpr uint8_t kMaskThreshold = 127;

// Fills the 16-bit `magnitude` and the 8-bit `direction`, both 0 where there is no edge. Overwrites the grey borders.
void Edge_Gradient(const tsWORK_IMAGE& grey, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& direction);

// Copy into the zero-filled `thinned` the magnitudes that reach the threshold and are a maximum along their direction.
// The search keeps both pixels of a tie and ignores neighbours that face another way; a model keeps one pixel.
void Edge_ThinSearch(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& thinned,
                     int threshold);
void Edge_ThinModel(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& magnitude, const tsWORK_IMAGE& thinned,
                    int threshold);

// Clears, in each row, what lies between the first and the last edge inside the mask.
void Edge_KeepRowEnds(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& mask);

// Clears the edge pixels that have no neighbour.
void Edge_DropIsolated(const tsWORK_IMAGE& thinned);

// Sets 255 in the 8-bit `image`, which may have another scale and size, where `thinned` has an edge.
void Edge_DrawToImage(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& image);

namespace vision {

struct EdgeImages {
  tsWORK_IMAGE direction;
  tsWORK_IMAGE thinned;  // With the grey image's scale and region of interest.
};

// The gradient and one of the two thinnings, into images of the large pool. Nothing when the pool is full.
std::optional<EdgeImages> FindEdges(const tsWORK_IMAGE& grey, decltype(Edge_ThinModel)& thin, int threshold);

// Where a pixel of the image `from` lies in the image `to`, in Q8.
tsPOINT CarryToLevel(tsPOINT pixel, const tsWORK_IMAGE& from, const tsWORK_IMAGE& to);

}  // namespace vision

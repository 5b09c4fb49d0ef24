// Reduces an 8-bit image to two thirds of its size. Levels that differ by so little keep a candidate within one pixel
// of its place on the next. The source is at most IMAGE_WIDTH wide; the destination is allocated, and of the reduced
// size.

#pragma once

#include "VisionAlgorithms/Core/WorkImage.h"

tsSIZEW Pyramid_LevelSize23(tsSIZEW size);

// Smooths as it reduces, and sets the destination's scale.
void Pyramid_Resample23(const tsWORK_IMAGE& source, tsWORK_IMAGE& destination);

// For a region mask, which must have borders: they are overwritten.
void Pyramid_ResampleMask23(const tsWORK_IMAGE& source, const tsWORK_IMAGE& destination);

namespace vision {

// Whether the pattern functions can work on the image: it has pixels, and is no larger than the sensor's frame.
bool IsUsableImage(const tsWORK_IMAGE& image);

// The next level of a grey image, in the large pool. Its pData is null when the pool is full.
tsWORK_IMAGE ReducedImage(const tsWORK_IMAGE& source);

}  // namespace vision

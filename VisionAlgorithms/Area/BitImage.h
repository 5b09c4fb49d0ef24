// Between 8-bit planes of the whole frame and the bit images that records keep. The lowest bit of a byte comes first.

#pragma once

#include <cstdint>

#include "Common/Records/Images.h"
#include "VisionAlgorithms/Core/WorkImage.h"

// From this value up, a pixel of a plane counts as set.
inline constexpr uint8_t kPlaneSetLevel = 128;

void ColorExtract_PackBits(const tsWORK_IMAGE& plane, ts1PIXELMAPTO1BITBINARYIMAGE& bits);

// Each bit fills its block of 3 x 3 pixels with 0xFF or 0.
void ColorExtract_ExpandCells(const ts9PIXELMAPTO1BITBINARYIMAGE& cells, const tsWORK_IMAGE& plane);

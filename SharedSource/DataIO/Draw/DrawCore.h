// The renderer. It paints the image of the display source, and everything that belongs over it, into
// ImageData_RgbBuffer at the size of the view. GUI thread only.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/Geometry.h"

// Paints the frame if anything that it shows has changed, and tells whether it did.
bool DrawCore_Draw();

// What the picture-size area must hold, in 0.1 screen pixel.
struct DistinctionArea {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

// Where the last frame shows it. Nothing unless the picture-size area is being edited and must hold something.
std::optional<DistinctionArea> DrawCore_GetDistinctionArea();

// The image pixels under an eraser of this size whose middle is on `pixel`. It moves in whole blocks of the template
// mask, so that what the user sees erased is what the tool leaves out.
tsRECT DrawCore_GetEraserBox(tsPOINT pixel, int32_t size);

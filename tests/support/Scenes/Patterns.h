// Teaches and searches a pattern in rendered images directly, without tool records.

#pragma once

#include <cstdint>
#include <span>

#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Pattern/PatternSearch.h"

namespace scenes {

// Describes a buffer of IMAGE_WIDTH by IMAGE_HEIGHT pixels.
tsIMAGEIMPORTEXPORT WholeImage(void* pixels);

// Makes the region of the grey master the tool's model. The region's centre is pixel (left + (width - 1) / 2, ...).
PatternModelResult Teach(int tool, std::span<const uint8_t> master, PixelRect region, uint8_t precision);

// Over the whole image, and `degrees` to either side.
tsSEARCH_REQUEST Request(int degrees, uint16_t threshold = 70, uint8_t count = 1);

tsSEARCH_RESULT Search(int tool, std::span<const uint8_t> image, const tsSEARCH_REQUEST& request,
                       PixelRect region = {0, 0, IMAGE_WIDTH, IMAGE_HEIGHT});

}  // namespace scenes

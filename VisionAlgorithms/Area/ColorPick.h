// What a click into the image does to an extraction setting.

#pragma once

#include "Common/Records/Geometry.h"
#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/Extraction.h"

namespace vision {

// Extends the range by the five pixels around a pixel of the frame, and lists them as picked. The first pick also sets
// the ColorClass and, unless there was a range already, fits the range to the image. The window must not be empty.
void PickColor(const AreaWindow& window, tsPOINT pixel, tsAREAREGISTERRECORD& setting);

}  // namespace vision

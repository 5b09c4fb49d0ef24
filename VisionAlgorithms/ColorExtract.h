// Editing the extraction range of one area tool: picking colours in an image, widening and narrowing step by step, and
// undoing. There is one editing state, which lasts from one ColorExtract_Begin to the next.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/HsvRange.h"
#include "VisionAlgorithms/Core/VisionResult.h"

// Starts editing `setting`. The valid region is the tool's detect mask, which is copied; `screen` is the part of the
// frame that the sensor captures. WrongImageGeometry unless the plane is the whole frame, and BadEditArgument unless it
// has pixels and the VsaType is an area tool's: nothing changes then. OutsideScreen is a warning: editing has begun,
// but the valid region reaches beyond the screen.
VisionResult ColorExtract_Begin(const tsIMAGEIMPORTEXPORT& valid_region, const tsAREAREGISTERRECORD& setting,
                                const tsRECT_AREA& screen, uint8_t tool_type);

// Takes a new valid region, with the results of ColorExtract_Begin.
VisionResult ColorExtract_UpdateBounds(const tsIMAGEIMPORTEXPORT& valid_region);

// The current setting, with its hues in range and its reserved bytes cleared.
tsAREAREGISTERRECORD ColorExtract_GetSetting();

// Replaces the setting. With `fresh` all undo steps are forgotten; otherwise this is one.
void ColorExtract_SetSetting(const tsAREAREGISTERRECORD& setting, bool fresh);

// Adds the colours around a point (0.1 pixel) to the range; the first pick also fits the range to the image, which is
// RGB565 or grey as the tool is. PickRefused for a point outside the screen or the valid region, or an image that shows
// none of that region; BadEditArgument for an image without pixels and WrongImageGeometry for one larger than the
// frame.
VisionResult ColorExtract_PickPoint(const tsIMAGEIMPORTEXPORT& image, tsPOINTW point);

// Widens or narrows the range by as much as makes a visible change in the image. `use_history` says that the image is
// that of the last step, so that a range found before is taken again. NothingFound while there is no range; the image
// is checked as for a pick.
VisionResult ColorExtract_StepRange(const tsIMAGEIMPORTEXPORT& image, RangeStep step, bool use_history);

// Takes back the latest of up to 20 changes. NothingFound when none is left.
VisionResult ColorExtract_Undo();
bool ColorExtract_CanUndo();

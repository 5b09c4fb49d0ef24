// The control functions for those settings of the image window that outlive a run.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// The front end's choice of extra information: 0, 1, 2, 4 or 8.
Result qtxSetDisplayPattern(uint32_t pattern);

// Saves the zoom, the position, the display patterns and the active tool. When that gives NotStored, they go back to
// those saved before.
Result qtxSaveViewSetting();

// Goes back to the saved ones, but keeps the active tool.
Result qtxRestoreViewSetting();

// Sets the two switches, unless saving them gives NotStored. With a sensor, the picture is then brought up to date.
Result qtxSetDisplaySetting(uint32_t manual_trigger, uint32_t running_image, uint32_t save = 0);

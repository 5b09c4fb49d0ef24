// The control functions that decide which pixels a tool looks at: an area tool's masks and range of colours, and a
// pattern tool's eraser. They change only the PC's copy of the running bank, so they work in any state. One that is
// meant for an area tool gives NotAllowed for any other.

#pragma once

#include <cstdint>

#include "Common/Result.h"
#include "SharedSource/ControlLayer/VsaEditing.h"

// Appends a mask of 40 x 40 pixels, no larger than the picture-size area, in the middle of that area (not of the tool's
// region), with `valid` as its byValid. A `valid` of 0 masks; 1 leaves the mask's pixels measured, also where an
// earlier mask lies. The sensor takes no other value, so any other is an invalid argument and adds nothing. Refused,
// with `full` set, when the list has no room.
Result qtxAddVsaAreaMask(int16_t vsa, uint8_t valid, uint32_t* full);

// Drop the last mask, if there is one, or all of them.
Result qtxUndoVsaAreaMask(int16_t vsa);
Result qtxAllDeleteVsaAreaMask(int16_t vsa);

// Tells the editor that the region or the masks have changed, so that colours are picked within the region as it is
// now, until a frame draws another. Until then, once a frame has been drawn, a colour is picked only where the region
// that the editor knew and the region of that frame overlap.
Result qtxUpdateValidRegionVsaArea(int16_t vsa);

// A low hue above the high one wraps round. A mono tool takes only the value. `mode` is an HsvMode.
Result qtxSetVsaHSV(int16_t vsa, uint16_t hue_low, uint16_t hue_high, uint16_t saturation_low, uint16_t saturation_high,
                    uint16_t value_low, uint16_t value_high, uint32_t mode = HsvMode::Fresh);

// Both forget the undo steps of the active tool's range. The second empties the range as well.
Result qtxClearUndoVsaDetectRange();
Result qtxClearVsaExtractAll();

// Starts the eraser's edit afresh, with nothing erased.
Result qtxClearEraser();

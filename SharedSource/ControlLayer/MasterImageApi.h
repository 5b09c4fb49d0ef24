// The control functions for what all tools of the running bank see: the picture-size area, the master image and the
// light adjustment. A change that the sensor does not take is undone.
//
// An area is given in 0.1 image pixel. Its centre lies on half pixels, and its sides are whole pixels, at least 30.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Values.h"
#include "Common/Result.h"

// Sends the bank, with `set` after changing its picture-size area. An area that was maximised comes back as it was
// before that, not as given.
Result qtxSetPictureSize(uint32_t set, uint32_t maximize, const tsPOINT& center, const tsSIZE& size);

// Has the sensor capture the whole image until the bank is next sent. The PC's copy stays as it is.
Result qtxSetTemporaryPictureSizeMaximized();

// Sets the area exactly as given. With `fit_vsas` the tools' maximised areas follow it.
Result qtxSetPictureSizeForce(uint32_t maximize, const tsPOINT& center, const tsSIZE& size, uint32_t fit_vsas = 0);

// `source` is the DisplaySource of the live image, which needs the base state, or of a history image. The tools lose
// their erased cells and picked colours. Refused, with `rolled_back` set, when one cannot be taught on the new image.
Result qtxSetMaster(uint32_t* rolled_back, uint32_t source, int16_t history_index = -1);

// Goes back to the master image and the tools as the last qtxSetMaster found them. NotAllowed when there was none
// in the running bank since the connection was made.
Result qtxRestoreMaster();

// Sends the light adjustment, with `update` after changing it, and reads the registration status. Needs a master image.
Result qtxSetLightAdjust(uint32_t update, uint32_t enable, const tsPOINT& center, const tsSIZE& size);

// Whether the view takes the light adjustment from the live result.
Result qtxSetLightAdjustLiveImageAll(uint32_t on);

// Reads the master image's edges or, with `vsa_outlines`, the outline of one tool or of all. Needs a master image.
Result qtxGetOutlineInfo(uint32_t vsa_outlines, int16_t vsa = kNoVsa);

// Reads how teaching the master image and the tools went.
Result qtxGetRegistStatus();

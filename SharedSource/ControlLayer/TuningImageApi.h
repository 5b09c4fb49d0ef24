// The control functions for the registered images: up to 24 pictures of good and bad parts for the tool being tuned,
// the newest first. A `source` is a DisplaySource, and `index` counts only for a history image.
//
// Those that change the list give NotAllowed while a command runs: tuning and the tuning files go through the list by
// the images' places, and a fetch may still be writing a history image.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Adds the live, a history or the regression image as image 0, cut to the bank's picture-size area. The judgement is
// 1 for OK and 2 for NG. NotAllowed when the list is full.
Result qtxAddRegisteredImage(uint32_t judgement, uint32_t source, int16_t index);

Result qtxDeleteRegisteredImage(int16_t index);

// Empties the list, and the copy of it that one tool keeps, or those of all tools.
Result qtxClearTuningBuffer(bool all, int16_t vsa);

// Has the sensor inspect the live or a history image, which becomes the regression image. Ends with
// ImageProcessingDone or ImageProcessingFailed.
Result qtxGetImageProcessingResult(uint32_t source, int16_t index);

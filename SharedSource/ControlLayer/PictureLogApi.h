// The control functions that fill the history images from the picture log of the sensor or of a backup file, and that
// clear the sensor's log and its history. Log image `first_log_number` + i goes into history entry `first_entry` + i.

#pragma once

#include <cstdint>

#include "Common/Result.h"

Result qtxGetPictureLogCount(uint16_t* count);

// Posts PictureLogProgress for each image but the last, and ends with PictureLogDone, PictureLogFailed or
// PictureLogCancelled. The third argument has no meaning.
Result qtxGetPictureLogImage(uint16_t first_log_number, uint16_t count, uint32_t unused, uint16_t first_entry);

// `withdrawn` is the number of requests that never reached the sensor.
Result qtxCancelGetPictureLogImage(uint16_t* withdrawn);

Result qtxClearPictureLog();

// The verdict on the file is in `detail`, as a FileErrorIndex. `model_name` may be null, or hold 17 characters.
Result qtxCheckZuaFile(const char16_t* path, uint32_t with_picture_log, char16_t* model_name, int16_t capacity,
                       uint32_t* detail);

// These two see a picture log only after qtxCheckZuaFile has checked that of the same file.
Result qtxGetPictureLogCountFromFile(const char16_t* path, uint16_t* count);
Result qtxGetPictureLogImageFromFile(const char16_t* path, uint16_t first_log_number, uint16_t count,
                                     uint16_t first_entry);

// Chooses the history entry that the view shows.
Result qtxSetPictureBufferIndex(int16_t index);

// Has the sensor forget its results so far, and shows what is left.
Result qtxClearHistory();

// Reads the sensor's latest image and its state.
Result qtxGetHistory();

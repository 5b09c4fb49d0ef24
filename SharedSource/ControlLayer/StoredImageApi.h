// The control functions for the images that the PC keeps: those of the history, the registered ones, and image files.
//
// `model_name`, which may be null, gets the model that took a file's image. Its capacity is in characters, and is 0 or
// has room for any name. `file_error` gets a FileErrorIndex.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Chooses the registered image that the view shows.
Result qtxSetRegressionImagePictureNumber(uint16_t index);

// `source` is the DisplaySource of history images or of registered ones. InvalidArgument for an entry without an image,
// NotAllowed for an index beyond the store.
Result qtxMakeThumbnail(uint32_t source, int16_t index, uint16_t slot);

// Whether the file fits the sensor. Ok also when it does not.
Result qtxCheckImageFile(const char16_t* path, char16_t* model_name, int16_t capacity, uint32_t* file_error);

// Makes the file's image that entry of the history, without a result. A failure leaves the entry as it was.
Result qtxLoadImageFile(const char16_t* path, int16_t history_index, char16_t* model_name, int16_t capacity,
                        uint32_t* file_error);

// A name is usable unless the file system keeps it for a device or a folder.
Result qtxCheckFileName(const char16_t* name, uint32_t* usable);

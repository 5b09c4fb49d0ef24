// The image-file converter: opens an image file without a sensor, and saves its image as a bitmap. One call at a time.
// Each function returns 0 or a teERROR_CODE; a null argument gives Internal.

#pragma once

#include <cstdint>

#include "Common/Records/Images.h"

struct tsZupFileInfo {
  uint8_t byCmosSensorKind;  // CameraKind
  char16_t wcModelName[MAX_MODEL_STR_LENGTH + 1];
  tuIMAGE_SET uImageSet;
};
static_assert(sizeof(tsZupFileInfo) == 230444);

// A failure leaves the image zeroed. The camera kind and the model name are filled in as soon as the file's head has
// been read, so that the front end can say what it was given. A path that does not fit is cut.
uint32_t zuplLoadZupFile(const char16_t* path, tsZupFileInfo* info);

// An area that is empty or too large gives Internal, and a path that does not fit PathTooLong, before the file is
// touched. Any other failure leaves the file of that name as it was, and no other file.
uint32_t zuplSaveZupToWindowsBitmap(const tsZupFileInfo* info, const char16_t* path);

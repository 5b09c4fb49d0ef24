// The control functions that save and load registered images: those of the tool being tuned as a tuning file (.zut),
// and those of all tools as a program file (.zum). A save that fails leaves an older file of that name as it was.

#pragma once

#include <cstdint>

#include "Common/Records/Tuning.h"
#include "Common/Result.h"

// The size of the tuning file that would be saved, rounded up.
Result qtxGetSaveRegisteredImageInfo(uint32_t* size_kib);

// Ok for a file that cannot be used, too; eErr then says why.
Result qtxGetRegisteredImageFileInfo(const char16_t* path, tsREGISTERED_IMAGE_FILE_INFO* info);

// Ends with ZutWriteDone or ZutWriteFailed. NotAllowed without images.
Result qtxSaveRegisteredImage(const char16_t* path);

// First drops the images of all tools. The file must be of this very tool and bank. Ends with ZutReadDone,
// ZutReadFailed or ZutReadCancelled; the last two leave the list empty.
Result qtxLoadRegisteredImageFile(const char16_t* path);
Result qtxCancelLoadRegisteredImageFile();

// The size, rounded up, and the usual name of the program file that would be saved.
Result qtxGetSaveZumRegisteredImageInfo(uint32_t* size_kib, char16_t* file_name, int16_t capacity);

// The counts are for 17 tools each. The model's name is optional, but a buffer for it must hold 17 units. Ok for a file
// that cannot be used, too; `detail` is then its FileErrorIndex.
Result qtxGetZumRegisteredImageFileInfo(const char16_t* path, uint16_t* ok_counts, uint16_t* ng_counts,
                                        char16_t* model_name, int16_t capacity, int32_t* detail);

// Has finished when it returns. NotAllowed without images, and while a program file is being loaded.
Result qtxSaveZumRegisteredImage(const char16_t* path);

// Replaces the images of all tools, unless the file cannot be opened. Ends with ZumReadDone, ZumReadFailed or
// ZumReadCancelled.
Result qtxLoadZumFile(const char16_t* path);
Result qtxCancelLoadZumFile();

// What the control library and the converter share above the setting files: the library's error codes for the results
// of ZuFile, and the reading of a model name and of an image file's image.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/ErrorDef.h"
#include "Common/Records/Images.h"
#include "SharedSource/DataIO/ZuFileLib/ZuParts.h"

// The cause of the last failure where the system named one, and `fallback` otherwise.
teERROR_CODE LastFileErrorOr(teERROR_CODE fallback);

// None, or for a failure LastFileErrorOr(fallback).
teERROR_CODE ToErrorCode(ZuResult result, teERROR_CODE fallback);

// For ZuFile_OpenForRead: None, FileDamaged, FileFormatUnsupported, or else `fallback`.
teERROR_CODE ToOpenErrorCode(ZuResult result, teERROR_CODE fallback);

// Ends the use of a file, and returns `code`. A file being written is abandoned.
teERROR_CODE RefuseFile(tsSETTING_FILE_CONTEXT& context, teERROR_CODE code);

// The stored size of an image of this CameraKind; 0 for an unknown kind.
size_t StoredImageSize(uint8_t camera_kind);

// Zeroes `name`, which may be empty, and puts the model's name into it.
void CopyModelName(std::span<char16_t> name, const tsVISIONSENSOR_VERSION& model);

// Reads the image of an open image file into `image`. False when the part is missing, damaged or shorter than that.
bool ZuFile_ReadSgpt(tsSETTING_FILE_CONTEXT& context, std::span<uint8_t> image);

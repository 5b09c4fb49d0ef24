// Thumbnails of 80 x 60 pixels, which take every fourth pixel of every fourth row of the whole image.

#pragma once

#include <cstddef>

#include "Common/Records/Bank.h"
#include "SharedSource/DataIO/Model/GUIData.h"

// Fills one entry of HistoryThumbnails, in the form of the sensor's CameraKind, from a history image or a registered
// one. Where there is no image, it is cleared. Any other source, or an index out of range, records an error and changes
// nothing.
void DrawCore_MakeThumbnail(size_t image_index, size_t thumbnail_index, DisplaySource source);

// Clear what the sensor does not capture: everything outside the bank's picture-size area, and the keystone's black
// area. A thumbnail that is not valid is cleared altogether.
void DrawCore_MaskColorBankThumbnail(bool valid, const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_COLOR_IMAGE& thumbnail);
void DrawCore_MaskMonoBankThumbnail(bool valid, const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_MONO_IMAGE& thumbnail);

// Whichever of the two suits the CameraKind.
void DrawCore_MaskBankThumbnail(uint8_t camera_kind, tsBANK_LIST& entry);

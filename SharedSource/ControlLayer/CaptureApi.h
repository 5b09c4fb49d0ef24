// The control function that saves the image in view.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Writes an image file, a bitmap or both into the folder, which is created if need be. Files of a given name are
// overwritten; without a name they are called after the local time, and up to ten more of the same second are numbered.
// `history_index` picks an image of the picture log other than the one shown. Needs no connection.
//
// While there is no settled picture, as during auto focus, it writes nothing and gives Ok.
Result qtxCaptureExecute(bool image_file, bool bitmap, const char16_t* folder, const char16_t* name = nullptr,
                         int16_t history_index = -1);

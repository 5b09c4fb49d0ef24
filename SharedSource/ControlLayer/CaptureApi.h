// The control function that saves the image in view.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Writes the picture in view as an image file, a bitmap or both into the folder, which is created if need be. Files of
// a given name are overwritten; without a name they are called after the local time, and up to ten more of the same
// second are numbered. In a view of the picture log, `history_index` picks an entry other than the one shown. Needs no
// connection.
//
// Ok: written, as a black picture where the view shows the master image of a bank that has none; or nothing was asked
// for; or there is no settled picture, and nothing is written: the live picture while it waits for a trigger, or while
// the sensor runs with the running picture of qtxSetDisplaySetting off, and any picture during automatic brightness,
// focus or white balance.
// InvalidArgument: a null folder.
// NotAllowed, with nothing queued: the draw mode shows no picture (as Blank, the mode that the view starts in, does),
// or the picture to write is not there, such as an empty entry of the picture log, an image that is not registered, a
// bank that has not been read, or the PC's inspected picture before there is one.
// Refused, with the reason queued: the bank settings would not read back (FileNotWritten), the disk is full (DiskFull),
// the path has more than 255 characters or cannot be made, as from an empty folder (PathTooLong), or a file could not
// be written. Refused with nothing queued: the ten numbers of that second are taken.
Result qtxCaptureExecute(bool image_file, bool bitmap, const char16_t* folder, const char16_t* name = nullptr,
                         int16_t history_index = -1);

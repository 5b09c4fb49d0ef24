// The control functions that show the picture, and choose what it shows. Lengths are in screen pixels. A `canvas` is a
// device context on Windows, and the handle of a HostCanvas on Linux.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Renders the frame and shows it. While the image is held, or no sensor is connected, or its bank settings would not
// read back, the last frame is shown again.
Result qtxOnDraw(void* canvas);

// Shows in a corner of the canvas which part of the image is in view, unless all of it is.
Result qtxOnDrawOverview(void* canvas);

// The label of the area that the picture-size area must hold. The text is cut to 32 characters and the face to 31.
Result qtxSetDistinctionAreaText(const char16_t* text, const char16_t* face, int32_t height, int32_t weight = 0);

// `mode` is a DrawMode. InvalidArgument for no such mode, and for a mode that picks colours on a stored picture
// (EditVsa, DetectOnMaster, DetectOnRegression, DetectOnSimulatorLog) while the active tool is neither an area nor a
// pattern tool. A refusal leaves the view as it was: its picture, what is drawn over it, and any edit.
Result qtxSetDrawMode(uint32_t mode);

// Chooses the VsaDisplayPattern for all tools of a type.
Result qtxSetVsaDisplayPattern(uint32_t vsa_type, uint32_t pattern);

// Each side is from 1 to 65,535.
Result qtxSetDisplayAreaSize(uint32_t width, uint32_t height);

// Where the zoomed image's top left corner lies in the view. It is moved so that the image stays in view.
Result qtxSetDisplayPosition(int32_t x, int32_t y);

// `zoom` is a ZoomCode. With `reset_center` the view is first taken to show the middle of the image.
Result qtxSetZoomRate(uint32_t zoom, uint32_t reset_center = 0);

// Whether the active tool's region reaches into the part of the picture that keystone correction leaves black.
Result qtxGetVsaPositionTrapezoidBlackArea(uint32_t* in_black_area);

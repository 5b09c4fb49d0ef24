// Keystone correction turns the picture about the middle of the image, so that a picture-size area which lies to one
// side of it is not filled to its edges. The part that receives no picture is the black area.

#pragma once

#include "Common/Records/Camera.h"
#include "Common/Records/Images.h"

// Paints the black area of the displayed image, but not over the active tool's frames.
void DrawCoreTrapezoid_DrawBlackArea();

// Clear every cell of a thumbnail that the black area of this picture-size area touches.
void DrawCoreTrapezoid_MaskColorThumbnail(const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_COLOR_IMAGE& thumbnail);
void DrawCoreTrapezoid_MaskMonoThumbnail(const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_MONO_IMAGE& thumbnail);

// Whether the active tool's region reached into the black area in the frame drawn last.
bool DrawCoreTrapezoid_IsVsaInBlackArea();

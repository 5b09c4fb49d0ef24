// The layer of the active pattern tool's search area. The other steps draw only after a rasterisation in this frame.

#pragma once

// Fills the render state's search spans with the area as the position adjustment has moved it. False when the tool has
// no search area on the image.
bool DrawCoreSearchArea_Rasterize();

// With the image overlay, shows the area in grey, as the tool sees it.
void DrawCoreSearchArea_DrawImage();

void DrawCoreSearchArea_DrawFrame();

// Draws the frame again where the tool's overlay has covered it.
void DrawCoreSearchArea_RedrawFrameInside();

// The layer of the tools: their outlines in the colours of their results, the active tool with its search area, overlay
// and handles, the light-adjust frame and the keystone's black area.

#pragma once

// Draws over the image. May lower the render state's display pattern for this frame.
void DrawCoreSensor_DrawLayer();

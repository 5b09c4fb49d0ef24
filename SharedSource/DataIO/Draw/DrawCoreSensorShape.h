// The overlay of the active tool: its frame and, unless the display pattern asks for outlines only, what the tool sees
// inside it. Without an image nothing is drawn.

#pragma once

// The pixels that an area tool counts: green while it is set up, and in the colour of its result afterwards.
void DrawCoreSensorShape_DrawAreaSetting();
void DrawCoreSensorShape_DrawAreaResult();

// A pattern's edges on the grey image: green where they count, yellow where they have been erased.
void DrawCoreSensorShape_DrawShapeSetting();

// The taught outline, placed and turned onto each detection.
void DrawCoreSensorShape_DrawShapeResult();

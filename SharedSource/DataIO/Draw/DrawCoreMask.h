// The layers of the active area tool's masks. They are for views that show masks.

#pragma once

// All masks but one that is being edited, in translucent blue.
void DrawCoreMask_DrawMasks();

// The mask being edited, in cyan and with its handles. It is filled when it covers, and hollow when it uncovers.
void DrawCoreMask_DrawEditedMask();

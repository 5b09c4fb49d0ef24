// Finds leaks of the system's brushes, bitmaps, fonts and device contexts.

#pragma once

// How many the process holds.
int CountDrawingObjects();

// Finds leaks of the system's brushes, bitmaps, fonts and device contexts.

#pragma once

#include <optional>

// How many the process holds. Nothing on a system whose canvas is plain memory, where the sanitizers find the leaks.
std::optional<int> CountDrawingObjects();

// Emptying the registered images and what auto tuning has worked out from them.

#pragma once

#include <cstddef>

// Points each entry of TatAreaSet at the registered image of its index.
void BindTuningImages();

// Clears the shape tables and the area states, and if asked TatAreaSet too.
void ClearTuningImages(bool also_area);

// Clears the list of registered images with their results and all tuning data.
void ClearRegisteredImages();

// Clears the copy of that list which one tool keeps. An index out of range is recorded.
void ClearTuningCopies(size_t tool);

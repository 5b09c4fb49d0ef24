// The part of the update step that concerns the active tool. Each function rebuilds what its inputs have changed in
// DrawCore_RenderState, whose view and active tool must be up to date, and tells whether there was anything.

#pragma once

#include "Common/Bytes.h"

namespace draw {

// Takes a new copy if it differs.
template <Record T>
bool Refresh(T& copy, const T& source) {
  if (SameBytes(copy, source)) return false;
  Copy(copy, source);
  return true;
}

}  // namespace draw

// The regions with their bounds, and the label maps of the tool, its masks and the mask being edited.
bool DrawCoreUpdateParam_UpdateToolGeometry();

// Has the next frame rebuild the tool's label map, after another tool has been drawn into it.
void DrawCoreUpdateParam_InvalidateToolLabels();

// A pattern tool's edges as the eraser has left them, or its model points.
bool DrawCoreUpdateParam_UpdatePattern();

// An area tool's extraction and dimming tables.
bool DrawCoreUpdateParam_UpdateExtraction();

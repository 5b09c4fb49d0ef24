// What the control functions that edit the running bank's tools have in common.

#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/Records/Tools.h"
#include "Common/Result.h"

// How a new range reaches the editor, which shows what it extracts.
namespace HsvMode {
inline constexpr uint32_t StoreOnly = 0;  // It does not. A colour tool ignores such a range.
inline constexpr uint32_t UndoStep = 1;
inline constexpr uint32_t Fresh = 2;  // Nothing before it can be undone.
}  // namespace HsvMode

// Whether a pattern tool's search area, or an area tool's region, follows the picture-size area.
bool HasMaximizedArea(const tsBANK_SETTING_VSA& tool);

// Hands an area tool's range to the editor. That is a step which can be undone, unless `fresh` forgets all steps.
// NotAllowed for any other tool or index, and when the editor refuses.
Result ApplyDetectRange(size_t vsa, bool fresh);

// Editing the extraction range of an area tool of the running bank: hands the tool and the image in view to the vision
// library, and keeps what comes back. Auto tuning is in AreaAlgoWrapperTuning.h. GUI thread only.
//
// An operation that fails gives false, records an error and leaves the tool as it was. All fail for anything but an
// area tool.

#pragma once

#include <cstddef>
#include <optional>

#include "Common/Records/Bank.h"
#include "VisionAlgorithms/Area/HsvRange.h"

// One tool of the running bank, with what the area algorithms need of that bank.
struct AreaContext {
  size_t vsa;
  tsSENSORREGISTERSETTING& setting;
  const tsSENSORREGISTERSETTING& position_setting;  // Of tool POS_VSA_INDEX.
  const tsAREACOLORSENSOROPERATIONSETTING& operation;
  const tsMASTER_IMAGE& master_image;
  const tsRECT_AREA& picture_area;
};

// Nothing, with an error recorded, for an index out of range.
std::optional<AreaContext> AreaAlgoWrapper_GetAreaContext(size_t vsa);

// Starts editing the tool, with the active tool's label map as the valid region.
bool AreaAlgoWrapper_ExtractAreaForView(const AreaContext& context);

// Gives up the edit with its steps and their undo, so that no tool takes them, until the next one starts.
void AreaAlgoWrapper_EndEditing();

// Makes the tool's record the editor's setting. With `fresh` all undo steps are forgotten; otherwise this is one.
bool AreaAlgoWrapper_SetHsvRange(const AreaContext& context, bool fresh);

// Draws the tool's region less its masks into the label map, and tells the editor. Also fails when that reaches beyond
// the picture-size area.
bool AreaAlgoWrapper_UpdateValidRegion(const AreaContext& context);

// Adds the colour under a point (0.1 screen pixel) to the range. It is no error when the point lies outside the valid
// region or the live image waits for a trigger, but the answer is false.
bool AreaAlgoWrapper_AddDetectRangeAtPoint(const AreaContext& context, tsPOINT display_point);

// One step. While the image stays the same, steps back and forth come by the same ranges.
bool AreaAlgoWrapper_SetDetectRange(const AreaContext& context, RangeStep step);

bool AreaAlgoWrapper_UndoDetectRange(const AreaContext& context);

// Both are false while the live image in view waits for a trigger.
bool AreaAlgoWrapper_CanChangeDetectRange();
bool AreaAlgoWrapper_CanUndoDetectRange();

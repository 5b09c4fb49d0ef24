// Drives the auto tuning of an area tool over the master image and the registered images of TatAreaSet:
//
//   StartTuning; then for each search ResetTuningMasks, PrepareTuning, AutoTuneStep until AreaTuningProgress says that
//   it has finished, and CollectTuningResults.
//
// One tuning at a time, on the GUI thread. Failures are as in AreaAlgoWrapper.h; preparing, stepping and tuning over a
// set also fail until tuning has started for a tool of that type.

#pragma once

#include <cstddef>

#include "Common/Records/Results.h"
#include "Common/Records/Tuning.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"

// False, but no error, without a master image.
bool AreaAlgoWrapper_StartTuning(const AreaContext& context);

// Forgets the last search, and the detect masks that were kept for it.
void AreaAlgoWrapper_ResetTuningMasks();

// Lets the search start from the tool's range, fitted to image 0.
bool AreaAlgoWrapper_PrepareTuning(const AreaContext& context);

// Measures at most one candidate, and then passes all that need no images.
bool AreaAlgoWrapper_AutoTuneStep(const AreaContext& context);

// Each does one candidate.
bool AreaAlgoWrapper_StepWithImages(const AreaContext& context);
bool AreaAlgoWrapper_StepWithoutImages();

// Writes each valid image's value, and what the user has said of it, into its result. False, but no error, when the
// search found no setting.
bool AreaAlgoWrapper_CollectTuningResults(const AreaContext& context);

// Each sets the range that tuning goes on from: the one that the search chose, or the tool's.
void AreaAlgoWrapper_SelectTuningCandidate();
bool AreaAlgoWrapper_CommitAreaSetting(const AreaContext& context);

// Gives the tool the union of the master's range and those of the set's OK images in which the part was found.
bool AreaAlgoWrapper_TuneOverRegisteredImages(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const AreaContext& context);

// Whether the tool's range extracts anything from that image of TatAreaSet.
bool AreaAlgoWrapper_CheckExtractArea(const AreaContext& context, size_t image_index);

// Gives the tool the range and colours that tuning has arrived at, and starts editing them.
bool AreaAlgoWrapper_SetTatExtractSetting(const AreaContext& context);

// Draws the tool's detect mask into the label map, moved as the position adjustment moved it in that result.
bool AreaAlgoWrapper_MakeProcessedDetectMask(const tsREGRESSION_RESULT& result, const AreaContext& context);

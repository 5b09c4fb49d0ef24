// Auto tuning of an area tool: a staged search for an extraction range, and thresholds, that keep every OK image's
// area inside and every NG image's outside. The caller drives it one image at a time, so that it can show progress:
//
//   Start; then for each search Clear, Prepare, and Step for the indices 0 to 24 again and again until the progress is
//   100; then GetInfo, GetResult and GetAreaValue.

#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Tuning.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/VisionResult.h"

using AreaTuningSet = tsREGRESSION_AREA_SENSOR_TAT_SET;

// An image and where the tool looks in it. Nothing is found in one that lacks pixels or is larger than the frame.
struct AreaTuningImage {
  tsIMAGEIMPORTEXPORT pixels;  // RGB565 or grey, as the tool is.
  const uint8_t* detect_mask;  // The whole frame, from Region_MakeDetectMask.
  tsREGIONN bounds;            // Of the detection region, in 0.1 pixel.
};

// The step index of the master image. Image i of the set has index i + 1.
inline constexpr size_t kAreaTuningMasterIndex = 0;

// Keeps the tool's settings and fits the base range to the master image, whose pixels must stay in place until tuning
// is over. Every VsaType but ColorArea is taken as mono.
void AreaTuning_Start(const tsAREACOLORSENSOROPERATIONSETTING& operation,
                      const tsAREACOLORSENSORREGISTERSETTING& setting, const AreaTuningImage& master,
                      uint8_t tool_type);
tsAREAHSVTHRESHOLD AreaTuning_GetBaseSetting();

// Each makes a range the result until the next search: the registered one, or the one given.
void AreaTuning_RestoreInitial();
void AreaTuning_SetSetting(const tsAREAHSVTHRESHOLD& range);

// The range that tuning has arrived at, and making the result's range that one.
tsAREAHSVTHRESHOLD AreaTuning_GetCurrentRange();
void AreaTuning_SelectCandidate();

// Forgets the last search.
void AreaTuning_Clear();

// Sets where the search starts: at `range`, fitted to image 0 of the set if that is a usable OK image.
void AreaTuning_Prepare(const AreaTuningSet& set, const tsAREAHSVTHRESHOLD& range, const AreaTuningImage& first_image);

// Whether the current candidate is measured. If not, it is worked out from earlier ones and its steps ignore the image.
bool AreaTuning_NeedsImages();

// Measures the current candidate on one image; after the last index it moves on to the next candidate. For the master,
// the pixels are those given at the start. TuningArgumentMissing for an index above TAT_IMAGE_MAX, or when the search
// has finished.
VisionResult AreaTuning_Step(const AreaTuningSet& set, size_t index, const AreaTuningImage& image);

// In percent.
uint8_t AreaTuningProgress();

// The area that a range extracts from an image of a tool of that VsaType. Tuning need not have started.
uint32_t AreaTuning_MeasureImage(const tsAREAHSVTHRESHOLD& range, const AreaTuningImage& image, uint8_t tool_type);

// Fits an image's recorded range to that image, and gives its union with `current`.
tsAREAHSVTHRESHOLD AreaTuning_Measure(const tsAREAHSVTHRESHOLD& current, const tsAREAHSVTHRESHOLD& recorded,
                                      const AreaTuningImage& image);

// How the search went, with the range and thresholds that it chose.
tsAREASENSOR_TUNING_SETTING AreaTuning_GetInfo(const AreaTuningSet& set);

// Writes the chosen range, and the picked colours of the tool and of the OK images. The other members stay.
void AreaTuning_GetResult(const AreaTuningSet& set, tsAREAREGISTERRECORD& setting);

// The value that the chosen setting gives image i of the set. TuningArgumentMissing for an index beyond the set.
VisionResult AreaTuning_GetAreaValue(size_t image_index, uint16_t& percent);

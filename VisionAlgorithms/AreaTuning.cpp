/*
 * Runs the tuning of an area tool one image at a time, on one shared state: `tuning` keeps the
 * tool's data and the ranges, `search` the candidates and the chosen one. AreaTuning_Start fills
 * the first, and AreaTuning_Prepare derives the start range from it and the image set. Each
 * AreaTuning_Step then measures the current candidate on one image, and the last index closes that
 * candidate. The result functions read the chosen candidate, which is separate from the current
 * range until AreaTuning_SelectCandidate copies it over.
 */
#include "VisionAlgorithms/AreaTuning.h"

#include <algorithm>
#include <optional>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/AreaTool.h"
#include "VisionAlgorithms/Area/HsvRange.h"
#include "VisionAlgorithms/Tuning/AreaSearch.h"
#include "VisionAlgorithms/Tuning/RangeFit.h"

namespace {

// A gap of up to this many percent between OK and NG values is worth a warning.
constexpr int32_t kNarrowGap = 10;

struct Tuning {
  tsAREAREGISTERRECORD registered;
  tsAREACOLORSENSOROPERATIONSETTING operation;
  tsIMAGEIMPORTEXPORT master;
  bool mono;
  // The registered range fitted to the master image. It stays the same until the next
  // AreaTuning_Start.
  tsAREAHSVTHRESHOLD base_range;
  // Where candidates start from. AreaTuning_Prepare sets it, so that has to run before the first
  // step.
  tsAREAHSVTHRESHOLD start_range;
  tsAREAHSVTHRESHOLD current_range;
};

Tuning tuning;
vision::AreaSearch search;

// The default for `mono` is read at each call, so tuning.mono must be set before a window is made
// without it.
vision::AreaWindow WindowOf(const AreaTuningImage& image, bool mono = tuning.mono) {
  return {ViewInFrame(image.pixels), mono, image.detect_mask, Geometry_BoundsToPixels(image.bounds)};
}

const tsAREAREGISTERRECORD& RecordedSetting(const AreaTuningSet& set, size_t index) {
  return set.sAreaSensorTAT[index].sRegAreaSensorInfo.sAreaTuningConfig;
}

// Where the position adjustment failed, the region lies on the wrong pixels.
bool IsUsable(const AreaTuningSet& set, size_t index) {
  const uint8_t position = set.sAreaSensorTAT[index].sRegAreaSensorInfo.byPositionResult;
  return set.byTunigValid[index] && (position == Judgement::None || position == Judgement::Ok);
}

// The hue of the first picked colour goes along as a reference. Without picked colours there is no
// such element to read, so nullopt is passed.
tsAREAHSVTHRESHOLD Unite(const tsAREAHSVTHRESHOLD& first, const tsAREAHSVTHRESHOLD& second) {
  const auto picked = vision::PickedColors(tuning.registered);
  return vision::UniteRanges(first, second, tuning.mono, picked.empty() ? std::nullopt : std::optional(picked[0].wHue));
}

void MeasureCandidate(const AreaTuningSet& set, size_t index, const AreaTuningImage& image,
                      vision::AreaCandidate& candidate) {
  if (index == kAreaTuningMasterIndex) {
    // The master's pixels come from the start of tuning, but its mask and bounds from the caller.
    // It is compared with the registered range, the other images with the range recorded for each.
    candidate.master = vision::CompareRanges(WindowOf({tuning.master, image.detect_mask, image.bounds}),
                                             candidate.range, tuning.registered.sAreaHsvThreshold);
    return;
  }
  const size_t entry = index - 1;
  // Cleared before the check, so that an unusable image has no measurement instead of one from an
  // earlier candidate.
  candidate.images[entry].reset();
  if (!IsUsable(set, entry)) return;
  candidate.images[entry] =
      vision::CompareRanges(WindowOf(image), candidate.range, RecordedSetting(set, entry).sAreaHsvThreshold);
}

uint8_t RateSeparation(const AreaTuningSet& set, const vision::AreaCandidate& chosen) {
  const bool has_upper_limit = HasUpperThreshold(chosen.operation.byHiThresholdSettingType);
  // The high gap counts only if there is an upper threshold. Gaps of 25 below and 8 above rate as
  // narrow with one, and as Good without.
  const int32_t gap = has_upper_limit ? std::min(chosen.low_gap, chosen.high_gap) : chosen.low_gap;
  if (gap > kNarrowGap) return AreaTuningResult::Good;
  const vision::ImageCounts counts = vision::CountImages(set);
  // NG is tested first, so a set with neither kind gives NarrowWithoutNg.
  if (counts.ng == 0) return AreaTuningResult::NarrowWithoutNg;
  return counts.ok == 0 ? AreaTuningResult::NarrowWithoutOk : AreaTuningResult::Narrow;
}

}  // namespace

void AreaTuning_Start(const tsAREACOLORSENSOROPERATIONSETTING& operation,
                      const tsAREACOLORSENSORREGISTERSETTING& setting, const AreaTuningImage& master,
                      uint8_t tool_type) {
  tuning.registered = setting.sAreaTuningConfig;
  tuning.operation = operation;
  tuning.master = master.pixels;
  // Must come before the fit below, whose window reads it.
  tuning.mono = tool_type != VsaType::ColorArea;
  tuning.base_range = vision::FitRange(WindowOf(master), tuning.registered.sAreaHsvThreshold);
  AreaTuning_RestoreInitial();
}

tsAREAHSVTHRESHOLD AreaTuning_GetBaseSetting() { return tuning.base_range; }

// The two may differ afterwards: the result is the registered range as it was, the current range
// is the one fitted to the master.
void AreaTuning_RestoreInitial() {
  search.Choose(tuning.registered.sAreaHsvThreshold);
  tuning.current_range = tuning.base_range;
}

void AreaTuning_SetSetting(const tsAREAHSVTHRESHOLD& range) {
  search.Choose(range);
  tuning.current_range = range;
}

tsAREAHSVTHRESHOLD AreaTuning_GetCurrentRange() { return tuning.current_range; }

void AreaTuning_SelectCandidate() { tuning.current_range = search.chosen().range; }

void AreaTuning_Clear() { search = {}; }

void AreaTuning_Prepare(const AreaTuningSet& set, const tsAREAHSVTHRESHOLD& range, const AreaTuningImage& first_image) {
  const vision::ImageCounts counts = vision::CountImages(set);
  // With a single NG image and no OK one, the search starts from the master's fit instead of the
  // given range.
  tuning.start_range = counts.ok == 0 && counts.ng == 1 ? tuning.base_range : range;
  if (IsUsable(set, 0) && vision::IsOkImage(set, 0)) {
    tuning.start_range = vision::FitRange(WindowOf(first_image), tuning.start_range);
  }
  // The union keeps the given range covered even where the fit has moved away from it.
  tuning.current_range = Unite(range, tuning.start_range);
  search.Choose(range);
}

bool AreaTuning_NeedsImages() { return search.NeedsImages(); }

VisionResult AreaTuning_Step(const AreaTuningSet& set, size_t index, const AreaTuningImage& image) {
  if (index > TAT_IMAGE_MAX || search.progress() == kProgressDone) return VisionResult::TuningArgumentMissing;
  vision::AreaCandidate& candidate = search.BeginCandidate(tuning.registered.sAreaHsvThreshold, tuning.start_range);
  if (search.NeedsImages()) MeasureCandidate(set, index, image, candidate);
  // Only the last index ends a candidate, so the caller has to go through to it even when no
  // images are needed.
  if (index == TAT_IMAGE_MAX) search.EndCandidate(set, tuning.operation, tuning.mono);
  return VisionResult::Ok;
}

uint8_t AreaTuningProgress() { return search.progress(); }

uint32_t AreaTuning_MeasureImage(const tsAREAHSVTHRESHOLD& range, const AreaTuningImage& image, uint8_t tool_type) {
  // Passes its own kind of tool in place of tuning.mono, which is why no start is needed.
  // AreaTuning_Measure does depend on the state from AreaTuning_Start.
  return vision::MeasureRange(WindowOf(image, tool_type != VsaType::ColorArea), range);
}

tsAREAHSVTHRESHOLD AreaTuning_Measure(const tsAREAHSVTHRESHOLD& current, const tsAREAHSVTHRESHOLD& recorded,
                                      const AreaTuningImage& image) {
  return Unite(current, vision::FitRange(WindowOf(image), recorded));
}

tsAREASENSOR_TUNING_SETTING AreaTuning_GetInfo(const AreaTuningSet& set) {
  const vision::AreaCandidate& chosen = search.chosen();
  // A failure of the search outranks the rating, which is worked out in either case.
  return {.byTATResult = search.failure().value_or(RateSeparation(set, chosen)),
          .sAreaHsvThreshold = chosen.range,
          .sAreaSensorOpretionSetting = chosen.operation};
}

void AreaTuning_GetResult(const AreaTuningSet& set, tsAREAREGISTERRECORD& setting) {
  setting.sAreaHsvThreshold = search.chosen().range;
  // Empties the list first, so that colours already in `setting` do not mix with those added
  // below. The tool's own colours go in ahead of those from the images.
  setting.sAreaExtractHsvSettings.byExtractTotalNum = 0;
  for (const tsHSV color : vision::PickedColors(tuning.registered)) vision::AppendPickedColor(setting, color);
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    // The position result is not asked for here: an OK image adds its recorded colours even if it
    // was left out of the measuring.
    if (!set.byTunigValid[index] || !vision::IsOkImage(set, index)) continue;
    for (const tsHSV color : vision::PickedColors(RecordedSetting(set, index))) {
      vision::AppendNewPickedColor(setting, color);
    }
  }
}

VisionResult AreaTuning_GetAreaValue(size_t image_index, uint16_t& percent) {
  if (image_index >= TAT_IMAGE_MAX) return VisionResult::TuningArgumentMissing;
  const vision::AreaCandidate& chosen = search.chosen();
  percent = AreaTool_CapPercent(vision::AreaPercent(chosen, image_index), chosen.operation.byHiThresholdSettingType);
  return VisionResult::Ok;
}

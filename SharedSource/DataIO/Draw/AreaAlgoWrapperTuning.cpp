/*
 * Supplies the tuning module with the master image and the registered images, each joined to a
 * detect mask and to the bounds of the tool's region as the position adjustment moved it. Starting
 * records the tool type in tuned_type, and preparing, stepping with images and tuning over a set
 * are refused while the context's type differs from it. A search builds one mask per step index on
 * first use and keeps it until the masks are reset, while the other tuning calls that read an
 * image rebuild single_mask. The range under work lives in the tuning module, and results go back
 * to the tool's record and result bytes through the context.
 */
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"

#include <array>
#include <optional>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperCommGetSet.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/AreaTuning.h"
#include "VisionAlgorithms/ColorExtract.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

struct TuningMask {
  // Says whether plane fits the present region and transform. Clearing it is enough to have the
  // mask drawn again on next use.
  bool built;
  LabelMap plane;
};

// By step index. A search measures every candidate with the same masks.
std::array<TuningMask, TAT_IMAGE_MAX + 1> search_masks;

// For whatever looks at one image only, so that it cannot spoil a search that is under way.
TuningMask single_mask;

// Tuning reads every image as a tool of this type would, so it must not be given another tool's.
uint8_t tuned_type = VsaType::None;

// Before the first successful start tuned_type is None, so an area tool fails here with an error
// recorded. Only the type is compared, so another tool of the same type passes.
bool CheckStarted(const AreaContext& context) {
  return AreaAlgoWrapper_CheckAreaTool(context) && !RecordError(tuned_type != context.setting.bySensorType);
}

// Each call hands out the same object, and an AreaTuningImage points into its labels. Finish with
// one such image before asking for the next.
TuningMask& FreshMask() {
  single_mask.built = false;
  return single_mask;
}

// A region that cannot be aligned is an error and gives nothing, whereas an aligned region without
// bounds gives kEmptyBounds and counts as success.
std::optional<tsREGIONN> AreaAlgoWrapper_GetMovedRegionBounds(const AreaContext& context,
                                                              const tsPOSITIONADJUSTPARAM& transform) {
  tsVECTORAREAITEM moved = {};
  if (RecordError(!Geometry_AlignRegion(transform, context.setting.sArea.sTemplateVector, moved))) return std::nullopt;
  const auto [left, top, right, bottom] = GUILibIF_GetVectorItemBounds(moved).value_or(kEmptyBounds);
  return tsREGIONN{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                   static_cast<int16_t>(bottom)};
}

std::optional<AreaTuningImage> WithRegion(const AreaContext& context, const tsIMAGEIMPORTEXPORT& pixels,
                                          const tsPOSITIONADJUSTPARAM& transform, TuningMask& mask) {
  // A mask that is already built is used as it is, whatever the transform, so the region and the
  // position results must not change between two resets. After a failure built stays false and the
  // next call tries again.
  if (!mask.built) mask.built = AreaAlgoWrapper_MakeDetectMask(context, transform, mask.plane);
  const auto bounds = AreaAlgoWrapper_GetMovedRegionBounds(context, transform);
  if (!mask.built || !bounds) return std::nullopt;
  // The image borrows the labels of the mask, so the mask has to outlive it and must not be
  // redrawn while it is in use.
  return AreaTuningImage{pixels, mask.plane.labels.data(), *bounds};
}

std::optional<AreaTuningImage> MasterImage(const AreaContext& context, TuningMask& mask) {
  const auto pixels = AreaAlgoWrapper_GetMasterDescriptor(context);
  return pixels ? WithRegion(context, *pixels, {}, mask) : std::nullopt;
}

// An entry without an image is no failure: nothing is found in it.
std::optional<AreaTuningImage> StoredImage(const AreaContext& context, const AreaTuningSet& set, size_t index,
                                           TuningMask& mask) {
  // The entry keeps its image as an address, and zero stands for no image.
  const auto& [address, info] = set.sAreaSensorTAT[index];
  const auto* image = reinterpret_cast<const tsREGRESSION_IMAGE*>(address);
  const auto pixels = image ? AreaAlgoWrapper_GetStoredImageDescriptor(context, image->sImageSet, index) : std::nullopt;

  std::optional<tsPOSITIONCONTROL> found;
  // The stored position counts only when the position tool judged Ok. Otherwise the transform is
  // made without a found position.
  if (info.byPositionResult == Judgement::Ok) found = info.sPositionSensorResult.sResult.sPositionDescription;
  // A missing image becomes an empty descriptor, but its mask and bounds are still made, so the
  // caller fails only when those cannot be had.
  return WithRegion(context, pixels.value_or(tsIMAGEIMPORTEXPORT{}),
                    AreaAlgoWrapper_MakePositionTransform(context, found), mask);
}

// Any state but Ng counts as OK, so an image need not have been marked Ok to be included.
bool IsOkImage(const tsREGRESSION_AREA_SENSOR_INFO& info) {
  return info.sAreaRegressionInfo.byTuningState != TuningState::Ng;
}

// Without an image the tuning module is not called and no further error is recorded. A refusal by
// the module is recorded here.
bool Step(size_t index, const std::optional<AreaTuningImage>& image) {
  return image && !RecordError(AreaTuning_Step(TatAreaSet, index, *image) != VisionResult::Ok);
}

tsAREAREGISTERRECORD TunedRecord(const AreaContext& context, const AreaTuningSet& set) {
  // Starts from the tool's present record, so that whatever the tuning result does not fill in
  // keeps its value.
  tsAREAREGISTERRECORD record = AreaAlgoWrapper_ReadRecord(context);
  AreaTuning_GetResult(set, record);
  return record;
}

}  // namespace

bool AreaAlgoWrapper_StartTuning(const AreaContext& context) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  const auto master = MasterImage(context, FreshMask());
  if (!master) return false;
  // Set only once the master image is at hand, so a failed start leaves the earlier type, and with
  // it the earlier tuning, in force.
  tuned_type = context.setting.bySensorType;
  AreaTuning_Start(context.operation, context.setting.sArea, *master, tuned_type);
  return true;
}

void AreaAlgoWrapper_ResetTuningMasks() {
  AreaTuning_Clear();
  for (TuningMask& mask : search_masks) mask.built = false;
}

bool AreaAlgoWrapper_PrepareTuning(const AreaContext& context) {
  if (!CheckStarted(context)) return false;
  // Takes a fresh mask and not the one at step index 1, which belongs to the search.
  const auto image = StoredImage(context, TatAreaSet, 0, FreshMask());
  if (image) AreaTuning_Prepare(TatAreaSet, AreaAlgoWrapper_GetThreshold(context), *image);
  return image.has_value();
}

bool AreaAlgoWrapper_AutoTuneStep(const AreaContext& context) {
  bool stepped =
      AreaTuning_NeedsImages() ? AreaAlgoWrapper_StepWithImages(context) : AreaAlgoWrapper_StepWithoutImages();
  // Each step can change whether images are needed, so this is asked again every time. The loop
  // ends at a candidate that needs images, at the end of the search or on a failure.
  while (stepped && !AreaTuning_NeedsImages() && AreaTuningProgress() != kProgressDone) {
    stepped = AreaAlgoWrapper_StepWithoutImages();
  }
  return stepped;
}

bool AreaAlgoWrapper_StepWithImages(const AreaContext& context) {
  if (!CheckStarted(context)) return false;
  // The master takes the one step index that the registered images leave free. Its failure ends
  // the step before any of them is measured.
  if (!Step(kAreaTuningMasterIndex, MasterImage(context, search_masks[kAreaTuningMasterIndex]))) return false;
  for (size_t image = 0; image < TAT_IMAGE_MAX; ++image) {
    // Registered image 0 is step index 1, and the last one is TAT_IMAGE_MAX, which is why
    // search_masks has one element more than there are images.
    const size_t index = image + 1;
    const bool valid = TatAreaSet.byTunigValid[image];
    // An entry that is not valid is still stepped, with an empty image, so that each candidate
    // passes through all the step indexes.
    if (!Step(index, valid ? StoredImage(context, TatAreaSet, image, search_masks[index]) : AreaTuningImage{})) {
      return false;
    }
  }
  return true;
}

bool AreaAlgoWrapper_StepWithoutImages() {
  // Runs through the same indexes as StepWithImages, master included, but reads no pixels and
  // therefore needs no context or mask.
  for (size_t index = 0; index <= TAT_IMAGE_MAX; ++index) {
    if (!Step(index, AreaTuningImage{})) return false;
  }
  return true;
}

bool AreaAlgoWrapper_CollectTuningResults(const AreaContext& context) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  // Relies on the order of AreaTuningResult: values up to NarrowWithoutOk come with a setting, and
  // those above it do not.
  if (AreaTuning_GetInfo(TatAreaSet).byTATResult > AreaTuningResult::NarrowWithoutOk) return false;
  for (size_t image = 0; image < TAT_IMAGE_MAX; ++image) {
    if (!TatAreaSet.byTunigValid[image]) continue;
    uint16_t percent = 0;
    // This takes the index of the registered image, not the step index, which is one higher. If it
    // fails, the results already written for earlier images remain.
    if (RecordError(AreaTuning_GetAreaValue(image, percent) != VisionResult::Ok)) return false;
    AreaAlgoWrapper_WriteMatchPercent(context, image, percent);
    // The judgement comes from the state kept with the image and not from the percentage just
    // written.
    const bool ok = IsOkImage(TatAreaSet.sAreaSensorTAT[image].sRegAreaSensorInfo);
    AreaAlgoWrapper_WriteResultByte(context, image, ok ? Judgement::Ok : Judgement::Ng);
  }
  return true;
}

void AreaAlgoWrapper_SelectTuningCandidate() { AreaTuning_SelectCandidate(); }

bool AreaAlgoWrapper_CommitAreaSetting(const AreaContext& context) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  AreaTuning_SetSetting(AreaAlgoWrapper_GetThreshold(context));
  return true;
}

bool AreaAlgoWrapper_TuneOverRegisteredImages(const tsREGRESSION_AREA_SENSOR_TAT_SET& set, const AreaContext& context) {
  if (!CheckStarted(context)) return false;
  // The union grows from the base setting, so when every image is passed over the tool receives
  // that range.
  tsAREAHSVTHRESHOLD range = AreaTuning_GetBaseSetting();
  for (size_t index = 0; index < TAT_IMAGE_MAX; ++index) {
    const tsREGRESSION_AREA_SENSOR_INFO& info = set.sAreaSensorTAT[index].sRegAreaSensorInfo;
    // The position test lets through Ok and any lower value. StoredImage then uses the stored
    // position only for Ok itself.
    if (!set.byTunigValid[index] || !IsOkImage(info) || info.byPositionResult > Judgement::Ok) continue;
    const auto image = StoredImage(context, set, index, FreshMask());
    // Leaves before anything is set or written, so the tool keeps its record when one image fails.
    if (!image) return false;
    // The result is the starting range for the next image, which is how the ranges add up.
    range = AreaTuning_Measure(range, info.sAreaTuningConfig.sAreaHsvThreshold, *image);
  }
  // Must come before TunedRecord, which fetches the range back from the tuning module.
  AreaTuning_SetSetting(range);
  AreaAlgoWrapper_WriteRecord(context, TunedRecord(context, set));
  return true;
}

bool AreaAlgoWrapper_CheckExtractArea(const AreaContext& context, size_t image_index) {
  // An index out of range is simply answered with false and records no error.
  if (image_index >= TAT_IMAGE_MAX || !AreaAlgoWrapper_CheckAreaTool(context)) return false;
  const auto image = StoredImage(context, TatAreaSet, image_index, FreshMask());
  return image &&
         AreaTuning_MeasureImage(AreaAlgoWrapper_GetThreshold(context), *image, context.setting.bySensorType) != 0;
}

bool AreaAlgoWrapper_SetTatExtractSetting(const AreaContext& context) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  // When stored results are on view, the label map is first redrawn for that result. A failure
  // here stops before editing begins.
  if (GUIData_ViewState.stored_results && !AreaAlgoWrapper_MakeProcessedDetectMask(GUIData_RegressionResult, context)) {
    return false;
  }
  if (!AreaAlgoWrapper_BeginEditing(context, TunedRecord(context, TatAreaSet))) return false;
  // Written after BeginEditing has taken the tuned record, so the tool ends up with the setting
  // that the colour extraction holds.
  AreaAlgoWrapper_WriteRecord(context, ColorExtract_GetSetting());
  return true;
}

bool AreaAlgoWrapper_MakeProcessedDetectMask(const tsREGRESSION_RESULT& result, const AreaContext& context) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  const tsSENSORRESULT& position = result.sAttr.asSensorResult[POS_VSA_INDEX];
  const tsSHAPESEARCHRESULTITEM& detection = position.sShape.sResult;
  std::optional<tsPOSITIONCONTROL> found;
  // An Ok result with a score of zero is treated as no position found, just as a result that is
  // not Ok.
  if (position.byResult == Judgement::Ok && detection.wScore != 0) found = detection.sPositionDescription;
  // Draws into the label map of the render state and leaves the tuning masks alone.
  return AreaAlgoWrapper_MakeDetectMask(context, AreaAlgoWrapper_MakePositionTransform(context, found),
                                        DrawCore_RenderState.tool_labels);
}

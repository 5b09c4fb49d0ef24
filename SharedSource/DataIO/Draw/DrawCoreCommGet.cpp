/*
 * Decides which stored record answers a question about the view: the result that came with an
 * image, or a bank. ImageResult and ShownResult pick the result by display source, FindTool
 * narrows it to one tool, and the getters for regions, detections and scores read what FindTool
 * gives them. A drawn region starts from the taught one and is then moved by the position
 * adjustment or to the detections. The choice follows the view as last drawn, except for the
 * display bank and the active tool index, which follow the current view state.
 */
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"

#include <algorithm>

#include "Common/ErrorDef.h"
#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CheckedElement.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/LightAdjust.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace {

// Not const because DrawCoreCommon_RefreshGainTable rebuilds the gain table through it.
RenderState& state = DrawCore_RenderState;

// Hands the condition back so that a check can stand inside an expression. The error is only
// posted, so the getter carries on and must choose its own fallback where the value is unusable.
bool ReportInvalid(bool invalid) {
  if (invalid) PostToMainWindow(Notice::RegisterError, teERROR_CODE::InvalidStoredValue);
  return invalid;
}

bool Shows(DisplaySource source) { return state.view.source == source; }

bool ShowsMasterImage() { return Shows(DisplaySource::MasterImage) || Shows(DisplaySource::CachedBankMaster); }

// Null unless the view shows a history entry that is in use.
const tuLOGGED_IMAGE* HistoryEntry() {
  if (!Shows(DisplaySource::HistoryImage)) return nullptr;
  const tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(state.view.history_index);
  // The flag is read through the colour member whatever the camera, whereas ImageResult chooses
  // the result by camera kind.
  return entry && entry->sLoggedImageColor.byEnable ? entry : nullptr;
}

// The result that came with the image in view, whether or not the tools are taken from it.
const tsVSA_RUNNING_INFO* ImageResult() {
  // Given even when result colours are off; ShownResult is what holds it back then.
  if (Shows(DisplaySource::LiveImage)) return &CommData_MonitorData.running_info.Current();
  if (const tuLOGGED_IMAGE* entry = HistoryEntry()) {
    return state.IsColorCamera() ? &entry->sLoggedImageColor.sAttr : &entry->sLoggedImageMono.sAttr;
  }
  // Live images and usable history entries are settled by now, so this switch matters only for the
  // stored images. Their results also need the first image info to be enabled.
  if (!state.view.stored_results || !state.image_infos[0].byEnable) return nullptr;
  if (Shows(DisplaySource::RegressionImage)) return &GUIData_RegressionResult.sAttr;
  if (!Shows(DisplaySource::RegisteredImage)) return nullptr;
  const tsREGRESSION_RESULT* result = CheckedElement(CommData_RegisteredResults, state.view.registered_image_index);
  return result ? &result->sAttr : nullptr;
}

// The result that the tools are taken from.
const tsVSA_RUNNING_INFO* ShownResult() {
  // Result colours gate the live view alone. With them off there is no result, so FindTool goes on
  // to the bank and the tools appear as they are set there.
  return Shows(DisplaySource::LiveImage) && !state.view.result_colors ? nullptr : ImageResult();
}

// One tool of the view: its result with the setting that produced it, or its record in the bank, or neither.
struct ShownTool {
  // `result` and `snapshot` are set together and never along with `record`. When no tool is found
  // all three are null and the type is 0. Getters dereference `snapshot` once `record` is null and
  // the type fits, so 0 must be neither a pattern nor an area type.
  uint8_t type;
  const tsSENSORRESULT* result;
  const tsSENSOR_SETTING* snapshot;
  const tsBANK_SETTING_VSA* record;
};

ShownTool FindTool(size_t vsa) {
  // The active tool index may stand for no tool, and callers pass it on unchecked.
  if (vsa >= VSA_MAX_NUM) return {};
  if (const tsVSA_RUNNING_INFO* info = ShownResult()) {
    const tsSENSORRESULT& result = info->asSensorResult[vsa];
    return {.type = result.bySensorType, .result = &result, .snapshot = &info->sSettingInfo.asSensor[vsa]};
  }
  // A history image without a result must not borrow the bank's tools, which may have nothing to
  // do with it. A registered or regression image without one does go on to the bank.
  if (Shows(DisplaySource::HistoryImage)) return {};
  const tsBANK_SETTING_VSA& record = DrawCoreCommGet_GetDisplayBank().asBankSettingVsa[vsa];
  return {.type = record.sRegisterSetting.bySensorType, .record = &record};
}

// The bank's side of an area tool. Null also when the bank has changed since the result and has no area tool there.
const tsAREACOLORSENSORREGISTERSETTING* BankAreaSetting(size_t vsa) {
  if (!DrawCoreCommon_IsAreaTool(vsa)) return nullptr;
  // An index out of range has already been turned away, because FindTool gives it no area type;
  // that keeps this access inside the array.
  const tsSENSORREGISTERSETTING& setting = DrawCoreCommGet_GetDisplayBank().asBankSettingVsa[vsa].sRegisterSetting;
  return IsAreaVsa(setting.bySensorType) ? &setting.sArea : nullptr;
}

// The only detection of the other pattern tools lies where a count tool has its first.
const tsSHAPESEARCHRESULTITEM& Detection(const tsSENSORRESULT& result, size_t index) {
  // The index is not checked here. Callers keep it below a count that has been limited to
  // MAX_SHAPE_DETECT_COUNT.
  return result.sCount.asResults[index];
}

// Coordinates count fractions of a pixel. If COORDINATESCALING were 10, 125 would be the middle of
// pixel 12, because 125 % 10 is 5, while 120 would be its edge.
bool IsPixelCenter(tsPOINTW point) {
  return point.wX % COORDINATESCALING == COORDINATESCALING / 2 && point.wY % COORDINATESCALING == COORDINATESCALING / 2;
}

// Asks the settings that the view is based on: with a result, whether the tool was there when the
// image was inspected, not whether the bank has it now.
bool HasPositionAdjust() { return FindTool(POS_VSA_INDEX).type == VsaType::PositionAdjust; }

// Works on a copy, so the taught region stays as it is. When the tool is not moved,
// DrawCoreCommon_GetPositionAdjust gives the same place twice and only the alignment to pixels is
// left. A failure is recorded, and the caller still gets the copy.
tsVECTORAREAITEM AdjustedRegion(size_t vsa) {
  const tsVECTORAREAITEM* taught = DrawCoreCommon_GetVsaVectorItem(vsa);
  if (!taught) return {};
  tsVECTORAREAITEM moved = *taught;
  RecordError(Region_AlignToPixels(moved, *taught, DrawCoreCommon_GetPositionAdjust(vsa)) != VisionResult::Ok);
  return moved;
}

void PlaceAtDetections(size_t vsa, VsaRegions& regions) {
  const size_t detections = DrawCoreCommon_GetDetectionCount(vsa);
  const auto positions = DrawCoreCommon_GetDetectionPositions(vsa, detections);
  const auto angles = DrawCoreCommon_GetDetectionAngles(vsa, detections);
  // The two counts can differ: a count tool that found nothing has 0 detections but 1 region. The
  // arrays were then asked for with a count of 0, so their first element is the place given by the
  // position adjustment, and that is where the region goes.
  for (size_t index = 0; index < regions.count; ++index) {
    tsVECTORAREAITEM& item = regions.items[index];
    if (item.sHeader.byVectorType == VectorType::Rectangle) {
      item.sRectangle.sCenterPosition = positions[index];
      // The found angle is an offset from the taught one, so it is added and not assigned. The
      // position replaces the old one outright.
      item.sRectangle.nRotationAngle = GUILibIF_WrapAngle(item.sRectangle.nRotationAngle + angles[index]);
    } else {
      item.sCircle.sCenterPosition = positions[index];
    }
  }
}

uint8_t RegressionJudgement(const tsVSA_RUNNING_INFO& info, size_t vsa) {
  const tsSENSORRESULT& adjust = info.asSensorResult[POS_VSA_INDEX];
  // Without a successful position adjustment the other tools of the image show no judgement,
  // whatever their stored result or the user's word says.
  if (HasPositionAdjust() && (adjust.byResult != Judgement::Ok || adjust.sShape.wDetectedCount == 0)) {
    return Judgement::None;
  }
  if (state.view.result_colors) return info.asSensorResult[vsa].byResult;
  // The user's tuning state serves as the judgement here. Values above Judgement::Ng are cut down
  // to it, so that no state without a matching judgement gets out.
  return std::min(state.image_infos[0].byTuningState, Judgement::Ng);
}

// Null for a master image, which has no area of its own.
const tuIMAGE_SET* ShownImageSet() {
  if (Shows(DisplaySource::LiveImage)) return &CommData_MonitorData.image.Current();
  if (Shows(DisplaySource::RegressionImage)) return &GUIData_RegressionImage.sImageSet;
  // A history view without a usable entry falls through to the check for a registered image and so
  // ends in null.
  if (const tuLOGGED_IMAGE* entry = HistoryEntry()) return &ImageSetOf(*entry);
  if (!Shows(DisplaySource::RegisteredImage)) return nullptr;
  const tsREGRESSION_IMAGE* image = CommData_GetRegisteredImage(state.view.registered_image_index);
  return image ? &image->sImageSet : nullptr;
}

// Null also when the bank has no enabled master image. The plane getters then turn to
// ShownImageSet, which has nothing for a master view either, so they return no plane.
const tsMASTER_IMAGE_SET* ShownMasterImage() {
  const tsMASTER_IMAGE& master = DrawCoreCommGet_GetDisplayBank().sBankSettingCommon.sMasterImage;
  return ShowsMasterImage() && master.byEnable ? &master.sMasterImageSet : nullptr;
}

}  // namespace

const tsBANK_SETTING_ALL& DrawCoreCommGet_GetDisplayBank() {
  if (GUIData_ViewState.source == DisplaySource::CachedBankMaster) {
    // If the selected bank is not in the cache, the current bank stands in.
    // DrawCoreCommon_GetActiveVsaIndex makes the same test, so that bank and tool index always
    // belong together; change both or neither.
    if (const tsBANK_SETTING_ALL* bank = GUIData_FindCachedBank(GUIData_ViewState.selected_bank)) return *bank;
  }
  return CommData_CurrentBank;
}

uint8_t DrawCoreCommon_GetActiveVsaIndex() {
  const tsVIEW_STATE& view = GUIData_ViewState;
  switch (view.source) {
    case DisplaySource::CachedBankMaster:
      return GUIData_FindCachedBank(view.selected_bank) ? view.temp_bank_active_vsa : GUIData_SystemInfo.active_vsa;
    case DisplaySource::HistoryImage: return view.history_active_vsa;
    case DisplaySource::RegisteredImage:
    case DisplaySource::RegressionImage: return view.regression_active_vsa;
    default: return GUIData_SystemInfo.active_vsa;
  }
}

bool DrawCoreCommon_ShowsLiveResults() { return Shows(DisplaySource::LiveImage) && state.view.result_colors; }

// What remains is a master image or the live image without result colours. This goes by the source
// alone: a registered image without stored results is not counted, although FindTool reads the
// bank for it.
bool DrawCoreCommon_ShowsBankSetting() {
  return !DrawCoreCommon_ShowsLiveResults() && !Shows(DisplaySource::HistoryImage) &&
         !Shows(DisplaySource::RegisteredImage) && !Shows(DisplaySource::RegressionImage);
}

uint8_t DrawCoreCommon_GetVsaType(size_t vsa) {
  const uint8_t type = FindTool(vsa).type;
  // Only live results are checked, and a bad type is returned all the same after the report.
  ReportInvalid(DrawCoreCommon_ShowsLiveResults() && !IsValidVsaType(type));
  return type;
}

bool DrawCoreCommon_IsAreaTool(size_t vsa) { return IsAreaVsa(FindTool(vsa).type); }

// A bank record finds its region through GUILibIF; a snapshot keeps pattern and area regions in
// separate members, so the type must be tested before either is touched.
const tsVECTORAREAITEM* DrawCoreCommon_GetVsaVectorItem(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (tool.record) return GUILibIF_GetToolRegionItem(tool.record->sRegisterSetting);
  if (IsPatternVsa(tool.type)) return &tool.snapshot->sShape.sTemplateVector;
  return IsAreaVsa(tool.type) ? &tool.snapshot->sColorArea.sTemplateVector : nullptr;
}

int16_t DrawCoreCommon_GetVsaAngle(size_t vsa) {
  const tsVECTORAREAITEM* item = DrawCoreCommon_GetVsaVectorItem(vsa);
  return item ? DrawCoreCommon_GetItemAngle(*item) : int16_t{0};
}

tsPOINTW DrawCoreCommon_GetVsaCenter(size_t vsa) {
  const tsVECTORAREAITEM* item = DrawCoreCommon_GetVsaVectorItem(vsa);
  return item ? DrawCoreCommon_GetItemCenter(*item) : tsPOINTW{};
}

int16_t DrawCoreCommon_GetItemAngle(const tsVECTORAREAITEM& item) {
  if (item.sHeader.byVectorType != VectorType::Rectangle) return 0;
  return GUILibIF_WrapAngle(item.sRectangle.nRotationAngle);
}

tsPOINTW DrawCoreCommon_GetItemCenter(const tsVECTORAREAITEM& item) {
  if (item.sHeader.byVectorType == VectorType::Rectangle) return item.sRectangle.sCenterPosition;
  return item.sHeader.byVectorType == VectorType::Circle ? item.sCircle.sCenterPosition : tsPOINTW{};
}

// The position-adjust tool always shows its own stored judgement. For the other tools a registered
// or regression image can put the user's word in its place, but only while a result is shown;
// without one the answer is None.
uint8_t DrawCoreCommon_GetVsaResult(size_t vsa) {
  const tsVSA_RUNNING_INFO* info = ShownResult();
  if (!info || vsa >= VSA_MAX_NUM) return Judgement::None;
  if (vsa != POS_VSA_INDEX && Shows(DisplaySource::RegressionImage)) return RegressionJudgement(*info, vsa);
  if (vsa != POS_VSA_INDEX && Shows(DisplaySource::RegisteredImage)) {
    const tsREGRESSION_INFO* image = GUIData_GetRegisteredImageInfo(state.view.registered_image_index);
    // The judgement of the image stands for every tool. A state other than Ng counts as OK, even
    // one that the user has not settled, while an image whose info cannot be found counts as NG.
    return image && image->byTuningState != TuningState::Ng ? Judgement::Ok : Judgement::Ng;
  }
  const uint8_t result = info->asSensorResult[vsa].byResult;
  // The two codes beyond Judgement::Ng are shown as NG.
  ReportInvalid(Shows(DisplaySource::LiveImage) && result > Judgement::Last);
  return result;
}

uint16_t DrawCoreCommon_GetVsaScoreThreshold(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (!IsPatternVsa(tool.type)) return 0;
  return tool.record ? tool.record->sOperationSetting.sShape.wScore : tool.snapshot->sShape.sOperationSetting.wScore;
}

// Only a count tool may have several detections. A stored count of 3 gives 3 for it but 1 for
// another pattern tool. A count tool's number above MAX_SHAPE_DETECT_COUNT is reported and becomes
// 0, so that loops over the result stay inside the per-detection arrays.
size_t DrawCoreCommon_GetDetectionCount(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (!tool.result || tool.result->byResult == Judgement::None || !IsPatternVsa(tool.type)) return 0;
  const size_t count = tool.result->sCount.wDetectedCount;
  if (tool.type != VsaType::Count) return std::min<size_t>(count, 1);
  return ReportInvalid(count > MAX_SHAPE_DETECT_COUNT) ? 0 : count;
}

size_t DrawCoreCommon_GetDrawCount(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (!tool.result || tool.type != VsaType::Count || tool.result->byResult == Judgement::None) return 1;
  const size_t count = DrawCoreCommon_GetDetectionCount(vsa);
  // DrawCoreCommon_GetDetectionCount gives 0 both for nothing found and for a damaged count, so
  // the raw number is looked at again. Nothing found still draws one region, to show where the
  // tool looked; a damaged count draws none.
  return RecordError(tool.result->sCount.wDetectedCount > MAX_SHAPE_DETECT_COUNT) ? 0 : std::max<size_t>(count, 1);
}

PerDetection<tsPOINTW> DrawCoreCommon_GetDetectionPositions(size_t vsa, size_t count) {
  if (RecordError(count > MAX_SHAPE_DETECT_COUNT)) return {};
  // Comes before the test for a result because a count of 0 asks for the adjusted region, with or
  // without a result.
  if (count == 0) return {DrawCoreCommon_GetItemCenter(AdjustedRegion(vsa))};
  const tsSENSORRESULT* result = FindTool(vsa).result;
  if (!result) return {DrawCoreCommon_GetVsaCenter(vsa)};

  PerDetection<tsPOINTW> positions = {};
  for (size_t index = 0; index < count; ++index) {
    positions[index] = Detection(*result, index).sPositionDescription.sPoint;
  }
  // A point off the middle of its pixel is reported but still drawn where the result puts it.
  ReportInvalid(!std::all_of(positions.data(), positions.data() + count, IsPixelCenter));
  return positions;
}

PerDetection<int16_t> DrawCoreCommon_GetDetectionAngles(size_t vsa, size_t count) {
  if (RecordError(count > MAX_SHAPE_DETECT_COUNT)) return {};
  const int16_t taught_angle = DrawCoreCommon_GetVsaAngle(vsa);
  // The adjusted angle is absolute and a detection's angle is relative, hence the subtraction: a
  // region taught at 20 and moved to 35 gives 15. PlaceAtDetections adds the 20 again.
  if (count == 0) return {GUILibIF_WrapAngle(DrawCoreCommon_GetItemAngle(AdjustedRegion(vsa)) - taught_angle)};
  const tsSENSORRESULT* result = FindTool(vsa).result;
  if (!result) return {taught_angle};

  PerDetection<int16_t> angles = {};
  for (size_t index = 0; index < count; ++index) {
    angles[index] = GUILibIF_WrapAngle(Detection(*result, index).sPositionDescription.nAngle);
  }
  return angles;
}

PerDetection<uint16_t> DrawCoreCommon_GetDetectionScores(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (tool.result && IsAreaVsa(tool.type)) return {tool.result->sArea.wMatchPercent};
  PerDetection<uint16_t> scores = {};
  const size_t count = DrawCoreCommon_GetDetectionCount(vsa);
  // Without a result the count is 0, so the null pointer is never followed here.
  for (size_t index = 0; index < count; ++index) scores[index] = Detection(*tool.result, index).wScore;
  return scores;
}

// Gives the anchor's place as taught and as found; the difference is the movement. An anchor
// taught at 100, 100 and found at 130, 90 means a shift of 30, -10. A score equal to the threshold
// is enough. The position-adjust tool never moves itself, which also ends the chain of calls:
// AdjustedRegion asks this function, and this function asks for detections.
tsPOSITIONADJUSTPARAM DrawCoreCommon_GetPositionAdjust(size_t vsa) {
  const bool moved =
      vsa != POS_VSA_INDEX && HasPositionAdjust() && DrawCoreCommon_GetDetectionCount(POS_VSA_INDEX) == 1 &&
      DrawCoreCommon_GetDetectionScores(POS_VSA_INDEX)[0] >= DrawCoreCommon_GetVsaScoreThreshold(POS_VSA_INDEX);
  // An unmoved tool is its own anchor, so both places are the same.
  const size_t anchor = moved ? POS_VSA_INDEX : vsa;
  const tsPOSITIONCONTROL taught = {DrawCoreCommon_GetVsaCenter(anchor), DrawCoreCommon_GetVsaAngle(anchor)};
  if (!moved) return {taught, taught};
  return {taught,
          {DrawCoreCommon_GetDetectionPositions(anchor, 1)[0],
           GUILibIF_WrapAngle(taught.nAngle + DrawCoreCommon_GetDetectionAngles(anchor, 1)[0])}};
}

VsaRegions DrawCoreCommon_GetVsaRegions(size_t vsa) {
  const tsVECTORAREAITEM* taught = DrawCoreCommon_GetVsaVectorItem(vsa);
  if (!taught) return {};
  // Starts with as many copies of the taught region as are to be drawn. In a bank view, where
  // there is no result, they are returned just so.
  VsaRegions regions = {.count = static_cast<uint32_t>(DrawCoreCommon_GetDrawCount(vsa))};
  std::fill_n(regions.items.begin(), regions.count, *taught);

  const ShownTool tool = FindTool(vsa);
  if (!tool.result) return regions;
  if (IsAreaVsa(tool.type)) {
    // An area tool has one region and no detections, so only the position adjustment can move it.
    // Without such a tool it keeps its taught place and is not aligned to pixels.
    if (HasPositionAdjust()) regions.items[0] = AdjustedRegion(vsa);
  } else if (tool.type != VsaType::PositionAdjust || tool.result->sShape.wDetectedCount != 0) {
    PlaceAtDetections(vsa, regions);
  }
  return regions;
}

std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetSearchItem(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  if (!IsPatternVsa(tool.type)) return std::nullopt;
  // In a bank view the search area comes from the render state's operations, not from the bank's
  // record as the score threshold does.
  return GUILibIF_GetToolSearchItem(tool.record ? state.operations[vsa].sShape
                                                : tool.snapshot->sShape.sOperationSetting);
}

bool DrawCoreCommon_IsSearchMaximized(size_t vsa) {
  const auto item = DrawCoreCommon_GetSearchItem(vsa);
  return !item || item->sHeader.byMaximizeRegion;
}

uint8_t DrawCoreCommon_GetEdgeSensitivity(size_t vsa) {
  if (vsa >= VSA_MAX_NUM) return 0;
  const tsSENSORREGISTERSETTING& setting = DrawCoreCommGet_GetDisplayBank().asBankSettingVsa[vsa].sRegisterSetting;
  // The bank's own type decides, since the result in view may name another type for this index.
  return IsPatternVsa(setting.bySensorType) ? setting.sShape.byEdgeSensitivity : uint8_t{0};
}

const tsAREAHSVTHRESHOLD* DrawCoreCommon_GetAreaThreshold(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  // Only a history image brings its own colours. The other sources use the bank's, even while a
  // result is shown.
  if (IsAreaVsa(tool.type) && Shows(DisplaySource::HistoryImage)) return &tool.snapshot->sColorArea.sAreaHsvThreshold;
  const tsAREACOLORSENSORREGISTERSETTING* setting = BankAreaSetting(vsa);
  return setting ? &setting->sAreaTuningConfig.sAreaHsvThreshold : nullptr;
}

std::optional<uint8_t> DrawCoreCommon_GetFirstPointValue(size_t vsa) {
  const ShownTool tool = FindTool(vsa);
  // Unlike the thresholds, this value is taken from the snapshot for live results too.
  if (IsAreaVsa(tool.type) && (Shows(DisplaySource::HistoryImage) || DrawCoreCommon_ShowsLiveResults())) {
    const tsAREA_COLOR_SENSOR_SETTING& snapshot = tool.snapshot->sColorArea;
    return snapshot.byFirstPointValid ? std::optional(snapshot.sHSVFirstPoint.byVal) : std::nullopt;
  }
  const tsAREACOLORSENSORREGISTERSETTING* setting = BankAreaSetting(vsa);
  if (!setting) return std::nullopt;
  const tsAREAEXTARCTHSVSETTINGS& picked = setting->sAreaTuningConfig.sAreaExtractHsvSettings;
  // The number of picked colours must be tested first, as element 0 means nothing while it is 0. A
  // brightness of 0 is a real value, hence the optional.
  return picked.byExtractTotalNum > 0 ? std::optional(picked.sAreaHsv[0].byVal) : std::nullopt;
}

const tsVECTORAREAITEMS* DrawCoreCommon_GetMaskList(size_t vsa) {
  const tsAREACOLORSENSORREGISTERSETTING* setting = BankAreaSetting(vsa);
  return setting && !DrawCoreCommon_IsHistoryOutdated() ? &setting->sTemplateMaskVectorItems : nullptr;
}

size_t DrawCoreCommon_GetMaskCount(size_t vsa) {
  const tsVECTORAREAITEMS* masks = DrawCoreCommon_GetMaskList(vsa);
  return masks ? GUILibIF_CountVectorItems(*masks) : 0;
}

std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetMaskItem(size_t vsa, size_t index) {
  const tsVECTORAREAITEMS* masks = DrawCoreCommon_GetMaskList(vsa);
  return masks ? GUILibIF_GetVectorItem(*masks, index) : std::nullopt;
}

std::optional<size_t> DrawCoreCommon_GetActiveMaskIndex() {
  const size_t count = DrawCoreCommon_GetMaskCount(DrawCoreCommon_GetActiveVsaIndex());
  // The count is unsigned, so 0 must be ruled out before 1 is taken from it.
  return count > 0 ? std::optional(count - 1) : std::nullopt;
}

std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetActiveMaskItem() {
  const auto index = DrawCoreCommon_GetActiveMaskIndex();
  return index ? DrawCoreCommon_GetMaskItem(DrawCoreCommon_GetActiveVsaIndex(), *index) : std::nullopt;
}

bool DrawCoreCommon_IsHistoryOutdated() {
  const tsVSA_RUNNING_INFO* info = Shows(DisplaySource::HistoryImage) ? ImageResult() : nullptr;
  // Bank and counter must both match. An image taken with bank 2 at counter 7 is outdated once the
  // live bank is 3, or still 2 but at counter 8. A history view without a usable entry is not
  // outdated.
  return info &&
         (info->byActiveBankNo != state.live_bank || info->dwSensorSettingChangeCounter != state.live_change_counter);
}

bool DrawCoreCommon_GetHistoryWithoutAttr() {
  const tuLOGGED_IMAGE* entry = HistoryEntry();
  return entry && entry->sLoggedImageColor.byLoggedImageWithoutAttr;
}

tsLIGHT_ADJUST_SETTING DrawCoreCommon_GetLightAdjustSetting() {
  // The two differ only for a live image without result colours. With `live_light_adjust` on, the
  // setting then comes from the live result; otherwise it comes from the bank.
  const tsVSA_RUNNING_INFO* info = state.view.live_light_adjust ? ImageResult() : ShownResult();
  if (info) return info->sSettingInfo.sLightAdjust;
  if (Shows(DisplaySource::HistoryImage)) return {};
  return DrawCoreCommGet_GetDisplayBank().sBankSettingCommon.sLightAdjust;
}

bool DrawCoreCommon_GetLightAdjustEnabled() {
  const tsVSA_RUNNING_INFO* info = ImageResult();
  return info && info->sSettingInfo.sLightAdjust.byEnable;
}

// Must run after the image changes and before its inspected plane is read. A table kept from an
// earlier image does no harm while there is no result, because DrawCoreCommon_GetInspectedImage
// hands it out only when the result in view has light adjustment on.
void DrawCoreCommon_RefreshGainTable() {
  if (const tsVSA_RUNNING_INFO* info = ImageResult()) {
    LightAdjust_MakeTable(info->wLightAdjustCoefficient, info->sSettingInfo.byBrightnessMode, state.gain_table);
  }
}

std::optional<ColorPlane> DrawCoreCommon_GetDisplayImage() {
  if (!state.IsColorCamera()) return std::nullopt;
  // A master image buffer spans the whole image, whereas an image set holds only the part
  // described by its own area.
  if (const auto* master = ShownMasterImage()) return ColorPlane::Of(master->uColor.awImageBuffer, kWholeImageArea);
  const tuIMAGE_SET* set = ShownImageSet();
  return set ? ColorPlane::Of(set->sImageSetColor.uColor.awImageBuffer, set->sImageSetColor.sArea) : std::nullopt;
}

std::optional<GreyPlane> DrawCoreCommon_GetDisplayMonoImage() {
  if (const auto* master = ShownMasterImage()) return GreyPlane::Of(master->uMono.abyImageBuffer, kWholeImageArea);
  const tuIMAGE_SET* set = ShownImageSet();
  // The grey plane depends on the camera kind, but the area is read through the monochrome member
  // for both kinds.
  return set ? GreyPlane::Of(GreyPlaneOf(state.camera_kind, *set).abyImageBuffer, set->sImageSetMono.sArea)
             : std::nullopt;
}

std::optional<InspectedPlane> DrawCoreCommon_GetInspectedImage() {
  const auto plane = DrawCoreCommon_GetDisplayMonoImage();
  if (!plane) return std::nullopt;
  // Points at the shared table and does not copy it, so a plane that is kept changes with the next
  // refresh.
  return InspectedPlane{*plane, DrawCoreCommon_GetLightAdjustEnabled() ? &state.gain_table : nullptr};
}

tsRECT_AREA DrawCoreCommon_GetImageSetArea() {
  const bool stored = Shows(DisplaySource::RegisteredImage) || Shows(DisplaySource::RegressionImage);
  // These are the views cut to the bank's picture size. Live and stored images are cut only when
  // the view asks for it; otherwise their own area applies, and an empty one if there is no image.
  if (ShowsMasterImage() || (Shows(DisplaySource::LiveImage) && state.view.master_image) ||
      (stored && state.view.stored_picture_size)) {
    return DrawCoreCommGet_GetDisplayBank().sBankSettingCommon.sPicture.sScreenArea.sArea;
  }
  const tuIMAGE_SET* set = ShownImageSet();
  return set ? set->sImageSetMono.sArea : tsRECT_AREA{};
}

/*
 * Carries out the user's edits of an area tool's extraction range. ColorExtract holds the working
 * setting and its undo steps; after a successful edit the setting is copied back into the tool's
 * record, so the two stay in step. ExtractAreaForView begins the edit that the region update,
 * picking and stepping require. The label map in DrawCore_RenderState is shared: UpdateValidRegion
 * draws it, and AddDetectRangeAtPoint tests points against it.
 */
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperCommGetSet.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "VisionAlgorithms/ColorExtract.h"

namespace {

bool AwaitsLiveImage() {
  // The trigger flag matters only while the live image is the source; other sources can be edited
  // regardless.
  return GUIData_ViewState.source == DisplaySource::LiveImage && CommData_MonitorData.state.Current().byWaitForTrigger;
}

// Gives the tool the editor's setting, if the edit has succeeded.
bool KeepEdit(const AreaContext& context, VisionResult edited) {
  if (RecordError(edited != VisionResult::Ok)) return false;
  AreaAlgoWrapper_WriteRecord(context, ColorExtract_GetSetting());
  return true;
}

}  // namespace

std::optional<AreaContext> AreaAlgoWrapper_GetAreaContext(size_t vsa) {
  if (RecordError(vsa >= VSA_MAX_NUM)) return std::nullopt;
  tsBANK_SETTING_ALL& bank = CommData_CurrentBank;
  // Holds references into the running bank, not copies: writes through `setting` change the bank
  // at once, and a context that is kept shows whatever the bank holds later.
  return AreaContext{.vsa = vsa,
                     .setting = bank.asBankSettingVsa[vsa].sRegisterSetting,
                     .position_setting = bank.asBankSettingVsa[POS_VSA_INDEX].sRegisterSetting,
                     .operation = bank.asBankSettingVsa[vsa].sOperationSetting.sArea,
                     .master_image = bank.sBankSettingCommon.sMasterImage,
                     .picture_area = bank.sBankSettingCommon.sPicture.sScreenArea.sArea};
}

bool AreaAlgoWrapper_ExtractAreaForView(const AreaContext& context) {
  return AreaAlgoWrapper_CheckAreaTool(context) &&
         AreaAlgoWrapper_BeginEditing(context, AreaAlgoWrapper_ReadRecord(context));
}

bool AreaAlgoWrapper_SetHsvRange(const AreaContext& context, bool fresh) {
  if (!AreaAlgoWrapper_CheckAreaTool(context)) return false;
  ColorExtract_SetSetting(AreaAlgoWrapper_ReadRecord(context), fresh);
  // The setting is read back from the editor, so the tool keeps it in the form the editor holds.
  AreaAlgoWrapper_WriteRecord(context, ColorExtract_GetSetting());
  return true;
}

bool AreaAlgoWrapper_UpdateValidRegion(const AreaContext& context) {
  LabelMap& labels = DrawCore_RenderState.tool_labels;
  // The empty transform leaves the region where it was taught. The editing check comes first, so a
  // refused call does not disturb the shared map.
  if (!AreaAlgoWrapper_CheckEditing(context) || !AreaAlgoWrapper_MakeDetectMask(context, {}, labels)) return false;
  return !RecordError(ColorExtract_UpdateBounds(labels.Descriptor()) != VisionResult::Ok);
}

bool AreaAlgoWrapper_AddDetectRangeAtPoint(const AreaContext& context, tsPOINT display_point) {
  if (AwaitsLiveImage()) return false;
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  const auto [x, y] = GUILibIF_PointToPixel(point);
  // The sign tests must stay ahead of the lookup, which they keep from running for a negative
  // point. They also protect the casts below, where -1 would turn into 65535.
  if (point.lX < 0 || point.lY < 0 || DrawCore_RenderState.tool_labels.At(x, y) != RegionLabelMap::Inside) return false;

  if (!AreaAlgoWrapper_CheckEditing(context)) return false;
  const auto image = AreaAlgoWrapper_GetDisplayImageDescriptor(context);
  if (RecordError(!image)) return false;
  return KeepEdit(context,
                  ColorExtract_PickPoint(*image, {static_cast<uint16_t>(point.lX), static_cast<uint16_t>(point.lY)}));
}

bool AreaAlgoWrapper_SetDetectRange(const AreaContext& context, RangeStep step) {
  if (!AreaAlgoWrapper_CheckEditing(context)) return false;
  const auto image = AreaAlgoWrapper_GetDisplayImageDescriptor(context);
  if (RecordError(!image)) return false;
  // Taken only after the checks, so a step refused earlier does not use up the notice that the
  // image has changed.
  const bool same_image = !DataChangeObserver_DisplayedImageChanged.Take();
  return KeepEdit(context, ColorExtract_StepRange(*image, step, same_image));
}

bool AreaAlgoWrapper_UndoDetectRange(const AreaContext& context) {
  // Undo needs no image and no begun edit. With nothing to undo, ask
  // AreaAlgoWrapper_CanUndoDetectRange first, as a failed undo is recorded as an error.
  return AreaAlgoWrapper_CheckAreaTool(context) && KeepEdit(context, ColorExtract_Undo());
}

bool AreaAlgoWrapper_CanChangeDetectRange() {
  return !AwaitsLiveImage() && ColorExtract_GetSetting().sAreaHsvThreshold.byValid;
}

bool AreaAlgoWrapper_CanUndoDetectRange() { return !AwaitsLiveImage() && ColorExtract_CanUndo(); }

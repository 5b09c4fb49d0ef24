/*
 * Compares the settings, image data and sensor state of the model with copies from the last frame,
 * and copies over whatever differs. Values that drawing needs go into DrawCore_RenderState, while
 * `last` keeps those needed for comparison alone. Each step reports whether it found a change, and
 * the joined reports tell the caller to repaint. Later steps read state that earlier ones have
 * just set, so a copy refreshed too late would leave them working on the previous frame.
 */
#include "SharedSource/DataIO/Draw/DrawCoreUpdateParam.h"

#include <array>
#include <utility>

#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreUpdateTool.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

RenderState DrawCore_RenderState;

namespace {

using draw::Refresh;

RenderState& state = DrawCore_RenderState;

// The inputs that the layers read where they are. These copies only tell when they change.
struct {
  bool drawn;
  bool held;
  EraserHoverBox hover_box;
  tsTRAPEZOID_ADJUST keystone;
  std::array<uint8_t, VSA_MAX_NUM> types;
  std::array<tsVECTORAREAITEM, VSA_MAX_NUM> regions;
} last;

bool UpdateView() {
  bool changed = Refresh(state.camera_kind, SensorCameraKind());
  changed |= Refresh(state.view, GUIData_ViewState);
  changed |= Refresh(state.settings, GUIData_SystemInfo);
  changed |= std::exchange(last.hover_box, GUIData_EraserHoverBox) != GUIData_EraserHoverBox;
  // Derived from the view and settings, whose changes are already counted above, so it needs no
  // comparison of its own.
  state.mapping = ViewMapping::Of(state.view, state.settings);
  return changed;
}

bool UpdateImageInfos() {
  if (state.view.source == DisplaySource::RegisteredImage) {
    return Refresh(state.image_infos, GUIData_RegisteredImageInfo);
  }
  // A regression image has one info and borrows entry 0 for it. Going back to registered images
  // compares the whole array, which brings that entry back.
  return state.view.source == DisplaySource::RegressionImage && Refresh(state.image_infos[0], GUIData_RegressionInfo);
}

bool UpdateAreas() {
  bool changed = Refresh(state.picture_size, DrawCoreCommGet_GetDisplayBank().sBankSettingCommon.sPicture.sScreenArea);
  changed |= Refresh(state.image_area, DrawCoreCommon_GetImageSetArea());
  changed |= Refresh(state.light_adjust, DrawCoreCommon_GetLightAdjustSetting());
  changed |= Refresh(last.keystone, CommData_SystemSetting.sSetup.sTrapezoidAdjust);
  state.image_rect = GUILibIF_RectToPixel(GUILibIF_CenterSizeToRect(state.image_area));
  return changed;
}

bool UpdateSensorState() {
  const tsVISIONSENSOR_STATE& sensor = CommData_MonitorData.state.Current();
  bool changed = Refresh(state.waiting_for_trigger, sensor.byWaitForTrigger);
  changed |= Refresh(state.live_bank, sensor.sSettingChangeInfo.byActiveBankNo);
  // The number serves as an index only when it names a bank slot. Otherwise the counter keeps its
  // last value.
  if (IsBankSlot(state.live_bank)) {
    changed |= Refresh(state.live_change_counter, CommData_BankList[state.live_bank].dwSensorSettingChangeCounter);
  }
  return changed;
}

bool TakeNewImageOrResult() {
  bool new_image = DataChangeObserver_TakeAnyImageChanged();
  // The flag of the live image is taken only while that image is shown, so an image that arrives
  // during another view still counts as fresh on return.
  if (state.view.source == DisplaySource::LiveImage) new_image |= CommData_MonitorData.image.TakeFresh();
  if (new_image) DataChangeObserver_DisplayedImageChanged.Set();
  const bool new_result = DrawCoreCommon_ShowsLiveResults() && CommData_MonitorData.running_info.TakeFresh();
  return new_image || new_result;
}

bool UpdateActiveTool() {
  bool changed = Refresh(state.active_vsa, DrawCoreCommon_GetActiveVsaIndex());
  changed |= Refresh(state.active_type, DrawCoreCommon_GetVsaType(state.active_vsa));
  changed |= DrawCoreUpdateParam_UpdatePattern();
  changed |= DrawCoreUpdateParam_UpdateToolGeometry();
  changed |= DrawCoreUpdateParam_UpdateExtraction();
  return changed;
}

bool UpdateBankTools() {
  bool changed = false;
  // Covers the tools that are not active as well. A tool without a region keeps its old region
  // copy, and the type comparison notices the switch.
  for (int index = 0; index < VSA_MAX_NUM; ++index) {
    const tsBANK_SETTING_VSA& tool = DrawCoreCommGet_GetDisplayBank().asBankSettingVsa[index];
    const tsVECTORAREAITEM* region = GUILibIF_GetToolRegionItem(tool.sRegisterSetting);
    changed |= Refresh(state.operations[index], tool.sOperationSetting);
    changed |= Refresh(last.types[index], tool.sRegisterSetting.bySensorType);
    if (region) changed |= Refresh(last.regions[index], *region);
  }
  return changed;
}

}  // namespace

bool DrawCoreUpdateParam_Update() {
  // With animation states no, yes, yes, no, the third call stops here and leaves the change flags
  // for later. The fourth finds `was_held` set and repaints even if nothing differs.
  const bool was_held = std::exchange(last.held, GUIData_AnimationState != kNoAnimation);
  if (was_held && last.held) return false;

  // In this order, because the getters go by the copies of the view and of the image infos.
  bool redraw = !std::exchange(last.drawn, true) || was_held;
  for (const auto step : {UpdateView, UpdateImageInfos, UpdateAreas, UpdateSensorState, TakeNewImageOrResult,
                          UpdateActiveTool, UpdateBankTools}) {
    // `|=` runs the step even when a redraw is already certain. With `||`, later copies would go
    // stale and their flags would stay set.
    redraw |= step();
  }

  if (redraw) {
    // Both inputs cause a redraw when they change, so this need not run otherwise. The type is
    // checked because it serves as an index.
    state.display_pattern = IsValidVsaType(state.active_type) ? state.settings.vsa_display_pattern[state.active_type]
                                                              : VsaDisplayPattern::OutlineOnly;
  }
  return redraw;
}

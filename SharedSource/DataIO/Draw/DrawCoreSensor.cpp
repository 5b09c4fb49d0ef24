/*
 * Draws the tools in layers, each over the one before: the search area's picture, the light-adjust
 * frame, the inactive tools, the active tool, the keystone's black area and the handles. Before
 * anything is drawn, the limiting steps may rewrite state.display_pattern, which the later steps
 * read to decide between outlines and overlays. Colours depend on whether the bank's setting or an
 * inspection result is on view.
 */
#include "SharedSource/DataIO/Draw/DrawCoreSensor.h"

#include <optional>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"
#include "SharedSource/DataIO/Draw/DrawCoreSearchArea.h"
#include "SharedSource/DataIO/Draw/DrawCoreSensorShape.h"
#include "SharedSource/DataIO/Draw/DrawCoreTrapezoid.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

RenderState& state = DrawCore_RenderState;

// A bank's setting is never shown bare. Otherwise the tools are left out for a registered image
// marked as unregistered, for a hidden pattern and for a history image without its attributes.
bool ShowsBareImage() {
  if (DrawCoreCommon_ShowsBankSetting()) return false;
  const uint8_t image = state.view.registered_image_index;
  // The index is checked before state.image_infos is read with it, and the order of the conditions
  // keeps that so.
  const bool unregistered = state.view.source == DisplaySource::RegisteredImage && IsValidRegisteredImageIndex(image) &&
                            state.image_infos[image].byUnregist;
  return unregistered || state.display_pattern == VsaDisplayPattern::Hidden || DrawCoreCommon_GetHistoryWithoutAttr();
}

// The overlay goes by the bank's present setting, which is not the one that the image was inspected with.
void DrawCoreSensor_LimitPatternForHistory() {
  if (state.ShowsOverlay() && DrawCoreCommon_IsHistoryOutdated()) {
    state.display_pattern = VsaDisplayPattern::OutlineOnly;
  }
}

void DrawCoreSensor_LimitPatternForAreaVsa() {
  if (!IsAreaVsa(state.active_type) || !state.ShowsOverlay()) return;
  // This holds for the setting as well as for results, so it stands before the return below. For
  // results, the outline-only rule can still override it.
  if (!state.extraction_range.byValid) state.display_pattern = VsaDisplayPattern::FlatOverlay;
  if (DrawCoreCommon_ShowsBankSetting()) return;
  const bool unwanted =
      DrawCoreCommon_ShowsLiveResults() && !state.view.shape_overlay && !state.settings.running_image_display;
  // An area tool that has no judgement yet would have no result colour to show, so only its
  // outline remains.
  if (unwanted || DrawCoreCommon_GetVsaResult(state.active_vsa) == Judgement::None) {
    state.display_pattern = VsaDisplayPattern::OutlineOnly;
  }
}

// The sensor sends the edges of the running bank only.
void DrawCoreSensor_LimitPatternForCachedBank() {
  if (state.view.source != DisplaySource::CachedBankMaster) return;
  if (IsPatternVsa(DrawCoreCommon_GetVsaType(state.view.temp_bank_active_vsa))) {
    state.display_pattern = VsaDisplayPattern::OutlineOnly;
  }
}

bool IsToolShown(size_t vsa) {
  const uint8_t type = DrawCoreCommon_GetVsaType(vsa);
  // The position adjustment's slot counts only with its own type in it; each other slot counts
  // with any type but None.
  return state.IsInScope(vsa) && (vsa == POS_VSA_INDEX ? type == VsaType::PositionAdjust : type != VsaType::None);
}

bool DrawCoreSensor_IsSearchAreaShown() {
  return IsToolShown(state.active_vsa) && (state.active_vsa == POS_VSA_INDEX || state.active_type == VsaType::Shape ||
                                           state.active_type == VsaType::Count);
}

uint16_t ResultColor(size_t vsa, uint16_t in_setting, uint16_t ok, uint16_t not_ok) {
  if (DrawCoreCommon_ShowsBankSetting()) return in_setting;
  // Anything other than Ok takes the second colour, a missing judgement included.
  return DrawCoreCommon_GetVsaResult(vsa) == Judgement::Ok ? ok : not_ok;
}

void DrawCoreSensor_DrawPositionMarker(uint16_t color) {
  if (DrawCoreCommon_GetVsaType(POS_VSA_INDEX) != VsaType::PositionAdjust) return;
  const tsVECTORAREAITEM region = DrawCoreCommon_GetVsaRegions(POS_VSA_INDEX).items[0];
  int32_t angle = DrawCoreCommon_GetItemAngle(region);
  if (region.sHeader.byVectorType != VectorType::Rectangle) {
    if (RecordError(region.sHeader.byVectorType != VectorType::Circle)) return;
    // A circle has no direction of its own, so the marker is turned by the angle of the first
    // detection.
    angle = DrawCoreCommon_GetDetectionAngles(POS_VSA_INDEX, DrawCoreCommon_GetDetectionCount(POS_VSA_INDEX))[0];
  }
  const tsPOINTN center = Geometry_Signed(DrawCoreCommon_GetItemCenter(region));
  DrawCoreCommon_DrawHandleIcon(kCrossIcons, {center.nX, center.nY}, angle, color, true);
}

void DrawCoreSensor_DrawVsaOutline(size_t vsa, std::optional<float> alpha) {
  const uint8_t type = DrawCoreCommon_GetVsaType(vsa);
  if (type == VsaType::Count) return;
  // The other types carry no region, so a tool of theirs in view means a damaged record.
  if (RecordError(!IsPatternVsa(type) && !IsAreaVsa(type))) return;
  const VsaRegions regions = DrawCoreCommon_GetVsaRegions(vsa);
  if (regions.count == 0) return;
  const uint16_t color = ResultColor(vsa, OverlayColor::Orange, OverlayColor::DarkGreen, OverlayColor::DarkRed);
  DrawCoreCommon_PlotRegionPoints(regions.items[0], color, alpha);
  if (type == VsaType::PositionAdjust) DrawCoreSensor_DrawPositionMarker(color);
}

void DrawCoreSensor_DrawOtherVsas() {
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    // The active tool is left out because it is drawn later, over the others.
    if (vsa != state.active_vsa && IsToolShown(vsa)) DrawCoreSensor_DrawVsaOutline(vsa, std::nullopt);
  }
}

void DrawCoreSensor_DrawActiveVsa() {
  if (!IsToolShown(state.active_vsa)) return;
  const bool setting = DrawCoreCommon_ShowsBankSetting();
  if (IsPatternVsa(state.active_type)) {
    setting ? DrawCoreSensorShape_DrawShapeSetting() : DrawCoreSensorShape_DrawShapeResult();
  } else if (IsAreaVsa(state.active_type)) {
    // The overlay's frame follows the masks, so this is what shows the region's own shape.
    DrawCoreSensor_DrawVsaOutline(state.active_vsa, kHalfTransparent);
    setting ? DrawCoreSensorShape_DrawAreaSetting() : DrawCoreSensorShape_DrawAreaResult();
  }
  // The marker is added here only for outlines. With an overlay, the model points drawn by the
  // shape result already show the position.
  if (state.active_vsa == POS_VSA_INDEX && state.display_pattern == VsaDisplayPattern::OutlineOnly) {
    DrawCoreSensor_DrawPositionMarker(
        ResultColor(POS_VSA_INDEX, OverlayColor::Amber, OverlayColor::Green, OverlayColor::Red));
  }
}

void DrawCoreSensor_DrawLightAdjustFrame() {
  if (!state.light_adjust.byEnable || state.view.source == DisplaySource::None) return;
  if (state.display_pattern == VsaDisplayPattern::Hidden) return;
  const tsRECT rect = GUILibIF_CenterSizeToRect(state.light_adjust.sArea);
  // Any state other than these two draws no frame, even with the light adjustment enabled.
  if (state.view.light_adjust_frame == LightAdjustFrame::Editing) {
    DrawCoreCommon_DrawDoubleFrame(rect, OverlayColor::Cyan);
  } else if (state.view.light_adjust_frame == LightAdjustFrame::Display) {
    DrawCoreCommon_DrawFrameOutsideActive(rect);
  }
}

}  // namespace

void DrawCoreSensor_DrawLayer() {
  // Reset ahead of the early return, since the black-area step and the frame steps read this flag
  // and must not find the spans of an earlier frame.
  state.search_spans.shown = false;
  if (ShowsBareImage()) return;
  DrawCoreSensor_LimitPatternForHistory();
  DrawCoreSensor_LimitPatternForAreaVsa();
  DrawCoreSensor_LimitPatternForCachedBank();
  if (DrawCoreCommon_GetLightAdjustEnabled()) DrawCoreCommon_RefreshGainTable();

  // The rasterisation runs only for tools that show a search area. When it is skipped or fails,
  // the flag stays false and the frame calls below draw nothing.
  if (DrawCoreSensor_IsSearchAreaShown() && DrawCoreSearchArea_Rasterize()) DrawCoreSearchArea_DrawImage();
  DrawCoreSensor_DrawLightAdjustFrame();
  DrawCoreHandle_DrawLightAdjustHandles();
  DrawCoreSensor_DrawOtherVsas();

  // The search frame normally lies under the active tool. While it is being dragged it is drawn
  // after the tool instead, so that the tool does not hide it.
  const bool dragging_search_area = state.view.handle_owner == HandleOwner::SearchArea;
  if (!dragging_search_area) DrawCoreSearchArea_DrawFrame();
  DrawCoreSensor_DrawActiveVsa();
  if (dragging_search_area) DrawCoreSearchArea_DrawFrame();

  // The black area goes over the overlays but before the handles, which would otherwise be painted
  // over.
  if (state.view.master_image) DrawCoreTrapezoid_DrawBlackArea();
  DrawCoreHandle_DrawSearchHandles();
  DrawCoreHandle_DrawVsaHandles();
  DrawCoreSearchArea_RedrawFrameInside();
}

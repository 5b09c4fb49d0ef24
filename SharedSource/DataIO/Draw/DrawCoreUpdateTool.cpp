/*
 * Turns the active tool's settings and results into the maps and tables that drawing reads: region
 * and mask labels, edge labels or model points, and the extraction and dimming tables. Each update
 * gathers its inputs, compares them with what `built` or DrawCore_RenderState holds from the last
 * build, and leaves its output alone when they are equal. The functions after the namespace choose
 * by tool type and view which updates run. Failures of the region routines are recorded and
 * drawing goes on.
 */
#include "SharedSource/DataIO/Draw/DrawCoreUpdateTool.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Draw/TemplateMask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "VisionAlgorithms/Area/ColorModel.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace {

using draw::Refresh;

RenderState& state = DrawCore_RenderState;

// `Nothing` is what a zeroed LabelInputs holds and is never gathered for a tool, so the first tool
// differs from the initial `built.labels` and gets drawn.
enum class LabelContent : uint8_t { Nothing, Detections, DetectMask, RegionAlone };

// Everything that the tool's label map is drawn from. What its content does not need stays zero.
struct LabelInputs {
  LabelContent content;
  uint8_t vsa;
  uint8_t frame_label;
  bool has_masks;
  VsaRegions regions;
  tsVECTORAREAITEM taught_region;
  tsPOSITIONADJUSTPARAM adjust;
  tsVECTORAREAITEMS masks;
};
static_assert(sizeof(LabelInputs) == 4 + sizeof(VsaRegions) + 16 + 12 + 504, "compared as bytes, so without padding");

struct EdgeInputs {
  bool operator==(const EdgeInputs&) const = default;

  uint8_t vsa;
  uint8_t sensitivity;
  uint8_t eraser_slot;
  uint8_t eraser_size;
};

// What each map and table was last built from.
struct {
  LabelInputs labels;
  // Equal inputs do not prove that the map still shows this tool, since another may have been
  // drawn into it. This flag forces the rebuild in that case.
  bool labels_overwritten;
  tsVECTORAREAITEMS masks;
  // An empty optional differs from every value, so the first comparison leads to a build even if
  // the inputs are all zero.
  std::optional<EdgeInputs> edges;
  ts9PIXELMAPTO1BITBINARYIMAGE template_mask;
  std::optional<uint8_t> model_vsa;
  std::optional<uint8_t> extraction_camera_kind;
  std::optional<bool> dims_to_dark;
} built;

// An item without bounds is skipped. When the second test passes, `bounds` holds a value, because
// the line before has filled it if it was empty.
void JoinBounds(std::optional<tsRECT>& bounds, const tsVECTORAREAITEM& item) {
  const auto item_bounds = GUILibIF_GetVectorItemBounds(item);
  if (!bounds) bounds = item_bounds;
  if (item_bounds) GUILibIF_UnionRect(*bounds, *item_bounds);
}

// Starting from no bounds rather than from kEmptyBounds keeps the result exact for items off the
// image: a left edge at 3250 would otherwise be pulled to 3190.
tsRECT BoundsOf(std::span<const tsVECTORAREAITEM> items) {
  std::optional<tsRECT> bounds;
  for (const tsVECTORAREAITEM& item : items) JoinBounds(bounds, item);
  return bounds.value_or(kEmptyBounds);
}

void DrawRegion(LabelMap& map, const tsVECTORAREAITEM& item, uint8_t frame_label, teRASTER_MODE mode = RASTER_PLANE) {
  RecordError(Region_DrawFrame(map.Descriptor(), item, frame_label, mode) != VisionResult::Ok);
}

// None without an active tool.
std::optional<LabelInputs> CurrentLabelInputs() {
  const uint8_t vsa = state.active_vsa;
  const tsVECTORAREAITEM* taught_region = DrawCoreCommon_GetVsaVectorItem(vsa);
  if (!taught_region) return std::nullopt;

  LabelInputs inputs = {
      .vsa = vsa, .frame_label = RegionLabelMap::OkFrame, .regions = DrawCoreCommon_GetVsaRegions(vsa)};
  if (IsPatternVsa(state.active_type)) {
    inputs.content = LabelContent::Detections;
    // A tool of type VsaType::Count gets NgFrame whatever its result says. Other pattern tools get
    // OkFrame only for a result of Ok.
    const bool ok = state.active_type != VsaType::Count && DrawCoreCommon_GetVsaResult(vsa) == Judgement::Ok;
    if (!ok) inputs.frame_label = RegionLabelMap::NgFrame;
  } else if (state.view.mask_display) {
    // In this view the masks are drawn into maps of their own by UpdateMaskLabels and
    // UpdateEditedMaskLabels, so changing them need not rebuild the tool's map.
    inputs.content = LabelContent::RegionAlone;
  } else {
    inputs.content = LabelContent::DetectMask;
    inputs.taught_region = *taught_region;
    inputs.adjust = DrawCoreCommon_GetPositionAdjust(vsa);
    const tsVECTORAREAITEMS* masks = DrawCoreCommon_GetMaskList(vsa);
    // A list with an impossible count is treated like a missing one, and the region is then drawn
    // without masks. A list with a count of 0 still counts as present.
    if (masks && masks->byCount <= MAX_VECTORITEM_COUNT) {
      inputs.has_masks = true;
      inputs.masks = *masks;
    }
  }
  return inputs;
}

// The masks move with the region, so both are given as they were taught.
void DrawDetectMask(const LabelInputs& inputs) {
  if (inputs.has_masks) {
    RecordError(Region_MakeDetectMask(inputs.masks, inputs.taught_region, state.tool_labels.Descriptor(),
                                      &inputs.adjust) != VisionResult::Ok);
    return;
  }
  // Without a list the region is moved by the position adjustment here and then framed. If the
  // move fails, the map stays as cleared by the caller.
  tsVECTORAREAITEM moved;
  if (RecordError(Region_AlignToPixels(moved, inputs.taught_region, inputs.adjust) != VisionResult::Ok)) return;
  DrawRegion(state.tool_labels, moved, inputs.frame_label);
}

// Without an active tool the map stays as it is: it is also the valid region of the colour editor, which a view that
// shows no tool must leave for the editing that follows.
bool UpdateToolLabels() {
  const std::optional<LabelInputs> current = CurrentLabelInputs();
  if (!current) return false;
  // Taken only after the test for a tool, so a request to rebuild survives frames without one.
  const bool overwritten = std::exchange(built.labels_overwritten, false);
  // Refresh has to come first. If `overwritten` were tested before it, a forced rebuild would skip
  // the copy and draw from the old `built.labels`.
  if (!Refresh(built.labels, *current) && !overwritten) return false;
  const LabelInputs& inputs = built.labels;
  state.regions = inputs.regions;
  state.frame_label = inputs.frame_label;
  state.region_bounds = BoundsOf(inputs.regions.Items());

  Clear(state.tool_labels);
  if (inputs.content == LabelContent::DetectMask) {
    DrawDetectMask(inputs);
    return true;
  }
  // Where detections overlap, the frames of all stay visible.
  const teRASTER_MODE mode = inputs.regions.count > 1 ? RASTER_PLANE_SPARING : RASTER_PLANE;
  // Goes from the last item to the first, so item 0 is drawn last. The test comes before the
  // decrement, which suits an unsigned index: a count of 3 gives 2, 1, 0, and a count of 0 draws
  // nothing.
  for (size_t index = inputs.regions.count; index-- > 0;) {
    DrawRegion(state.tool_labels, inputs.regions.items[index], inputs.frame_label, mode);
  }
  return true;
}

bool UpdateMaskLabels() {
  // The mask being edited has a map of its own, so dragging it leaves this one alone.
  size_t count = DrawCoreCommon_GetMaskCount(state.active_vsa);
  // The last mask of the list is the one left out.
  if (state.view.mask_editing && count > 0) --count;
  // Packing the masks into a zeroed list makes the byte comparison depend on the masks alone, not
  // on leftovers behind the end of the stored list. GUILibIF_SetVectorItem also keeps the count,
  // so `byCount` needs no separate assignment.
  tsVECTORAREAITEMS masks = {};
  for (size_t index = 0; index < count; ++index) {
    if (const auto mask = DrawCoreCommon_GetMaskItem(state.active_vsa, index)) {
      GUILibIF_SetVectorItem(masks, index, *mask);
    }
  }
  if (!Refresh(built.masks, masks)) return false;

  std::optional<tsRECT> bounds;
  for (size_t index = 0; index < built.masks.byCount; ++index) {
    if (const auto mask = GUILibIF_GetVectorItem(built.masks, index)) JoinBounds(bounds, *mask);
  }
  state.mask_bounds = bounds.value_or(kEmptyBounds);
  RecordError(Region_DrawMasks(built.masks, state.mask_labels.Descriptor()) != VisionResult::Ok);
  return true;
}

bool UpdateEditedMaskLabels() {
  const auto mask = DrawCoreCommon_GetActiveMaskItem();
  // A missing mask is compared as a zeroed item, so its disappearance counts as a change and
  // clears the map and the bounds.
  if (!Refresh(state.edited_mask, mask.value_or(tsVECTORAREAITEM{}))) return false;
  Clear(state.edited_mask_labels);
  state.edited_mask_bounds = mask ? BoundsOf({&*mask, 1}) : kEmptyBounds;
  if (mask) DrawRegion(state.edited_mask_labels, *mask, RegionLabelMap::OkFrame);
  return true;
}

// While the eraser is in use its current step stands in for the tool's own mask.
bool IsKept(int32_t x, int32_t y) {
  if (EraserRing.current_slot < kEraserSlotCount) {
    return EraserRing.masks[EraserRing.current_slot][y * IMAGE_WIDTH + x] != kEraserErased;
  }
  return TemplateMask_Keeps(built.template_mask, x, y);
}

// Edges are two pixels thick, and a kept one covers an erased one.
void MarkEdge(int32_t x, int32_t y, uint8_t label) {
  // Marks the pixel, its right and lower neighbours and the one between them, clipped at the
  // image's edge: an edge at x = 319 fills one column. Blocks of neighbouring edges overlap, so a
  // kept edge at (10, 10) also holds (11, 10), and an erased edge found there next can only mark
  // what is left.
  for (int32_t row = y; row <= std::min(y + 1, IMAGE_HEIGHT - 1); ++row) {
    for (int32_t column = x; column <= std::min(x + 1, IMAGE_WIDTH - 1); ++column) {
      uint8_t& target = state.edge_labels.labels[row * IMAGE_WIDTH + column];
      if (target != EdgeLabel::Kept) target = label;
    }
  }
}

bool UpdateEdgeLabels() {
  const tsBANK_SETTING_VSA& tool = DrawCoreCommGet_GetDisplayBank().asBankSettingVsa[state.active_vsa];
  const EdgeInputs inputs = {state.active_vsa, DrawCoreCommon_GetEdgeSensitivity(state.active_vsa),
                             EraserRing.current_slot, EraserRing.eraser_size};
  // Every flag is taken even after a difference has been found. One left behind would cause a
  // second rebuild on the next frame.
  bool changed = std::exchange(built.edges, inputs) != inputs;
  changed |= Refresh(built.template_mask, tool.sRegisterSetting.sShape.sTemplateMask);
  changed |= DataChangeObserver_PatternChanged.Take();
  changed |= DataChangeObserver_EraserChanged.Take();
  changed |= DataChangeObserver_OutlineBinaryReceived.Take();
  if (!changed) return false;

  Clear(state.edge_labels);
  // No edge image belongs to such a sensitivity, so the map is left blank. That is still reported
  // as a change, because the old edges have gone.
  if (inputs.sensitivity > EdgeSensitivity::Last) return true;
  const auto& edges = CommData_OutlineInfoBinary.as1PixelMapTo1BitBinaryImage[inputs.sensitivity];
  for (int32_t y = 0; y < IMAGE_HEIGHT; ++y) {
    for (int32_t x = 0; x < IMAGE_WIDTH; ++x) {
      if (EdgeImage_HasEdge(edges, x, y)) MarkEdge(x, y, IsKept(x, y) ? EdgeLabel::Kept : EdgeLabel::Erased);
    }
  }
  return true;
}

// The record's words are signed: they count from the middle of the pattern.
int16_t ModelPixel(uint16_t value) { return static_cast<int16_t>(static_cast<int16_t>(value) / COORDINATESCALING); }

bool UpdateModelPoints() {
  bool changed = std::exchange(built.model_vsa, state.active_vsa) != state.active_vsa;
  changed |= DataChangeObserver_OutlineReceived.Take();
  if (!changed) return false;

  const auto& outline = CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[state.active_vsa];
  ModelPoints& model = state.model_points;
  // A count beyond the array is recorded and replaced by 0, so the loop below cannot run past the
  // end of `points`.
  model.count = RecordError(outline.wCurrentPointCount > model.points.size()) ? 0 : outline.wCurrentPointCount;
  model.offset = {ModelPixel(outline.sOffset.wX), ModelPixel(outline.sOffset.wY)};
  for (size_t index = 0; index < model.count; ++index) {
    // The words alternate between x and y: point 3 is in words 6 and 7.
    model.points[index] = {ModelPixel(outline.awVectorToEachPoint[2 * index]),
                           ModelPixel(outline.awVectorToEachPoint[2 * index + 1])};
  }
  return true;
}

bool UpdateExtractionTable() {
  const tsAREAHSVTHRESHOLD* threshold = DrawCoreCommon_GetAreaThreshold(state.active_vsa);
  // A tool without a threshold gets a zeroed range, whose `byValid` of 0 clears the table below.
  bool changed = Refresh(state.extraction_range, threshold ? *threshold : tsAREAHSVTHRESHOLD{});
  // The table is made differently for colour and monochrome cameras, so a change of camera
  // rebuilds it even when the range is the same.
  changed |= std::exchange(built.extraction_camera_kind, state.camera_kind) != state.camera_kind;
  if (!changed) return false;

  const tsAREAHSVTHRESHOLD& range = state.extraction_range;
  if (!range.byValid) {
    Clear(state.extracted);
  } else {
    ColorExtract_MakeTable(range, !state.IsColorCamera(), state.extracted);
  }
  return true;
}

// A bright colour stands out on a dark ground, and a dark one on a light ground.
bool UpdateDimmingTable() {
  constexpr int kBright = 128;
  constexpr int kLightGround = 192;
  const auto [low, high] = state.extraction_range.awThresholdV;
  const auto first_point = DrawCoreCommon_GetFirstPointValue(state.active_vsa);
  // The first point's value decides if there is one, otherwise the middle of the brightness range:
  // 100 to 200 gives 150, which calls for a dark ground. The range is read from `state`, so
  // UpdateExtractionTable must have run before.
  const bool to_dark = (first_point ? *first_point : (low + high) / 2) >= kBright;
  if (std::exchange(built.dims_to_dark, to_dark) == to_dark) return false;

  const int ground = to_dark ? 0 : kLightGround;
  // A quarter of the brightness is kept, giving 0 to 63 on the dark ground and 192 to 255 on the
  // light one. A value of 200 becomes 50 or 242, and the sum cannot exceed a byte.
  std::ranges::transform(ColorExtract_HsvTable(), state.dimming.begin(),
                         [ground](tsHSV color) { return static_cast<uint8_t>(color.byVal / 4 + ground); });
  return true;
}

}  // namespace

bool DrawCoreUpdateParam_UpdateToolGeometry() {
  bool changed = UpdateToolLabels();
  // Mask maps that are not shown may fall behind. Their inputs are compared again once the mask
  // display returns, which brings them up to date.
  if (!IsAreaVsa(state.active_type) || !state.view.mask_display) return changed;
  changed |= UpdateMaskLabels();
  if (state.view.mask_editing) changed |= UpdateEditedMaskLabels();
  return changed;
}

void DrawCoreUpdateParam_InvalidateToolLabels() { built.labels_overwritten = true; }

bool DrawCoreUpdateParam_UpdatePattern() {
  if (!IsPatternVsa(state.active_type)) return false;
  // Only the chosen side takes its change flags. Those of the other stay set until its view is
  // shown, and then cause its rebuild.
  return DrawCoreCommon_ShowsBankSetting() ? UpdateEdgeLabels() : UpdateModelPoints();
}

bool DrawCoreUpdateParam_UpdateExtraction() {
  if (!IsAreaVsa(state.active_type)) return false;
  bool changed = UpdateExtractionTable();
  // Must follow the extraction table, whose refreshed range the choice of ground depends on.
  if (state.IsColorCamera()) changed |= UpdateDimmingTable();
  return changed;
}

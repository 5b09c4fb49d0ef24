// What lies under the mouse: the tool to select, and the handle that the front end shows a cursor for.

#include <algorithm>
#include <vector>

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreHitCheck.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"

namespace {

bool Contains(const std::vector<uint8_t>& tools, uint8_t vsa) { return std::ranges::find(tools, vsa) != tools.end(); }

bool IsMaximized(uint8_t vsa) {
  const tsVECTORAREAITEM* region = DrawCoreCommon_GetVsaVectorItem(vsa);
  return region && region->sHeader.byMaximizeRegion;
}

// True when nothing can be scrolled: at normal size the view is at least as large as the image on
// both sides. AreaHandleAt uses this to decide whether a drag may move an area.
bool ShowsWholeImageUnzoomed() {
  return GUIData_SystemInfo.zoom == ZoomCode::Times1 && GUIData_ViewState.width >= kImageWidthTenths &&
         GUIData_ViewState.height >= kImageHeightTenths;
}

// How far the front end turns its cursor: with a rectangle, or along the radius of a circle.
int16_t CursorAngle(const tsVECTORAREAITEM& item, tsPOINT display_point) {
  if (item.sHeader.byVectorType == VectorType::Ellipse) return item.sEllipse.nRotationAngle;
  if (item.sHeader.byVectorType != VectorType::Circle) return item.sRectangle.nRotationAngle;
  // The centre is stored in image coordinates, so the mouse position has to be converted before
  // the two are subtracted. On the centre itself there is no direction, so that case is recorded
  // and gives 0.
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  const int32_t dx = point.lX - item.sCircle.sCenterPosition.wX;
  const int32_t dy = point.lY - item.sCircle.sCenterPosition.wY;
  return RecordError(dx == 0 && dy == 0) ? 0 : GUILibIF_DirectionOf(dx, dy);
}

}  // namespace

VsaContext VsaDrawCtrl::Context() const {
  switch (mode_) {
    case DrawMode::CachedBank: return VsaContext::CachedBank;
    case DrawMode::TuningOverview: return VsaContext::Tuning;
    case DrawMode::SimulatorLog: return VsaContext::SimulatorLog;
    default: return GUIData_ViewState.history_selection ? VsaContext::History : VsaContext::RunningBank;
  }
}

// Follows Context(), so this is the active tool of whatever is being shown, which need not be the
// running bank's. Tuning and the simulator log share one field.
uint8_t VsaDrawCtrl::ActiveVsaOfContext() const {
  switch (Context()) {
    case VsaContext::CachedBank: return GUIData_ViewState.temp_bank_active_vsa;
    case VsaContext::Tuning:
    case VsaContext::SimulatorLog: return GUIData_ViewState.regression_active_vsa;
    case VsaContext::History: return GUIData_ViewState.history_active_vsa;
    default: return GUIData_SystemInfo.active_vsa;
  }
}

bool VsaDrawCtrl::IsOnActiveVsa(tsPOINT point) const {
  return Contains(DrawCoreHitCheck_HitTestVsas(point), ActiveVsaOfContext());
}

void VsaDrawCtrl::PickVsa(tsPOINT point) {
  std::vector<uint8_t> candidates = DrawCoreHitCheck_HitTestVsas(point);
  const uint8_t current = ActiveVsaOfContext();

  // The overlay of a maximised tool hides the others.
  const bool overlaid = DrawCore_RenderState.display_pattern != VsaDisplayPattern::OutlineOnly;
  if (overlaid && Contains(candidates, current) && IsMaximized(current)) return;

  // A maximised region lies under every point, so it would keep the others from ever being picked.
  if (!std::ranges::all_of(candidates, IsMaximized)) std::erase_if(candidates, IsMaximized);
  // The first tool in hit-test order wins, but only if the current tool is not among the
  // candidates. Where tools 1 and 2 overlap, a click therefore keeps 2 if 2 is current. If all the
  // candidates are maximised, none was erased and the same rule applies to them.
  if (!candidates.empty() && !Contains(candidates, current)) host_.SelectVsa(Context(), candidates.front());
}

// These areas fill most of the view, so where the view can be scrolled a drag inside them does that instead.
HandleId VsaDrawCtrl::AreaHandleAt(tsPOINT point) const {
  const HandleId id = DrawCoreHitCheck_HitTestAreaHandle(point);
  const bool movable = mode_ == DrawMode::EditLightAdjust || ShowsWholeImageUnzoomed();
  // Only Move is withheld; any other handle is returned whether or not the view can be scrolled.
  return id == HandleId::Move && !movable ? HandleId::None : id;
}

Result VsaDrawCtrl::HitCheckActiveVsa(tsPOINT point, bool& hit) const {
  hit = IsOnActiveVsa(point);
  return Result::Ok;
}

// Accepts more than HitCheckActiveVsa does, because a handle can also be hit beside the tool
// itself. Region editing adds the tool's handles and a pattern tool's search area; mask editing
// adds the mask's handles.
Result VsaDrawCtrl::HitCheckActiveVsaFrame(tsPOINT point, bool& hit) const {
  hit = false;
  const bool pattern_tool = IsPatternVsa(TypeOf(GUIData_SystemInfo.active_vsa));
  if (edit_tool_ == EditTool::Region) {
    hit = IsOnActiveVsa(point) || DrawCoreHitCheck_HitTestActiveVsaHandle(point) != HandleId::None ||
          (pattern_tool && AreaHandleAt(point) != HandleId::None);
    return Result::Ok;
  }
  if (RecordError(edit_tool_ == EditTool::Eraser || pattern_tool)) return Result::InvalidArgument;
  hit = IsOnActiveVsa(point) || DrawCoreHitCheck_HitTestMaskHandle(point) != HandleId::None;
  return Result::Ok;
}

Result VsaDrawCtrl::HitCheckLightAdjust(tsPOINT point, bool& hit) const {
  hit = false;
  // This range test depends on the order of DrawMode: the light-adjust modes have to stand next to
  // each other between these two.
  if (RecordError(mode_ < DrawMode::ShowLightAdjust || mode_ > DrawMode::LiveLightAdjust)) {
    return Result::InvalidArgument;
  }
  hit = DrawCoreHitCheck_HitTestAreaHandle(point) != HandleId::None;
  return Result::Ok;
}

// Stores the handle in the view state at each call, but tells the front end only when the id
// differs from the one last notified. Owners are not compared, so the same id under a new owner
// posts nothing. `point` matters only for the angle on a circle.
void VsaDrawCtrl::SetActiveHandle(HandleOwner owner, HandleId id, tsPOINT point) {
  GUIData_ViewState.handle_owner = id == HandleId::None ? HandleOwner::None : owner;
  GUIData_ViewState.handle_id = id;
  if (id == notified_handle_) return;
  notified_handle_ = id;

  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  // Only masks and tool regions have an item to take an angle from; for other owners the notice
  // carries 0.
  const auto item = owner == HandleOwner::MaskItem    ? LastMaskOf(vsa)
                    : owner == HandleOwner::VsaRegion ? RegionOf(vsa)
                                                      : std::nullopt;
  if (owner == HandleOwner::MaskItem && !item) return;
  PostToMainWindow(Notice::ActiveHandleChanged, id, item ? CursorAngle(*item, point) : 0);
}

Result VsaDrawCtrl::ClearActiveHandle() {
  if (notified_handle_ != HandleId::None) SetActiveHandle(HandleOwner::None, HandleId::None, {});
  return Result::Ok;
}

// The result says whether the handle changed, and OnMouseHover passes it on as `redraw`. Staying
// on one handle thus costs neither a notice nor a redraw.
bool VsaDrawCtrl::HoverOver(HandleOwner owner, HandleId id, tsPOINT point) {
  if (id == notified_handle_) return false;
  SetActiveHandle(owner, id, point);
  return true;
}

bool VsaDrawCtrl::HoverOverVsa(tsPOINT point) {
  switch (edit_tool_) {
    case EditTool::Region: {
      const HandleId id = DrawCoreHitCheck_HitTestActiveVsaHandle(point);
      // The region's own handles are tried first, so they win where they overlap those of the
      // search area.
      if (id != HandleId::None) return HoverOver(HandleOwner::VsaRegion, id, point);
      return HoverOver(HandleOwner::SearchArea, AreaHandleAt(point), point);
    }
    case EditTool::Eraser: DataChangeObserver_EraserChanged.Set(); return MoveEraserBox(point, true);
    case EditTool::Mask: return HoverOver(HandleOwner::MaskItem, DrawCoreHitCheck_HitTestMaskHandle(point), point);
    default: return false;
  }
}

Result VsaDrawCtrl::OnMouseHover(tsPOINT point, bool& redraw) {
  drag_ = DragState::None;
  if (mode_ == DrawMode::EditPictureSize || mode_ == DrawMode::EditLightAdjust) {
    redraw = HoverOver(HandleOwner::PictureSizeArea, AreaHandleAt(point), point);
  } else {
    redraw = mode_ == DrawMode::EditVsa && HoverOverVsa(point);
  }
  return Result::Ok;
}

// From a press, its moves and its release to the rules that change the view or the running bank.

#include <algorithm>

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/ArrangeLightAdjustRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeScreenRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Draw/DrawCoreHitCheck.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

// Turns a press, its moves and its release into scrolling or into a change of the region under the
// mouse. A press checks the draw mode, copies the area to be edited into start_ and grabs the
// handle it hits; without one it starts a scroll. Moves choose by drag_ and hand the press point
// and that copy to an Arrange rule. A release makes one last move, then lets go. The grabbed
// handle lives in the shared view state, so drag_ and view have to agree.
const tsVIEW_STATE& view = GUIData_ViewState;

// NothingChanged is a success too: a release without movement must still end the drag.
bool WentThrough(Result result) { return result == Result::Ok || result == Result::NothingChanged; }

// Passes on the result of a step that changes the picture when it succeeds.
Result Changed(Result result, bool& redraw) {
  redraw = result == Result::Ok;
  return result;
}

// The three rules share one deduced type, so their signatures must match. Any handle other than
// Move and Rotate resizes.
template <typename Rule>
Rule RuleFor(HandleId id, Rule move, Rule rotate, Rule resize) {
  return id == HandleId::Move ? move : id == HandleId::Rotate ? rotate : resize;
}

}  // namespace

// A press that hits no handle leaves no drag, which is the sign for ScrollUnlessDragging to
// scroll. The caller must have copied the area into start_ itself.
void VsaDrawCtrl::Grab(DragState drag, HandleOwner owner, HandleId id, tsPOINT point) {
  drag_ = id == HandleId::None ? DragState::None : drag;
  start_.point = point;
  SetActiveHandle(owner, id, point);
}

Result VsaDrawCtrl::ScrollUnlessDragging(tsPOINT point, bool& redraw) {
  return Changed(drag_ == DragState::None ? OnScreenScrollStarted(point, redraw) : Result::Ok, redraw);
}

// After a refused last move drag_ stays as it is.
Result VsaDrawCtrl::EndDrag(Result last_move) {
  if (WentThrough(last_move)) drag_ = DragState::None;
  return last_move;
}

// The last move is evaluated as the argument, before this body runs, so it still finds the grabbed
// handle in the view.
Result VsaDrawCtrl::ReleaseHandle(Result last_move) {
  if (WentThrough(last_move)) SetActiveHandle(HandleOwner::None, HandleId::None, {});
  return EndDrag(last_move);
}

Result VsaDrawCtrl::OnScreenScrollStarted(tsPOINT point, bool& redraw) {
  drag_ = DragState::Scrolling;
  start_.point = point;
  start_.origin = {GUIData_SystemInfo.position_x, GUIData_SystemInfo.position_y};
  return Changed(Result::Ok, redraw);
}

Result VsaDrawCtrl::OnScreenScrollMove(tsPOINT point, bool& redraw) {
  redraw = false;
  if (drag_ == DragState::None) return Result::NothingChanged;
  if (RecordError(drag_ != DragState::Scrolling)) return Result::NotAllowed;
  // Adds the mouse's way since the press to the origin at the press: -500, with the press at 1000
  // and the mouse at 1200, gives -300. The sum is taken in 64 bits and clamped, so extreme points
  // cannot overflow.
  const auto moved = [](int64_t origin, int32_t from, int32_t to) {
    return static_cast<int32_t>(std::clamp<int64_t>(origin + to - from, INT32_MIN, INT32_MAX));
  };
  return Changed(SetDisplayPosition(moved(start_.origin.lX, start_.point.lX, point.lX),
                                    moved(start_.origin.lY, start_.point.lY, point.lY)),
                 redraw);
}

Result VsaDrawCtrl::OnScreenScrollFinished(tsPOINT point, bool& redraw) {
  return EndDrag(OnScreenScrollMove(point, redraw));
}

Result VsaDrawCtrl::OnSelectVsaStarted(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(!SelectsVsas(mode_))) return Result::NotAllowed;
  // One press both selects and starts a scroll, whatever PickVsa finds.
  PickVsa(point);
  return OnScreenScrollStarted(point, redraw);
}

Result VsaDrawCtrl::OnSelectVsaMove(tsPOINT point, bool& redraw) {
  redraw = false;
  return RecordError(!SelectsVsas(mode_)) ? Result::NotAllowed : OnScreenScrollMove(point, redraw);
}

Result VsaDrawCtrl::OnSelectVsaFinished(tsPOINT point, bool& redraw) { return EndDrag(OnSelectVsaMove(point, redraw)); }

Result VsaDrawCtrl::OnChangeImageSizeStarted(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(mode_ != DrawMode::EditPictureSize)) return Result::NotAllowed;
  start_.picture_size = CurrentPicture().sScreenArea.sArea;
  Grab(DragState::PictureSizeArea, HandleOwner::PictureSizeArea, AreaHandleAt(point), point);
  return ScrollUnlessDragging(point, redraw);
}

Result VsaDrawCtrl::OnChangeImageSizeMove(tsPOINT point, bool& redraw, bool& tools_followed) {
  redraw = tools_followed = false;
  if (RecordError(mode_ != DrawMode::EditPictureSize)) return Result::NotAllowed;
  if (drag_ != DragState::PictureSizeArea) return OnScreenScrollMove(point, redraw);
  // handle_id is read below as a handle of this area, so its owner must match first.
  if (RecordError(view.handle_owner != HandleOwner::PictureSizeArea)) return Result::NotAllowed;

  ArrangeScreenContext context = ArrangeScreen_InitContext();
  const Result result =
      view.handle_id == HandleId::Move
          ? ArrangeScreenRegion_Move(context, point, start_.point, start_.picture_size)
          : ArrangeScreenRegion_Resize(context, view.handle_id, point, start_.point, start_.picture_size);
  tools_followed = context.followed.any();
  return Changed(result, redraw);
}

Result VsaDrawCtrl::OnChangeImageSizeFinished(tsPOINT point, bool& redraw) {
  bool tools_followed = false;
  const Result result = OnChangeImageSizeMove(point, redraw, tools_followed);
  // The notice is posted at the release, going by its own last move; during the drag the caller
  // learns of it through tools_followed.
  if (tools_followed) PostToMainWindow(Notice::VsaFollowedPictureSize);
  return ReleaseHandle(result);
}

Result VsaDrawCtrl::OnEditLightAdjustStarted(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(mode_ != DrawMode::EditLightAdjust)) return Result::NotAllowed;
  const tsLIGHT_ADJUST_SETTING& setting = CurrentCommon().sLightAdjust;
  start_.light_adjust = setting.sArea;
  // A disabled area offers no handle, so the press scrolls.
  Grab(DragState::LightAdjustArea, HandleOwner::LightAdjustArea,
       setting.byEnable ? AreaHandleAt(point) : HandleId::None, point);
  return ScrollUnlessDragging(point, redraw);
}

Result VsaDrawCtrl::OnEditLightAdjustMove(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(mode_ != DrawMode::EditLightAdjust)) return Result::NotAllowed;
  if (drag_ != DragState::LightAdjustArea) return OnScreenScrollMove(point, redraw);
  if (RecordError(view.handle_owner != HandleOwner::LightAdjustArea)) return Result::NotAllowed;

  const ArrangeLightAdjustContext context = ArrangeLightAdjust_GetContext();
  const Result result =
      view.handle_id == HandleId::Move
          ? ArrangeLightAdjustRegion_Move(context, point, start_.point, start_.light_adjust)
          : ArrangeLightAdjustRegion_Resize(context, view.handle_id, point, start_.point, start_.light_adjust);
  return Changed(result, redraw);
}

Result VsaDrawCtrl::OnEditLightAdjustFinished(tsPOINT point, bool& redraw) {
  return ReleaseHandle(OnEditLightAdjustMove(point, redraw));
}

Result VsaDrawCtrl::OnEditVsaStarted(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(!EditsVsa(mode_))) return Result::NotAllowed;
  // GrabVsa can return Ok without reaching Grab, so a leftover drag must be cleared here or the
  // press would not scroll. StartStroke needs the point as the start of its first segment.
  drag_ = DragState::None;
  start_.point = point;
  const Result result = GrabVsa(point);
  return Failed(result) ? result : ScrollUnlessDragging(point, redraw);
}

Result VsaDrawCtrl::GrabVsa(tsPOINT point) {
  // Erasing has a mode check of its own, while the other tools need EditVsa. An eraser press
  // outside the frame falls through to Ok with no drag, and so scrolls.
  if (edit_tool_ == EditTool::Eraser && AllowsErasing(mode_) && DrawCoreHitCheck_HitTestActiveVsaFrame(point)) {
    const Result result = StartStroke(point);
    // Set directly and not through Grab, because a stroke has no handle.
    if (result == Result::Ok) drag_ = DragState::Item;
    return result;
  }
  if (mode_ != DrawMode::EditVsa) return Result::Ok;
  if (edit_tool_ == EditTool::Region) return GrabRegion(point);
  // With no mask to change, or with AreaView, nothing is grabbed and the press scrolls.
  if (const auto mask = LastMaskOf(GUIData_SystemInfo.active_vsa); mask && edit_tool_ == EditTool::Mask) {
    start_.item = *mask;
    Grab(DragState::Item, HandleOwner::MaskItem, DrawCoreHitCheck_HitTestMaskHandle(point), point);
  }
  return Result::Ok;
}

Result VsaDrawCtrl::GrabRegion(tsPOINT point) {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  const auto region = RegionOf(vsa);
  if (RecordError(!region)) return Result::InvalidArgument;
  start_.item = *region;

  const HandleId id = DrawCoreHitCheck_HitTestActiveVsaHandle(point);
  // The region's handles win over those of the search area, which is tried for pattern tools
  // alone. If neither is hit, Grab gets None and the press scrolls.
  if (id == HandleId::None && IsPatternVsa(TypeOf(vsa))) {
    start_.search_area = ToolAt(vsa)->sOperationSetting.sShape.sSearchAreaBody;
    Grab(DragState::SearchArea, HandleOwner::SearchArea, AreaHandleAt(point), point);
  } else {
    Grab(DragState::Item, HandleOwner::VsaRegion, id, point);
  }
  return Result::Ok;
}

Result VsaDrawCtrl::OnEditVsaMove(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(!EditsVsa(mode_))) return Result::NotAllowed;
  if (drag_ == DragState::Item) return Changed(DragItem(point), redraw);
  if (drag_ == DragState::SearchArea) return Changed(DragSearchArea(point), redraw);
  return OnScreenScrollMove(point, redraw);
}

Result VsaDrawCtrl::DragItem(tsPOINT point) {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  // The eraser comes first because it has no handle to check. It moves start_.point along with the
  // mouse, whereas the rules below need it to stay at the press.
  if (edit_tool_ == EditTool::Eraser) return ContinueStroke(point);
  if (edit_tool_ == EditTool::Region && view.handle_owner == HandleOwner::VsaRegion) {
    const auto context = ArrangeVsa_GetContext(vsa);
    const auto rule = RuleFor(view.handle_id, ArrangeVsaRegion_Move, ArrangeVsaRegion_Rotate, ArrangeVsaRegion_Resize);
    return context ? rule(*context, point, start_.point, start_.item) : Result::InvalidArgument;
  }
  // What is left must be the mask tool holding a mask handle. A region tool whose handle has
  // another owner is refused here too.
  if (RecordError(edit_tool_ != EditTool::Mask || view.handle_owner != HandleOwner::MaskItem)) {
    return Result::NotAllowed;
  }
  const auto context = LastMaskContextOf(vsa);
  const auto rule = RuleFor(view.handle_id, ArrangeMaskRegion_Move, ArrangeMaskRegion_Rotate, ArrangeMaskRegion_Resize);
  return RecordError(!context) ? Result::InvalidArgument : rule(*context, point, start_.point, start_.item);
}

Result VsaDrawCtrl::DragSearchArea(tsPOINT point) {
  const auto context = ArrangeSearch_GetContext(GUIData_SystemInfo.active_vsa);
  if (!context) return Result::InvalidArgument;
  // There is no rotation for a search area, so any handle but Move resizes.
  if (view.handle_id == HandleId::Move) {
    return ArrangeSearchRegion_Move(*context, point, start_.point, start_.search_area);
  }
  return ArrangeSearchRegion_Resize(*context, view.handle_id, point, start_.point, start_.search_area);
}

Result VsaDrawCtrl::OnEditVsaFinished(tsPOINT point, bool& redraw) {
  const Result result = ReleaseHandle(OnEditVsaMove(point, redraw));
  // The last move of a stroke shows the box again, so hiding it has to come afterwards, whatever
  // the result.
  MoveEraserBox(point, false);
  return result;
}

Result VsaDrawCtrl::OnDetectVsaStarted(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(!PicksColors(mode_))) return Result::NotAllowed;
  // Clears any drag and handle, so after a press that picks a colour the moves find no drag and do
  // nothing.
  Grab(DragState::None, HandleOwner::None, HandleId::None, point);
  const Result picked = IsOnActiveVsa(point) ? SetVsaDetectPoint(point) : Result::NothingChanged;
  // A refusal is returned here as well and does not start a scroll.
  if (picked != Result::NothingChanged) return Changed(picked, redraw);
  // This leaves redraw true although the result is NothingChanged.
  OnScreenScrollStarted(point, redraw);
  return Result::NothingChanged;
}

Result VsaDrawCtrl::OnDetectVsaMove(tsPOINT point, bool& redraw) {
  redraw = false;
  if (RecordError(!PicksColors(mode_))) return Result::NotAllowed;
  return drag_ == DragState::None ? Result::Ok : OnScreenScrollMove(point, redraw);
}

Result VsaDrawCtrl::OnDetectVsaFinished(tsPOINT point, bool& redraw) {
  return ReleaseHandle(OnDetectVsaMove(point, redraw));
}

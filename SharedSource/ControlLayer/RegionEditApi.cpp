/*
 * Passes the front end's region edits on to the one VsaDrawCtrl that the controller owns,
 * converting points from screen pixels to tenths on the way. Mouse functions go through AtPoint,
 * which turns the control's bool into the uint32_t cell of the caller; yes-or-no questions go
 * through Answer. No gesture state is held here, so what links a start, its moves and its finish
 * lies behind the control. The undo and query functions for the detect range bypass the control
 * and ask AreaAlgoWrapper directly.
 */
#include "SharedSource/ControlLayer/RegionEditApi.h"

#include <functional>

#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ScreenUnits.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

// The angle is stored as a uint8_t after scaling, so this limit times ANGLESCALING must not exceed
// 255, or the cast would cut it.
constexpr uint8_t kMaxAngleUnitDegrees = 25;

VsaDrawCtrl& Control() { return Controller().DrawControl(); }

// Runs an operation of the drawing control that takes a point and sets a flag.
template <typename Operation>
Result AtPoint(Operation operation, tsPOINT point, uint32_t* cell) {
  // Checked before the operation runs, so a call without a cell changes nothing in the control.
  if (RecordError(!cell)) return Result::InvalidArgument;
  // The control wants a bool reference and the caller has a uint32_t, hence the local. It starts
  // as false and is copied out even when the operation fails, so the cell is never left unset.
  bool flag = false;
  // std::invoke accepts a member function pointer as well as a callable that takes the control
  // first, which qtxOnChangeImageSizeMove relies on. The conversion clamps first: a coordinate of
  // 200000 pixels is treated as 131070 before it is scaled.
  const Result result = std::invoke(operation, Control(), ScreenPixelsToTenths(point), flag);
  *cell = flag;
  return result;
}

// The answer is worked out by the caller before this runs, so the question is asked even when
// `cell` turns out to be null.
Result Answer(bool answer, uint32_t* cell) {
  if (RecordError(!cell)) return Result::InvalidArgument;
  *cell = answer;
  return Result::Ok;
}

}  // namespace

// The number is cast without a range check here, and the control's own Result goes back to the
// caller. The two area adjustments below work the same way.
Result qtxSetEditVsaTool(uint32_t tool) { return Control().SetEditVsaTool(static_cast<EditTool>(tool)); }

Result qtxSetAngleUnitMin(uint8_t degrees) {
  if (RecordError(degrees > kMaxAngleUnitDegrees)) return Result::InvalidArgument;
  GUIData_ViewState.angle_unit = static_cast<uint8_t>(degrees * ANGLESCALING);
  return Result::Ok;
}

Result qtxAdjustPictureSizeArea(uint32_t adjustment, uint32_t /*reserved*/) {
  return Control().AdjustPictureSizeArea(static_cast<AreaAdjustment>(adjustment));
}

Result qtxAdjustSearchArea(uint32_t adjustment, uint32_t /*reserved*/) {
  return Control().AdjustSearchArea(static_cast<AreaAdjustment>(adjustment));
}

Result qtxSetVsaAreaType(uint32_t vsa, uint32_t area_type) { return Control().SetVsaAreaType(vsa, area_type); }
Result qtxSetMaskAreaType(uint32_t vsa, uint32_t area_type) { return Control().SetMaskAreaType(vsa, area_type); }

// The control takes the centre before the width and the height, unlike this function. The pointers
// are null by default and are handed on as they are.
Result qtxModifyLightAdjust(uint32_t enable, uint16_t* width, uint16_t* height, tsPOINT* center) {
  return Control().ModifyLightAdjust(enable != 0, center, width, height);
}

// Converts the point itself instead of using AtPoint, because there is no flag to report.
Result qtxSetVsaDetectPoint(const sPOINT& point) { return Control().SetVsaDetectPoint(ScreenPixelsToTenths(point)); }
Result qtxSetVsaDetectRange(uint32_t direction) { return Control().SetVsaDetectRange(direction); }

Result qtxUndoVsaDetectRange() {
  const auto context = AreaAlgoWrapper_GetAreaContext(GUIData_SystemInfo.active_vsa);
  // Without an area context for the active tool the undo is not attempted. That case and an undo
  // that fails both give NotAllowed.
  return context && AreaAlgoWrapper_UndoDetectRange(*context) ? Result::Ok : Result::NotAllowed;
}

Result qtxCanUndoVsaDetectRange(uint32_t* can_undo) { return Answer(AreaAlgoWrapper_CanUndoDetectRange(), can_undo); }

Result qtxCanChangeVsaDetectRange(uint32_t* can_change) {
  return Answer(AreaAlgoWrapper_CanChangeDetectRange(), can_change);
}

Result qtxUndoEraser() { return Control().UndoEraser(); }
Result qtxRedoEraser() { return Control().RedoEraser(); }
// Any nonzero value counts as true.
Result qtxConfirmEraser(uint32_t apply) { return Control().ConfirmEraser(apply != 0); }
Result qtxSetEraserSize(uint32_t index) { return Control().SetEraserSize(index); }

Result qtxClearActiveHandle() { return Control().ClearActiveHandle(); }

// sPOINT is only a typedef of tsPOINT, so both kinds of signature fit the same AtPoint.
Result qtxHitCheckActiveVsa(const sPOINT& point, uint32_t* hit) {
  return AtPoint(&VsaDrawCtrl::HitCheckActiveVsa, point, hit);
}

Result qtxHitCheckActiveVsaFrame(const sPOINT& point, uint32_t* hit) {
  return AtPoint(&VsaDrawCtrl::HitCheckActiveVsaFrame, point, hit);
}

Result qtxHitCheckLightAdjust(const sPOINT& point, uint32_t* hit) {
  return AtPoint(&VsaDrawCtrl::HitCheckLightAdjust, point, hit);
}

Result qtxOnMouseHover(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnMouseHover, point, redraw);
}

// `redraw` is rewritten by each call of a gesture, not gathered over it, so the front end has to
// look at it after every step.
Result qtxOnScreenScrollStarted(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnScreenScrollStarted, point, redraw);
}

Result qtxOnScreenScrollMove(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnScreenScrollMove, point, redraw);
}

Result qtxOnScreenScrollFinished(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnScreenScrollFinished, point, redraw);
}

Result qtxOnSelectVsaStarted(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnSelectVsaStarted, point, redraw);
}

Result qtxOnSelectVsaMove(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnSelectVsaMove, point, redraw);
}

Result qtxOnSelectVsaFinished(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnSelectVsaFinished, point, redraw);
}

Result qtxOnChangeImageSizeStarted(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnChangeImageSizeStarted, point, redraw);
}

Result qtxOnChangeImageSizeMove(const tsPOINT& point, uint32_t* redraw) {
  // This operation has a second output, which AtPoint has no place for. The lambda gives it the
  // shape AtPoint expects and drops `tools_followed`; only `changed` reaches the caller.
  const auto move = [](VsaDrawCtrl& control, tsPOINT tenths, bool& changed) {
    bool tools_followed = false;
    return control.OnChangeImageSizeMove(tenths, changed, tools_followed);
  };
  return AtPoint(move, point, redraw);
}

Result qtxOnChangeImageSizeFinished(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnChangeImageSizeFinished, point, redraw);
}

Result qtxOnEditLightAdjustStarted(const sPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditLightAdjustStarted, point, redraw);
}

Result qtxOnEditLightAdjustMove(const sPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditLightAdjustMove, point, redraw);
}

Result qtxOnEditLightAdjustFinished(const sPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditLightAdjustFinished, point, redraw);
}

Result qtxOnEditVsaStarted(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditVsaStarted, point, redraw);
}

Result qtxOnEditVsaMove(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditVsaMove, point, redraw);
}

Result qtxOnEditVsaFinished(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnEditVsaFinished, point, redraw);
}

Result qtxOnDetectVsaStarted(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnDetectVsaStarted, point, redraw);
}

Result qtxOnDetectVsaMove(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnDetectVsaMove, point, redraw);
}

// As with the other gestures, the flag and the Result are separate: Ok with a cell of 0 means that
// the step was accepted and needs no repaint.
Result qtxOnDetectVsaFinished(const tsPOINT& point, uint32_t* redraw) {
  return AtPoint(&VsaDrawCtrl::OnDetectVsaFinished, point, redraw);
}

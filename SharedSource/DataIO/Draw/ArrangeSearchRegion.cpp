/*
 * Edits the search area of a pattern tool in the running bank, either from a drag or by switching
 * between maximised and free. Each rule first obtains the operation setting, which is null for
 * other tools, and then writes the rectangle. A drag leaves the maximise flag alone, and only
 * ArrangeSearchRegion_SetToPictureArea and ArrangeSearchRegion_Fit change it.
 */
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

// Null for anything but a pattern tool. A count tool keeps its search area in the same place.
tsSHAPESENSOROPERATIONSETTING* OperationOf(const ArrangeVsaContext& context) {
  return IsPatternVsa(context.tool.sRegisterSetting.bySensorType) ? &context.tool.sOperationSetting.sShape : nullptr;
}

arrange::AreaLimits LimitsOf(const ArrangeVsaContext& context) {
  // The picture-size area bounds it from outside and the tool's region from inside. A region
  // without bounds sets no inner limit.
  return {.outer = GUILibIF_CenterSizeToRect(context.picture_area),
          .inner = GUILibIF_GetVectorItemBounds(context.tool.sRegisterSetting.sShape.sTemplateVector)};
}

Result KeepDragged(tsSHAPESENSOROPERATIONSETTING& operation, const std::optional<tsRECT_AREA>& area) {
  // No area means that the limits left no place for the drag. The stored rectangle then stays, and
  // the drag still counts as Ok.
  if (area) operation.sSearchAreaBody = GUILibIF_CopyCenterSize(*area);
  return Result::Ok;
}

}  // namespace

std::optional<ArrangeVsaContext> ArrangeSearch_GetContext(size_t vsa) { return ArrangeVsa_GetContext(vsa); }

Result ArrangeSearchRegion_Move(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEMRECTANGLE& start_area) {
  tsSHAPESENSOROPERATIONSETTING* operation = OperationOf(context);
  if (!operation) return Result::NotAllowed;
  const tsSIZE drag = arrange::DragVector(point, start_point);
  return KeepDragged(*operation, arrange::MoveArea(arrange::AreaOf(start_area), drag, LimitsOf(context)));
}

Result ArrangeSearchRegion_Resize(const ArrangeVsaContext& context, HandleId handle, tsPOINT point, tsPOINT start_point,
                                  const tsVECTORAREAITEMRECTANGLE& start_area) {
  // The handle is checked before the tool, so a bad handle decides the result even for a tool
  // without a search area.
  if (const Result checked = arrange::CheckResizeHandle(handle); Failed(checked)) return checked;
  tsSHAPESENSOROPERATIONSETTING* operation = OperationOf(context);
  if (!operation) return Result::NotAllowed;
  const tsSIZE drag = arrange::DragVector(point, start_point);
  return KeepDragged(*operation, arrange::ResizeArea(arrange::AreaOf(start_area), handle, drag, LimitsOf(context)));
}

Result ArrangeSearchRegion_SetToPictureArea(const ArrangeVsaContext& context) {
  tsSHAPESENSOROPERATIONSETTING* operation = OperationOf(context);
  if (!operation) return Result::NotAllowed;
  // The flag does more than describe the size: the picture-size rules look for it and copy each
  // later change of their area into this rectangle.
  operation->sSearchAreaHeader = {.byVectorType = VectorType::Rectangle, .byMaximizeRegion = TRUE};
  operation->sSearchAreaBody = GUILibIF_CopyCenterSize(context.picture_area);
  return Result::Ok;
}

Result ArrangeSearchRegion_Fit(const ArrangeVsaContext& context) {
  tsSHAPESENSOROPERATIONSETTING* operation = OperationOf(context);
  if (!operation) return Result::NotAllowed;
  const RegionEditRecord& saved = GUIData_SearchAreaEditRecord;
  // The saved record is read as a centre and a size, which only makes sense for a rectangle.
  if (RecordError(!operation->sSearchAreaHeader.byMaximizeRegion || saved.vector_type != VectorType::Rectangle)) {
    return Result::InvalidArgument;
  }

  const arrange::AreaLimits limits = LimitsOf(context);
  tsRECT box = arrange::BoxToRestore({saved.center_x, saved.center_y, saved.width, saved.height});
  // Adds the margin around the region so that the restored area does not close tightly on it.
  // Where the picture-size area is too near, the next step cuts the margin down.
  if (limits.inner) GUILibIF_UnionRect(box, GrownRect(*limits.inner, arrange::kDefaultMargin));
  GUILibIF_IntersectRect(box, limits.outer);
  // The box is empty when the saved area and the picture-size area have nothing in common. Nothing
  // has been written yet, so the search area stays maximised.
  if (RecordError(IsEmptyRect(box))) return Result::NotAllowed;
  operation->sSearchAreaHeader.byMaximizeRegion = FALSE;
  // Evening may add a pixel, so it is given the outer limit to choose a side that has room.
  operation->sSearchAreaBody = GUILibIF_RectToCenterSizeNoAngle(arrange::Evened(box, limits.outer));
  return Result::Ok;
}

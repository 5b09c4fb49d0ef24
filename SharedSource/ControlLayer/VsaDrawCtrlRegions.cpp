// The commands that change a region, an area or a colour range without a drag.

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"
#include "SharedSource/DataIO/Draw/ArrangeLightAdjustRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeScreenRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Model/EditStores.h"

Result VsaDrawCtrl::AdjustPictureSizeArea(AreaAdjustment adjustment) {
  if (RecordError(adjustment > AreaAdjustment::Restore)) return Result::InvalidArgument;
  ArrangeScreenContext context = ArrangeScreen_InitContext();
  const tsSCREEN_AREA& area = context.bank.sBankSettingCommon.sPicture.sScreenArea;
  const bool maximize = adjustment == AreaAdjustment::Maximize;
  // Asking for the state that the area is already in ends here. This also protects the record
  // below: a second Maximize would otherwise replace the remembered area with the maximised one.
  if (maximize == (area.byMaximizeArea != 0)) return Result::NothingChanged;

  if (maximize) GUIData_PictureSizeEditRecord = area.sArea;
  const Result result = maximize ? ArrangeScreenRegion_Maximize(context) : ArrangeScreenRegion_Restore(context);
  if (context.followed.any()) PostToMainWindow(Notice::VsaFollowedPictureSize);
  return result;
}

Result VsaDrawCtrl::AdjustSearchArea(AreaAdjustment adjustment) {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  if (RecordError(adjustment > AreaAdjustment::Restore)) return Result::InvalidArgument;
  if (RecordError(edit_tool_ != EditTool::Region)) return Result::NotAllowed;
  if (RecordError(!IsPatternVsa(TypeOf(vsa)))) return Result::InvalidArgument;
  // The context is dereferenced without a test, so this line leans on the checks above having
  // established a pattern tool.
  const ArrangeVsaContext context = *ArrangeSearch_GetContext(vsa);
  const tsSHAPESENSOROPERATIONSETTING& operation = context.tool.sOperationSetting.sShape;
  const bool maximize = adjustment == AreaAdjustment::Maximize;
  if (maximize == (operation.sSearchAreaHeader.byMaximizeRegion != 0)) return Result::NothingChanged;
  if (!maximize) return ArrangeSearchRegion_Fit(context);

  const tsVECTORAREAITEMRECTANGLE& area = operation.sSearchAreaBody;
  // Saved before the call below, because `area` refers into the tool's own settings and may hold
  // the enlarged area afterwards.
  GUIData_SearchAreaEditRecord = {operation.sSearchAreaHeader.byVectorType,
                                  area.sCenterPosition.wX,
                                  area.sCenterPosition.wY,
                                  area.wWidth,
                                  area.wHeight,
                                  area.nRotationAngle};
  return ArrangeSearchRegion_SetToPictureArea(context);
}

// The whole image is a type for area tools only and has a function of its own; the other types go
// to ArrangeVsaRegion_SetType for any kind of tool. ToolAt is asked first, since the later steps
// need an existing tool.
Result VsaDrawCtrl::SetVsaAreaType(size_t vsa, uint32_t area_type) {
  if (RecordError(!ToolAt(vsa) || area_type > VectorType::WholeImage)) return Result::InvalidArgument;
  if (RecordError(!EditsVsa(mode_))) return Result::NotAllowed;
  const ArrangeVsaContext context = *ArrangeVsa_GetContext(vsa);
  if (area_type != VectorType::WholeImage) return ArrangeVsaRegion_SetType(context, area_type);
  if (RecordError(!IsAreaVsa(TypeOf(vsa)))) return Result::InvalidArgument;
  return ArrangeVsaRegion_SetAreaRegionToPicture(context);
}

// The type applies to the last mask in the list, so without a mask there is nothing to change and
// the result is NotAllowed.
Result VsaDrawCtrl::SetMaskAreaType(size_t vsa, uint32_t area_type) {
  if (RecordError(!ToolAt(vsa) || area_type > VectorType::Ellipse)) return Result::InvalidArgument;
  if (RecordError(!EditsVsa(mode_) || edit_tool_ != EditTool::Mask)) return Result::NotAllowed;
  if (RecordError(!IsAreaVsa(TypeOf(vsa)))) return Result::InvalidArgument;
  const auto context = LastMaskContextOf(vsa);
  return RecordError(!context) ? Result::NotAllowed : ArrangeMaskRegion_SetType(*context, area_type);
}

// An active tool without an area context and a point that the editor does not take both give
// NothingChanged. SetVsaDetectRange answers NotAllowed when its step fails.
Result VsaDrawCtrl::SetVsaDetectPoint(tsPOINT point) {
  if (RecordError(!PicksColors(mode_))) return Result::NotAllowed;
  const auto context = AreaAlgoWrapper_GetAreaContext(GUIData_SystemInfo.active_vsa);
  return context && AreaAlgoWrapper_AddDetectRangeAtPoint(*context, point) ? Result::Ok : Result::NothingChanged;
}

Result VsaDrawCtrl::SetVsaDetectRange(uint32_t direction) {
  if (RecordError(!PicksColors(mode_))) return Result::NotAllowed;
  const auto context = AreaAlgoWrapper_GetAreaContext(GUIData_SystemInfo.active_vsa);
  // 0 widens the range and any other number narrows it, so no value is refused.
  const RangeStep step = direction == 0 ? RangeStep::Widen : RangeStep::Narrow;
  return context && AreaAlgoWrapper_SetDetectRange(*context, step) ? Result::Ok : Result::NotAllowed;
}

// Switching off leaves the stored area as it is; an area passed along with it is recorded as an
// error but does not make the call fail. Switching on needs centre, width and height together: if
// one is null, the others are ignored and the area is fitted instead.
Result VsaDrawCtrl::ModifyLightAdjust(bool enable, const tsPOINT* center, const uint16_t* width,
                                      const uint16_t* height) {
  const ArrangeLightAdjustContext context = ArrangeLightAdjust_GetContext();
  context.setting.byEnable = enable;
  if (!enable) {
    RecordError(center || width || height);
    return Result::Ok;
  }
  if (!center || !width || !height) return ArrangeLightAdjustRegion_Fit(context);
  // The centre arrives in 32-bit coordinates and is stored in 16 bits, hence Narrow; width and
  // height already have the right size.
  context.setting.sArea = {Narrow<uint16_t>(center->lX), Narrow<uint16_t>(center->lY), *width, *height};
  return Result::Ok;
}

Result VsaDrawCtrl::InitNewVsaRegion(size_t vsa) {
  const auto context = ArrangeVsa_GetContext(vsa);
  return context ? ArrangeVsaRegion_InitNewRegion(*context) : Result::InvalidArgument;
}

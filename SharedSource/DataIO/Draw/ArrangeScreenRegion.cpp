/*
 * Changes the picture-size area of the running bank by dragging, maximising or restoring it. Each
 * rule computes an area and passes it to SetArea, which stores it and copies it to the maximised
 * rectangles of the tools. The tools changed on the way are marked in the context, where the marks
 * add up over several calls until the caller makes a new context.
 */
#include "SharedSource/DataIO/Draw/ArrangeScreenRegion.h"

#include <optional>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

tsSCREEN_AREA& ScreenOf(const ArrangeScreenContext& context) {
  return context.bank.sBankSettingCommon.sPicture.sScreenArea;
}

arrange::AreaLimits LimitsOf(const ArrangeScreenContext& context) {
  // AreaLimits has a single minimum for both directions, so the two constants have to agree.
  static_assert(SCREEN_AREA_WIDTH_MIN == SCREEN_AREA_HEIGHT_MIN);
  const tsRECT tools = GUILibIF_GetBankRegionBounds(context.bank);
  return {.outer = kImageBox,
          .inner = IsEmptyRect(tools) ? std::nullopt : std::optional(tools),
          .min_size = SCREEN_AREA_WIDTH_MIN,
          .moves_by_pairs = true};
}

// The rectangle of a tool that is to be as large as the picture-size area, or null.
tsVECTORAREAITEMRECTANGLE* FollowerOf(tsBANK_SETTING_VSA& tool) {
  const uint8_t type = tool.sRegisterSetting.bySensorType;
  tsSHAPESENSOROPERATIONSETTING& operation = tool.sOperationSetting.sShape;
  // A pattern tool follows with its search area and an area tool with its region. Each has its own
  // maximise flag, and without it the rectangle stays where it is.
  if (IsPatternVsa(type) && operation.sSearchAreaHeader.byMaximizeRegion) return &operation.sSearchAreaBody;
  tsVECTORAREAITEM& region = tool.sRegisterSetting.sArea.sTemplateVector;
  return IsAreaVsa(type) && region.sHeader.byMaximizeRegion ? &region.sRectangle : nullptr;
}

// Without an area, nothing changes.
Result SetArea(ArrangeScreenContext& context, const std::optional<tsRECT_AREA>& area) {
  // The drag rules return no area when the limits leave none. That is no error, and neither the
  // bank nor the marks change.
  if (!area) return Result::Ok;
  ScreenOf(context).sArea = *area;
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    if (tsVECTORAREAITEMRECTANGLE* follower = FollowerOf(context.bank.asBankSettingVsa[vsa])) {
      *follower = GUILibIF_CopyCenterSize(*area);
      context.followed.set(vsa);
    }
  }
  return Result::Ok;
}

// For a box of whole pairs of pixels. The image is one too, so an edge on an odd pixel always has room to grow.
tsRECT OnEvenPixels(const tsRECT& box) {
  // The remainder is one pixel for an edge on an odd pixel and otherwise 0. With 10 units to a
  // pixel, a box from 10 to 200 has a remainder of 10 and becomes 0 to 210, which is 22 pixels
  // instead of 20.
  const int32_t across = box.lLeft % arrange::kPixelPair;
  const int32_t down = box.lTop % arrange::kPixelPair;
  return {box.lLeft - across, box.lTop - down, box.lRight + across, box.lBottom + down};
}

}  // namespace

ArrangeScreenContext ArrangeScreen_InitContext() { return {.bank = CommData_CurrentBank}; }

Result ArrangeScreenRegion_Move(ArrangeScreenContext& context, tsPOINT point, tsPOINT start_point,
                                const tsRECT_AREA& start_area) {
  return SetArea(context, arrange::MoveArea(start_area, arrange::DragVector(point, start_point), LimitsOf(context)));
}

Result ArrangeScreenRegion_Resize(ArrangeScreenContext& context, HandleId handle, tsPOINT point, tsPOINT start_point,
                                  const tsRECT_AREA& start_area) {
  if (const Result checked = arrange::CheckResizeHandle(handle); Failed(checked)) return checked;
  const tsSIZE drag = arrange::DragVector(point, start_point);
  return SetArea(context, arrange::ResizeArea(start_area, handle, drag, LimitsOf(context)));
}

Result ArrangeScreenRegion_Maximize(ArrangeScreenContext& context) {
  // Both this and Restore refuse to run twice, so the flag and the area change together.
  if (RecordError(ScreenOf(context).byMaximizeArea)) return Result::InvalidArgument;
  ScreenOf(context).byMaximizeArea = TRUE;
  return SetArea(context, kWholeImageArea);
}

Result ArrangeScreenRegion_Restore(ArrangeScreenContext& context) {
  if (RecordError(!ScreenOf(context).byMaximizeArea)) return Result::InvalidArgument;
  tsRECT box = arrange::BoxToRestore(GUIData_PictureSizeEditRecord);
  // The tools may have moved since the area was saved, so the box grows around them before it is
  // cut to the image.
  GUILibIF_UnionRect(box, GUILibIF_GetBankRegionBounds(context.bank));
  GUILibIF_IntersectRect(box, kImageBox);
  ScreenOf(context).byMaximizeArea = FALSE;
  // The order matters: OnEvenPixels widens both sides alike and needs a size of whole pairs, which
  // Evened provides.
  return SetArea(context, GUILibIF_RectToCenterSize(OnEvenPixels(arrange::Evened(box, kImageBox))));
}

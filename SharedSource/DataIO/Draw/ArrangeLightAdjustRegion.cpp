/*
 * Works out the light-adjust area from a drag or a default and writes it straight into the running
 * bank through the references in the context. Moves and resizes start from the area at the start
 * of the drag, so repeated calls do not add up.
 */
#include "SharedSource/DataIO/Draw/ArrangeLightAdjustRegion.h"

#include <optional>

#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

arrange::AreaLimits LimitsOf(const ArrangeLightAdjustContext& context) {
  return {.outer = GUILibIF_CenterSizeToRect(context.picture_area), .min_size = SCREEN_AREA_WIDTH_MIN};
}

}  // namespace

ArrangeLightAdjustContext ArrangeLightAdjust_GetContext() {
  tsBANK_SETTING_COMMON& common = CurrentCommon();
  return {common.sLightAdjust, common.sPicture.sScreenArea.sArea};
}

Result ArrangeLightAdjustRegion_Move(const ArrangeLightAdjustContext& context, tsPOINT point, tsPOINT start_point,
                                     const tsRECT_AREA& start_area) {
  const auto area = arrange::MoveArea(start_area, arrange::DragVector(point, start_point), LimitsOf(context));
  // When the limits leave no place for the area, the setting stays as it was and the call still
  // returns Ok.
  if (area) context.setting.sArea = *area;
  return Result::Ok;
}

Result ArrangeLightAdjustRegion_Resize(const ArrangeLightAdjustContext& context, HandleId handle, tsPOINT point,
                                       tsPOINT start_point, const tsRECT_AREA& start_area) {
  if (const Result checked = arrange::CheckResizeHandle(handle); Failed(checked)) return checked;
  const auto area = arrange::ResizeArea(start_area, handle, arrange::DragVector(point, start_point), LimitsOf(context));
  if (area) context.setting.sArea = *area;
  return Result::Ok;
}

Result ArrangeLightAdjustRegion_Fit(const ArrangeLightAdjustContext& context) {
  // A square of 60 pixels, 20 pixels from the corner.
  constexpr tsRECT kFromCorner = {200, 200, 790, 790};
  const tsRECT picture = GUILibIF_CenterSizeToRect(context.picture_area);
  tsRECT box = arrange::Shifted(kFromCorner, {picture.lLeft, picture.lTop});
  // Pushing back keeps the size, and the intersection then cuts what still sticks out. With a
  // picture area from 0 to 500, the span 200 to 790 moves by -290 to -90 to 500, and is cut to 0
  // to 500.
  box = arrange::Shifted(box, arrange::PushBack(box, picture));
  GUILibIF_IntersectRect(box, picture);
  context.setting.byEnable = TRUE;
  context.setting.sArea = GUILibIF_RectToCenterSize(box);
  return Result::Ok;
}

/*
 * Changes the region of one tool in place, through the references that an ArrangeVsaContext holds.
 * The three drags share one path, which picks the limit and minimum size by the kind of tool, lets
 * a rule from ArrangeVsaMaskCommon.h work out the new item, and stores it only if there is one.
 * The other rules build a region from the limit or the picture-size area. Setting up a new tool
 * also prepares its masks or search area and redraws the shared label map.
 */
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaMaskCommon.h"
#include "SharedSource/DataIO/Draw/DrawCoreUpdateTool.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"

namespace {

// In 0.1 pixel, so a new region is 100 pixels wide and high, and a pattern region can be dragged
// down to 30.
constexpr uint16_t kNewRegionSize = 1000;
constexpr uint16_t kMinPatternRegionSize = 300;

bool IsAreaTool(const ArrangeVsaContext& context) { return IsAreaVsa(context.tool.sRegisterSetting.bySensorType); }

// For a tool that has a region.
tsRECT_AREA LimitArea(const ArrangeVsaContext& context) {
  if (IsAreaTool(context)) return context.picture_area;
  return arrange::AreaOf(context.tool.sOperationSetting.sShape.sSearchAreaBody);
}

// The drag works from start_item, not from the stored region, because the distance is counted from
// the start. If the mouse is 50 away and then 80, the region ends 80 away; working from the stored
// one would add both up to 130.
Result DragRegion(arrange::ItemDrag& drag, const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                  const tsVECTORAREAITEM& start_item) {
  tsVECTORAREAITEM* region = ArrangeVsa_GetRegionItem(context);
  if (RecordError(!region)) return Result::InvalidArgument;
  const uint16_t min_size = IsAreaTool(context) ? MinAreaRegionSize : kMinPatternRegionSize;
  const auto [result, item] =
      drag(start_item, point, start_point, {GUILibIF_CenterSizeToRect(LimitArea(context)), min_size});
  if (item) *region = *item;
  return result;
}

}  // namespace

// The context refers to the stored tool and picture area rather than copying them, so the rules
// write straight into the bank.
std::optional<ArrangeVsaContext> ArrangeVsa_GetContext(size_t vsa) {
  if (RecordError(vsa >= VSA_MAX_NUM)) return std::nullopt;
  return ArrangeVsaContext{CurrentVsa(vsa), CurrentPicture().sScreenArea.sArea};
}

tsVECTORAREAITEM* ArrangeVsa_GetRegionItem(const ArrangeVsaContext& context) {
  return GUILibIF_GetToolRegionItem(context.tool.sRegisterSetting);
}

Result ArrangeVsaRegion_Move(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                             const tsVECTORAREAITEM& start_item) {
  return DragRegion(arrange::MoveItem, context, point, start_point, start_item);
}

Result ArrangeVsaRegion_Resize(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                               const tsVECTORAREAITEM& start_item) {
  return DragRegion(arrange::ResizeItem, context, point, start_point, start_item);
}

Result ArrangeVsaRegion_Rotate(const ArrangeVsaContext& context, tsPOINT point, tsPOINT start_point,
                               const tsVECTORAREAITEM& start_item) {
  return DragRegion(arrange::RotateItem, context, point, start_point, start_item);
}

Result ArrangeVsaRegion_SetType(const ArrangeVsaContext& context, uint32_t vector_type) {
  tsVECTORAREAITEM* region = ArrangeVsa_GetRegionItem(context);
  if (RecordError(!region)) return Result::InvalidArgument;
  // A maximised region goes on even when its type is the one asked for, so that it gets the normal
  // size again.
  if (!region->sHeader.byMaximizeRegion && region->sHeader.byVectorType == vector_type) return Result::Ok;
  // Must come before the cast to a byte below, which would turn 256 into 0.
  if (const Result checked = arrange::CheckNewType(vector_type); Failed(checked)) return checked;
  *region =
      arrange::NewItem(static_cast<uint8_t>(vector_type), kNewRegionSize, LimitArea(context), region->sHeader.byValid);
  return Result::Ok;
}

Result ArrangeVsaRegion_ResetAngle(const ArrangeVsaContext& context) {
  tsVECTORAREAITEM* region = ArrangeVsa_GetRegionItem(context);
  if (RecordError(!region)) return Result::InvalidArgument;
  if (region->sHeader.byVectorType != VectorType::Rectangle) return Result::NothingChanged;
  // Only the body is replaced; the header keeps its flags.
  region->sRectangle = arrange::SetUpright(region->sRectangle, GUILibIF_CenterSizeToRect(LimitArea(context)));
  return Result::Ok;
}

Result ArrangeVsaRegion_SetDefaultAreaRegion(const ArrangeVsaContext& context) {
  if (!IsAreaTool(context)) return Result::NotAllowed;
  const auto centered = [&context](uint16_t width, uint16_t height) {
    return GUILibIF_CenterSizeToRect({context.picture_area.wCx, context.picture_area.wCy, width, height});
  };
  const tsRECT picture = GUILibIF_CenterSizeToRect(context.picture_area);
  tsRECT box = centered(arrange::kDefaultArea.wWidth, arrange::kDefaultArea.wHeight);
  // The margin comes off both sides, so a picture 2000 wide leaves at most 1280 for the region.
  GUILibIF_IntersectRect(box, GrownRect(picture, -arrange::kDefaultMargin));
  // Has to follow the intersection: in a small picture the margins leave too little, and this
  // brings the box back to the minimum size.
  GUILibIF_UnionRect(box, centered(MinAreaRegionSize, MinAreaRegionSize));
  *ArrangeVsa_GetRegionItem(context) = {.sHeader = {.byVectorType = VectorType::Rectangle},
                                        .sRectangle = GUILibIF_RectToCenterSizeNoAngle(arrange::Evened(box, picture))};
  return Result::Ok;
}

Result ArrangeVsaRegion_SetAreaRegionToPicture(const ArrangeVsaContext& context) {
  // Comes first because the region pointer is used untested below.
  if (!IsAreaTool(context)) return Result::NotAllowed;
  *ArrangeVsa_GetRegionItem(context) = {.sHeader = {.byVectorType = VectorType::Rectangle, .byMaximizeRegion = TRUE},
                                        .sRectangle = GUILibIF_CopyCenterSize(context.picture_area)};
  return Result::Ok;
}

// The region is placed by the picture area and not by LimitArea, since a pattern tool's search
// area is only set further down.
Result ArrangeVsaRegion_InitNewRegion(const ArrangeVsaContext& context) {
  tsVECTORAREAITEM* region = ArrangeVsa_GetRegionItem(context);
  if (RecordError(!region)) return Result::InvalidArgument;
  *region = arrange::NewItem(VectorType::Rectangle, kNewRegionSize, context.picture_area);
  if (IsAreaTool(context)) {
    context.tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount = 0;
  } else {
    ArrangeSearchRegion_SetToPictureArea(context);
  }

  LabelMap& labels = DrawCore_RenderState.tool_labels;
  DrawCoreUpdateParam_InvalidateToolLabels();
  // The map is shared between tools, so what was drawn before has to go first.
  Clear(labels);
  const VisionResult drawn = Region_DrawFrame(labels.Descriptor(), *region, RegionLabelMap::OkFrame, RASTER_PLANE);
  // A failure here undoes nothing: the region and the masks or search area are already stored.
  return RecordError(drawn != VisionResult::Ok) ? Result::NotAllowed : Result::Ok;
}

tsPOINTW ArrangeVsaRegion_GetPictureCenter(const ArrangeVsaContext& context) {
  return {context.picture_area.wCx, context.picture_area.wCy};
}

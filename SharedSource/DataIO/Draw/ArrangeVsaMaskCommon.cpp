/*
 * Turns a mouse drag into a moved, resized or rotated rectangle or circle that stays inside a
 * limit box, and also builds new items and sets rectangles upright. Each drag changes a copy of
 * the item as it was at the start and then holds that copy against the limit. A copy that still
 * passes the limit is dropped: the result is Ok without an item, and the caller keeps what it had.
 * Resizing and rotating also read GUIData_ViewState, so its handle and angle unit must be set
 * beforehand.
 */
#include "SharedSource/DataIO/Draw/ArrangeVsaMaskCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace arrange {
namespace {

// Growing by this much passes every limit, and the item still fits its 16-bit members.
constexpr int32_t kLargestGrowth = 2 * kImageWidthTenths;

bool IsRectangle(const tsVECTORAREAITEM& item) { return item.sHeader.byVectorType == VectorType::Rectangle; }
bool IsCircle(const tsVECTORAREAITEM& item) { return item.sHeader.byVectorType == VectorType::Circle; }

// Of a rectangle or a circle.
tsRECT BoundsOf(const tsVECTORAREAITEM& item) { return GUILibIF_GetVectorItemBounds(item).value_or(kEmptyBounds); }

// The centre may become negative for a while, which the bounds allow for.
void Shift(tsVECTORAREAITEM& item, tsSIZE shift) {
  // A negative centre wraps in its 16 bits: 5 shifted by -15 is stored as 65526, which is -10 when
  // read as signed. Shifting it back later restores the right value.
  tsPOINTW& center = IsCircle(item) ? item.sCircle.sCenterPosition : item.sRectangle.sCenterPosition;
  center = {static_cast<uint16_t>(center.wX + shift.lCx), static_cast<uint16_t>(center.wY + shift.lCy)};
}

DraggedItem KeptIfInside(const tsVECTORAREAITEM& item, const tsRECT& limit) {
  return IsInside(BoundsOf(item), limit) ? DraggedItem{.item = item} : DraggedItem{};
}

// A mouse far outside counts as at most 12 pixels beyond the larger of view and image, which
// bounds the distances worked out from it.
tsPOINT NearTheView(tsPOINT point) {
  constexpr int64_t kReach = 12 * kPixel;
  const auto clamp = [](int64_t value, int64_t view_size, int64_t image_size) {
    return static_cast<int32_t>(std::clamp(value, -kReach, std::max(view_size, image_size) + kReach));
  };
  return {clamp(point.lX, GUIData_ViewState.width, kImageWidthTenths),
          clamp(point.lY, GUIData_ViewState.height, kImageHeightTenths)};
}

// With y pointing down, a positive angle turns x towards y: {100, 0} turned by a right angle gives
// {0, 100}.
tsSIZE Turned(tsSIZE vector, int32_t angle) {
  const double radians = GUILibIF_AngleToRadian(angle);
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  return {GUILibIF_RoundToInt(static_cast<float>(vector.lCx * cos - vector.lCy * sin)),
          GUILibIF_RoundToInt(static_cast<float>(vector.lCx * sin + vector.lCy * cos))};
}

int32_t SnapToPixel(int32_t value) { return NearestPixel(value) * kPixel; }

// The drag is turned into the rectangle's own axes, where each edge moves by itself, and the shift
// of the centre is turned back. The centre goes half as far as the edge, so the opposite edge
// stays put: a left edge dragged by -40 adds 40 to the width and moves the centre by -20.
tsVECTORAREAITEM ResizedRectangle(tsVECTORAREAITEM item, tsPOINT edges, tsSIZE drag, int32_t min_size) {
  tsVECTORAREAITEMRECTANGLE& body = item.sRectangle;
  // Changes the size, and gives how far its middle goes.
  const auto drag_edge = [min_size](uint16_t& size, int32_t side, int32_t distance) {
    if (side == 0) return 0;
    const int32_t growth = std::clamp(side * distance, min_size - size, kLargestGrowth);
    size = static_cast<uint16_t>(size + GUILibIF_SnapTo2Pixels(growth));
    return side * growth / 2;
  };
  const tsSIZE along = Turned(drag, -body.nRotationAngle);
  const tsSIZE shift = Turned(
      {drag_edge(body.wWidth, edges.lX, along.lCx), drag_edge(body.wHeight, edges.lY, along.lCy)}, body.nRotationAngle);
  Shift(item, {SnapToPixel(shift.lCx), SnapToPixel(shift.lCy)});
  return item;
}

// Takes back the edges that pass the limit. That is possible only where they run along it.
DraggedItem FitRectangle(tsVECTORAREAITEM item, const ItemLimits& limits) {
  tsVECTORAREAITEMRECTANGLE& body = item.sRectangle;
  if (body.nRotationAngle % kRightAngle != 0) return KeptIfInside(item, limits.box);

  const tsSIZE push = PushBack(BoundsOf(item), limits.box);
  const tsSIZE cut = {GUILibIF_SnapTo2Pixels(push.lCx), GUILibIF_SnapTo2Pixels(push.lCy)};
  // The minimum is tested only when something is cut off, so an axis that fits cannot cause a
  // refusal.
  const auto shrink = [&limits](uint16_t& size, int32_t change) {
    if (change != 0 && size - std::abs(change) < limits.min_size) return false;
    size = static_cast<uint16_t>(size - std::abs(change));
    return true;
  };
  // After a quarter turn the width runs down the image, so the horizontal cut must come off the
  // height.
  const bool on_its_side = body.nRotationAngle % kHalfTurn != 0;
  if (!shrink(on_its_side ? body.wHeight : body.wWidth, cut.lCx)) return {};
  if (!shrink(on_its_side ? body.wWidth : body.wHeight, cut.lCy)) return {};
  // Moving the centre by half the cut leaves the opposite edge in place: with the right edge 40
  // too far, the width loses 40 and the centre moves by -20.
  Shift(item, {cut.lCx / 2, cut.lCy / 2});
  return KeptIfInside(item, limits.box);
}

// Only the change in distance from the centre counts, so a ring gripped beside its line does not
// jump. Going from 500 to 620 away adds 240 to the diameter.
DraggedItem ResizeCircle(tsVECTORAREAITEM item, tsPOINT point, tsPOINT start_point, const ItemLimits& limits) {
  const tsPOINTN center = Geometry_Signed(item.sCircle.sCenterPosition);
  const tsPOINT to = GUILibIF_DisplayToImagePoint(point);
  const tsPOINT from = GUILibIF_DisplayToImagePoint(start_point);
  const auto diameter_at = [center](tsPOINT at) { return GUILibIF_SnapTo2Pixels(2 * GUILibIF_Distance(center, at)); };
  const auto direction_of = [center](tsPOINT at) { return GUILibIF_DirectionOf(at.lX - center.nX, at.lY - center.nY); };

  // Dragged through its centre, the ring must not open again on the other side.
  const bool crossed = std::abs(GUILibIF_WrapAngle(direction_of(to) - direction_of(from))) >= kRightAngle;
  uint16_t& diameter = item.sCircle.wDiameter;
  const int32_t dragged = diameter + std::min(diameter_at(to) - diameter_at(from), kLargestGrowth);
  diameter = static_cast<uint16_t>(crossed ? limits.min_size : std::max(dragged, limits.min_size));

  const auto [left, top, right, bottom] = Overflow(BoundsOf(item), limits.box);
  // The centre stays put, so being 30 too far on the worst side takes 60 off the diameter.
  if (const int32_t overflow = std::max({left, top, right, bottom}); overflow > 0) {
    diameter = static_cast<uint16_t>(std::max<int32_t>(diameter - 2 * overflow, MinMaskRegionSize));
  }
  return KeptIfInside(item, limits.box);
}

}  // namespace

DraggedItem MoveItem(const tsVECTORAREAITEM& start, tsPOINT point, tsPOINT start_point, const ItemLimits& limits) {
  if (RecordError(!IsRectangle(start) && !IsCircle(start))) return {Result::InvalidArgument};
  tsVECTORAREAITEM item = start;
  Shift(item, ShiftToPixelCenter(DrawCoreCommon_GetItemCenter(start), DragVector(point, start_point)));
  // Measured after the first shift. An item larger than the limit still sticks out after this, and
  // is then not moved at all.
  Shift(item, PushBack(BoundsOf(item), limits.box));

  // A limit that is off the grid has pushed the item off it too.
  const auto [x, y] = DrawCoreCommon_GetItemCenter(item);
  const DraggedItem moved = KeptIfInside(item, limits.box);
  // With 10 units to a pixel, a centre at 1235 passes and one at 1230 is refused.
  if (RecordError(moved.item && (x % kPixel != kPixel / 2 || y % kPixel != kPixel / 2))) {
    return {Result::InvalidArgument};
  }
  return moved;
}

DraggedItem ResizeItem(const tsVECTORAREAITEM& start, tsPOINT point, tsPOINT start_point, const ItemLimits& limits) {
  point = NearTheView(point);
  if (IsCircle(start)) return ResizeCircle(start, point, NearTheView(start_point), limits);

  // The top right corner is where a rectangle is turned.
  const HandleId handle = GUIData_ViewState.handle_id;
  const auto edges = EdgesOf(handle);
  if (RecordError(!IsRectangle(start) || !edges || handle == HandleId::TopRight)) return {Result::InvalidArgument};
  return FitRectangle(ResizedRectangle(start, *edges, DragVector(point, start_point), limits.min_size), limits);
}

DraggedItem RotateItem(const tsVECTORAREAITEM& start, tsPOINT point, tsPOINT start_point, const ItemLimits& limits) {
  if (RecordError(!IsRectangle(start))) return {Result::NotAllowed};
  const tsPOINTW center = start.sRectangle.sCenterPosition;
  const tsPOINT to = GUILibIF_DisplayToImagePoint(point);
  // On the centre the mouse has no direction; atan2 would give 0 there and the rectangle would
  // jump.
  if (to.lX == center.wX && to.lY == center.wY) return KeptIfInside(start, limits.box);

  const auto direction_of = [center](tsPOINT at) {
    return std::atan2(static_cast<double>(at.lY) - center.wY, static_cast<double>(at.lX) - center.wX);
  };
  const double swept = direction_of(to) - direction_of(GUILibIF_DisplayToImagePoint(start_point));
  tsVECTORAREAITEM item = start;
  int16_t& angle = item.sRectangle.nRotationAngle;
  angle = GUILibIF_WrapAngle(angle + GUILibIF_RadianToAngle(static_cast<float>(swept)));
  // The division rounds towards zero: with a unit of 5, 47 becomes 45 and -47 becomes -45. A unit
  // of 0 leaves the angle unrounded.
  if (const int32_t unit = GUIData_ViewState.angle_unit; !RecordError(unit == 0)) {
    angle = static_cast<int16_t>(angle / unit * unit);
  }
  return KeptIfInside(item, limits.box);
}

tsVECTORAREAITEMRECTANGLE SetUpright(tsVECTORAREAITEMRECTANGLE rectangle, const tsRECT& limit) {
  rectangle.nRotationAngle = 0;
  tsRECT box = BoundsOf({.sRectangle = rectangle});
  if (IsInside(box, limit)) return rectangle;

  box = Shifted(box, PushBack(box, limit));
  // Only a box larger than the limit still overflows after the push. One that is 60 too wide
  // sticks out by 60 on one side, and that side is cut.
  const auto [left, top, right, bottom] = Overflow(box, limit);
  return GUILibIF_RectToCenterSizeNoAngle(
      {box.lLeft + GUILibIF_SnapTo2Pixels(left), box.lTop + GUILibIF_SnapTo2Pixels(top),
       box.lRight - GUILibIF_SnapTo2Pixels(right), box.lBottom - GUILibIF_SnapTo2Pixels(bottom)});
}

tsVECTORAREAITEM NewItem(uint8_t vector_type, uint16_t size, const tsRECT_AREA& area, uint8_t valid) {
  // Each axis is cut by itself: size 1000 in an area of 1600 by 800 gives a rectangle of 1000 by
  // 800, or a circle of 800.
  const uint16_t width = std::min(size, area.wWidth);
  const uint16_t height = std::min(size, area.wHeight);
  tsVECTORAREAITEM item = {.sHeader = {.byVectorType = vector_type, .byValid = valid}};
  if (IsCircle(item)) {
    item.sCircle = {.sCenterPosition = {area.wCx, area.wCy}, .wDiameter = std::min(width, height)};
  } else {
    item.sRectangle = GUILibIF_CopyCenterSize({area.wCx, area.wCy, width, height});
  }
  return item;
}

Result CheckNewType(uint32_t vector_type) {
  if (RecordError(vector_type > VectorType::Ellipse)) return Result::InvalidArgument;
  return RecordError(vector_type == VectorType::Ellipse) ? Result::NotAllowed : Result::Ok;
}

}  // namespace arrange

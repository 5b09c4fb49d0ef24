/*
 * Finds the tool or handle under the mouse by converting a display point to image coordinates and
 * comparing it with the regions in the render state. For handles, a public test first checks the
 * view and chooses the region, then hands it to the rectangle or circle test. A rectangle is
 * tested upright, with the point turned back by its angle, and after that by squares around its
 * handle positions. For tools, the active one is looked up in the label map, while the others are
 * tested by their geometry. Nothing is stored between calls.
 */
#include "SharedSource/DataIO/Draw/DrawCoreHitCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

const RenderState& state = DrawCore_RenderState;

// How far from a centre or an edge the mouse still takes hold of it, in 0.1 pixel.
constexpr int32_t kCenterReach = 100;
constexpr int32_t kEdgeReach = 120;
// A search area's edges are caught from further away than those of other areas.
constexpr int32_t kSearchEdgeReach = 180;
constexpr int32_t kToolReach = 40;

bool IsInView(tsPOINT point) {
  // A view smaller than the image counts as being as large as the image, and points exactly on the
  // limits are inside.
  return point.lX >= 0 && point.lX <= std::max<int64_t>(state.view.width, kImageWidthTenths) && point.lY >= 0 &&
         point.lY <= std::max<int64_t>(state.view.height, kImageHeightTenths);
}

// 0 at the low edge, 1 between the edges and 2 at the high one.
std::optional<int> ZoneOf(int32_t position, int32_t low, int32_t high, int32_t reach) {
  // The low edge is tested first, so it wins where the two reaches overlap on a narrow span. With
  // edges at 100 and 500 and a reach of 120, positions from -20 to 220 give 0, 221 to 379 give 1,
  // and 380 to 620 give 2. Beyond that there is no zone.
  if (std::abs(position - low) <= reach) return 0;
  if (position > low + reach && position < high - reach) return 1;
  if (std::abs(position - high) <= reach) return 2;
  return std::nullopt;
}

int16_t DirectionFrom(tsPOINTW center, tsPOINT point) {
  const tsPOINTN origin = Geometry_Signed(center);
  return GUILibIF_DirectionOf(point.lX - origin.nX, point.lY - origin.nY);
}

HandleId HitTestHandlesOf(const tsVECTORAREAITEM& item, tsPOINT display_point, HandleKind kind) {
  if (item.sHeader.byVectorType == VectorType::Rectangle) {
    return DrawCoreHitCheck_HitTestItemHandles(item.sRectangle, display_point, kind);
  }
  // An item that is neither rectangle nor circle is recorded as an error and hits nothing.
  if (RecordError(item.sHeader.byVectorType != VectorType::Circle)) return HandleId::None;
  return DrawCoreHitCheck_HitTestCircleHandle(display_point, item.sCircle);
}

}  // namespace

tsPOINT DrawCoreCommon_RotatePointAbout(tsPOINT point, tsPOINTW center, int32_t angle) {
  // A point of a very large view must stay far away, not wrap round, also once it has been turned.
  constexpr int64_t kFar = SHORT_MAX / 2;
  // Turning can lengthen a coordinate by the square root of 2 at most. From 16383 that makes about
  // 23169, which still fits 16 bits. The lengths are taken in 64 bits, so the subtraction cannot
  // overflow before the clamp.
  const auto arm = [](int64_t length) { return static_cast<int16_t>(std::clamp(length, -kFar, +kFar)); };
  const tsPOINTN origin = Geometry_Signed(center);
  const tsPOINTN turned = Geometry_RotatePoint(
      GUILibIF_WrapAngle(angle), {arm(int64_t{point.lX} - origin.nX), arm(int64_t{point.lY} - origin.nY)});
  return {origin.nX + turned.nX, origin.nY + turned.nY};
}

bool DrawCoreHitCheck_HitTestItem(tsPOINT image_point, const tsVECTORAREAITEM& item, int32_t margin) {
  const tsPOINTW center = DrawCoreCommon_GetItemCenter(item);
  const tsPOINTN origin = Geometry_Signed(center);
  if (item.sHeader.byVectorType == VectorType::Circle) {
    // Both sides are doubled, so an odd diameter loses nothing to halving.
    return 2 * GUILibIF_Distance(origin, image_point) <= item.sCircle.wDiameter + 2 * margin;
  }
  if (RecordError(item.sHeader.byVectorType != VectorType::Rectangle)) return false;
  // Turning the point back by the angle lets the rectangle be compared as if upright. With a width
  // of 400 and a margin of 40, the point may then lie up to 240 from the centre on the x axis.
  const tsPOINT upright = DrawCoreCommon_RotatePointAbout(image_point, center, -item.sRectangle.nRotationAngle);
  return std::abs(upright.lX - origin.nX) <= margin + item.sRectangle.wWidth / 2 &&
         std::abs(upright.lY - origin.nY) <= margin + item.sRectangle.wHeight / 2;
}

bool DrawCoreHitCheck_HitTestActiveVsaFrame(tsPOINT display_point) {
  constexpr float kFrameWidth = 2 * COORDINATESCALING;
  const tsVECTORAREAITEM* region = DrawCoreCommon_GetVsaVectorItem(DrawCoreCommon_GetActiveVsaIndex());
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  if (!region || !RectContains(kImageBox, point.lX, point.lY)) return false;

  // The eraser is an upright square, which reaches further towards an edge that lies at a slant.
  const int32_t slant = region->sHeader.byVectorType == VectorType::Circle
                            ? DirectionFrom(region->sCircle.sCenterPosition, point)
                            : DrawCoreCommon_GetItemAngle(*region);
  // The full turn keeps the remainder from being negative, so the angle lies within one quarter
  // turn, where neither sine nor cosine is below zero. A square looks the same after each quarter
  // turn, so nothing is lost.
  const double radians = GUILibIF_AngleToRadian((slant + kFullTurn) % kRightAngle);
  const float reach = static_cast<float>(std::sin(radians)) + static_cast<float>(std::cos(radians));
  // Half the eraser's side, stretched by the slant, plus the frame. An eraser of 10 pixels gives
  // 50 + 20 = 70 at an upright edge, and 70.7 + 20, cut to 90, at 45 degrees.
  const float margin = reach * EraserRing.eraser_size * COORDINATESCALING * 0.5f + kFrameWidth;
  return DrawCoreHitCheck_HitTestItem(point, *region, static_cast<int32_t>(margin));
}

bool DrawCoreHitCheck_HitTestVsaAt(tsPOINT image_point, size_t vsa) {
  if (vsa == state.active_vsa) {
    const auto [x, y] = GUILibIF_PointToPixel(image_point);
    // Depends on the order of the label values: OkFrame and all labels above it count as the tool,
    // those below it do not.
    return state.tool_labels.At(x, y) >= RegionLabelMap::OkFrame;
  }
  const VsaRegions regions = DrawCoreCommon_GetVsaRegions(vsa);
  return std::ranges::any_of(regions.Items(), [image_point](const tsVECTORAREAITEM& item) {
    return DrawCoreHitCheck_HitTestItem(image_point, item, kToolReach);
  });
}

std::vector<uint8_t> DrawCoreHitCheck_HitTestVsas(tsPOINT display_point) {
  std::vector<uint8_t> hits;
  if (!IsInView(display_point) || state.display_pattern == VsaDisplayPattern::Hidden) return hits;
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  // The index is a single byte, so VSA_MAX_NUM must stay below 256 for the loop to end.
  for (uint8_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    if (!state.IsInScope(vsa) || DrawCoreCommon_GetVsaType(vsa) == VsaType::None) continue;
    if (DrawCoreHitCheck_HitTestVsaAt(point, vsa)) hits.push_back(vsa);
  }
  return hits;
}

HandleId DrawCoreHitCheck_HitTestRectHandle(tsPOINT image_point, const tsVECTORAREAITEMRECTANGLE& rectangle,
                                            HandleKind kind) {
  using enum HandleId;
  // Indexed by row, then column. The middle cell is Move, so the whole inside of the rectangle
  // moves it, not just the axes.
  constexpr HandleId kGrid[3][3] = {{TopLeft, Top, TopRight}, {Left, Move, Right}, {BottomLeft, Bottom, BottomRight}};
  const auto [x, y] = image_point;
  const tsPOINTN center = Geometry_Signed(rectangle.sCenterPosition);
  const tsRECT edges = GUILibIF_CenterSizeToRectSigned(
      {rectangle.sCenterPosition.wX, rectangle.sCenterPosition.wY, rectangle.wWidth, rectangle.wHeight});

  // The centre and the two axes come first, so that even a thin rectangle can be moved.
  const tsRECT inner = GrownRect(edges, -kEdgeReach);
  // Comes before the edge tests because on a small rectangle the edge zones cover the centre too.
  // If the rectangle is under 240 wide, the inner range is empty and only this line keeps a Move
  // zone in the middle.
  if (GUILibIF_Distance(center, image_point) <= kCenterReach) return Move;
  if (std::abs(y - center.nY) <= kCenterReach && x >= inner.lLeft && x <= inner.lRight) return Move;
  if (std::abs(x - center.nX) <= kCenterReach && y >= inner.lTop && y <= inner.lBottom) return Move;

  // The axis tests above use the smaller reach, so near an axis a search area's edge is caught
  // only 120 inwards, though still 180 outwards.
  const int32_t reach = kind == HandleKind::SearchArea ? kSearchEdgeReach : kEdgeReach;
  const auto column = ZoneOf(x, edges.lLeft, edges.lRight, reach);
  const auto row = ZoneOf(y, edges.lTop, edges.lBottom, reach);
  // Both zones are needed, so a point level with the rectangle but far to one side hits nothing.
  // For a centre at (0, 0) and a size of 1000 by 600, the point (490, -290) is in column 2 and row
  // 0, which is TopRight, or Rotate for a kind that can rotate.
  return column && row ? HandleIdFor(kGrid[*row][*column], kind) : None;
}

HandleId DrawCoreHitCheck_HitTestItemHandles(const tsVECTORAREAITEMRECTANGLE& rectangle, tsPOINT display_point,
                                             HandleKind kind) {
  using enum HandleId;
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  const tsPOINT upright = DrawCoreCommon_RotatePointAbout(point, rectangle.sCenterPosition, -rectangle.nRotationAngle);
  tsVECTORAREAITEMRECTANGLE framed = rectangle;
  // Takes in the frame, one pixel on each side, which is drawn around the rectangle.
  framed.wWidth += 2 * COORDINATESCALING;
  framed.wHeight += 2 * COORDINATESCALING;
  // This test goes first, so inside the rectangle Move and the edges win over the handle squares,
  // which reach inwards as well.
  if (const HandleId id = DrawCoreHitCheck_HitTestRectHandle(upright, framed, kind); id != None) return id;

  for (const HandleId place : {Top, Bottom, Left, Right, TopLeft, BottomLeft, TopRight, BottomRight}) {
    const HandleId id = HandleIdFor(place, kind);
    const HandleRow row = DrawCoreHandle_GetHitRow(id, kind);
    // The position already includes the rectangle's angle, so it is compared with the unturned
    // point and the rectangle without its frame. The squares themselves stay upright.
    const auto [x, y] = DrawCoreCommon_GetHandlePosition(row, rectangle);
    if (RectContains(GrownRect({x, y, x, y}, row.size / 2), point.lX, point.lY)) return id;
  }
  return None;
}

HandleId DrawCoreHitCheck_HitTestCircleHandle(tsPOINT display_point, const tsVECTORAREAITEMCIRCLE& circle) {
  const tsPOINT point = GUILibIF_DisplayToImagePoint(display_point);
  const int32_t distance = GUILibIF_Distance(Geometry_Signed(circle.sCenterPosition), point);
  const int32_t radius = circle.wDiameter / 2 + COORDINATESCALING;
  // A diameter of 1000 gives a radius of 510 with the frame: below 390 is Move, 390 to 630 is
  // Ring, and beyond that is nothing. On a small circle the centre zone takes precedence over the
  // ring, so it can still be moved.
  if (distance <= kCenterReach || distance < radius - kEdgeReach) return HandleId::Move;
  return distance > radius + kEdgeReach ? HandleId::None : HandleId::Ring;
}

HandleId DrawCoreHitCheck_HitTestActiveVsaHandle(tsPOINT display_point) {
  const tsVECTORAREAITEM* region = DrawCoreCommon_GetVsaVectorItem(DrawCoreCommon_GetActiveVsaIndex());
  if (!IsInView(display_point) || !region || region->sHeader.byMaximizeRegion) return HandleId::None;
  return HitTestHandlesOf(*region, display_point, HandleKind::VsaRegion);
}

HandleId DrawCoreHitCheck_HitTestAreaHandle(tsPOINT display_point) {
  if (!IsInView(display_point)) return HandleId::None;
  // The order sets the priority. Once the search area applies, its answer is final, even if it is
  // None, and the other areas are not tried.
  if (const uint8_t vsa = DrawCoreCommon_GetActiveVsaIndex(); state.view.detect_handles && IsVsaSlot(vsa)) {
    const auto area = DrawCoreCommon_GetSearchItem(vsa);
    if (!area || area->sHeader.byMaximizeRegion) return HandleId::None;
    return DrawCoreHitCheck_HitTestItemHandles(area->sRectangle, display_point, HandleKind::SearchArea);
  }
  if (state.view.picture_size_editing) {
    if (state.picture_size.byMaximizeArea) return HandleId::None;
    return DrawCoreHitCheck_HitTestItemHandles(GUILibIF_CopyCenterSize(state.picture_size.sArea), display_point,
                                               HandleKind::PictureSizeArea);
  }
  // Any frame but None is enough here, while the icons are drawn only for Editing.
  if (!state.light_adjust.byEnable || state.view.light_adjust_frame == LightAdjustFrame::None) return HandleId::None;
  return DrawCoreHitCheck_HitTestItemHandles(GUILibIF_CopyCenterSize(state.light_adjust.sArea), display_point,
                                             HandleKind::LightAdjustArea);
}

HandleId DrawCoreHitCheck_HitTestMaskHandle(tsPOINT display_point) {
  const auto mask = DrawCoreCommon_GetActiveMaskItem();
  if (!IsInView(display_point) || !mask) return HandleId::None;
  // As a MaskItem, a rectangle offers Rotate at its top right corner; a circle offers only Move
  // and Ring.
  return HitTestHandlesOf(*mask, display_point, HandleKind::MaskItem);
}

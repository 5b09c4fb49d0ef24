/*
 * Turns the regions of the render state into handle icons in the frame buffer, and supplies the
 * handle positions that the hit tests use too. A public draw function checks the view's flags and
 * fetches its area. The helpers then look up each handle's place, add the region's own angle and
 * pass a centre, an angle and a colour to the icon drawer. That one picks a stored drawing by the
 * angle and mirrors it, so that drawings for an eighth of a turn serve every direction. The render
 * state is only read here.
 */
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"

#include <algorithm>
#include <array>

#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

const RenderState& state = DrawCore_RenderState;

// How far a handle lies beyond its rectangle, and the side of its square, in 0.1 pixel.
constexpr int32_t kRotateOffset = 50;
// This is also the hit zone of the rotate handle, so the mouse catches it up to 110 from its
// centre on each axis.
constexpr int32_t kRotateSize = 220;
constexpr int32_t kCornerOffset = 30;
constexpr int32_t kCornerSize = 80;
constexpr int32_t kItemHitOffset = 10;
constexpr int32_t kAreaHitOffset = 20;
constexpr int32_t kHitSize = 240;

struct HandlePlace {
  HandleId id;
  tsPOINTN direction;
  // The direction on an upright region; the region's own angle is added when the icon is drawn.
  int32_t icon_angle;
};

// Y grows downwards, so Top is at -1 and its icon points to -900. Rotate lies at the same corner
// as TopRight, but further out.
constexpr HandlePlace kPlaces[] = {
    {HandleId::Top, {0, -1}, -900},      {HandleId::Bottom, {0, 1}, 900},      {HandleId::Left, {-1, 0}, 0},
    {HandleId::Right, {1, 0}, 0},        {HandleId::TopLeft, {-1, -1}, -1350}, {HandleId::BottomLeft, {-1, 1}, 1350},
    {HandleId::TopRight, {1, -1}, -450}, {HandleId::BottomRight, {1, 1}, 450}, {HandleId::Rotate, {1, -1}, -450},
};

// An id that has no place, such as Move or Ring, gives an all-zero row, which lies at the region's
// centre.
HandleRow RowOf(HandleId id, int32_t offset, int32_t size) {
  const HandlePlace* place = std::ranges::find(kPlaces, id, &HandlePlace::id);
  if (place == std::end(kPlaces)) return {};
  return {place->direction, offset, place->icon_angle, size};
}

HandleRow DrawnRow(HandleId id) {
  return id == HandleId::Rotate ? RowOf(id, kRotateOffset, kRotateSize) : RowOf(id, kCornerOffset, kCornerSize);
}

// How a drawing is mirrored to point in the directions up to `last_angle`.
struct Mirror {
  int32_t last_angle;
  bool flip_x;
  bool flip_y;
  bool swap_axes;
};

// Must stay sorted, as the first row whose last_angle is not below the angle is taken. Each limit
// but the last lies just before the angle at which IconStep rounds to its next step: 474 still
// gives step 9, while 475 gives step 8 and needs the axes swapped. Changing the rounding there
// means moving these limits.
constexpr Mirror kMirrors[] = {
    {-1326, true, true, false}, {-926, true, true, true},   {-426, false, true, true},
    {-26, false, true, false},  {474, false, false, false}, {874, false, false, true},
    {1374, true, false, true},  {1774, true, false, false}, {1800, true, true, false},
};

// How many steps of 5 degrees the direction lies from the nearest axis.
size_t IconStep(int32_t angle) {
  constexpr int32_t kStep = 5 * ANGLESCALING;
  // The half turn keeps the remainder from going negative, and half a step makes the division
  // round. An angle of 100 gives 125 / 50 = 2. An angle of 800 gives 825 / 50 = 16, which is
  // folded back to 18 - 16 = 2. The result runs from 0 to 9, so a set of icons needs ten drawings.
  const int32_t steps = ((angle + kHalfTurn) % kRightAngle + kStep / 2) / kStep;
  return static_cast<size_t>(std::min(steps, kRightAngle / kStep - steps));
}

tsPOINT PixelCenterAt(tsPOINTW center, tsPOINTN arm, int32_t angle) {
  // Read as signed, so that a centre left of or above the image stays negative.
  const tsPOINTN origin = Geometry_Signed(center);
  const tsPOINTN turned = Geometry_RotatePoint(angle, arm);
  return {GUILibIF_SnapToPixelCenter(origin.nX + turned.nX), GUILibIF_SnapToPixelCenter(origin.nY + turned.nY)};
}

// A handle has the colour of the frame that it sits on.
uint16_t ColorOf(HandleKind kind) { return kind == HandleKind::VsaRegion ? OverlayColor::Amber : OverlayColor::Cyan; }

void DrawCoreCommon_DrawCornerHandles(const tsVECTORAREAITEMRECTANGLE& region, HandleKind kind) {
  for (const HandleId corner : {HandleId::TopLeft, HandleId::TopRight, HandleId::BottomLeft, HandleId::BottomRight}) {
    const HandleId id = HandleIdFor(corner, kind);
    const HandleRow row = DrawnRow(id);
    // The sum of the two angles may exceed half a turn, which the icon drawer wraps.
    DrawCoreCommon_DrawHandleIcon(id == HandleId::Rotate ? kRotateIcons : kCornerIcons,
                                  DrawCoreCommon_GetHandlePosition(row, region), row.icon_angle + region.nRotationAngle,
                                  ColorOf(kind), false);
  }
}

void DrawCoreHandle_DrawRingHandle(const tsVECTORAREAITEMCIRCLE& circle, HandleKind kind) {
  constexpr int32_t kOffset = 60;
  constexpr int32_t kAngle = kRightAngle / 2;
  // The arm lies along the x axis until it is turned: a diameter of 400 gives 260, which ends
  // about 184 from the centre on both axes.
  const tsPOINTN arm = {static_cast<int16_t>(circle.wDiameter / 2 + kOffset), 0};
  DrawCoreCommon_DrawHandleIcon(kRingIcons, PixelCenterAt(circle.sCenterPosition, arm, kAngle), kAngle, ColorOf(kind),
                                false);
}

void DrawItemHandles(const tsVECTORAREAITEM& item, HandleKind kind) {
  if (item.sHeader.byVectorType == VectorType::Rectangle) DrawCoreCommon_DrawCornerHandles(item.sRectangle, kind);
  if (item.sHeader.byVectorType == VectorType::Circle) DrawCoreHandle_DrawRingHandle(item.sCircle, kind);
}

bool IsDragging() { return state.view.handle_owner != HandleOwner::None; }

}  // namespace

HandleRow DrawCoreHandle_GetHitRow(HandleId id, HandleKind kind) {
  return id == HandleId::Rotate ? DrawnRow(id) : RowOf(id, CanRotate(kind) ? kItemHitOffset : kAreaHitOffset, kHitSize);
}

tsPOINT DrawCoreCommon_GetHandlePosition(const HandleRow& row, const tsVECTORAREAITEMRECTANGLE& region) {
  // The offset is added before turning, so the handle keeps its distance from the edge at any
  // angle. With a width of 400 and an offset of 30, a left handle gets -(200 + 30) = -230.
  const tsPOINTN arm = {static_cast<int16_t>((region.wWidth / 2 + row.offset) * row.direction.nX),
                        static_cast<int16_t>((region.wHeight / 2 + row.offset) * row.direction.nY)};
  return PixelCenterAt(region.sCenterPosition, arm, GUILibIF_WrapAngle(region.nRotationAngle));
}

void DrawCoreCommon_DrawHandleIcon(const HandleIcons& icons, tsPOINT center, int32_t angle, uint16_t color,
                                   bool skip_active) {
  angle = GUILibIF_WrapAngle(angle);
  // Relies on the wrapped angle being no more than 1800, the limit of the last row.
  const Mirror& mirror = *std::ranges::lower_bound(kMirrors, angle, {}, &Mirror::last_angle);
  const IconDrawing drawing = icons[IconStep(angle)];
  const auto size = static_cast<int32_t>(drawing.size());
  const auto first_pixel = [size](int32_t middle) {
    return (GUILibIF_SnapToPixelCenter(middle) + COORDINATESCALING / 2) / COORDINATESCALING - size / 2;
  };

  for (int32_t down = 0; down < size; ++down) {
    for (int32_t across = 0; across < size; ++across) {
      // The table's flags hold for this order only: flip the screen offsets first, then swap the
      // axes. One size serves for rows and columns, so a drawing has to be square.
      const int32_t u = mirror.flip_x ? size - 1 - across : across;
      const int32_t v = mirror.flip_y ? size - 1 - down : down;
      const char ink = mirror.swap_axes ? drawing[u][v] : drawing[v][u];
      const int32_t x = first_pixel(center.lX) + across;
      const int32_t y = first_pixel(center.lY) + down;
      // Any other character is transparent and leaves the picture as it is.
      if ((ink != kIconFill && ink != kIconEdge) || (skip_active && DrawCoreCommon_IsInActiveRegion(x, y))) continue;
      DrawCoreCommon_DrawPixel(x, y, ink == kIconFill ? color : OverlayColor::Black);
    }
  }
}

void DrawCoreHandle_DrawPictureSizeHandles() {
  if (IsDragging()) return;
  DrawCoreCommon_DrawCornerHandles(GUILibIF_CopyCenterSize(state.picture_size.sArea), HandleKind::PictureSizeArea);
}

void DrawCoreHandle_DrawLightAdjustHandles() {
  if (IsDragging() || !state.view.light_adjust_handles) return;
  if (state.view.light_adjust_frame != LightAdjustFrame::Editing) return;
  DrawCoreCommon_DrawCornerHandles(GUILibIF_CopyCenterSize(state.light_adjust.sArea), HandleKind::LightAdjustArea);
}

void DrawCoreHandle_DrawMaskHandles() {
  if (IsDragging() || !state.view.mask_editing) return;
  if (const auto mask = DrawCoreCommon_GetActiveMaskItem()) DrawItemHandles(*mask, HandleKind::MaskItem);
}

void DrawCoreHandle_DrawSearchHandles() {
  // Drawing needs both flags, whereas DrawCoreHitCheck_HitTestAreaHandle asks for detect_handles
  // alone.
  if (IsDragging() || !state.view.detect_handles || !state.view.search_handles) return;
  const auto area = DrawCoreCommon_GetSearchItem(state.active_vsa);
  if (area && !area->sHeader.byMaximizeRegion) {
    DrawCoreCommon_DrawCornerHandles(area->sRectangle, HandleKind::SearchArea);
  }
}

void DrawCoreHandle_DrawVsaHandles() {
  if (IsDragging() || !state.view.region_handles) return;
  const tsVECTORAREAITEM* region = DrawCoreCommon_GetVsaVectorItem(state.active_vsa);
  if (region && !region->sHeader.byMaximizeRegion) DrawItemHandles(*region, HandleKind::VsaRegion);
}

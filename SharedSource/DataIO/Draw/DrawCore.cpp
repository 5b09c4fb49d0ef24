/*
 * Draws one frame of the image view into the RGB buffer, from back to front: image, frame around
 * it, tools and masks, eraser box, and the picture-size editing marks on top. The render state is
 * updated first, since every layer reads it, and the buffer is prepared before anything is drawn.
 * The one result kept between calls is the distinction area, which callers can fetch after
 * drawing.
 */
#include "SharedSource/DataIO/Draw/DrawCore.h"

#include <algorithm>
#include <array>
#include <span>

#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"
#include "SharedSource/DataIO/Draw/DrawCoreMask.h"
#include "SharedSource/DataIO/Draw/DrawCoreSensor.h"
#include "SharedSource/DataIO/Draw/DrawCoreUpdateParam.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/ImageData.h"

namespace {

const RenderState& state = DrawCore_RenderState;

// Set only while the picture size is being edited. A draw that stops at the update leaves the last
// value; one that gets further starts by emptying it.
std::optional<DistinctionArea> distinction_area;

// Writes every pixel of the buffer, so that nothing of the last frame stays behind. False when there is no plane.
template <typename Pixel, typename ToBgr>
bool DrawPlane(const std::optional<DisplayPlane<Pixel>>& plane, ToBgr to_bgr) {
  if (!plane) return false;
  tsRECT shown = plane->rect;
  GUILibIF_IntersectRect(shown, DrawCoreCommon_GetVisibleImageRect());
  if (state.view.master_image || state.view.stored_picture_size) GUILibIF_IntersectRect(shown, state.image_rect);
  // Comes before the test for an empty rectangle, so that a plane wholly out of view still wipes
  // the last frame.
  DrawCoreCommon_ClearOutside(shown);
  if (IsEmptyRect(shown)) return true;

  // One row fits, because a plane lies within the image and `shown` within the plane.
  std::array<Bgr, IMAGE_WIDTH> colors;
  const size_t width = shown.lRight - shown.lLeft + 1;
  for (int32_t y = shown.lTop; y <= shown.lBottom; ++y) {
    std::ranges::transform(std::span(plane->Address(shown.lLeft, y), width), colors.begin(), to_bgr);
    DrawCoreCommon_DrawRow(shown.lLeft, y, std::span(colors).first(width));
  }
  return true;
}

bool DrawCore_DrawImageLayer() {
  if (state.IsColorCamera() && !state.view.grey_image) {
    return DrawPlane(DrawCoreCommon_GetDisplayImage(), [](uint16_t color) { return Rgb565ToBgr(color); });
  }
  const auto plane = DrawCoreCommon_GetDisplayMonoImage();
  if (!state.view.live_light_adjust) return DrawPlane(plane, [](uint8_t grey) { return GreyToBgr(grey); });
  // The table must be fresh before the drawing below looks up each pixel in it.
  DrawCoreCommon_RefreshGainTable();
  return DrawPlane(plane, [](uint8_t grey) { return GreyToBgr(state.gain_table[grey]); });
}

void DrawCore_DrawVsaLayer() {
  DrawCoreSensor_DrawLayer();
  if (!IsAreaVsa(state.active_type) || !state.view.mask_display) return;
  DrawCoreMask_DrawMasks();
  if (state.view.mask_editing && !state.view.region_handles) DrawCoreMask_DrawEditedMask();
}

void DrawCore_DrawHoverBox() {
  const EraserHoverBox& hover = GUIData_EraserHoverBox;
  if (!hover.visible) return;
  const tsPOINT pixel = GUILibIF_PointToPixel(GUILibIF_DisplayToImagePoint({hover.x, hover.y}));
  DrawCoreCommon_DrawTranslucentBox(DrawCore_GetEraserBox(pixel, EraserRing.eraser_size));
}

void DrawCore_DrawDistinctionArea() {
  const tsRECT bounds = GUILibIF_GetBankRegionBounds(DrawCoreCommGet_GetDisplayBank());
  if (IsEmptyRect(bounds)) return;
  DrawCore_DrawDashedFrame(bounds);
  const auto [left, top, right, bottom] = DrawCoreCommon_RectToScreen(bounds);
  // The edges are inclusive, so the size needs one more step than their difference.
  distinction_area = {left, top, right - left + COORDINATESCALING, bottom - top + COORDINATESCALING};
}

}  // namespace

bool DrawCore_Draw() {
  if (!DrawCoreUpdateParam_Update()) return false;
  distinction_area.reset();
  const ViewMapping& mapping = state.mapping;
  if (!ImageData_PrepareRgbBuffer(static_cast<uint16_t>(mapping.width), static_cast<uint16_t>(mapping.height))) {
    return false;
  }

  const bool awaits_image = state.waiting_for_trigger && state.view.source == DisplaySource::LiveImage;
  // Without an image the whole buffer is cleared. Tools are still drawn if the plane is merely
  // absent, but not while a trigger is awaited.
  if (awaits_image || !DrawCore_DrawImageLayer()) {
    DrawCoreCommon_ClearOutside(kEmptyBounds);
  } else if (!state.view.picture_size_editing) {
    DrawCoreCommon_DrawDoubleFrame(GUILibIF_CenterSizeToRect(state.image_area), OverlayColor::Grey);
  }
  if (!awaits_image) {
    DrawCore_DrawVsaLayer();
    DrawCore_DrawHoverBox();
  }
  if (state.view.picture_size_editing) {
    DrawCore_DrawDistinctionArea();
    DrawCoreCommon_DrawDoubleFrame(GUILibIF_CenterSizeToRect(state.picture_size.sArea), OverlayColor::Cyan);
    DrawCoreHandle_DrawPictureSizeHandles();
  }
  return true;
}

std::optional<DistinctionArea> DrawCore_GetDistinctionArea() { return distinction_area; }

tsRECT DrawCore_GetEraserBox(tsPOINT pixel, int32_t size) {
  // The middle moves in steps of whole blocks, so the box jumps from block to block as the mouse
  // moves.
  constexpr int32_t kBlock = kTemplateMaskBlockSize;
  const tsPOINT middle = size % 2 != 0
                             ? tsPOINT{(pixel.lX - 1) / kBlock * kBlock + 1, (pixel.lY + 1) / kBlock * kBlock + 1}
                             : tsPOINT{pixel.lX / kBlock * kBlock, (pixel.lY + kBlock) / kBlock * kBlock};
  // An odd size lies evenly about the middle, 5 reaching from -2 to +2. An even one has its extra
  // pixel at the left and top, 4 reaching from -2 to +1.
  const int32_t left = middle.lX - size / 2;
  const int32_t top = middle.lY - size / 2;
  return {left, top, left + size - 1, top + size - 1};
}

/*
 * Turns the active tool's search area into one horizontal span per image row and paints from those
 * spans: a grey picture inside, a cyan frame around it and a black shadow beyond the frame. The
 * rasterising step sets the spans, their first and last row and the shown flag, and the drawing
 * steps do nothing while that flag is false. The frame step tells frame from shadow by reading
 * drawn pixels back, so its own order of drawing matters.
 */
#include "SharedSource/DataIO/Draw/DrawCoreSearchArea.h"

#include <algorithm>
#include <span>
#include <utility>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"

namespace {

RenderState& state = DrawCore_RenderState;
SearchSpans& spans = DrawCore_RenderState.search_spans;

enum class Reach { Everywhere, InsideTool };

bool Reaches(Reach reach, int32_t x, int32_t y) {
  return reach == Reach::Everywhere || state.tool_labels.At(x, y) == RegionLabelMap::Inside;
}

// Judges by the colour on the screen, so cyan drawn by another step counts as frame too.
bool IsFrame(int32_t x, int32_t y) {
  return RectContains(kImagePixels, x, y) && DrawCoreCommon_ReadPixel565(x, y) == OverlayColor::Cyan;
}

void Blacken(int32_t x, int32_t y, Reach reach) {
  if (Reaches(reach, x, y)) DrawCoreCommon_DrawPixelNearImage(x, y, OverlayColor::Black);
}

void DrawCoreSearchArea_DrawShadow(int32_t x, int32_t y, Reach reach) {
  for (const auto [side_x, side_y] : {tsPOINT{x - 1, y}, tsPOINT{x + 1, y}, tsPOINT{x, y - 1}, tsPOINT{x, y + 1}}) {
    // The frame lies just outside the spans, so skipping neighbours within them keeps the shadow
    // on the outer side.
    if (!RectContains(kImagePixels, side_x, side_y) || spans.Contains(side_x, side_y)) continue;
    if (!IsFrame(side_x, side_y)) Blacken(side_x, side_y, reach);
  }
}

// Where the frame turns a corner at (x, y), closes the shadow around it.
void DrawCoreSearchArea_FillCorner(int32_t x, int32_t y, Reach reach) {
  // A straight stretch gives 1 - 1 = 0 and is left alone. With frame to the left and below, dx is
  // 1 and dy is -1, so the pixel up and to the right is blackened.
  const int32_t dx = IsFrame(x - 1, y) - IsFrame(x + 1, y);
  const int32_t dy = IsFrame(x, y - 1) - IsFrame(x, y + 1);
  if (IsFrame(x, y) && dx != 0 && dy != 0) Blacken(x + dx, y + dy, reach);
}

void DrawFrame(Reach reach) {
  if (!spans.shown) return;
  const tsRASTERIZECOORDINATELIST& outline = Region_Outline();
  for (const tsPOINTN point : std::span(outline.asCoordinates, outline.wItemCount)) {
    const auto [x, y] = GUILibIF_PointToPixel({point.nX, point.nY});
    // Where the frame runs along the tool's own frame, its shadow still falls inside the tool.
    if (Reaches(reach, x, y)) DrawCoreCommon_DrawFramePixel(x, y, OverlayColor::Cyan);
    DrawCoreSearchArea_DrawShadow(x, y, reach);
  }
  // Corners come after the whole outline, because the test for a corner reads the neighbouring
  // frame pixels back from the screen.
  for (const auto& [row, step] : {std::pair{spans.first_row, -1}, std::pair{spans.last_row, 1}}) {
    DrawCoreSearchArea_FillCorner(spans.First(row) - 1, row + step, reach);
    DrawCoreSearchArea_FillCorner(spans.Last(row) + 1, row + step, reach);
  }
}

}  // namespace

bool DrawCoreSearchArea_Rasterize() {
  // Cleared before the early returns, so that a tool without a usable area does not show the spans
  // of an earlier frame.
  spans.shown = false;
  const auto area = DrawCoreCommon_GetSearchItem(state.active_vsa);
  if (!area) return false;
  const tsPOSITIONADJUSTPARAM adjust = DrawCoreCommon_GetPositionAdjust(state.active_vsa);
  if (RecordError(Region_GetOutlineSpans(*area, spans.rows, adjust) != VisionResult::Ok)) return false;

  for (int32_t y = 0; y < IMAGE_HEIGHT; ++y) {
    tsRASTERIZEINNERFILL& row = spans.rows[y];
    for (int16_t& x : row.anRangeX) x /= COORDINATESCALING;
    if (!row.bStartValid && !row.bEndValid) continue;
    // The flag is still false at the first row with a valid end, so first_row is set once, while
    // last_row moves on with each such row.
    if (!spans.shown) spans.first_row = y;
    spans.last_row = y;
    spans.shown = true;
  }
  return spans.shown;
}

void DrawCoreSearchArea_DrawImage() {
  if (!spans.shown || state.display_pattern != VsaDisplayPattern::ImageOverlay) return;
  const auto plane = DrawCoreCommon_GetInspectedImage();
  if (!plane) return;
  const tsRECT visible = DrawCoreCommon_GetVisibleImageRect();
  for (int32_t y = std::max(spans.first_row, visible.lTop); y <= std::min(spans.last_row, visible.lBottom); ++y) {
    const PixelRun run = {std::max(spans.First(y), visible.lLeft), std::min(spans.Last(y), visible.lRight), y};
    DrawCoreCommon_DrawRunInImage(run, [&](int32_t x) { return GreyToBgr(plane->At(x, y)); });
  }
}

void DrawCoreSearchArea_DrawFrame() { DrawFrame(Reach::Everywhere); }

void DrawCoreSearchArea_RedrawFrameInside() {
  if (DrawCoreCommon_ShowsBankSetting() && DrawCoreCommon_IsSearchMaximized(state.active_vsa)) return;
  DrawFrame(Reach::InsideTool);
}

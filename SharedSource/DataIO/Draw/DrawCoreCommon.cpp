/*
 * Paints rows, pixels, frames and translucent boxes into ImageData_RgbBuffer. Callers mostly name
 * image pixels; BlocksOf turns these into blocks of screen pixels by zoom and offset, and
 * FillScreen and ClearScreen cut the blocks to the buffer. DrawCoreCommon_DrawRow widens a whole
 * line once and copies it instead. Blending reads back what is already painted, so whatever lies
 * beneath must be drawn first.
 */
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "VisionAlgorithms/Region/Rasterizer.h"

namespace {

constexpr size_t kPixelBytes = RgbBuffer::kBytesPerPixel;
// The widest block of any zoom. It sizes the line buffer in DrawCoreCommon_DrawRow, so a larger
// zoom needs a larger value.
constexpr int32_t kLargestBlock = 3;

const RenderState& state = DrawCore_RenderState;
const ViewMapping& mapping = DrawCore_RenderState.mapping;

// Right and bottom edges are inclusive, here and in the loops below.
tsRECT BufferRect() { return {0, 0, ImageData_RgbBuffer.width - 1, ImageData_RgbBuffer.height - 1}; }

// Does not check its arguments; callers clip first. Lines follow each other without padding.
uint8_t* ScreenAddress(int32_t x, int32_t y) {
  return ImageData_RgbBuffer.pixels.get() + kPixelBytes * (static_cast<size_t>(y) * ImageData_RgbBuffer.width + x);
}

// The screen pixels of a rectangle of image pixels.
tsRECT BlocksOf(const tsRECT& pixels) {
  // The last pixel's own block size is needed because sizes can alternate: at x1.5 an even pixel
  // is 2 wide and an odd one 1. At x2 with no offset, pixel 5 covers 10 to 11.
  return {mapping.ScreenX(pixels.lLeft), mapping.ScreenY(pixels.lTop),
          mapping.ScreenX(pixels.lRight) + mapping.BlockSize(pixels.lRight) - 1,
          mapping.ScreenY(pixels.lBottom) + mapping.BlockSize(pixels.lBottom) - 1};
}

void FillScreen(tsRECT rect, Bgr color) {
  GUILibIF_IntersectRect(rect, BufferRect());
  if (IsEmptyRect(rect)) return;
  for (int32_t y = rect.lTop; y <= rect.lBottom; ++y) {
    uint8_t* target = ScreenAddress(rect.lLeft, y);
    // Copies the low three bytes of the colour, in the order in which DrawCoreCommon_ReadPixelBgr
    // puts them together again.
    for (int32_t x = rect.lLeft; x <= rect.lRight; ++x, target += kPixelBytes) std::memcpy(target, &color, kPixelBytes);
  }
}

void ClearScreen(tsRECT rect) {
  GUILibIF_IntersectRect(rect, BufferRect());
  if (IsEmptyRect(rect)) return;
  for (int32_t y = rect.lTop; y <= rect.lBottom; ++y) {
    std::fill(ScreenAddress(rect.lLeft, y), ScreenAddress(rect.lRight + 1, y), uint8_t{0});
  }
}

void FillBlock(int32_t x, int32_t y, Bgr color) { FillScreen(BlocksOf({x, y, x, y}), color); }

bool IsNearImage(int32_t x, int32_t y) { return RectContains(GrownRect(state.image_rect, 1), x, y); }

// Writes whole words, which is much faster than three bytes at a time. Each spills a byte or two, which the next pixel
// overwrites; the target needs room for the last spill.
template <int kEvenWidth, int kOddWidth>
void Widen(std::span<const Bgr> colors, bool starts_odd, uint8_t* target) {
  const auto put = [&target](Bgr color, int width) {
    // The colour twice in six bytes, which needs its top byte to be 0. At width 3 the eight bytes
    // cover two pixels and spill two; the four written at offset 6 then replace that spill and
    // leave one byte over.
    const uint64_t twice = color | uint64_t{color} << 24;
    if (width > 1) std::memcpy(target, &twice, sizeof(twice));
    if (width != 2) std::memcpy(target + kPixelBytes * (width - 1), &color, sizeof(color));
    target += kPixelBytes * width;
  };
  size_t index = 0;
  // Settles an odd first pixel, so that the loop can always take an even one and then an odd one.
  if (starts_odd) put(colors[index++], kOddWidth);
  for (; index + 1 < colors.size(); index += 2) {
    put(colors[index], kEvenWidth);
    put(colors[index + 1], kOddWidth);
  }
  if (index < colors.size()) put(colors[index], kEvenWidth);
}

// Widen<2, 2> for the zoom of x2, in a form that suits 32-bit code as well: two pixels, each twice, make three whole
// words, which need none of the 64-bit arithmetic that such code pieces together from halves. Nothing spills.
void Double(std::span<const Bgr> colors, bool, uint8_t* target) {
  const auto put = [&target](uint32_t word) {
    std::memcpy(target, &word, sizeof(word));
    target += sizeof(word);
  };
  size_t index = 0;
  for (; index + 1 < colors.size(); index += 2) {
    const Bgr first = colors[index];
    const Bgr second = colors[index + 1];
    // With first as bytes a b c and second as d e f, the words hold a b c a, b c d e and f d e f.
    // This too needs the top byte of each colour to be 0.
    put(first | first << 24);
    put(first >> 8 | second << 16);
    put(second >> 16 | second << 8);
  }
  if (index < colors.size()) {
    const Bgr last = colors[index];
    put(last | last << 24);
    const auto rest = static_cast<uint16_t>(last >> 8);
    std::memcpy(target, &rest, sizeof(rest));
  }
}

// Calls draw(x, y, position along the edge) for the outermost pixels of the rectangle.
template <typename Draw>
void ForEachOnRing(const tsRECT& ring, Draw draw) {
  // Corners are visited twice, which is harmless for opaque colours but would deepen a blended
  // one.
  for (int32_t x = ring.lLeft; x <= ring.lRight; ++x) {
    draw(x, ring.lTop, x);
    draw(x, ring.lBottom, x);
  }
  for (int32_t y = ring.lTop; y <= ring.lBottom; ++y) {
    draw(ring.lLeft, y, y);
    draw(ring.lRight, y, y);
  }
}

void DrawTwoRings(const tsRECT& rect, uint16_t inner_color, bool dashed) {
  constexpr int32_t kDashLength = 4;
  for (const int32_t distance : {1, 2}) {
    ForEachOnRing(GrownRect(GUILibIF_RectToPixel(rect), distance), [&](int32_t x, int32_t y, int32_t along) {
      // Positions 0 to 3 are left out and 4 to 7 painted. They count from the image's origin, so
      // the dashes of both rings line up.
      if (dashed && along % (2 * kDashLength) < kDashLength) return;
      DrawCoreCommon_DrawPixel(x, y, distance == 1 ? inner_color : OverlayColor::Black);
    });
  }
}

}  // namespace

void DrawCoreCommon_DrawPixel(int32_t x, int32_t y, uint16_t color) { FillBlock(x, y, Rgb565ToBgr(color)); }

void DrawCoreCommon_DrawPixelInImage(int32_t x, int32_t y, uint16_t color) {
  if (RectContains(state.image_rect, x, y)) DrawCoreCommon_DrawPixel(x, y, color);
}

void DrawCoreCommon_DrawPixelNearImage(int32_t x, int32_t y, uint16_t color) {
  if (IsNearImage(x, y)) DrawCoreCommon_DrawPixel(x, y, color);
}

// In a result view frames end one pixel outside the image. In a bank view they may run on beyond
// it.
void DrawCoreCommon_DrawFramePixel(int32_t x, int32_t y, uint16_t color) {
  if (IsNearImage(x, y) || DrawCoreCommon_ShowsBankSetting()) DrawCoreCommon_DrawPixel(x, y, color);
}

void DrawCoreCommon_DrawPixelOutsideActive(int32_t x, int32_t y, uint16_t color) {
  if (!DrawCoreCommon_IsInActiveRegion(x, y)) DrawCoreCommon_DrawPixel(x, y, color);
}

// Alpha is the weight of the new colour and must lie between 0 and 1, or the cast to a byte may
// overflow. Fractions are dropped: 255 over 100 at 0.7 is 208.5 and becomes 208.
Bgr DrawCoreCommon_BlendColor(Bgr old_color, Bgr new_color, float alpha) {
  Bgr blended = 0;
  for (const int shift : {0, 8, 16}) {
    const auto channel = [shift](Bgr color) { return static_cast<float>(static_cast<uint8_t>(color >> shift)); };
    blended |= Bgr{static_cast<uint8_t>(channel(new_color) * alpha + channel(old_color) * (1 - alpha))} << shift;
  }
  return blended;
}

void DrawCoreCommon_BlendPixelNearImage(int32_t x, int32_t y, uint16_t color, float alpha) {
  if (!IsNearImage(x, y)) return;
  FillBlock(x, y, DrawCoreCommon_BlendColor(DrawCoreCommon_ReadPixelBgr(x, y), Rgb565ToBgr(color), alpha));
}

// Starts from the colours on the screen, so drawing the same run twice makes it denser.
void DrawCoreCommon_BlendRunInImage(PixelRun run, uint16_t color, float alpha) {
  DrawCoreCommon_DrawRunInImage(run, [=](int32_t x) {
    return DrawCoreCommon_BlendColor(DrawCoreCommon_ReadPixelBgr(x, run.y), Rgb565ToBgr(color), alpha);
  });
}

Bgr DrawCoreCommon_ReadPixelBgr(int32_t x, int32_t y) {
  // The first screen pixel of the block stands for all of it. If that lies outside the buffer, the
  // answer is 0.
  if (!RectContains(BufferRect(), mapping.ScreenX(x), mapping.ScreenY(y))) return 0;
  const uint8_t* pixel = ScreenAddress(mapping.ScreenX(x), mapping.ScreenY(y));
  return Bgr{pixel[0]} | Bgr{pixel[1]} << 8 | Bgr{pixel[2]} << 16;
}

uint16_t DrawCoreCommon_ReadPixel565(int32_t x, int32_t y) { return BgrToRgb565(DrawCoreCommon_ReadPixelBgr(x, y)); }

void DrawCoreCommon_DrawRow(int32_t x, int32_t y, std::span<const Bgr> colors) {
  // Indexed by the zoom code, so the order must follow ZoomCode.
  constexpr std::array kWidenByZoom = {Widen<1, 1>, Widen<2, 1>, Double, Widen<kLargestBlock, kLargestBlock>};
  // The limit on the length keeps the widened line inside the buffer below.
  if (colors.empty() || RecordError(x < 0 || colors.size() > IMAGE_WIDTH)) return;
  const tsRECT blocks = BlocksOf({x, y, x + static_cast<int32_t>(colors.size()) - 1, y});
  tsRECT shown = blocks;
  GUILibIF_IntersectRect(shown, BufferRect());
  if (IsEmptyRect(shown)) return;

  // The extra word takes up the last spill of Widen.
  std::array<uint8_t, kPixelBytes * kLargestBlock * IMAGE_WIDTH + sizeof(uint64_t)> row;
  kWidenByZoom[ToByte(mapping.zoom)](colors, x % 2 != 0, row.data());
  for (int32_t screen_y = shown.lTop; screen_y <= shown.lBottom; ++screen_y) {
    // Leaves out what the left edge cuts off: a row starting at screen column -4 skips 12 bytes.
    // The same line serves each screen line of the block.
    std::copy(row.data() + kPixelBytes * (shown.lLeft - blocks.lLeft),
              row.data() + kPixelBytes * (shown.lRight + 1 - blocks.lLeft), ScreenAddress(shown.lLeft, screen_y));
  }
}

void DrawCoreCommon_ClearOutside(const tsRECT& pixels) {
  const tsRECT all = BufferRect();
  if (IsEmptyRect(pixels)) return ClearScreen(all);
  const tsRECT kept = BlocksOf(pixels);
  // The strips above and below take the full width and the side strips only the height between, so
  // none overlap. A strip without extent comes out empty and is skipped.
  ClearScreen({all.lLeft, all.lTop, all.lRight, kept.lTop - 1});
  ClearScreen({all.lLeft, kept.lTop, kept.lLeft - 1, kept.lBottom});
  ClearScreen({kept.lRight + 1, kept.lTop, all.lRight, kept.lBottom});
  ClearScreen({all.lLeft, kept.lBottom + 1, all.lRight, all.lBottom});
}

// For a pattern tool the label alone is not enough; the pixel must also lie in the search spans.
bool DrawCoreCommon_IsInActiveRegion(int32_t x, int32_t y) {
  if (!state.ShowsTools() || !state.ShowsOverlay()) return false;
  if (state.tool_labels.At(x, y) == RegionLabelMap::Background) return false;
  return IsAreaVsa(state.active_type) || (IsPatternVsa(state.active_type) && state.search_spans.Contains(x, y));
}

void DrawCoreCommon_DrawTranslucentBox(const tsRECT& pixels) {
  constexpr float kAlpha = 0.7f;
  tsRECT shown = pixels;
  GUILibIF_IntersectRect(shown, state.image_rect);
  if (IsEmptyRect(shown)) return;
  for (int32_t y = shown.lTop; y <= shown.lBottom; ++y) {
    DrawCoreCommon_BlendRunInImage({shown.lLeft, shown.lRight, y}, OverlayColor::White, kAlpha);
  }

  // The border is laid around the uncut box and then clipped. A side beyond the image therefore
  // disappears instead of moving to the image's edge. It comes after the fill, which would
  // otherwise tint it.
  const auto [left, top, right, bottom] = BlocksOf(pixels);
  for (tsRECT edge : {tsRECT{left, top, right, top}, tsRECT{left, bottom, right, bottom},
                      tsRECT{left, top, left, bottom}, tsRECT{right, top, right, bottom}}) {
    GUILibIF_IntersectRect(edge, BlocksOf(shown));
    ClearScreen(edge);
  }
}

void DrawCoreCommon_DrawDoubleFrame(const tsRECT& rect, uint16_t color) { DrawTwoRings(rect, color, false); }

void DrawCore_DrawDashedFrame(const tsRECT& rect) { DrawTwoRings(rect, OverlayColor::Amber, true); }

void DrawCoreCommon_DrawFrameOutsideActive(const tsRECT& rect) {
  ForEachOnRing(GrownRect(GUILibIF_RectToPixel(rect), 1),
                [](int32_t x, int32_t y, int32_t) { DrawCoreCommon_DrawPixelOutsideActive(x, y, OverlayColor::Blue); });
}

void DrawCoreCommon_TraceOutline(const LabelMap& map, int32_t x, int32_t y) {
  // The range is tested before the map is read, so a neighbour beyond the image never counts as
  // outside.
  const auto is_outside = [&map](int32_t column, int32_t row) {
    return RectContains(kImagePixels, column, row) && map.At(column, row) == RegionLabelMap::Background;
  };
  for (const int32_t step : {-1, 1}) {
    if (is_outside(x + step, y)) DrawCoreCommon_DrawPixelNearImage(x + step, y, OverlayColor::Black);
    if (is_outside(x, y + step)) DrawCoreCommon_DrawPixelNearImage(x, y + step, OverlayColor::Black);
  }

  // Where the frame turns a corner, the outline closes around it.
  for (const int32_t dx : {-1, 1}) {
    // For a top right corner at 10, 5 the pixels 11, 5 and 10, 4 are background while 9, 5 and 10,
    // 6 are frame, so 11, 4 is painted as well.
    if (!is_outside(x + dx, y) || !IsFrameLabel(map.At(x - dx, y))) continue;
    for (const int32_t dy : {-1, 1}) {
      if (is_outside(x, y + dy) && IsFrameLabel(map.At(x, y - dy))) {
        DrawCoreCommon_DrawPixelNearImage(x + dx, y + dy, OverlayColor::Black);
      }
    }
  }
}

void DrawCoreCommon_DrawFrameRun(const LabelMap& map, PixelRun run, uint16_t color) {
  for (int32_t x = run.first; x <= run.last; ++x) {
    DrawCoreCommon_DrawFramePixel(x, run.y, color);
    DrawCoreCommon_TraceOutline(map, x, run.y);
  }
}

void DrawCoreCommon_PlotRegionPoints(const tsVECTORAREAITEM& item, uint16_t color, std::optional<float> alpha) {
  tsRASTERIZECOORDINATELIST outline;
  if (RecordError(Region_GetOutline(item, outline) != VisionResult::Ok)) return;
  for (const tsPOINTN point : std::span(outline.asCoordinates, outline.wItemCount)) {
    const auto [x, y] = GUILibIF_PointToPixel({point.nX, point.nY});
    // Leaves the active region's pixels to whatever is drawn there.
    if (DrawCoreCommon_IsInActiveRegion(x, y)) continue;
    if (alpha) {
      DrawCoreCommon_BlendPixelNearImage(x, y, color, *alpha);
    } else {
      DrawCoreCommon_DrawFramePixel(x, y, color);
    }
  }
}

tsRECT DrawCoreCommon_GetVisibleImageRect() {
  // The inverse of the zoom: at x2 with an offset of -100 the left edge shows pixel 50.
  const auto unzoomed = [](int32_t value) { return static_cast<int32_t>(static_cast<float>(value) / mapping.factor); };
  const bool shows_cut_column =
      mapping.zoom == ZoomCode::Times3 || (mapping.zoom == ZoomCode::Times1_5 && (mapping.offset_x - 1) % 3 == 0);
  return {unzoomed(-mapping.offset_x), unzoomed(-mapping.offset_y),
          unzoomed(mapping.width - mapping.offset_x) - (shows_cut_column ? 0 : 1),
          unzoomed(mapping.height - mapping.offset_y) - 1};
}

tsRECT DrawCoreCommon_RectToScreen(const tsRECT& rect) {
  const auto zoomed = [](int32_t value) { return static_cast<int32_t>(static_cast<float>(value) * mapping.factor); };
  // The offset is in whole screen pixels and must be brought to the scale of the coordinates
  // before it is added.
  const int32_t x = mapping.offset_x * COORDINATESCALING;
  const int32_t y = mapping.offset_y * COORDINATESCALING;
  return {zoomed(rect.lLeft) + x, zoomed(rect.lTop) + y, zoomed(rect.lRight) + x, zoomed(rect.lBottom) + y};
}

tsRECT DrawCoreCommon_GetScanRect(const tsRECT& bounds) {
  // Two pixels more on each side leave room for a frame and its outline. The result may be empty
  // after clipping.
  tsRECT rect = GUILibIF_RectToPixel(GrownRect(bounds, 2 * COORDINATESCALING));
  GUILibIF_IntersectRect(rect, DrawCoreCommon_GetVisibleImageRect());
  GUILibIF_IntersectRect(rect, GrownRect(state.image_rect, 1));
  return rect;
}

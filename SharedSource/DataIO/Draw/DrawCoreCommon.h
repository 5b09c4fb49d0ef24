// Everything that writes into the frame buffer. Positions are image pixels, each of which becomes a block of screen
// pixels by the render state's mapping. Whatever falls outside the buffer is dropped, so without one nothing is drawn.

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "SharedSource/DataIO/Draw/LabelMap.h"
#include "SharedSource/DataIO/Draw/RenderState.h"

// The three bytes of a pixel of the frame buffer, with blue in the lowest.
using Bgr = uint32_t;

constexpr Bgr Rgb565ToBgr(uint16_t color) {
  return (color & 0x001Fu) << 3 | (color & 0x07E0u) << 5 | (color & 0xF800u) << 8;
}

constexpr uint16_t BgrToRgb565(Bgr color) {
  return static_cast<uint16_t>((color >> 3 & 0x001F) | (color >> 5 & 0x07E0) | (color >> 8 & 0xF800));
}

constexpr Bgr GreyToBgr(uint8_t grey) { return grey * 0x010101u; }

// In RGB565.
namespace OverlayColor {
inline constexpr uint16_t Black = 0x0000;
inline constexpr uint16_t White = 0xFFFF;
inline constexpr uint16_t Grey = 0x7BEF;
inline constexpr uint16_t Cyan = 0x07FF;
inline constexpr uint16_t Amber = 0xFDE0;
inline constexpr uint16_t Blue = 0x001F;
inline constexpr uint16_t Green = 0x07E0;
inline constexpr uint16_t Red = 0xF800;
inline constexpr uint16_t Yellow = 0xFFE0;
inline constexpr uint16_t Orange = 0xD4E0;
inline constexpr uint16_t DarkGreen = 0x06A0;
inline constexpr uint16_t DarkRed = 0xD000;
}  // namespace OverlayColor

inline constexpr float kHalfTransparent = 0.5f;

// No colour: leaves the pixel as it is.
inline constexpr Bgr kKeepPixel = 0xFF000000;

void DrawCoreCommon_DrawPixel(int32_t x, int32_t y, uint16_t color);

// Clipped to the displayed image; "near" also takes in the ring of pixels around it.
void DrawCoreCommon_DrawPixelInImage(int32_t x, int32_t y, uint16_t color);
void DrawCoreCommon_DrawPixelNearImage(int32_t x, int32_t y, uint16_t color);

// A pixel of a tool's frame. A result's frames may have moved anywhere, so they are kept near the image.
void DrawCoreCommon_DrawFramePixel(int32_t x, int32_t y, uint16_t color);

void DrawCoreCommon_DrawPixelOutsideActive(int32_t x, int32_t y, uint16_t color);

// `alpha` is the share of the new colour.
Bgr DrawCoreCommon_BlendColor(Bgr old_color, Bgr new_color, float alpha);
void DrawCoreCommon_BlendPixelNearImage(int32_t x, int32_t y, uint16_t color, float alpha);
void DrawCoreCommon_BlendRunInImage(PixelRun run, uint16_t color, float alpha);

// The first screen pixel of the block; black outside the buffer.
Bgr DrawCoreCommon_ReadPixelBgr(int32_t x, int32_t y);
uint16_t DrawCoreCommon_ReadPixel565(int32_t x, int32_t y);

// The pixels of one image row from (x, y) on, with x not negative and at most IMAGE_WIDTH of them. Far faster than
// drawing them one by one.
void DrawCoreCommon_DrawRow(int32_t x, int32_t y, std::span<const Bgr> colors);

// Gives each pixel of the run that lies in the displayed image color_at(x), which may be kKeepPixel.
template <typename ColorAt>
void DrawCoreCommon_DrawRunInImage(PixelRun run, ColorAt color_at) {
  tsRECT clip = DrawCore_RenderState.image_rect;
  GUILibIF_IntersectRect(clip, kImagePixels);
  GUILibIF_IntersectRect(clip, {run.first, run.y, run.last, run.y});
  if (IsEmptyRect(clip)) return;

  std::array<Bgr, IMAGE_WIDTH> colors;
  for (int32_t x = clip.lLeft; x <= clip.lRight; ++x) colors[x] = color_at(x);
  for (int32_t x = clip.lLeft; x <= clip.lRight; ++x) {
    const int32_t first = x;
    while (x <= clip.lRight && colors[x] != kKeepPixel) ++x;
    if (x > first) DrawCoreCommon_DrawRow(first, run.y, std::span(colors).subspan(first, x - first));
  }
}

// Makes every screen pixel black that does not belong to these image pixels; all of them for an empty rectangle.
void DrawCoreCommon_ClearOutside(const tsRECT& pixels);

// Whether the active tool's overlay covers the pixel. The outlines of other things stay out of it.
bool DrawCoreCommon_IsInActiveRegion(int32_t x, int32_t y);

// Whitens the pixels and edges them with a line of one screen pixel.
void DrawCoreCommon_DrawTranslucentBox(const tsRECT& pixels);

// Frames around a rectangle in 0.1 pixel, which itself stays untouched. The first two have a black ring around them.
void DrawCoreCommon_DrawDoubleFrame(const tsRECT& rect, uint16_t color);
void DrawCore_DrawDashedFrame(const tsRECT& rect);
void DrawCoreCommon_DrawFrameOutsideActive(const tsRECT& rect);

// Blackens the pixels outside a region that touch the pixel (x, y) of its frame.
void DrawCoreCommon_TraceOutline(const LabelMap& map, int32_t x, int32_t y);

// Draws a run of a region's frame, and its black outline.
void DrawCoreCommon_DrawFrameRun(const LabelMap& map, PixelRun run, uint16_t color);

// The ring around the item, but not in the active tool's region. With an alpha it is blended.
void DrawCoreCommon_PlotRegionPoints(const tsVECTORAREAITEM& item, uint16_t color, std::optional<float> alpha);

// The image pixels that the view shows. They may reach beyond the image.
tsRECT DrawCoreCommon_GetVisibleImageRect();

// From 0.1 image pixel to 0.1 screen pixel.
tsRECT DrawCoreCommon_RectToScreen(const tsRECT& rect);

// The pixels in which something with these bounds, in 0.1 pixel, and its frame can be seen.
tsRECT DrawCoreCommon_GetScanRect(const tsRECT& bounds);

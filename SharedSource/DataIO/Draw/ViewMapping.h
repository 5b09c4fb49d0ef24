// Where the image's pixels land on the screen at one zoom and scroll position. Each becomes a block of screen pixels,
// and the blocks leave no gap: at x1.5 they are two and one pixels wide in turn.

#pragma once

#include <cstdint>

#include "SharedSource/DataIO/Model/GUIData.h"

struct ViewMapping {
  // An unknown zoom code counts as x1.
  static ViewMapping Of(const tsVIEW_STATE& view, const tsGUI_SYSTEM_INFO& settings);

  // The first screen pixel of a block.
  int32_t ScreenX(int32_t x) const { return offset_x + Zoomed(x); }
  int32_t ScreenY(int32_t y) const { return offset_y + Zoomed(y); }

  // The width of the blocks in an image column, or their height in a row.
  int32_t BlockSize(int32_t coordinate) const { return (half_pixels + (~coordinate & 1)) / 2; }

  // The coordinate times the factor, with halves rounded away from zero.
  int32_t Zoomed(int32_t coordinate) const { return (coordinate * half_pixels + (coordinate < 0 ? -1 : 1)) / 2; }

  int32_t width;  // Of the view, in screen pixels.
  int32_t height;
  ZoomCode zoom;
  float factor;
  int32_t half_pixels;  // Twice the factor, which keeps the pixel writers in whole numbers.
  int32_t offset_x;     // Where image pixel 0 begins; always a whole number of blocks from the view's edge.
  int32_t offset_y;
};

// The surface that the front end lends us to draw on, and the font of the one label that we write there. All lengths
// are in screen pixels, and whatever falls outside the canvas is cut off. GUI thread only.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// An HDC on Windows; on Linux, what HostCanvas::Handle() gives.
using CanvasHandle = void*;

struct Color {
  uint8_t red;
  uint8_t green;
  uint8_t blue;

  bool operator==(const Color&) const = default;
};

struct PixelSize {
  int32_t width;
  int32_t height;
};

struct PixelBox {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

class Font {
 public:
  // A negative height is that of the characters, a positive one that of their cells, and 0 the default. A weight of
  // 400 is regular and 700 bold. Linux has one built-in face. Null when the system refuses.
  static std::unique_ptr<Font> Create(std::u16string_view face, int32_t height, int32_t weight);
  virtual ~Font() = default;

  // The room that one line of text takes.
  virtual PixelSize Measure(std::u16string_view text) const = 0;
};

// Blue, green and red bytes; rows from the top, without padding.
struct Frame {
  std::span<const uint8_t> bytes;
  PixelSize size;
};

// One line of text in the middle of a filled box.
struct Label {
  const Font& font;
  std::u16string_view text;
  PixelBox box;
  Color background;
  Color ink;
};

// Puts the frame at the canvas's top left corner, with the label on it, in one step so that the label does not flicker.
// False when the system refuses.
bool PresentFrame(CanvasHandle canvas, const Frame& frame, const std::optional<Label>& label);

bool FillBox(CanvasHandle canvas, const PixelBox& box, Color color);

// Nothing when the canvas has no bitmap.
std::optional<PixelSize> GetCanvasSize(CanvasHandle canvas);

}  // namespace platform

/*
 * Draws 24-bit frames, filled boxes and one-line labels through GDI. PresentFrame() builds the
 * picture on a Surface of its own, frame first and label over it, and then sends it to the target
 * in one copy, so that no half-drawn state shows there. MemoryCanvas offers the same kind of
 * Surface as a target whose pixels can be read back. Owning pointers delete the GDI objects, and a
 * surface that the system refuses ends as null or false.
 */
#include "Platform/Canvas.h"

#include <algorithm>
#include <type_traits>

#include "Platform/HostCanvas.h"
#include "Platform/Win32/Api.h"

namespace platform {
namespace {

constexpr size_t kBytesPerPixel = 3;

struct ObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct ContextDeleter {
  void operator()(HDC context) const { DeleteDC(context); }
};

// An object must outlive the context that it is selected into, since the system refuses to delete it before.
template <typename Handle>
using OwnedObject = std::unique_ptr<std::remove_pointer_t<Handle>, ObjectDeleter>;
using OwnedContext = std::unique_ptr<std::remove_pointer_t<HDC>, ContextDeleter>;

COLORREF ToColorRef(Color color) { return RGB(color.red, color.green, color.blue); }

RECT ToRect(const PixelBox& box) { return {box.left, box.top, box.left + box.width, box.top + box.height}; }

void WriteLine(HDC context, std::u16string_view text, RECT& rect, UINT format) {
  const std::wstring wide = ToWide(text);
  DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &rect, format | DT_SINGLELINE);
}

class SystemFont final : public Font {
 public:
  explicit SystemFont(OwnedObject<HFONT> font) : font_(std::move(font)) {}

  HFONT handle() const { return font_.get(); }

  // DT_CALCRECT draws nothing and only stretches the rectangle, which starts at 0, 0, so its right
  // and bottom are the size. Without a context the size is 0 by 0.
  PixelSize Measure(std::u16string_view text) const override {
    RECT rect = {};
    if (const OwnedContext context{CreateCompatibleDC(nullptr)}) {
      SelectObject(context.get(), handle());
      WriteLine(context.get(), text, rect, DT_CALCRECT);
    }
    return {rect.right, rect.bottom};
  }

 private:
  const OwnedObject<HFONT> font_;
};

// A 24-bit bitmap with its rows from the top, and a context that draws on it.
class Surface {
 public:
  Surface(HDC like, PixelSize size) : size_(size), context_(CreateCompatibleDC(like)) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    // A negative height puts the top row first in memory, as Row() expects.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8 * kBytesPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.reset(CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (IsReady()) SelectObject(context(), bitmap_.get());
  }

  bool IsReady() const { return bitmap_ && context_; }
  HDC context() const { return context_.get(); }
  PixelSize size() const { return size_; }

  uint8_t* Row(size_t y) const {
    // Rows of a bitmap are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) /
    // 4 * 4 gives a stride of 16.
    const size_t stride = (size_.width * kBytesPerPixel + sizeof(DWORD) - 1) / sizeof(DWORD) * sizeof(DWORD);
    return static_cast<uint8_t*>(bits_) + y * stride;
  }

 private:
  const PixelSize size_;
  void* bits_ = nullptr;
  OwnedObject<HBITMAP> bitmap_;
  // Declared after the bitmap so that it is destroyed before it.
  const OwnedContext context_;
};

class MemoryCanvas final : public HostCanvas {
 public:
  explicit MemoryCanvas(PixelSize size) : surface_(nullptr, size) {}

  CanvasHandle Handle() override { return surface_.IsReady() ? surface_.context() : nullptr; }

  std::optional<Color> PixelAt(int32_t x, int32_t y) const override {
    if (x < 0 || x >= surface_.size().width || y < 0 || y >= surface_.size().height) return std::nullopt;
    // GDI may still hold drawing calls in a batch, and reading the memory directly would miss
    // them.
    GdiFlush();
    const uint8_t* pixel = surface_.Row(y) + x * kBytesPerPixel;
    // The bytes of a pixel lie in the order blue, green, red.
    return Color{.red = pixel[2], .green = pixel[1], .blue = pixel[0]};
  }

 private:
  const Surface surface_;
};

// The context is our own and is deleted afterwards, so nothing needs putting back.
void DrawLabel(HDC context, const Label& label) {
  FillBox(context, label.box, label.background);
  // The cast holds only for a font that came from Font::Create().
  SelectObject(context, static_cast<const SystemFont&>(label.font).handle());
  SetTextColor(context, ToColorRef(label.ink));
  SetBkMode(context, TRANSPARENT);
  RECT rect = ToRect(label.box);
  WriteLine(context, label.text, rect, DT_CENTER | DT_VCENTER);
}

}  // namespace

std::unique_ptr<Font> Font::Create(std::u16string_view face, int32_t height, int32_t weight) {
  LOGFONTW description = {};
  description.lfHeight = height;
  description.lfWeight = weight;
  description.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters into the 32 of the zeroed field, so a longer name is cut and the
  // closing zero remains.
  std::ranges::copy(face.substr(0, LF_FACESIZE - 1), description.lfFaceName);
  OwnedObject<HFONT> font(CreateFontIndirectW(&description));
  return font ? std::make_unique<SystemFont>(std::move(font)) : nullptr;
}

std::unique_ptr<HostCanvas> HostCanvas::Create(PixelSize size) {
  if (!IsValidSize(size)) return nullptr;
  auto canvas = std::make_unique<MemoryCanvas>(size);
  // The handle is null when either the bitmap or its context could not be made.
  return canvas->Handle() ? std::move(canvas) : nullptr;
}

bool PresentFrame(CanvasHandle canvas, const Frame& frame, const std::optional<Label>& label) {
  const auto target = static_cast<HDC>(canvas);
  const auto [width, height] = frame.size;
  const Surface copy(target, frame.size);
  if (!copy.IsReady()) return false;

  const size_t row_size = width * kBytesPerPixel;
  // The frame's rows follow each other without padding, unlike those of the bitmap, so they are
  // copied one at a time. At a width of 5, row 2 is read from byte 30 and written at byte 32. The
  // colours are not reordered, so the frame must already hold blue, green, red.
  for (int32_t y = 0; y < height; ++y) std::ranges::copy(frame.bytes.subspan(y * row_size, row_size), copy.Row(y));
  if (label) DrawLabel(copy.context(), *label);
  return BitBlt(target, 0, 0, width, height, copy.context(), 0, 0, SRCCOPY);
}

bool FillBox(CanvasHandle canvas, const PixelBox& box, Color color) {
  // The system would take an inverted rectangle for the one between its corners.
  if (box.width <= 0 || box.height <= 0) return true;
  const OwnedObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(color)));
  const RECT rect = ToRect(box);
  return brush && FillRect(static_cast<HDC>(canvas), &rect, brush.get());
}

std::optional<PixelSize> GetCanvasSize(CanvasHandle canvas) {
  BITMAP bitmap;
  // The size is that of the bitmap selected into the context, and a handle without one gives
  // nothing.
  if (!GetObjectW(GetCurrentObject(static_cast<HDC>(canvas), OBJ_BITMAP), sizeof bitmap, &bitmap)) return std::nullopt;
  return PixelSize{bitmap.bmWidth, bitmap.bmHeight};
}

}  // namespace platform

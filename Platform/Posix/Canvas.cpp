#include "Platform/Canvas.h"

#include <algorithm>
#include <vector>

#include "Platform/HostCanvas.h"
#include "Platform/Posix/BuiltInFont.h"

namespace platform {
namespace {

constexpr size_t kBytesPerPixel = 3;

class MemoryCanvas final : public HostCanvas {
 public:
  explicit MemoryCanvas(PixelSize size) : size_(size), pixels_(static_cast<size_t>(size.width) * size.height) {}

  static MemoryCanvas& Of(CanvasHandle handle) { return *static_cast<MemoryCanvas*>(handle); }

  CanvasHandle Handle() override { return this; }
  PixelSize size() const { return size_; }

  std::optional<Color> PixelAt(int32_t x, int32_t y) const override {
    if (x < 0 || x >= size_.width || y < 0 || y >= size_.height) return std::nullopt;
    return pixels_[y * size_.width + x];
  }

  // Gives each pixel of the box that also lies above and to the left of `limit` the colour color_at(x, y).
  template <typename ColorAt>
  void Paint(const PixelBox& box, PixelSize limit, ColorAt color_at) {
    const auto right = std::min<int64_t>({int64_t{box.left} + box.width, limit.width, size_.width});
    const auto bottom = std::min<int64_t>({int64_t{box.top} + box.height, limit.height, size_.height});
    for (int32_t y = std::max(box.top, 0); y < bottom; ++y) {
      for (int32_t x = std::max(box.left, 0); x < right; ++x) pixels_[y * size_.width + x] = color_at(x, y);
    }
  }

  void Fill(const PixelBox& box, PixelSize limit, Color color) {
    Paint(box, limit, [color](int32_t, int32_t) { return color; });
  }

 private:
  const PixelSize size_;
  std::vector<Color> pixels_;
};

void DrawLabel(MemoryCanvas& canvas, const Label& label, PixelSize frame_size) {
  canvas.Fill(label.box, frame_size, label.background);
  const PixelSize text = label.font.Measure(label.text);
  for (PixelBox dot : static_cast<const BuiltInFont&>(label.font).DotsOf(label.text)) {
    dot.left += label.box.left + (label.box.width - text.width) / 2;
    dot.top += label.box.top + (label.box.height - text.height) / 2;
    canvas.Fill(dot, frame_size, label.ink);
  }
}

}  // namespace

std::unique_ptr<HostCanvas> HostCanvas::Create(PixelSize size) {
  return IsValidSize(size) ? std::make_unique<MemoryCanvas>(size) : nullptr;
}

bool PresentFrame(CanvasHandle handle, const Frame& frame, const std::optional<Label>& label) {
  MemoryCanvas& canvas = MemoryCanvas::Of(handle);
  canvas.Paint({0, 0, frame.size.width, frame.size.height}, frame.size, [&frame](size_t x, size_t y) {
    const uint8_t* pixel = &frame.bytes[(y * frame.size.width + x) * kBytesPerPixel];
    return Color{.red = pixel[2], .green = pixel[1], .blue = pixel[0]};
  });
  if (label) DrawLabel(canvas, *label, frame.size);
  return true;
}

bool FillBox(CanvasHandle handle, const PixelBox& box, Color color) {
  MemoryCanvas& canvas = MemoryCanvas::Of(handle);
  canvas.Fill(box, canvas.size(), color);
  return true;
}

std::optional<PixelSize> GetCanvasSize(CanvasHandle handle) { return MemoryCanvas::Of(handle).size(); }

}  // namespace platform

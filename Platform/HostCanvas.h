// A canvas in memory, for a host that has none of its own: the tests, and any program on Linux.

#pragma once

#include <memory>
#include <optional>

#include "Platform/Canvas.h"

namespace platform {

class HostCanvas {
 public:
  static constexpr int32_t kMaxSide = 16384;

  // Black at first. Null for a side that is not from 1 to kMaxSide, or when the system refuses.
  static std::unique_ptr<HostCanvas> Create(PixelSize size);
  virtual ~HostCanvas() = default;

  virtual CanvasHandle Handle() = 0;

  // Nothing outside the canvas.
  virtual std::optional<Color> PixelAt(int32_t x, int32_t y) const = 0;

 protected:
  static constexpr bool IsValidSize(PixelSize size) {
    return size.width > 0 && size.width <= kMaxSide && size.height > 0 && size.height <= kMaxSide;
  }
};

}  // namespace platform

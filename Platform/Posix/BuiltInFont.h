// The one font on Linux: the printable ASCII characters on a grid of 3 x 5 dots, in capitals only.

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Canvas.h"

namespace platform {

class BuiltInFont final : public Font {
 public:
  explicit BuiltInFont(int32_t height);

  PixelSize Measure(std::u16string_view text) const override;

  // The dots of a line of text whose top left corner is at (0, 0).
  std::vector<PixelBox> DotsOf(std::u16string_view text) const;

 private:
  int32_t dot_size_;
};

}  // namespace platform

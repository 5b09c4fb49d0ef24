// The pixel kernels of the area tools: marking the pixels that a range extracts, cleaning the marks up and counting
// them. Measuring, editing and tuning all come here, so they agree to the pixel.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/ColorModel.h"
#include "VisionAlgorithms/Core/FrameImage.h"

namespace vision {

// The part of an image that an area tool looks at, with the tool's detect mask. Its coordinates start at its own top
// left pixel.
class AreaWindow {
 public:
  // The box is cut to the image and to the frame, which the mask covers. Without a mask the window is empty.
  AreaWindow(const FrameImage& image, bool mono, const uint8_t* detect_mask, const PixelRect& box)
      : image_(image),
        mono_(mono),
        mask_(detect_mask),
        rect_(detect_mask ? Intersection(Intersection(box, image.rect), kFrameRect) : PixelRect{}) {}

  bool mono() const { return mono_; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  const PixelRect& rect() const { return rect_; }  // In the frame.

  template <typename Pixel>
  const Pixel* Row(int y) const {
    return image_.At<Pixel>(rect_.left, rect_.top + y);
  }
  const uint8_t* MaskRow(int y) const { return mask_ + (rect_.top + y) * IMAGE_WIDTH + rect_.left; }

  // A grey level is a colour without hue and saturation.
  tsHSV ColorAt(int x, int y) const {
    return mono_ ? tsHSV{0, 0, Row<uint8_t>(y)[x]} : ColorExtract_HsvTable()[Row<uint16_t>(y)[x]];
  }

 private:
  FrameImage image_;
  bool mono_;
  const uint8_t* mask_;
  PixelRect rect_;
};

// 1 or 0 for each pixel of a window. Too big for the stack.
struct BinaryPlane {
  // Rows have room for a last, partly used vector.
  static constexpr int kVectorSize = 16;
  static constexpr int kStride = IMAGE_WIDTH + kVectorSize;

  uint8_t* Row(int y) { return &marks[y * kStride]; }
  const uint8_t* Row(int y) const { return &marks[y * kStride]; }

  alignas(kVectorSize) std::array<uint8_t, kStride * IMAGE_HEIGHT> marks;
  int width;
  int height;
};

// Marks the pixels that lie under the mask, its frame included, and in the range; none when the range is not valid.
void Extract(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range, BinaryPlane& plane);

// The same for a colour window, faster, with the table of a range.
void Extract(const AreaWindow& window, const ExtractionTable& table, BinaryPlane& plane);

uint32_t CountMarks(const BinaryPlane& plane);

// The area that a tool measures: the marks that ColorExtract_RemoveIsolated would leave.
uint32_t CountArea(const BinaryPlane& plane);

// Both copy the outermost rows and columns as they are, and need two different planes. The first keeps a mark that has
// at least three marked neighbours; the second adds one where at least six of the eight are marked.
void ColorExtract_RemoveIsolated(const BinaryPlane& source, BinaryPlane& destination);
void ColorExtract_FillHoles(const BinaryPlane& source, BinaryPlane& destination);

}  // namespace vision

// Where a caller's image lies in the sensor's frame of 320 x 240 pixels. An image may show only a part of the frame,
// and its descriptor comes from a file or a sensor, so nothing about it is taken on trust.

#pragma once

#include <algorithm>
#include <cstdint>

#include "Common/Records/Images.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Core/WorkImage.h"

inline constexpr PixelRect kFrameRect = {0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};

constexpr bool IsEmpty(const PixelRect& rect) { return rect.width <= 0 || rect.height <= 0; }

// All zero when the two share no pixel.
constexpr PixelRect Intersection(const PixelRect& first, const PixelRect& second) {
  const int left = std::max(first.left, second.left);
  const int top = std::max(first.top, second.top);
  const PixelRect shared = {left, top, std::min(first.left + first.width, second.left + second.width) - left,
                            std::min(first.top + first.height, second.top + second.height) - top};
  return IsEmpty(shared) ? PixelRect{} : shared;
}

constexpr bool Contains(const PixelRect& outer, const PixelRect& inner) { return Intersection(outer, inner) == inner; }

// Describes pixels that fill the frame.
constexpr tsIMAGEIMPORTEXPORT WholeFrameImage(uint8_t* pixels) {
  return {TRUE, pixels, {kImageWidthTenths, kImageHeightTenths}, {kImageCenterXTenths, kImageCenterYTenths}};
}

// An image and the pixels of the frame that it shows.
struct FrameImage {
  tsWORK_IMAGE image;
  PixelRect rect;

  // The address of the frame's pixel (x, y), which must lie in `rect`.
  template <typename Pixel = uint8_t>
  Pixel* At(int x, int y) const {
    return ImageOp_Row<Pixel>(image, y - rect.top) + (x - rect.left);
  }
};

inline bool HasPixels(const tsIMAGEIMPORTEXPORT& image) { return image.bExist && image.pbyTopAddress; }
inline bool FitsTheFrame(const tsIMAGEIMPORTEXPORT& image) { return ImageOp_FitsTheFrame(ImageOp_InitView(image)); }

// A view of the caller's pixels. It shows nothing when there are none, or more than a plane can hold.
inline FrameImage ViewInFrame(const tsIMAGEIMPORTEXPORT& image) {
  if (!image.pbyTopAddress || !FitsTheFrame(image)) return {};
  return {ImageOp_InitView(image),
          Geometry_RectToPixels({image.sOffset.wX, image.sOffset.wY, image.sSize.wWidth, image.sSize.wHeight})};
}

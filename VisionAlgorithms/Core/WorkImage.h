// The image record that every operation of the vision library takes: an image in work memory, with borders, or a view
// of a caller's buffer. The record does not know the size of its elements; whoever reads it does.

#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "VisionAlgorithms/Core/VisionResult.h"
#include "VisionAlgorithms/Core/WorkMemory.h"

inline constexpr int kImageBorderX = 4;
inline constexpr int kImageBorderY = 2;
inline constexpr uint16_t kFullResolutionZoom = 256;

struct tsWORK_IMAGE {
  uint8_t* pData;  // The top left element of the border.
  uint16_t wBorderX;
  uint16_t wBorderY;
  uint16_t wWidth;
  uint16_t wHeight;
  uint16_t wRoiX;
  uint16_t wRoiY;
  uint16_t wRoiWidth;
  uint16_t wRoiHeight;
  uint16_t wRowPad;  // Further elements at the end of every row.
  // Pixel x lies at (x * wZoom + nOffsetX) / 256 in the full-resolution image.
  uint16_t wZoom;
  int16_t nOffsetX;
  int16_t nOffsetY;
  teWORK_POOL byPool;
};

struct tsIMAGE_BOUNDS {
  int left;
  int top;
  int right;
  int bottom;
  int stride;  // In elements.
};

// How a reduced image relates to the image that it was made from.
struct tsIMAGE_SCALE {
  uint16_t wZoom;  // Q8: 512 is half the size.
  int16_t nOffsetX;
  int16_t nOffsetY;
};

// In elements.
constexpr int ImageOp_Stride(const tsWORK_IMAGE& image) { return 2 * image.wBorderX + image.wRowPad + image.wWidth; }

constexpr tsSIZEW ImageOp_Size(const tsWORK_IMAGE& image) { return {image.wWidth, image.wHeight}; }

constexpr bool ImageOp_FitsTheFrame(const tsWORK_IMAGE& image) {
  return image.wWidth <= IMAGE_WIDTH && image.wHeight <= IMAGE_HEIGHT;
}

constexpr tsIMAGE_BOUNDS ImageOp_Bounds(const tsWORK_IMAGE& image) {
  return {0, 0, image.wWidth - 1, image.wHeight - 1, ImageOp_Stride(image)};
}

// The address of pixel (0, y). The row may be one of the border's.
template <typename Pixel = uint8_t>
Pixel* ImageOp_Row(const tsWORK_IMAGE& image, int y) {
  return reinterpret_cast<Pixel*>(image.pData) + ptrdiff_t{image.wBorderY + y} * ImageOp_Stride(image) + image.wBorderX;
}

template <typename Pixel = uint8_t>
Pixel* ImageOp_FirstPixel(const tsWORK_IMAGE& image) {
  return ImageOp_Row<Pixel>(image, 0);
}

// The padding that makes a row with its borders a multiple of 16 bytes long.
template <typename Pixel>
constexpr uint16_t ImageOp_RowPad(int width) {
  constexpr int kElements = 16 / sizeof(Pixel);
  return static_cast<uint16_t>((kElements - (width + 2 * kImageBorderX) % kElements) % kElements);
}

// How many elements an image of this size takes, with its borders and its padding.
template <typename Pixel>
constexpr size_t ImageOp_ElementCount(tsSIZEW size) {
  const size_t stride = size.wWidth + 2 * kImageBorderX + ImageOp_RowPad<Pixel>(size.wWidth);
  return stride * (size.wHeight + 2 * kImageBorderY);
}

// Describes a full-resolution image with borders, all of it of interest. Leaves pData alone.
void ImageOp_SetInfo(tsWORK_IMAGE& image, tsSIZEW size, teWORK_POOL pool, uint16_t row_pad);

// An image in work memory. Its pData is null when the pool is full.
template <typename Pixel>
tsWORK_IMAGE ImageOp_Alloc(teWORK_POOL pool, tsSIZEW size, bool clear) {
  tsWORK_IMAGE image = {WorkMem_Alloc(pool, ImageOp_ElementCount<Pixel>(size) * sizeof(Pixel), clear)};
  ImageOp_SetInfo(image, size, pool, ImageOp_RowPad<Pixel>(size.wWidth));
  return image;
}
tsWORK_IMAGE ImageOp_Alloc8(teWORK_POOL pool, tsSIZEW size, bool clear);
tsWORK_IMAGE ImageOp_Alloc16(teWORK_POOL pool, tsSIZEW size, bool clear);
tsWORK_IMAGE ImageOp_Alloc16Cleared(teWORK_POOL pool, tsSIZEW size);
tsWORK_IMAGE ImageOp_Alloc32Cleared(teWORK_POOL pool, tsSIZEW size);

// A copy of the pixels, the scale and the region of interest. Its pData is null when the pool is full.
tsWORK_IMAGE ImageOp_Duplicate8(teWORK_POOL pool, const tsWORK_IMAGE& source);

// Releases the image, and with it whatever was allocated from its pool later.
void ImageOp_Release(const tsWORK_IMAGE& image);

// A view of the caller's pixels, without borders.
tsWORK_IMAGE ImageOp_InitView(const tsIMAGEIMPORTEXPORT& descriptor);

// Copies what the two images share of the sensor's frame, and clears the rest of the destination. Nothing is copied
// when either is larger than the frame (WrongImageGeometry) or has no pixels (BadArgument).
VisionResult ImageOp_CopyCentered8(const tsIMAGEIMPORTEXPORT& source, const tsIMAGEIMPORTEXPORT& destination);
VisionResult ImageOp_CopyCentered16(const tsIMAGEIMPORTEXPORT& source, const tsIMAGEIMPORTEXPORT& destination);

// Fills the borders with the nearest pixel.
void ImageOp_ReplicateBorder8(const tsWORK_IMAGE& image);

// Gives a reduced image, whose size is set, its zoom, offsets and region of interest.
void ImageOp_SetScale(tsIMAGE_SCALE scale, const tsWORK_IMAGE& source, tsWORK_IMAGE& destination);

/*
 * Describes, copies and scales the working images of the library. An image is either allocated
 * from a pool or a view of a caller's pixels made by ImageOp_InitView. ImageOp_SetInfo gives an
 * image its size and a fresh state, after which ImageOp_SetScale can derive offsets, zoom and
 * region of interest from a source image.
 */
#include "VisionAlgorithms/Core/WorkImage.h"

#include <algorithm>
#include <cstring>

#include "Common/Records/Constants.h"

namespace {

// Where the destination's first pixel lies in the source, along one axis.
int CenteredShift(int source_size, int source_center, int destination_size, int destination_center) {
  // Sizes and centers are in 0.1 pixel. A source of size 3200 and a destination of size 1600, both
  // centered at 1600, give 800 / 10 = 80: destination pixel 0 is source pixel 80.
  return (source_size / 2 - destination_size / 2 - source_center + destination_center) / COORDINATESCALING;
}

template <typename Pixel>
VisionResult CopyCentered(const tsIMAGEIMPORTEXPORT& source, const tsIMAGEIMPORTEXPORT& destination) {
  const tsWORK_IMAGE from = ImageOp_InitView(source);
  const tsWORK_IMAGE to = ImageOp_InitView(destination);
  if (!ImageOp_FitsTheFrame(from) || !ImageOp_FitsTheFrame(to)) return VisionResult::WrongImageGeometry;
  if (!from.pData || !to.pData) return VisionResult::BadArgument;

  const int dx =
      CenteredShift(source.sSize.wWidth, source.sOffset.wX, destination.sSize.wWidth, destination.sOffset.wX);
  const int dy =
      CenteredShift(source.sSize.wHeight, source.sOffset.wY, destination.sSize.wHeight, destination.sOffset.wY);
  // The bytes from begin to end of a row are covered by the source. With dx = -10, a source 100
  // wide and a destination 120 wide, these are columns 10 to 109. Without overlap the clamps make
  // both equal, and the row is just cleared.
  const size_t begin = std::clamp<int>(-dx, 0, to.wWidth) * sizeof(Pixel);
  const size_t end = std::clamp<int>(from.wWidth - dx, 0, to.wWidth) * sizeof(Pixel);
  // In bytes, because a caller's 16-bit pixels need not be aligned.
  const size_t row_bytes = to.wWidth * sizeof(Pixel);
  for (int y = 0; y < to.wHeight; ++y) {
    uint8_t* const row = to.pData + y * row_bytes;
    if (begin == end || y + dy < 0 || y + dy >= from.wHeight) {
      std::memset(row, 0, row_bytes);
      continue;
    }
    // The margins are cleared after the move, so that a source row sharing this memory is read
    // first.
    std::memmove(row + begin, from.pData + ((y + dy) * from.wWidth + std::max(dx, 0)) * sizeof(Pixel), end - begin);
    std::memset(row, 0, begin);
    std::memset(row + end, 0, row_bytes - end);
  }
  return VisionResult::Ok;
}

// Adds the shift divided by zoom / 256: a shift of 10 at zoom 512 counts as 5. A zoom of 0 cannot
// divide, so the shift then becomes the 16-bit limit of its sign.
int16_t ScaledOffset(int offset, int shift, int zoom) {
  const int saturated = shift > 0 ? INT16_MAX : shift < 0 ? INT16_MIN : 0;
  return static_cast<int16_t>(offset + (zoom == 0 ? saturated : shift * 256 / zoom));
}

// The reduced interval covers the whole of the original one.
void ScaleInterval(int first, int length, int zoom, int size, uint16_t& scaled_first, uint16_t& scaled_length) {
  const int last = std::max(first + length - 1, 0);
  // The start rounds down and the end rounds up. At zoom 512, pixels 3 to 6 become 1 to 3, so the
  // length is 3. The end is also held inside the scaled image, and zoom must not be 0.
  scaled_first = static_cast<uint16_t>(first * 256 / zoom);
  scaled_length = static_cast<uint16_t>(std::min((last * 256 + zoom - 1) / zoom, size - 1) - scaled_first + 1);
}

}  // namespace

// Keeps only the pixel pointer of the old description, so the pointer may be set before this call,
// but offsets and scale must be set after it.
void ImageOp_SetInfo(tsWORK_IMAGE& image, tsSIZEW size, teWORK_POOL pool, uint16_t row_pad) {
  image = {.pData = image.pData,
           .wBorderX = kImageBorderX,
           .wBorderY = kImageBorderY,
           .wWidth = size.wWidth,
           .wHeight = size.wHeight,
           .wRoiWidth = size.wWidth,
           .wRoiHeight = size.wHeight,
           .wRowPad = row_pad,
           .wZoom = kFullResolutionZoom,
           .byPool = pool};
}

tsWORK_IMAGE ImageOp_Alloc8(teWORK_POOL pool, tsSIZEW size, bool clear) {
  return ImageOp_Alloc<uint8_t>(pool, size, clear);
}

tsWORK_IMAGE ImageOp_Alloc16(teWORK_POOL pool, tsSIZEW size, bool clear) {
  return ImageOp_Alloc<uint16_t>(pool, size, clear);
}

tsWORK_IMAGE ImageOp_Alloc16Cleared(teWORK_POOL pool, tsSIZEW size) { return ImageOp_Alloc16(pool, size, true); }

tsWORK_IMAGE ImageOp_Alloc32Cleared(teWORK_POOL pool, tsSIZEW size) {
  return ImageOp_Alloc<uint32_t>(pool, size, true);
}

tsWORK_IMAGE ImageOp_Duplicate8(teWORK_POOL pool, const tsWORK_IMAGE& source) {
  tsWORK_IMAGE copy = ImageOp_Alloc8(pool, ImageOp_Size(source), false);
  if (!copy.pData) return copy;
  // Carries the source's offsets, zoom and region of interest over to the fresh copy.
  ImageOp_SetScale({kFullResolutionZoom, 0, 0}, source, copy);
  // Copied by row, because the source's rows may lie at another distance than the copy's. Border
  // pixels are not copied.
  for (int y = 0; y < source.wHeight; ++y) std::memcpy(ImageOp_Row(copy, y), ImageOp_Row(source, y), source.wWidth);
  return copy;
}

void ImageOp_Release(const tsWORK_IMAGE& image) { WorkMem_Release(image.byPool, image.pData); }

tsWORK_IMAGE ImageOp_InitView(const tsIMAGEIMPORTEXPORT& descriptor) {
  const auto width = static_cast<uint16_t>(descriptor.sSize.wWidth / COORDINATESCALING);
  const auto height = static_cast<uint16_t>(descriptor.sSize.wHeight / COORDINATESCALING);
  return {.pData = descriptor.pbyTopAddress,
          .wWidth = width,
          .wHeight = height,
          .wRoiWidth = width,
          .wRoiHeight = height,
          .wZoom = kFullResolutionZoom};
}

VisionResult ImageOp_CopyCentered8(const tsIMAGEIMPORTEXPORT& source, const tsIMAGEIMPORTEXPORT& destination) {
  return CopyCentered<uint8_t>(source, destination);
}

VisionResult ImageOp_CopyCentered16(const tsIMAGEIMPORTEXPORT& source, const tsIMAGEIMPORTEXPORT& destination) {
  return CopyCentered<uint16_t>(source, destination);
}

void ImageOp_ReplicateBorder8(const tsWORK_IMAGE& image) {
  const int width = image.wWidth;
  const int height = image.wHeight;
  const int border = image.wBorderX;
  // An empty image has no edge pixel to repeat.
  if (width == 0 || height == 0) return;
  for (int y = 0; y < height; ++y) {
    uint8_t* const row = ImageOp_Row(image, y);
    std::memset(row - border, row[0], border);
    std::memset(row + width, row[width - 1], border);
  }
  const auto copy_row = [&](int to, int from) {
    std::memcpy(ImageOp_Row(image, to) - border, ImageOp_Row(image, from) - border, width + 2 * border);
  };
  // Runs after the side borders are filled and copies rows with those included, so the corners
  // receive the image's corner pixels.
  for (int distance = 1; distance <= image.wBorderY; ++distance) {
    copy_row(-distance, 0);
    copy_row(height - 1 + distance, height - 1);
  }
}

// The destination's size must already be set, since it limits the scaled region. Zooms multiply
// with 256 as one: 512 and 512 give 1024.
void ImageOp_SetScale(tsIMAGE_SCALE scale, const tsWORK_IMAGE& source, tsWORK_IMAGE& destination) {
  destination.nOffsetX = ScaledOffset(source.nOffsetX, scale.nOffsetX, source.wZoom);
  destination.nOffsetY = ScaledOffset(source.nOffsetY, scale.nOffsetY, source.wZoom);
  destination.wZoom = static_cast<uint16_t>((uint32_t{source.wZoom} * scale.wZoom) >> 8);
  ScaleInterval(source.wRoiX, source.wRoiWidth, scale.wZoom, destination.wWidth, destination.wRoiX,
                destination.wRoiWidth);
  ScaleInterval(source.wRoiY, source.wRoiHeight, scale.wZoom, destination.wHeight, destination.wRoiY,
                destination.wRoiHeight);
}

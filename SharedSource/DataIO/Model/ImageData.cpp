#include "SharedSource/DataIO/Model/ImageData.h"

#include <limits>
#include <new>
#include <utility>

#include "Common/RecordError.h"

constinit RgbBuffer ImageData_RgbBuffer;
Thumbnails HistoryThumbnails;

bool ImageData_PrepareRgbBuffer(uint16_t width, uint16_t height) {
  RgbBuffer& buffer = ImageData_RgbBuffer;
  if (buffer.pixels && width == buffer.width && height == buffer.height) return true;

  // The old pixels go first: a 32-bit process may not have room for both.
  buffer = {};
  const uint64_t size = uint64_t{RgbBuffer::kBytesPerPixel} * width * height;
  if (RecordError(size == 0 || size > std::numeric_limits<int32_t>::max())) return false;
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
  if (RecordError(!pixels)) return false;
  buffer = {.width = width, .height = height, .pixels = std::move(pixels)};
  return true;
}

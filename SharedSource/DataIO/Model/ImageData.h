// The pixels that the drawing code makes: the frame buffer and the thumbnails.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "Common/Records/Images.h"
#include "SharedSource/DataIO/Model/CommData.h"

// Blue, green and red bytes; rows from the top, without padding. The size is 0 x 0 whenever there are no pixels.
struct RgbBuffer {
  static constexpr size_t kBytesPerPixel = 3;

  std::span<uint8_t> Bytes() const { return {pixels.get(), kBytesPerPixel * width * height}; }

  uint16_t width = 0;
  uint16_t height = 0;
  std::unique_ptr<uint8_t[]> pixels;
};

// The front end holds addresses into these.
struct Thumbnails {
  std::array<tuTHUMBNAIL_COLOR_IMAGE, kHistoryImageCount> color;
  std::array<tuTHUMBNAIL_MONO_IMAGE, kHistoryImageCount> mono;
};

extern RgbBuffer ImageData_RgbBuffer;
extern Thumbnails HistoryThumbnails;

// Gives the frame buffer this size. It keeps its pixels when it has that size already, and is black otherwise. For a
// width or height of 0, or without the memory, records an error, leaves no buffer and returns false.
bool ImageData_PrepareRgbBuffer(uint16_t width, uint16_t height);

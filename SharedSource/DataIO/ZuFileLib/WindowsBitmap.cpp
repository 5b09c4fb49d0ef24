/*
 * Converts an image to bottom-up, padded 24-bit rows in the caller's buffer and writes them behind
 * the bitmap headers. WriteWindowsBitmap checks the sizes and picks a row converter for colour or
 * grey; WriteFile then writes a temporary file and moves it over the target.
 */
#include "SharedSource/DataIO/ZuFileLib/WindowsBitmap.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

namespace {

constexpr uint32_t kBytesPerPixel = 3;
constexpr uint32_t kRowAlignment = 4;
// Kept out of the struct, where two bytes ahead of a 32-bit field would bring in padding and shift
// the header.
constexpr uint8_t kSignature[] = {'B', 'M'};

// The file header behind its signature, and the information header.
struct BitmapHeaders {
  uint32_t file_size;
  uint32_t reserved = 0;
  uint32_t pixel_offset;

  uint32_t info_size = 40;
  uint32_t width;
  uint32_t height;  // Positive, so the bottom row comes first.
  uint16_t planes = 1;
  uint16_t bits_per_pixel = kBytesPerPixel * BYTE_BIT;
  uint32_t compression = 0;
  uint32_t image_size;
  uint32_t resolution_and_palette[4] = {};
};
// 2 bytes of signature plus 52 of headers.
constexpr uint32_t kPixelOffset = sizeof(kSignature) + sizeof(BitmapHeaders);
static_assert(kPixelOffset == 54);

// Repeats the top bits below, so that the largest value becomes 255.
constexpr uint8_t Widen(uint32_t value, int bits) {
  // Drops the higher bits, so callers can pass a shifted pixel that still holds its other
  // channels.
  value &= (1u << bits) - 1;
  // With 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132; a plain shift would end at
  // 248.
  return static_cast<uint8_t>(value << (BYTE_BIT - bits) | value >> (2 * bits - BYTE_BIT));
}

void ConvertColorRow(std::span<const uint8_t> source, uint8_t* row) {
  for (size_t i = 0; i < source.size(); i += COLOR_IMAGE_BYTES_OF_PIXEL) {
    // The low byte comes first. The lowest five bits are blue, and taking the channels from there
    // upwards gives the blue, green, red order of a bitmap.
    const uint32_t rgb565 = source[i] | source[i + 1] << BYTE_BIT;
    *row++ = Widen(rgb565, 5);
    *row++ = Widen(rgb565 >> 5, 6);
    *row++ = Widen(rgb565 >> 11, 5);
  }
}

void ConvertGreyRow(std::span<const uint8_t> source, uint8_t* row) {
  for (const uint8_t grey : source) row = std::fill_n(row, kBytesPerPixel, grey);
}

// Under a temporary name, so that an older picture of that name stays until the new one is whole on the disk.
teERROR_CODE WriteFile(std::u16string_view path, const BitmapHeaders& headers, std::span<const uint8_t> rows) {
  PathBuffer temporary_path;
  teERROR_CODE code = FileAccessWrapper_ChooseTemporaryPath(path, temporary_path);
  if (Failed(code)) return code;
  const std::u16string_view temporary = TextOf(temporary_path);
  ScopedFileSlot file;
  code = file.Open(temporary, platform::OpenMode::Write);
  if (Failed(code)) return code;
  uint32_t count = 0;
  code = FileAccessWrapper_Write(file.Get(), count, kSignature);
  if (Succeeded(code)) code = FileAccessWrapper_Write(file.Get(), count, BytesOf(headers));
  if (Succeeded(code)) code = FileAccessWrapper_Write(file.Get(), count, rows);
  if (Succeeded(code)) code = FileAccessWrapper_FlushToDisk(file.Get());
  // The file is closed whatever happened before, since it must be closed before it is moved or
  // removed. The close's own error counts only if no earlier step failed.
  if (const teERROR_CODE closed = file.Close(); Succeeded(code)) code = closed;
  if (Succeeded(code)) code = FileAccessWrapper_Replace(temporary, path);
  // The result is ignored, so the caller gets the error that caused the failure.
  if (Failed(code)) FileAccessWrapper_Remove(temporary);
  return code;
}

}  // namespace

teERROR_CODE WriteWindowsBitmap(std::u16string_view path, const tuIMAGE_SET& image, bool color, TransferBuffer& rows) {
  // The area is read through the monochrome member for colour images too, and the pixels are taken
  // from right behind it.
  const tsRECT_AREA& area = image.sImageSetMono.sArea;
  const uint32_t width = area.wWidth / COORDINATESCALING;
  const uint32_t height = area.wHeight / COORDINATESCALING;
  const std::span pixels = BytesOf(image).subspan(sizeof(area));
  const uint32_t source_stride = width * (color ? COLOR_IMAGE_BYTES_OF_PIXEL : MONO_IMAGE_BYTES_OF_PIXEL);
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get 16, 4 pixels take 12
  // and stay at 12.
  const uint32_t stride = (width * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  const uint32_t size = stride * height;
  if (size == 0 || size > rows.size() || source_stride * height > pixels.size()) return teERROR_CODE::Internal;

  // The converters leave the padding bytes alone, so without this they would carry old buffer
  // contents into the file.
  std::fill_n(rows.begin(), size, 0);
  const auto convert_row = color ? ConvertColorRow : ConvertGreyRow;
  for (uint32_t y = 0; y < height; ++y) {
    // The top row goes last: with a height of 3, row 0 lands at 2 * stride.
    convert_row(pixels.subspan(y * source_stride, source_stride), &rows[(height - 1 - y) * stride]);
  }
  const BitmapHeaders headers = {.file_size = kPixelOffset + size,
                                 .pixel_offset = kPixelOffset,
                                 .width = width,
                                 .height = height,
                                 .image_size = size};
  return WriteFile(path, headers, std::span(rows).first(size));
}

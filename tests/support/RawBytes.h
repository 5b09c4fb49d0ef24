// Bytes put together and taken apart by their offsets, without the library's records. Numbers are little-endian.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace raw {

using Bytes = std::vector<uint8_t>;

// The buffer must already be large enough, as at() throws beyond its end. With width 2, 0x1234 is
// stored as 0x34, 0x12. The width may be at most 4, since a 32-bit value cannot be shifted by 32.
inline void Put(Bytes& bytes, size_t offset, uint32_t value, int width = 4) {
  for (int i = 0; i < width; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t Get(const Bytes& bytes, size_t offset, int width = 4) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint32_t{bytes.at(offset + i)} << (8 * i);
  return value;
}

inline Bytes Join(std::initializer_list<Bytes> pieces) {
  Bytes bytes;
  for (const Bytes& piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// Replaces bytes in place and never grows the buffer. Nothing is checked, so offset plus the
// piece's size must fit.
inline void Overwrite(Bytes& bytes, size_t offset, const Bytes& piece) {
  std::ranges::copy(piece, bytes.begin() + offset);
}

inline Bytes Slice(std::span<const uint8_t> bytes, size_t offset, size_t size) {
  return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

}  // namespace raw

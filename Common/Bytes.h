// Records as bytes. Our records are the same bytes in memory, on the wire and in files, so they are cleared, compared
// and moved as a whole, padding included, and without a temporary on the stack.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

template <typename T>
concept Record = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

template <Record T>
std::span<const uint8_t, sizeof(T)> BytesOf(const T& record) {
  return std::span<const uint8_t, sizeof(T)>(reinterpret_cast<const uint8_t*>(&record), sizeof(T));
}

template <Record T>
std::span<uint8_t, sizeof(T)> WritableBytesOf(T& record) {
  return std::span<uint8_t, sizeof(T)>(reinterpret_cast<uint8_t*>(&record), sizeof(T));
}

template <Record T>
void Clear(T& record) {
  std::memset(static_cast<void*>(&record), 0, sizeof(T));
}

// Unlike an assignment, this also copies arrays.
template <Record T>
void Copy(T& target, const T& source) {
  std::memmove(static_cast<void*>(&target), &source, sizeof(T));
}

template <Record T>
bool SameBytes(const T& first, const T& second) {
  return std::memcmp(&first, &second, sizeof(T)) == 0;
}

// Reads a record from bytes of any alignment. False, with the record untouched, when they do not reach far enough.
template <Record T>
[[nodiscard]] bool ReadRecord(T& record, std::span<const uint8_t> bytes, size_t offset = 0) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(static_cast<void*>(&record), bytes.data() + offset, sizeof(T));
  return true;
}

// Checked narrowing. A wider integer goes into a narrower field through one of these, so that a value that does not
// fit is recorded, at the caller's line, instead of passing silently. The result is always the value's low bits.

#pragma once

#include <concepts>
#include <cstdint>
#include <source_location>
#include <utility>

#include "Common/RecordError.h"

template <std::integral To, std::integral From>
To Narrow(From value, std::source_location where = std::source_location::current()) {
  if (!std::in_range<To>(value)) RecordError(true, where);
  return static_cast<To>(value);
}

inline uint8_t NarrowU16ToU8(uint16_t value, std::source_location where = std::source_location::current()) {
  return Narrow<uint8_t>(value, where);
}

inline uint8_t NarrowU32ToU8(uint32_t value, std::source_location where = std::source_location::current()) {
  return Narrow<uint8_t>(value, where);
}

inline int16_t NarrowU16ToS16(uint16_t value, std::source_location where = std::source_location::current()) {
  return Narrow<int16_t>(value, where);
}

inline int16_t NarrowS32ToS16(int32_t value, std::source_location where = std::source_location::current()) {
  return Narrow<int16_t>(value, where);
}

inline uint16_t NarrowS16ToU16(int16_t value, std::source_location where = std::source_location::current()) {
  return Narrow<uint16_t>(value, where);
}

inline uint16_t NarrowU32ToU16(uint32_t value, std::source_location where = std::source_location::current()) {
  return Narrow<uint16_t>(value, where);
}

inline uint32_t NarrowS32ToU32(int32_t value, std::source_location where = std::source_location::current()) {
  return Narrow<uint32_t>(value, where);
}

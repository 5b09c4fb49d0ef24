// UTF-16 text in fixed buffers, which is how the front end and the records hold every name and path, and its
// conversion to and from 8-bit text. Lengths and capacities count units, not bytes.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

// The longest path, and a buffer for it and its terminator.
inline constexpr size_t kMaxPathLength = 255;
using PathBuffer = std::array<char16_t, kMaxPathLength + 1>;
using PathSpan = std::span<char16_t, kMaxPathLength + 1>;

// The text in a fixed-size member or buffer, wide or 8-bit: up to its first zero, or all of it when it is full. Read
// every such member through this, since a sensor or a file need not have terminated it.
template <typename Buffer>
constexpr auto TextOf(const Buffer& buffer) {
  const std::basic_string_view whole(std::data(buffer), std::size(buffer));
  return whole.substr(0, whole.find(typename decltype(whole)::value_type{}));
}

// The number of units before the terminator. A null pointer is recorded and gives -1.
int32_t StringUtility_GetLength(const char16_t* text);

// Copies as much of `source` as leaves room for a terminator, and zeroes the rest. The two may overlap. A destination
// of no capacity is recorded.
void StringUtility_CopyN(std::span<char16_t> destination, std::u16string_view source);

// The same, behind the text that `destination` already holds.
void StringUtility_Append(PathSpan destination, std::u16string_view source);

bool StringUtility_EndsWithBackslash(std::u16string_view text);

// Appends `name`, after a backslash unless the folder ends with one. False, with the folder unchanged, when the path
// would be too long, or when either is empty, which is recorded.
[[nodiscard]] bool StringUtility_AppendPath(PathSpan folder, std::u16string_view name);

// The difference of the first units that differ, with only A to Z folded to lower case; 0 for equal texts.
int32_t StringUtility_CompareNoCase(std::u16string_view first, std::u16string_view second);

// Convert with the platform's code page; a character that it lacks becomes "-". Neither writes a terminator, so pass a
// zeroed buffer. False when the source is empty, or when it does not fit and only its beginning was written: as many
// whole characters as fit.
bool StringUtility_MultiByteToWide(std::span<char16_t> destination, std::string_view source);
bool StringUtility_WideToMultiByte(std::u16string_view source, std::span<char> destination);

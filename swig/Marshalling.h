// What the generated wrappers call to move bytes between the front end and a record. Nothing here validates a value.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace marshalling {

// Stores a number, an enumerator or a pointer.
template <typename T>
requires std::is_scalar_v<T>
void Assign(T& member, std::type_identity_t<T> value) { member = value; }

// Copies a whole nested record, union or array; a null source changes nothing. The source may overlap the member, since
// the front end can hand back a pointer that it got from the same object.
template <typename T>
requires(!std::is_scalar_v<T>) void Assign(T& member, const std::remove_all_extents_t<T>* source) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (source) std::memmove(&member, source, sizeof member);
}

// Stores as much of a text as leaves room for its terminator; a null text empties the member.
template <size_t N>
void AssignText(char (&member)[N], const char* text) {
  if (!text) {
    member[0] = '\0';
    return;
  }
  std::strncpy(member, text, N - 1);
  member[N - 1] = '\0';
}

// A terminated copy of a text member. The sensor fills some of them to the last byte.
template <size_t N>
std::array<char, N + 1> Terminated(const char* member) {
  std::array<char, N + 1> text{};
  std::copy_n(member, N, text.begin());
  return text;
}

// Storage for `count` elements, to be released with `std::free`. Null when memory is exhausted, and on every build when
// the size does not fit in 32 bits.
template <typename T>
T* NewArray(uint32_t count) {
  if (count > std::numeric_limits<uint32_t>::max() / sizeof(T)) return nullptr;
  return static_cast<T*>(std::calloc(std::max(count, 1u), sizeof(T)));
}

}  // namespace marshalling

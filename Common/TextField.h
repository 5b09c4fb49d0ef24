// The names in a sensor's records may fill their member to the last unit, with no terminator. TextOf reads them.

#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

// Copies as much of the text as fits, and zeroes the rest.
template <typename Unit, size_t kCapacity>
void SetTextField(Unit (&field)[kCapacity], std::type_identity_t<std::basic_string_view<Unit>> text) {
  std::fill(field + text.copy(field, kCapacity), field + kCapacity, Unit{});
}

// The names in the sensor's records as the front end reads them: wide, and terminated even when the member is full.

#pragma once

#include <algorithm>
#include <array>

#include "Common/Records/Constants.h"
#include "Common/StringUtility.h"

namespace accessors {

// Of a bank or of the sensor.
using WideName = std::array<char16_t, MAX_MN_STR_LENGTH + 1>;
using VsaName = std::array<char16_t, MAX_SENSOR_NAME_STR_LENGTH + 1>;

inline WideName WideNameOf(const char16_t (&member)[MAX_MN_STR_LENGTH]) {
  WideName name = {};
  std::ranges::copy(member, name.begin());
  return name;
}

inline VsaName VsaNameOf(const char (&member)[MAX_SENSOR_NAME_STR_LENGTH]) {
  VsaName name = {};
  StringUtility_MultiByteToWide(name, TextOf(member));
  return name;
}

}  // namespace accessors

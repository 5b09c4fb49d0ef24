// The front end counts in screen pixels, and the drawing control in tenths of one.

#pragma once

#include <algorithm>
#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"

// A value far beyond the largest view stays far beyond it, but so near that no sum or difference of two overflows.
constexpr int32_t ScreenPixelsToTenths(int64_t pixels) {
  constexpr int64_t kFar = 2 * UINT16_MAX;
  return static_cast<int32_t>(std::clamp(pixels, -kFar, +kFar) * COORDINATESCALING);
}

constexpr tsPOINT ScreenPixelsToTenths(tsPOINT point) {
  return {ScreenPixelsToTenths(point.lX), ScreenPixelsToTenths(point.lY)};
}

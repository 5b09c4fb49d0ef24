// Real arithmetic for building the library's tables. It runs in the compiler only, so no result can depend on the
// machine's floating point.

#pragma once

#include <numbers>

namespace vision {

inline constexpr double kPi = std::numbers::pi;

// For angles up to a quarter turn.
consteval double Cosine(double radians) {
  double sum = 1;
  double term = 1;
  for (int k = 2; k <= 28; k += 2) {
    term *= -radians * radians / (k * (k - 1));
    sum += term;
  }
  return sum;
}

consteval double Tangent(double radians) { return Cosine(kPi / 2 - radians) / Cosine(radians); }

// For values from 0 up. The slack keeps a value that is whole in theory, such as 16384 cos 60°, from falling short.
consteval int Floor(double value) { return static_cast<int>(value + 1e-9); }
consteval int Round(double value) { return Floor(value + 0.5); }

}  // namespace vision

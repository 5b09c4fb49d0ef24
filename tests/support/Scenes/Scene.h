// Renders what a sensor might see: parts at known poses, anti-aliased, on plain or cluttered ground and with noise.
// It is all integer arithmetic, so every build renders the same pixels.

#pragma once

#include <cstdint>
#include <vector>

#include "Common/Records/Values.h"

namespace scenes {

struct Color {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

constexpr Color Grey(uint8_t level) { return {level, level, level}; }

constexpr uint16_t ToRgb565(Color color) {
  return static_cast<uint16_t>((color.red >> 3) << 11 | (color.green >> 2) << 5 | color.blue >> 3);
}

// In 0.1 pixel and 0.1 degree, as the sensor reports it: the middle of pixel x is at 10 x + 5, and turns are clockwise.
struct Pose {
  int x;
  int y;
  int angle;
};

inline constexpr Pose kCentered = {kImageCenterXTenths, kImageCenterYTenths, 0};

// In whole pixels from the part's origin.
struct Shape {
  enum class Kind { Box, Oval };

  Kind kind;
  int x;
  int y;
  int width;
  int height;
  Color color;
  bool is_hole = false;  // Lets whatever lies under the part show.
};

// Later shapes cover earlier ones.
using Part = std::vector<Shape>;

// Two parts that do not resemble each other; no turn makes a bracket look like itself. At 100 percent, each fits a
// region of 100 x 100 pixels.
Part Bracket(Color color = Grey(200), int percent = 100);
Part Washer(Color color = Grey(200), int percent = 100);

// The same numbers on every build, which the standard distributions do not promise.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}

  // Both ends included.
  int Between(int low, int high);

 private:
  uint64_t state_;
};

// An image of IMAGE_WIDTH by IMAGE_HEIGHT.
class Scene {
 public:
  explicit Scene(Color ground = Grey(60));

  Scene& Draw(const Part& part, Pose pose);

  // Scatters boxes and ovals of middling grey.
  Scene& AddClutter(int count, uint32_t seed);

  // Changes each pixel by at most `amplitude`; the standard deviation is about 0.4 of that.
  Scene& AddNoise(int amplitude, uint32_t seed);

  // Row after row, without padding.
  std::vector<uint8_t> Mono() const;
  std::vector<uint16_t> Rgb565() const;

 private:
  std::vector<Color> pixels_;
};

}  // namespace scenes

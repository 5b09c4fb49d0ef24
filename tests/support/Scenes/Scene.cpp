/*
 * Draws parts made of boxes and ovals into a color image and turns it into grey or 16-bit planes.
 * For a pixel near the part, Draw takes 16 sample points, turns them into the part's own frame,
 * asks ColorAt for their colors and stores the mean. What is already in the image counts as the
 * background, so the order of the calls decides what covers what, and noise added before a part is
 * hidden beneath it. AddClutter goes through Draw as well. Random feeds clutter and noise, and its
 * results depend on the seed and on the order of the draws.
 */
#include "tests/support/Scenes/Scene.h"

#include <algorithm>
#include <cstdlib>

#include "VisionAlgorithms/Core/Geometry.h"

namespace scenes {
namespace {

using enum Shape::Kind;

// Each pixel is the mean of 4 x 4 samples. In units of 1/40 pixel, both they and the poses are whole numbers.
constexpr int kSamples = 4;
// Must stay divisible by twice kSamples and by COORDINATESCALING, or the sample points and poses
// get truncated. With 4 samples the spacing is 10 units, and the samples of a pixel lie at 5, 15,
// 25 and 35.
constexpr int kUnitsPerPixel = 40;
constexpr int kUnitsPerTenth = kUnitsPerPixel / COORDINATESCALING;

// The oval test is (dx/a)² + (dy/b)² < 1 multiplied out, so that nothing is divided. That takes 64
// bits: for the 84-pixel washer a and b are 1680, and a * a * b * b is about 8 * 10^12. A point
// exactly on the edge is outside, so a shape without width or height covers nothing.
bool Covers(const Shape& shape, tsPOINT point) {
  const int64_t dx = std::abs(point.lX - shape.x * kUnitsPerPixel);
  const int64_t dy = std::abs(point.lY - shape.y * kUnitsPerPixel);
  const int64_t a = shape.width * kUnitsPerPixel / 2;
  const int64_t b = shape.height * kUnitsPerPixel / 2;
  return dx < a && dy < b && (shape.kind == Box || dx * dx * b * b + dy * dy * a * a < a * a * b * b);
}

Color ColorAt(const Part& part, tsPOINT point, Color under) {
  // Searches from the back because the last shape that covers the point decides. If that is a
  // hole, the background shows even where earlier shapes of the part cover the point too.
  const auto top = std::find_if(part.rbegin(), part.rend(), [&](const Shape& shape) { return Covers(shape, point); });
  return top == part.rend() || top->is_hole ? under : top->color;
}

// In pixels: no turn takes the part further than this from its origin.
int Reach(const Part& part) {
  int reach = 0;
  for (const Shape& shape : part) {
    const int x = std::abs(shape.x) + shape.width / 2 + 2;
    // The 2 extra pixels make up for halves cut off here, as in 15 / 2, and for the center that
    // Draw cuts to whole pixels. For the washer both x and y are 44, and the loop ends at 63, the
    // first number whose square reaches 3872.
    const int y = std::abs(shape.y) + shape.height / 2 + 2;
    while (reach * reach < x * x + y * y) ++reach;
  }
  return reach;
}

Part Scaled(Part part, int percent) {
  for (Shape& shape : part) {
    // Multiplies before dividing, and the division cuts towards zero: -25 at 50 percent becomes
    // -12.
    for (int* length : {&shape.x, &shape.y, &shape.width, &shape.height}) *length = *length * percent / 100;
  }
  return part;
}

}  // namespace

Part Bracket(Color color, int percent) {
  return Scaled({{Box, -25, 0, 30, 80, color},
                 {Box, 0, 26, 80, 28, color},
                 {Box, -4, -31, 36, 18, color},
                 {Oval, 24, 8, 30, 30, color},
                 {Oval, -25, -14, 16, 16, {}, true},
                 {Box, 4, 27, 30, 10, {}, true}},
                percent);
}

Part Washer(Color color, int percent) {
  return Scaled({{Oval, 0, 0, 84, 84, color}, {Oval, 0, 0, 36, 36, {}, true}}, percent);
}

int Random::Between(int low, int high) {
  // One step of a linear congruential generator; the unsigned product wraps at 64 bits by design.
  state_ = state_ * 6364136223846793005u + 1442695040888963407u;
  // Without the folding, neighbouring seeds would start with related numbers.
  const auto bits = static_cast<uint32_t>(((state_ ^ state_ >> 29) * 0xBF58476D1CE4E5B9u) >> 32);
  // Scales the 32 bits to the range instead of taking a remainder. Between(6, 50) has 45 possible
  // values, so bits of 2^31 give 22 and thus 28. `high` must not be below `low`.
  return low + static_cast<int>((uint64_t{bits} * (high - low + 1)) >> 32);
}

Scene::Scene(Color ground) : pixels_(IMAGE_WIDTH * IMAGE_HEIGHT, ground) {}

Scene& Scene::Draw(const Part& part, Pose pose) {
  const int cosine = Geometry_Cos(pose.angle);
  const int sine = Geometry_Sin(pose.angle);
  const auto render = [&](int x, int y, Color under) -> Color {
    constexpr int kSpacing = kUnitsPerPixel / kSamples;
    constexpr int kCount = kSamples * kSamples;
    // Starting at half the count rounds the mean to the nearest value: eight samples of 200 and
    // eight of 61 add up to 2088, and 2096 / 16 is 131.
    int red = kCount / 2, green = kCount / 2, blue = kCount / 2;
    for (int sample = 0; sample < kCount; ++sample) {
      const int dx = x * kUnitsPerPixel + sample % kSamples * kSpacing + kSpacing / 2 - pose.x * kUnitsPerTenth;
      const int dy = y * kUnitsPerPixel + sample / kSamples * kSpacing + kSpacing / 2 - pose.y * kUnitsPerTenth;
      // Turns the sample back by the pose's angle rather than turning the shapes, so they can be
      // tested upright. y grows downwards, which makes the turn clockwise.
      const Color color = ColorAt(
          part, {Geometry_RoundQ14(cosine * dx + sine * dy), Geometry_RoundQ14(cosine * dy - sine * dx)}, under);
      red += color.red;
      green += color.green;
      blue += color.blue;
    }
    return {static_cast<uint8_t>(red / kCount), static_cast<uint8_t>(green / kCount),
            static_cast<uint8_t>(blue / kCount)};
  };

  const int reach = Reach(part);
  const tsPOINT center = {pose.x / COORDINATESCALING, pose.y / COORDINATESCALING};
  // Clipping to the image lets a part lie partly or wholly outside it.
  for (int y = std::max(center.lY - reach, 0); y <= std::min(center.lY + reach, IMAGE_HEIGHT - 1); ++y) {
    for (int x = std::max(center.lX - reach, 0); x <= std::min(center.lX + reach, IMAGE_WIDTH - 1); ++x) {
      Color& pixel = pixels_[y * IMAGE_WIDTH + x];
      // The old color is the background for the samples that miss the part, which blends its edges
      // into what was drawn before.
      pixel = render(x, y, pixel);
    }
  }
  return *this;
}

Scene& Scene::AddClutter(int count, uint32_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // Braces fix the order of evaluation from left to right, here and in the pose below. As
    // arguments in parentheses, the random draws could change places between compilers.
    const Shape shape = {i % 2 == 0 ? Box : Oval,
                         0,
                         0,
                         random.Between(6, 50),
                         random.Between(6, 30),
                         Grey(static_cast<uint8_t>(random.Between(20, 140)))};
    Draw({shape},
         {random.Between(0, kImageWidthTenths), random.Between(0, kImageHeightTenths), random.Between(0, 1800)});
  }
  return *this;
}

Scene& Scene::AddNoise(int amplitude, uint32_t seed) {
  Random random(seed);
  for (Color& pixel : pixels_) {
    // The sum of two even draws favors small changes: it runs from -amplitude to +amplitude and
    // centers on 0. The three channels share one value, so grey stays grey unless a channel is
    // clamped.
    const int noise = random.Between(0, amplitude) + random.Between(0, amplitude) - amplitude;
    for (uint8_t* channel : {&pixel.red, &pixel.green, &pixel.blue}) {
      *channel = static_cast<uint8_t>(std::clamp(*channel + noise, 0, 255));
    }
  }
  return *this;
}

std::vector<uint8_t> Scene::Mono() const {
  std::vector<uint8_t> image(pixels_.size());
  // The weights add up to 256, so a grey pixel keeps its level: 200 * 256 >> 8 is 200.
  std::ranges::transform(pixels_, image.begin(),
                         [](Color c) { return (77 * c.red + 150 * c.green + 29 * c.blue) >> 8; });
  return image;
}

std::vector<uint16_t> Scene::Rgb565() const {
  std::vector<uint16_t> image(pixels_.size());
  std::ranges::transform(pixels_, image.begin(), ToRgb565);
  return image;
}

}  // namespace scenes

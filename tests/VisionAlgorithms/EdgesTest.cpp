#include "VisionAlgorithms/Pattern/Edges.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

#include "VisionAlgorithms/Pattern/DirectionMasks.h"
#include "VisionAlgorithms/Pattern/Reduction.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using testing::ElementsAre;

template <typename Brightness>
tsWORK_IMAGE Image(tsSIZEW size, Brightness brightness) {
  const tsWORK_IMAGE image = ImageOp_Alloc8(teWORK_POOL::Large, size, true);
  for (int y = 0; y < size.wHeight; ++y) {
    for (int x = 0; x < size.wWidth; ++x) ImageOp_Row(image, y)[x] = static_cast<uint8_t>(brightness(x, y));
  }
  return image;
}

// From faint at the top to full contrast at the bottom.
tsWORK_IMAGE Noise(tsSIZEW size) {
  scenes::Random random(1);
  return Image(size,
               [&](int, int y) { return random.Between(0, 1) * random.Between(0, 255 * (y + 1) / size.wHeight); });
}

int Nearest(const tsWORK_IMAGE& image, int x, int y) {
  return ImageOp_Row(image, std::clamp(y, 0, image.wHeight - 1))[std::clamp(x, 0, image.wWidth - 1)];
}

TEST(Edges, TheReductionIsItsFilterAtEverySize) {
  constexpr int kWeights[2][5] = {{2, 4, 2, 0, 0}, {0, 1, 3, 3, 1}};
  for (const tsSIZEW size : {tsSIZEW{320, 7}, {214, 8}, {96, 9}, {1, 1}}) {
    const tsWORK_IMAGE source = Noise(size);
    const tsWORK_IMAGE reduced = vision::ReducedImage(source);
    ASSERT_EQ(reduced.wWidth, (2 * size.wWidth + 2) / 3);
    for (int y = 0; y < reduced.wHeight; ++y) {
      for (int x = 0; x < reduced.wWidth; ++x) {
        int sum = 0;
        for (int k = 0; k < 25; ++k) {
          sum += kWeights[x % 2][k % 5] * kWeights[y % 2][k / 5] *
                 Nearest(source, x / 2 * 3 + k % 5 - 1, y / 2 * 3 + k / 5 - 1);
        }
        ASSERT_EQ(Nearest(reduced, x, y), sum / 64) << x << ", " << y;
      }
    }
  }
}

TEST(Edges, TheGradientIsItsFormula) {
  const tsSIZEW size = {143, 107};
  const tsWORK_IMAGE grey = Noise(size);
  const tsWORK_IMAGE magnitude = ImageOp_Alloc16Cleared(teWORK_POOL::Large, size);
  const tsWORK_IMAGE direction = ImageOp_Alloc8(teWORK_POOL::Large, size, true);
  Edge_Gradient(grey, magnitude, direction);
  for (int y = 0; y < size.wHeight; ++y) {
    for (int x = 0; x < size.wWidth; ++x) {
      int gx = 0, gy = 0;
      for (const int k : {-1, 0, 0, 1}) {
        gx += Nearest(grey, x + 1, y + k) - Nearest(grey, x - 1, y + k);
        gy += Nearest(grey, x + k, y + 1) - Nearest(grey, x + k, y - 1);
      }
      const int shift = std::bit_width(static_cast<unsigned>(std::max(std::abs(gx), std::abs(gy))) >> 6);
      const double a = std::abs(gx) >> shift, b = std::abs(gy) >> shift;
      const int length =
          a + b == 0 ? 0 : std::lround(128 * std::hypot(a, b) / (a + b)) * (std::abs(gx) + std::abs(gy)) / 128;
      const int angle = std::lround(std::atan2(std::copysign(b, gy), std::copysign(a, gx)) * 128 / std::numbers::pi);
      ASSERT_EQ(ImageOp_Row<uint16_t>(magnitude, y)[x], length < 10 ? 0 : length) << gx << ", " << gy;
      ASSERT_EQ(Nearest(direction, x, y), length < 10 ? 0 : angle & 255) << gx << ", " << gy;
    }
  }
}

TEST(Edges, AStepStaysTwoPixelsWideForTheSearchAndOneForAModel) {
  const tsWORK_IMAGE step = Image({6, 3}, [](int x, int) { return x < 3 ? 10 : 60; });
  const auto thinned = [&](auto& thin, int threshold) {
    const uint16_t* const row = ImageOp_Row<uint16_t>(vision::FindEdges(step, thin, threshold)->thinned, 1);
    return std::vector(row + 1, row + 5);
  };
  EXPECT_THAT(thinned(Edge_ThinSearch, 200), ElementsAre(0, 200, 200, 0));
  EXPECT_THAT(thinned(Edge_ThinModel, 200), ElementsAre(0, 0, 200, 0));
  EXPECT_THAT(thinned(Edge_ThinSearch, 201), ElementsAre(0, 0, 0, 0));
}

TEST(Edges, ADirectionBetweenTwoBinsNamesBoth) {
  EXPECT_EQ(DirMask_Rule(3, 3), 0x0001);
  EXPECT_EQ(DirMask_Rule(4, 3), 0x0003);
  EXPECT_EQ(DirMask_Rule(4, 4), 0x0001);
  EXPECT_EQ(DirMask_Rule(252, 3), 0x8001);
  EXPECT_EQ(DirMask_Rule(255, 3), 0x0001);
  EXPECT_EQ(DirMask_Rule32(10), 0x00000002u);
  EXPECT_EQ(DirMask_Rule32(253), 0x80000001u);
}

TEST(Edges, ThePreviewShowsWhatIsStrongEnoughForTheSensitivity) {
  const tsWORK_IMAGE master = Image({320, 240}, [](int x, int) { return x < 100 ? 0 : x < 200 ? 30 : 230; });
  const tsWORK_IMAGE preview = Image({320, 240}, [](int, int) { return 1; });
  const auto columns = [&](uint8_t sensitivity) {
    Edge_PreviewImage(master, sensitivity, preview);
    std::vector<int> found;
    for (int x = 0; x < 320; ++x) {
      if (Nearest(preview, x, 120) != 0) found.push_back(x);
    }
    return found;
  };
  const auto around = [](int x) { return testing::AnyOf(x - 1, x); };
  EXPECT_THAT(columns(EdgeSensitivity::High), ElementsAre(around(100), around(200)));
  EXPECT_THAT(columns(EdgeSensitivity::Low), ElementsAre(around(200)));
}

}  // namespace

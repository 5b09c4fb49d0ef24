/*
 * Compares the edge steps with slow, direct versions of their arithmetic: the reduction to two
 * thirds, the gradient, the thinning and the direction masks. Magnitude and direction from the
 * gradient feed the thinning, and the thinned edges together with the direction feed the masks.
 * Directions count 256 to a turn, with 0 along +x and 64 along +y, which is down. Most results
 * must match exactly, so the rounding and truncation written here are part of what is checked.
 */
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

// The brightness function is called row by row from the top, an order that decides which random
// numbers Noise gives to which pixel.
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

// Coordinates outside the image read the nearest border pixel, which is how the reduction and the
// gradient are expected to treat the borders.
int Nearest(const tsWORK_IMAGE& image, int x, int y) {
  return ImageOp_Row(image, std::clamp(y, 0, image.wHeight - 1))[std::clamp(x, 0, image.wWidth - 1)];
}

TEST(Edges, TheReductionIsItsFilterAtEverySize) {
  // Three source pixels become two. An even output pixel is centred on a source pixel with weights
  // 2 4 2, an odd one lies between two pixels with 1 3 3 1. Each set sums to 8, so both directions
  // together divide by 64.
  constexpr int kWeights[2][5] = {{2, 4, 2, 0, 0}, {0, 1, 3, 3, 1}};
  // The widths and the heights cover every remainder on division by 3; a single pixel is all
  // border.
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
      // The middle row or column counts twice, which gives the Sobel weights 1 2 1.
      for (const int k : {-1, 0, 0, 1}) {
        gx += Nearest(grey, x + 1, y + k) - Nearest(grey, x - 1, y + k);
        gy += Nearest(grey, x + k, y + 1) - Nearest(grey, x + k, y - 1);
      }
      // Brings the larger component below 64 before the ratio is taken. For gx = 200 and gy = 50,
      // 200 >> 6 is 3, so both shift by 2 and become 50 and 12.
      const int shift = std::bit_width(static_cast<unsigned>(std::max(std::abs(gx), std::abs(gy))) >> 6);
      const double a = std::abs(gx) >> shift, b = std::abs(gy) >> shift;
      // The length is the sum of both components times a ratio in 128ths. With 50 and 12 the ratio
      // is 106, and 106 * 250 / 128 = 207, where the true length is 206.2. A zero gradient has no
      // ratio and is handled first.
      const int length =
          a + b == 0 ? 0 : std::lround(128 * std::hypot(a, b) / (a + b)) * (std::abs(gx) + std::abs(gy)) / 128;
      // The shifted components have lost their signs, so these come back from gx and gy. Masking
      // with 255 below turns negative angles into 128..255 and makes -128 and 128 the same
      // direction.
      const int angle = std::lround(std::atan2(std::copysign(b, gy), std::copysign(a, gx)) * 128 / std::numbers::pi);
      ASSERT_EQ(ImageOp_Row<uint16_t>(magnitude, y)[x], length < 10 ? 0 : length) << gx << ", " << gy;
      ASSERT_EQ(Nearest(direction, x, y), length < 10 ? 0 : angle & 255) << gx << ", " << gy;
    }
  }
}

TEST(Edges, AStepStaysTwoPixelsWideForTheSearchAndOneForAModel) {
  // The step of 50 levels gives a gradient of 4 * 50 = 200 in columns 2 and 3 alike. Columns 1 to
  // 4 of the middle row are compared, as the thinning leaves border pixels at zero.
  const tsWORK_IMAGE step = Image({6, 3}, [](int x, int) { return x < 3 ? 10 : 60; });
  const auto thinned = [&](auto& thin, int threshold) {
    const uint16_t* const row = ImageOp_Row<uint16_t>(vision::FindEdges(step, thin, threshold)->thinned, 1);
    return std::vector(row + 1, row + 5);
  };
  EXPECT_THAT(thinned(Edge_ThinSearch, 200), ElementsAre(0, 200, 200, 0));
  // Of two equal neighbours the model keeps the one further along the gradient. The threshold
  // itself still counts as strong enough, while 201 removes both.
  EXPECT_THAT(thinned(Edge_ThinModel, 200), ElementsAre(0, 0, 200, 0));
  EXPECT_THAT(thinned(Edge_ThinSearch, 201), ElementsAre(0, 0, 0, 0));
}

// Noise and a part, with edges of every direction and strength.
tsWORK_IMAGE Busy(tsSIZEW size, uint32_t seed) {
  const auto pixels = scenes::Scene()
                          .AddClutter(30, seed)
                          .Draw(scenes::Bracket(), {1595, 1195, static_cast<int>(seed) * 300})
                          .AddNoise(12, seed)
                          .Mono();
  // The picture is cut from its top left corner, so the size must not exceed the full image, and a
  // small cut may miss the part.
  return Image(size, [&](int x, int y) { return pixels[y * IMAGE_WIDTH + x]; });
}

TEST(Edges, AThinnedEdgeIsTheLargestAlongItsGradient) {
  // Round(256 tan(k pi / 128)): how far the line along the gradient lies from the axis towards the diagonal.
  int weights[33];
  for (int k = 0; k <= 32; ++k)
    weights[k] = static_cast<int>(std::floor(256 * std::tan(k * std::numbers::pi / 128) + 0.5));
  // One axis step and one diagonal step for each eighth of a turn. The line along the gradient
  // passes between these two neighbours.
  constexpr int kAxis[8][2] = {{1, 0}, {0, 1}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {1, 0}};
  constexpr int kDiagonal[8][2] = {{1, 1}, {1, 1}, {-1, 1}, {-1, 1}, {-1, -1}, {-1, -1}, {1, -1}, {1, -1}};
  for (uint32_t seed = 0; seed < 4; ++seed) {
    const tsSIZEW size = {static_cast<uint16_t>(100 + 60 * seed), static_cast<uint16_t>(60 + 50 * seed)};
    const tsWORK_IMAGE magnitude = ImageOp_Alloc16Cleared(teWORK_POOL::Large, size);
    const tsWORK_IMAGE direction = ImageOp_Alloc8(teWORK_POOL::Large, size, true);
    Edge_Gradient(Busy(size, seed), magnitude, direction);
    const auto strength = [&](int x, int y) { return int{ImageOp_Row<uint16_t>(magnitude, y)[x]}; };
    const auto facing = [&](int x, int y) { return int{ImageOp_Row(direction, y)[x]}; };
    const int threshold = 10 + 30 * static_cast<int>(seed);
    for (const bool for_search : {true, false}) {
      const tsWORK_IMAGE thinned = ImageOp_Alloc16Cleared(teWORK_POOL::Large, size);
      (for_search ? Edge_ThinSearch : Edge_ThinModel)(direction, magnitude, thinned, threshold);
      for (int y = 0; y < size.wHeight; ++y) {
        for (int x = 0; x < size.wWidth; ++x) {
          int kept = 0;
          if (x > 0 && y > 0 && x < size.wWidth - 1 && y < size.wHeight - 1) {
            // Weights are measured from the axis, which ends the odd octants rather than starting
            // them. Direction 40 is 8 steps into octant 1 and 24 from the axis at 64, so it takes
            // weights[24].
            const int d = facing(x, y), octant = d >> 5, weight = weights[octant % 2 ? 32 - (d & 31) : d & 31];
            const auto neighbour = [&](const int(&offset)[2], int sign) {
              const int other = facing(x + sign * offset[0], y + sign * offset[1]);
              // The smaller of the two differences is the distance round the circle: 250 and 10
              // are 16 apart. For the search, a neighbour turned by a quarter or more belongs to
              // another edge and counts as zero.
              const bool counts = !for_search || std::min((d - other) & 255, (other - d) & 255) < 64;
              return counts ? strength(x + sign * offset[0], y + sign * offset[1]) : 0;
            };
            const auto along = [&](int sign) {
              return (weight * neighbour(kDiagonal[octant], sign) + (256 - weight) * neighbour(kAxis[octant], sign)) >>
                     8;
            };
            const int m = strength(x, y);
            // The search keeps both pixels of a tie. The model needs the pixel ahead to be
            // strictly weaker, so a tie leaves one.
            kept = m >= threshold && along(-1) <= m && (for_search ? along(1) <= m : along(1) < m) ? m : 0;
          }
          ASSERT_EQ(ImageOp_Row<uint16_t>(thinned, y)[x], kept)
              << x << ", " << y << (for_search ? " search" : " model");
        }
      }
    }
  }
}

TEST(Edges, AMaskPlaneHoldsTheBinsOfEveryEdgeThatReachesIt) {
  const tsSIZEW size = {143, 107};
  const auto edges = vision::FindEdges(Busy(size, 3), Edge_ThinSearch, 15);
  ASSERT_TRUE(edges);
  const auto is_edge = [&](int x, int y) { return ImageOp_Row<uint16_t>(edges->thinned, y)[x] != 0; };
  const auto facing = [&](int x, int y) { return int{ImageOp_Row(edges->direction, y)[x]}; };
  for (const auto& [rule, radius] :
       {std::pair{teMASK_RULE::Radius3, 3}, {teMASK_RULE::Radius4, 4}, {teMASK_RULE::Radius6, 6}}) {
    // The bin whose middle is nearest alone, or else the two on either side.
    const auto bins = [&](int d) {
      // Bins are 16 wide and bin 0 lies across the wrap: 250 gives 258 / 16 % 16 = 0, at a
      // distance of 6. Radius6 then names bin 0 alone, while the smaller radii name bins 15 and 0.
      const int nearest = (d + 8) / 16 % 16;
      const bool alone = std::min((d - 16 * nearest) & 255, (16 * nearest - d) & 255) <= radius;
      return alone ? 1u << nearest : 1u << d / 16 | 1u << (d / 16 + 1) % 16;
    };
    for (const teSPREAD spread : {teSPREAD::None, teSPREAD::Block2x2, teSPREAD::AlongGradient, teSPREAD::Block3x3}) {
      const WorkMemScope scope(teWORK_POOL::Large);
      tsWORK_IMAGE plane = ImageOp_Alloc16Cleared(teWORK_POOL::Large, size);
      DirMask_Plane(edges->direction, edges->thinned, plane, rule, spread);
      std::vector<uint32_t> expected(size.wWidth * size.wHeight);
      const auto add = [&](int x, int y, uint32_t mask) {
        if (x >= 0 && y >= 0 && x < size.wWidth && y < size.wHeight) expected[y * size.wWidth + x] |= mask;
      };
      for (int y = 0; y < size.wHeight; ++y) {
        for (int x = 0; x < size.wWidth; ++x) {
          if (!is_edge(x, y)) continue;
          const uint32_t mask = bins(facing(x, y));
          const auto block = [&](int from, int to) {
            for (int dy = from; dy <= to; ++dy) {
              for (int dx = from; dx <= to; ++dx) add(x + dx, y + dy, mask);
            }
          };
          switch (spread) {
            case teSPREAD::None: block(0, 0); break;
            case teSPREAD::Block2x2: block(0, 1); break;
            case teSPREAD::Block3x3: block(-1, 1); break;
            case teSPREAD::AlongGradient:
              add(x, y, mask);
              // Each constant holds three neighbouring bins and their opposites. The groups
              // overlap at their ends, so these tests are not exclusive: bin 1 spreads both
              // sideways and along the diagonal.
              if (mask & 0x8383) add(x - 1, y, mask), add(x + 1, y, mask);
              if (mask & 0x3838) add(x, y - 1, mask), add(x, y + 1, mask);
              if (mask & 0xE0E0) add(x + 1, y - 1, mask), add(x - 1, y + 1, mask);
              if (mask & 0x0E0E) add(x - 1, y - 1, mask), add(x + 1, y + 1, mask);
              break;
          }
        }
      }
      for (int y = 0; y < size.wHeight; ++y) {
        for (int x = 0; x < size.wWidth; ++x)
          ASSERT_EQ(ImageOp_Row<uint16_t>(plane, y)[x], expected[y * size.wWidth + x]);
      }
    }

    const tsWORK_IMAGE half = DirMask_HalveFirst(edges->thinned, edges->direction, rule);
    // Odd sizes round up, from 143 by 107 to 72 by 54. The last column and row then cover fewer
    // than four source pixels, hence the bounds check below.
    ASSERT_EQ(half.wWidth, 72);
    ASSERT_EQ(half.wHeight, 54);
    for (int y = 0; y < half.wHeight; ++y) {
      for (int x = 0; x < half.wWidth; ++x) {
        uint32_t mask = 0;
        for (int k = 0; k < 4; ++k) {
          const int fx = 2 * x + k % 2, fy = 2 * y + k / 2;
          if (fx < size.wWidth && fy < size.wHeight && is_edge(fx, fy)) mask |= bins(facing(fx, fy));
        }
        ASSERT_EQ(ImageOp_Row<uint16_t>(half, y)[x], mask) << x << ", " << y;
      }
    }
  }
}

TEST(Edges, ADirectionBetweenTwoBinsNamesBoth) {
  EXPECT_EQ(DirMask_Rule(3, 3), 0x0001);
  EXPECT_EQ(DirMask_Rule(4, 3), 0x0003);
  EXPECT_EQ(DirMask_Rule(4, 4), 0x0001);
  // Direction 252 is 4 short of a full turn, too far for bin 0 alone, so the mask joins the last
  // bin and the first.
  EXPECT_EQ(DirMask_Rule(252, 3), 0x8001);
  EXPECT_EQ(DirMask_Rule(255, 3), 0x0001);
  // With 32 bins of width 8, direction 10 is 2 from the middle of bin 1 and names it alone; 253 is
  // 3 from bin 0 and names two.
  EXPECT_EQ(DirMask_Rule32(10), 0x00000002u);
  EXPECT_EQ(DirMask_Rule32(253), 0x80000001u);
}

TEST(Edges, ThePreviewShowsWhatIsStrongEnoughForTheSensitivity) {
  const tsWORK_IMAGE master = Image({320, 240}, [](int x, int) { return x < 100 ? 0 : x < 200 ? 30 : 230; });
  // Starts filled with ones, so a pixel that the preview fails to clear shows up as a found
  // column.
  const tsWORK_IMAGE preview = Image({320, 240}, [](int, int) { return 1; });
  const auto columns = [&](uint8_t sensitivity) {
    Edge_PreviewImage(master, sensitivity, preview);
    std::vector<int> found;
    for (int x = 0; x < 320; ++x) {
      if (Nearest(preview, x, 120) != 0) found.push_back(x);
    }
    return found;
  };
  // A step between columns x - 1 and x may be marked on either side of it.
  const auto around = [](int x) { return testing::AnyOf(x - 1, x); };
  EXPECT_THAT(columns(EdgeSensitivity::High), ElementsAre(around(100), around(200)));
  EXPECT_THAT(columns(EdgeSensitivity::Low), ElementsAre(around(200)));
}

}  // namespace

/*
 * Checks angles, moves, region alignment, resampling and pixel rectangles with transforms small
 * enough to work by hand. Angles are in tenths of a degree, and a transform is a pair of
 * positions: the first is carried onto the second, turning by the difference of their angles.
 */
#include "VisionAlgorithms/Core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <tuple>
#include <vector>

#include "Common/Records/Values.h"
#include "tests/support/Scenes/Patterns.h"

namespace {

std::tuple<int, int, int> Parts(tsPOSITIONCONTROL position) {
  const tsPOINTN point = Geometry_Signed(position.sPoint);
  return {point.nX, point.nY, position.nAngle};
}

TEST(Geometry, NormalizesAnglesAndKeepsBothEnds) {
  // Both 1800 and -1800 are kept although they are the same direction; whole turns are taken off
  // until the angle is in range, so 5400 ends at 1800 and -5400 at -1800.
  for (const auto& [angle, normal] :
       {std::pair{1800, 1800}, {-1800, -1800}, {1801, -1799}, {-1801, 1799}, {3600, 0}, {5400, 1800}, {-5400, -1800}}) {
    EXPECT_EQ(Geometry_NormalizeAngle(angle), normal);
  }
}

TEST(Geometry, SinesAreTruncatedTowardsZero) {
  for (int angle = -1800; angle <= 1800; ++angle) {
    const double radians = angle * std::numbers::pi / 1800;
    // The factor is a hair above 16384 because the sine of 30 degrees may come out just under 0.5,
    // which would truncate to 8191 instead of 8192.
    ASSERT_EQ(Geometry_Sin(angle), static_cast<int>(16384.0000001 * std::sin(radians))) << angle;
    ASSERT_EQ(Geometry_Cos(angle), static_cast<int>(16384.0000001 * std::cos(radians))) << angle;
  }
}

TEST(Geometry, MovesAPositionUnlessItLeavesAtTheTopOrLeft) {
  const tsPOSITIONADJUSTPARAM transform = {{{100, 100}, 0}, {{110, 100}, 900}};
  tsPOSITIONCONTROL moved = {};
  EXPECT_TRUE(Geometry_MovePosition(transform, {{120, 100}, 1000}, moved));
  EXPECT_EQ(Parts(moved), std::tuple(110, 120, -1700));
  EXPECT_TRUE(Geometry_MovePosition(transform, {{100, 210}, 0}, moved));
  // The offset (0, 111) turns to (-111, 0), which from x = 110 ends at -1. The refused move must
  // leave the result of the previous call in place.
  EXPECT_FALSE(Geometry_MovePosition(transform, {{100, 211}, 0}, moved));
  EXPECT_EQ(Parts(moved), std::tuple(0, 100, 900));
}

TEST(Geometry, AMovedRegionLandsOnAPixelCenterEvenOutsideTheImage) {
  tsVECTORAREAITEM item = {.sHeader = {VectorType::Circle}, .sCircle = {{1600, 109}, 300}};
  ASSERT_TRUE(Geometry_AlignRegion({{{5, 135}, 0}, {{5, 5}, 0}}, item, item));
  // The move by -130 takes 109 to -21, which lies in pixel -3 with its centre at -25. Truncating
  // division would have chosen pixel -2.
  EXPECT_EQ(Parts({item.sCircle.sCenterPosition, 0}), std::tuple(1605, -25, 0));
  EXPECT_EQ(item.sCircle.wDiameter, 300);
  item.sHeader.byVectorType = VectorType::Ellipse;
  EXPECT_FALSE(Geometry_AlignRegion({}, item, item));
}

TEST(Geometry, ResamplingFetchesThePixelThatTheTransformMovesTo) {
  // The target starts at 1, so pixels without a source must really be written as 0.
  std::vector<uint16_t> source(MONO_IMAGE_LENGTH), aligned(MONO_IMAGE_LENGTH, 1);
  std::iota(source.begin(), source.end(), 0);
  Geometry_ResampleImage16({{{100, 100}, 0}, {{110, 100}, 900}}, ImageOp_InitView(scenes::WholeImage(aligned.data())),
                           ImageOp_InitView(scenes::WholeImage(source.data())));
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Pixel (x, y) is carried to column 210 - y and row x, which lies inside the source for y up
      // to 210 and x below 240.
      ASSERT_EQ(aligned[y * 320 + x], y <= 210 && x < 240 ? source[x * 320 + 210 - y] : 0) << x << ", " << y;
    }
  }
}

TEST(Geometry, ConvertsRectanglesToWholePixels) {
  EXPECT_EQ(Geometry_RectToPixels(kWholeImageArea), (PixelRect{0, 0, 320, 240}));
  // Ten columns about 159.5 are 155 to 164, and six rows about 119.5 are 117 to 122.
  EXPECT_EQ(Geometry_BoundsToPixels(Geometry_ScaleUp10(Geometry_RectToPixelBounds({1595, 1195, 100, 60}))),
            (PixelRect{155, 117, 10, 6}));
}

}  // namespace

/*
 * Draws rectangles and circles into a zeroed label image and compares the result with pictures,
 * pixel counts or a distance formula. Positions and sizes are in tenths of a pixel and angles in
 * tenths of a degree, so a centre of 1595 lies midway between pixels 159 and 160. The fixture owns
 * one image that its helpers share, so a test that draws several independent shapes has to erase
 * in between. The later tests hold the outline list, the row spans and the mask lists against the
 * same ring and interior that drawing gives.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "VisionAlgorithms/Core/MaskList.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"
#include "VisionAlgorithms/Region/RegionShape.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/ValidSettings.h"

namespace {

using namespace RegionLabelMap;
using testing::ElementsAre;
using testing::FieldsAre;

tsVECTORAREAITEM Box(int x, int y, uint16_t width, uint16_t height, int angle = 0) {
  return {.sHeader = {VectorType::Rectangle},
          .sRectangle = {Geometry_Position(x, y, 0).sPoint, width, height, static_cast<int16_t>(angle)}};
}

tsVECTORAREAITEM Circle(uint16_t x, uint16_t y, uint16_t diameter) {
  return {.sHeader = {VectorType::Circle}, .sCircle = {{x, y}, diameter}};
}

tsVECTORAREAITEM OfKind(uint8_t kind) { return {.sHeader = {kind}}; }

class Region : public testing::Test {
 protected:
  VisionResult Draw(const tsVECTORAREAITEM& item, uint8_t ring = OkFrame, teRASTER_MODE mode = RASTER_PLANE) {
    return Region_DrawFrame(plane_, item, ring, mode);
  }

  void Erase() { std::memset(pixels_.data(), 0, pixels_.size()); }
  int Count(uint8_t label) const { return std::ranges::count(pixels_, label); }

  // Turns a window of the image into text, one string per row, so that a failed match prints as a
  // drawing. Labels without a character of their own become 'o', which covers both OkFrame and
  // MaskFrame. The window must lie inside the image, since nothing is clipped here.
  std::vector<std::string> Picture(int left, int top, int width, int height) const {
    std::vector<std::string> rows(height);
    for (int y = 0; y < height; ++y) {
      for (const uint8_t label : std::span(pixels_).subspan((top + y) * IMAGE_WIDTH + left, width)) {
        rows[y] += label == Inside || label == MaskInside ? '#'
                   : label == NgFrame                     ? 'x'
                   : label == Background                  ? '.'
                                                          : 'o';
      }
    }
    return rows;
  }

  // Must stay declared before plane_, whose initialiser takes the address of these pixels.
  // Resizing the vector later would leave plane_ pointing at freed memory.
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(MONO_IMAGE_LENGTH);
  tsIMAGEIMPORTEXPORT plane_ = scenes::WholeImage(pixels_.data());
};

TEST_F(Region, AnUprightRectangleHasAClosedRingAtEveryQuarterTurn) {
  std::vector<uint8_t> expected(MONO_IMAGE_LENGTH);
  // The ring lies one pixel outside the region. A 10 by 6 interior therefore sits in a 12 by 8
  // block, and filling the interior second leaves 96 - 60 = 36 ring pixels.
  for (int y = 116; y <= 123; ++y) std::fill_n(&expected[y * IMAGE_WIDTH + 154], 12, OkFrame);
  for (int y = 117; y <= 122; ++y) std::fill_n(&expected[y * IMAGE_WIDTH + 155], 10, Inside);
  for (const int angle : {-1800, -900, 0, 900, 1800}) {
    Erase();
    // At a quarter turn width and height are swapped in the input, so all five angles have to give
    // the same image.
    EXPECT_EQ(Draw(angle % 1800 == 0 ? Box(1595, 1195, 100, 60, angle) : Box(1595, 1195, 60, 100, angle)),
              VisionResult::Ok);
    EXPECT_TRUE(pixels_ == expected) << angle;
  }
}

TEST_F(Region, AThinRectangleIsRightAtEveryAngle) {
  // Steps by half a degree within 6 degrees of a diagonal and by 6.5 degrees elsewhere. At 450 the
  // inner difference is 0, so the step is 5; at 0 it is 450, so the step is 65.
  for (int angle = -1800; angle <= 1800; angle += std::abs(std::abs(angle) % 900 - 450) <= 60 ? 5 : 65) {
    const double cosine = std::cos(angle * std::numbers::pi / 1800);
    const double sine = std::sin(angle * std::numbers::pi / 1800);
    Erase();
    Draw(Box(1595, 1195, 100, 1500, angle));
    const uint8_t* const pixels = pixels_.data();
    int wrong = 0;
    for (int y = 40; y < 200; ++y) {
      for (int x = 80; x < 240; ++x) {
        // Signed distance to the long sides: negative inside, positive outside, with 5 as half of
        // the 10 pixel width. The next line does the same for the short sides with 75.
        const double across = std::fabs(cosine * (x - 159.5) + sine * (y - 119.5)) - 5;
        const double along = std::fabs(cosine * (y - 119.5) - sine * (x - 159.5)) - 75;
        // Allows an error of two pixels either way. An Inside pixel is wrong if it lies more than
        // 2 outside a side, and any other label, ring included, if it lies more than 2 within all
        // sides.
        wrong += pixels[y * IMAGE_WIDTH + x] == Inside ? across > 2 || along > 2 : across < -2 && along < -2;
      }
    }
    EXPECT_EQ(wrong, 0) << angle;
  }
}

TEST_F(Region, ACircleFillsItsBounds) {
  const tsVECTORAREAITEM circle = Circle(1595, 1195, 100);
  Draw(circle);
  EXPECT_THAT(Picture(154, 114, 12, 7), ElementsAre("...oooooo...",  //
                                                    "..o######o..",  //
                                                    ".o########o.",  //
                                                    "o##########o",  //
                                                    "o##########o",  //
                                                    "o##########o",  //
                                                    "o##########o"));
  tsREGIONN bounds;
  EXPECT_EQ(Region_GetCircleBounds(circle.sCircle, bounds), VisionResult::Ok);
  // Bounds name the first and last interior pixel, without the ring: columns 155 to 164 are the 10
  // pixels of the diameter.
  EXPECT_THAT(bounds, FieldsAre(1550, 1150, 1640, 1240));
}

TEST_F(Region, DrawsNothingThatItRefuses) {
  // An even width of 10 pixels needs its centre between two pixels. 1595 meets that and 1600 does
  // not.
  EXPECT_EQ(Draw(Box(1600, 1195, 100, 60)), VisionResult::CenterOnPixelBorder);
  EXPECT_EQ(Draw(OfKind(VectorType::Ellipse)), VisionResult::Unsupported);
  EXPECT_EQ(Draw(OfKind(3)), VisionResult::BadArgument);
  EXPECT_EQ(Count(Background), MONO_IMAGE_LENGTH);

  tsPOINTN corners[4];
  // The corners are filled in even though the call reports an error. They are inclusive pixels, so
  // 1560 to 1650 spans 10 columns, and they start at the largest x and y.
  EXPECT_EQ(Region_GetRectCorners(Box(1600, 1200, 100, 60).sRectangle, corners), VisionResult::CenterOnPixelBorder);
  EXPECT_THAT(corners,
              ElementsAre(FieldsAre(1650, 1230), FieldsAre(1560, 1230), FieldsAre(1560, 1180), FieldsAre(1650, 1180)));
}

TEST_F(Region, IsClippedToTheImage) {
  Draw(Box(-25, 15, 200, 100));
  // The interior covers columns -12 to 7 and rows -3 to 6, of which columns 0 to 7 and rows 0 to 6
  // are in the image.
  EXPECT_EQ(Count(Inside), 8 * 7);
  // With the largest size that 16 bits hold, the ring falls wholly outside and the interior has to
  // cover all pixels.
  for (const tsVECTORAREAITEM& huge : {Box(1595, 1195, 65535, 65535, 300), Circle(1595, 1195, 65535)}) {
    Erase();
    Draw(huge);
    EXPECT_EQ(Count(Inside), MONO_IMAGE_LENGTH);
  }
}

TEST_F(Region, SparingKeepsAnotherRegionsRingInsideOnly) {
  Draw(Box(25, 25, 40, 40), NgFrame);
  Draw(Box(55, 45, 40, 40), OkFrame, RASTER_PLANE_SPARING);
  // The second box has its ring on columns 3 to 8 and its interior on 4 to 7. Its interior leaves
  // the first ring standing in column 5, while its own ring overwrites that column in the row
  // where they cross.
  EXPECT_THAT(Picture(0, 1, 9, 6), ElementsAre("x####x...",  //
                                               "x##oooooo",  //
                                               "x##o#x##o",  //
                                               "x##o#x##o",  //
                                               "xxxoxx##o",  //
                                               "...o####o"));
}

TEST_F(Region, TheOutlineIsTheDrawnRing) {
  // The circle reaches past the left edge, so its outline must be clipped just as the drawing is.
  for (const tsVECTORAREAITEM& item : {Box(1595, 1195, 100, 60), Circle(55, 1195, 700)}) {
    tsRASTERIZECOORDINATELIST outline;
    ASSERT_EQ(Region_GetOutline(item, outline), VisionResult::Ok);
    Erase();
    Draw(item);
    std::set<int> listed;
    for (const tsPOINTN point : std::span(outline.asCoordinates, outline.wItemCount)) {
      // The set drops duplicates and order, so only which pixels are listed is compared, in both
      // directions.
      listed.insert(point.nY / 10 * IMAGE_WIDTH + point.nX / 10);
    }
    for (int at = 0; at < MONO_IMAGE_LENGTH; ++at) ASSERT_EQ(pixels_[at] == OkFrame, listed.contains(at)) << at;
  }
}

TEST_F(Region, TheOutlineListHoldsTheLargestRingAndDropsWhatComesOnTop) {
  const tsVECTORAREAITEM largest = Box(1595, 1195, 3180, 2380);
  tsRASTERIZECOORDINATELIST outline;
  Region_GetOutline(largest, outline);
  // An interior of 318 by 238 puts the ring on the border of the 320 by 240 frame, which makes
  // 1116 points.
  EXPECT_EQ(outline.wItemCount, 2 * (318 + 238) + 4);
  // The one way to draw that does not empty the list first.
  Region_DrawMaskRect({.eMode = RASTER_OUTLINE, .pCoordinateList = &outline}, largest.sRectangle);
  // The second ring finds room for only 4 more points after the first 1116; the rest are dropped.
  EXPECT_EQ(outline.wItemCount, 1120);
}

TEST_F(Region, SpansFollowTheMovedRegion) {
  tsRASTERIZEINNERFILL spans[IMAGE_HEIGHT];
  // The move from (5, 5) to (105, 205) shifts the region 10 pixels right and 20 down, so interior
  // rows 117 to 122 become 137 to 142.
  ASSERT_EQ(Region_GetOutlineSpans(Box(1595, 1195, 100, 60), spans, {{{5, 5}, 0}, {{105, 205}, 0}}), VisionResult::Ok);
  // Row 136 holds only ring. An empty row is stored with its start, 3190, beyond its end, 0.
  EXPECT_THAT(spans[136], FieldsAre(0, 0, ElementsAre(3190, 0)));
  EXPECT_THAT(spans[137], FieldsAre(1, 1, ElementsAre(1650, 1740)));
  // The call also leaves the 36 ring points in the list that Region_Outline returns.
  EXPECT_EQ(Region_Outline().wItemCount, 2 * (10 + 6) + 4);
}

TEST_F(Region, MasksAddAndTakeAwayInOrder) {
  tsVECTORAREAITEM window = Box(85, 45, 40, 20);
  // The first box takes its area away; byValid 1 makes this one add its area back. It has to come
  // second, or the box would remove it again.
  window.sHeader.byValid = 1;
  const tsPOSITIONADJUSTPARAM one_down = {{{5, 5}, 0}, {{5, 15}, 0}};
  ASSERT_EQ(Region_MakeDetectMask(valid::Masks({Box(75, 55, 100, 80), window}), Box(45, 35, 80, 80), plane_, &one_down),
            VisionResult::Ok);
  // All shapes move one pixel down. The box's interior then starts at column 3 and row 3, and its
  // ring is drawn right there, on the outermost removed pixels, not one pixel outside. The window
  // is cut off at the ring of the detection region in column 9.
  EXPECT_THAT(Picture(0, 0, 11, 10), ElementsAre("oooooooooo.",  //
                                                 "o########o.",  //
                                                 "o########o.",  //
                                                 "o##ooooooo.",  //
                                                 "o##o..oooo.",  //
                                                 "o##o..o##o.",  //
                                                 "o##o..o##o.",  //
                                                 "o##o..oooo.",  //
                                                 "o##o.......",  //
                                                 "oooo......."));
}

TEST_F(Region, AMaskListEndsAtItsFirstBadItemOrWithItsBuffer) {
  const tsVECTORAREAITEM box = Box(1595, 1195, 100, 60);
  EXPECT_EQ(Region_DrawMasks(valid::Masks({box, OfKind(VectorType::Ellipse), Circle(505, 505, 200)}), plane_),
            VisionResult::Unsupported);
  // Only the first box was drawn, with its 60 interior and 36 ring pixels: the refused item ends
  // the list, so the circle after it is skipped.
  EXPECT_EQ(Count(MaskInside), 60);
  EXPECT_EQ(Count(MaskFrame), 36);
  EXPECT_EQ(Region_DrawMasks(valid::Masks({OfKind(3)}), plane_), VisionResult::OutOfRange);

  const tsPOSITIONADJUSTPARAM still = {};
  tsVECTORAREAITEMS full = valid::Masks(std::vector(31, box));
  EXPECT_EQ(Region_MakeDetectMask(full, box, plane_, &still), VisionResult::Ok);
  // 31 masks are accepted and 32 are not. The error code then depends on whether a position
  // adjustment is passed.
  ++full.byCount;
  EXPECT_EQ(Region_MakeDetectMask(full, box, plane_, nullptr), VisionResult::OutOfRange);
  EXPECT_EQ(Region_MakeDetectMask(full, box, plane_, &still), VisionResult::BadArgument);
}

}  // namespace

/*
 * Checks the memory and copy routines under the vision code: pool allocation, row transfers, and
 * copying and scaling of work images. The pools outlive a test, so the tests that use them reset
 * them first. Images are placed by their centre in tenths of a pixel, and the copies are compared
 * with a plain loop over whole pixels.
 */
#include "VisionAlgorithms/Core/WorkMemory.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

#include "VisionAlgorithms/Core/Dma.h"
#include "VisionAlgorithms/Core/WorkImage.h"
#include "tests/support/Scenes/Patterns.h"

namespace {

using enum teWORK_POOL;
using testing::Each;
using testing::ElementsAre;

TEST(WorkMemory, RoundsBlocksAndRefusesWhatDoesNotFit) {
  WorkMem_Reset();
  uint8_t* const first = WorkMem_Alloc(Small, 1, false);
  // The single byte above took a full 64, leaving 49088, so this request is one byte too large. A
  // failed request takes nothing, as the next one still starts at first + 64.
  EXPECT_EQ(WorkMem_Alloc(Small, 49'152 - 63, false), nullptr);
  EXPECT_EQ(WorkMem_Alloc(Small, 49'152 - 64 - 960, false), first + 64);
  // 960 bytes are left and 896 are handed out. The 64 held back are why the last request here
  // succeeds although the rest is reported as empty.
  EXPECT_EQ(WorkMem_AllocRest().size(), 896u);
  EXPECT_TRUE(WorkMem_AllocRest().empty());
  EXPECT_NE(WorkMem_Alloc(Small, 64, false), nullptr);
}

TEST(WorkMemory, ReleasesABlockWithAllLaterOnes) {
  WorkMem_Reset();
  const tsWORK_IMAGE grey = ImageOp_Alloc8(Large, {320, 240}, false);
  const tsWORK_IMAGE color = ImageOp_Alloc16Cleared(Large, {320, 240});
  uint8_t* const third = WorkMem_Alloc(Large, 1, false);
  EXPECT_EQ(color.pData - grey.pData, 82'048);  // 336 x 244, rounded up.
  EXPECT_EQ(third - color.pData, 160'128);      // 328 x 244 x 2, rounded up.
  // Only the exact start of a block is accepted.
  EXPECT_FALSE(WorkMem_Release(Large, third + 1));
  ImageOp_Release(color);
  // Releasing color already gave up this later block too, so its pointer is no longer known, and
  // the next request starts where color did.
  EXPECT_FALSE(WorkMem_Release(Large, third));
  EXPECT_EQ(WorkMem_Alloc(Large, 1, false), color.pData);
}

TEST(Dma, CopiesRowsWithTheirOwnStrides) {
  const uint8_t source[] = {1, 2, 3, 4, 5, 6};
  uint8_t destination[8] = {};
  // Copies two rows of two bytes, stepping 3 in the source and 4 in the destination: 1, 2 go to
  // index 0 and 4, 5 to index 4. The bytes between the rows stay 0.
  Dma_Transfer(1, tsDMA_ROWS_TRANSFER{source, destination, 2, 2, 3, 4});
  Dma_Transfer(1, tsDMA_BLOCK_TRANSFER{source + 5, destination + 7, 1});
  EXPECT_THAT(destination, ElementsAre(1, 2, 0, 0, 4, 5, 0, 6));
  EXPECT_EQ(Dma_Channel(1).eState, teDMA_STATE::Idle);
}

TEST(WorkImage, CopiesAroundTheDestinationsCenter) {
  std::vector<uint16_t> source(MONO_IMAGE_LENGTH);
  std::iota(source.begin(), source.end(), 1);
  for (const tsPOINT shift : {tsPOINT{0, 0}, {10, 0}, {-7, 3}, {0, -100}, {400, 0}}) {
    // The copy starts out filled with 9 and the expectation with 0, so pixels that have no source
    // must be cleared and not just skipped.
    std::vector<uint16_t> copy(MONO_IMAGE_LENGTH, 9), expected(MONO_IMAGE_LENGTH);
    for (int y = std::max(0, -shift.lY); y < std::min(240, 240 - shift.lY); ++y) {
      for (int x = std::max(0, -shift.lX); x < std::min(320, 320 - shift.lX); ++x) {
        // Moving the destination's centre right by 10 makes its column 0 show source column 10 and
        // leaves its last 10 columns empty. With a shift of 400 nothing overlaps.
        expected[y * 320 + x] = source[(y + shift.lY) * 320 + x + shift.lX];
      }
    }
    tsIMAGEIMPORTEXPORT destination = scenes::WholeImage(copy.data());
    destination.sOffset.wX += 10 * shift.lX;
    destination.sOffset.wY += 10 * shift.lY;
    EXPECT_EQ(ImageOp_CopyCentered16(scenes::WholeImage(source.data()), destination), VisionResult::Ok);
    EXPECT_TRUE(copy == expected) << shift.lX << ", " << shift.lY;
  }
}

TEST(WorkImage, RefusesToCopyAnImageLargerThanTheFrame) {
  std::vector<uint8_t> first(MONO_IMAGE_LENGTH, 1), second(MONO_IMAGE_LENGTH, 2);
  tsIMAGEIMPORTEXPORT oversized = scenes::WholeImage(first.data());
  // One row more than the 240 that the buffer holds. The refusal has to come before any pixel is
  // touched, whichever side is too large.
  oversized.sSize.wHeight = 2410;
  EXPECT_EQ(ImageOp_CopyCentered8(oversized, scenes::WholeImage(second.data())), VisionResult::WrongImageGeometry);
  EXPECT_EQ(ImageOp_CopyCentered8(scenes::WholeImage(second.data()), oversized), VisionResult::WrongImageGeometry);
  EXPECT_THAT(first, Each(1));
  EXPECT_THAT(second, Each(2));
}

TEST(WorkImage, AReducedRegionCoversTheOriginalOne) {
  const tsWORK_IMAGE source = {.wRoiX = 11, .wRoiY = 4, .wRoiWidth = 10, .wRoiHeight = 28, .wZoom = 1944};
  tsWORK_IMAGE half = {.wWidth = 22, .wHeight = 16};
  ImageOp_SetScale({512, 128, 128}, source, half);
  EXPECT_THAT((std::vector<int>{half.wZoom, half.nOffsetX, half.wRoiX, half.wRoiWidth, half.wRoiY, half.wRoiHeight}),
              ElementsAre(3888, 16, 5, 6, 2, 14));
}

}  // namespace

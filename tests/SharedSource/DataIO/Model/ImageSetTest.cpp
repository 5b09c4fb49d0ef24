#include "SharedSource/DataIO/Model/ImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"

namespace {

tuIMAGE_SET set;
tsMASTER_IMAGE_SET whole;

// Pixels 10 to 13 of rows 20 and 21.
constexpr tsRECT_AREA kSmallArea = {115, 205, 40, 20};

TEST(ImageSet, ExpandsBothPlanesToTheirPlaceOnBlack) {
  set.sImageSetColor.sArea = kSmallArea;
  std::iota(set.sImageSetColor.uColor.awImageBuffer, set.sImageSetColor.uColor.awImageBuffer + 100, 1000);
  std::iota(set.sImageSetColor.uMono.abyImageBuffer, set.sImageSetColor.uMono.abyImageBuffer + 100, 1);
  std::ranges::fill(WritableBytesOf(whole), 0xFF);

  ASSERT_TRUE(DrawCore_ExpandImageSet(CameraKind::Color, set, whole));

  EXPECT_EQ(whole.uColor.awImageBuffer[20 * IMAGE_WIDTH + 10], 1000);
  EXPECT_EQ(whole.uColor.awImageBuffer[21 * IMAGE_WIDTH + 13], 1007);
  EXPECT_EQ(whole.uMono.abyImageBuffer[21 * IMAGE_WIDTH + 10], 5);
  EXPECT_EQ(std::ranges::count(whole.uMono.abyImageBuffer, 0), MONO_IMAGE_LENGTH - 8);
}

TEST(ImageSet, RecroppingKeepsEveryPixelAtItsPlace) {
  uint8_t* grey = set.sImageSetMono.uMono.abyImageBuffer;
  set.sImageSetMono.sArea = kSmallArea;
  std::iota(grey, grey + 100, 1);
  const tsRECT_AREA moved = {135, 215, 40, 20};  // Pixels 12 to 15 of rows 21 and 22.

  ASSERT_TRUE(DrawCore_RecropImageSet(CameraKind::Mono, set, moved));

  EXPECT_EQ(std::vector(grey, grey + 9), (std::vector<uint8_t>{7, 8, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(SameBytes(set.sImageSetMono.sArea, moved));
}

TEST(ImageSet, RefusesAnAreaThatIsEmptyOrLeavesTheImage) {
  const tsRECT_AREA bad_areas[] = {
      {}, {1595, 1195, 3200, 0}, {1605, 1195, 3200, 2400}, {1595, 1185, 3200, 2400}, {65535, 65535, 65535, 65535}};
  for (const tsRECT_AREA& bad : bad_areas) {
    set.sImageSetColor.sArea = bad;
    EXPECT_FALSE(DrawCore_ExpandImageSet(CameraKind::Color, set, whole));
    EXPECT_FALSE(DrawCore_RecropImageSet(CameraKind::Color, set, kWholeImageArea));
    set.sImageSetColor.sArea = kWholeImageArea;
    EXPECT_FALSE(DrawCore_RecropImageSet(CameraKind::Color, set, bad));
  }
  EXPECT_FALSE(DrawCore_RecropImageSet(CameraKind::Color + 1, set, kSmallArea));
  EXPECT_TRUE(SameBytes(set.sImageSetColor.sArea, kWholeImageArea));
}

}  // namespace

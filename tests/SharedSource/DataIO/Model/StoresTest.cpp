#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/RecordedErrors.h"

namespace {

TEST(Stores, GiveTheLastElementAndRecordAnyIndexBeyondIt) {
  const struct {
    const char* name;
    std::function<void*(size_t)> get;
    size_t count;
    void* last;
  } cases[] = {
      {"bank list", CommData_GetBankListEntry, 32, &CommData_BankList[31]},
      {"history", CommData_GetHistoryImage, 301, &CommData_HistoryImages[300]},
      {"registered", CommData_GetRegisteredImage, 24, &CommData_RegisteredImages[23]},
      {"registered info", GUIData_GetRegisteredImageInfo, 24, &GUIData_RegisteredImageInfo[23]},
      {"tuning results", GUIData_GetTuningResults, 17, &GUIData_TuningResults[16]},
      {"tuning image", [](size_t i) { return GUIData_GetTuningImage(2, i); }, 24, &GUIData_TuningImages[2][23]},
      {"tuning info", [](size_t i) { return GUIData_GetTuningImageInfo(i, 2); }, 17, &GUIData_TuningImageInfo[16][2]},
      {"area info", [](size_t i) { return GUIData_GetTuningAreaInfo(i, 2); }, 17, &GUIData_TuningAreaInfo[16][2]},
  };
  RecordedErrors errors;
  for (const auto& store : cases) {
    SCOPED_TRACE(store.name);
    EXPECT_EQ(store.get(store.count - 1), store.last);
    EXPECT_EQ(errors.Take(), 0);
    EXPECT_EQ(store.get(store.count), nullptr);
    EXPECT_EQ(store.get(static_cast<size_t>(-1)), nullptr);
    EXPECT_EQ(errors.Take(), 2);
    EXPECT_FALSE(errors.LastFile().ends_with("CheckedElement.h"));
  }
}

TEST(BankCache, ClearingAnEntryWipesAllOfItAndNoOther) {
  for (const size_t bank : {30, 31}) {
    GUIData_BankCache[bank].valid = true;
    GUIData_BankCache[bank].bank.asBankSettingVsa[16].acSensorName[0] = 'A';
  }
  RecordedErrors errors;
  GUIData_ClearBankCache(30);
  GUIData_ClearBankCache(32);
  EXPECT_EQ(errors.Take(), 1);

  EXPECT_EQ(GUIData_BankCache[30].bank.asBankSettingVsa[16].acSensorName[0], 0);
  EXPECT_EQ(GUIData_FindCachedBank(30), nullptr);
  EXPECT_EQ(GUIData_FindCachedBank(31), &GUIData_BankCache[31].bank);
  EXPECT_EQ(GUIData_FindCachedBank(kNoBank), nullptr);
}

TEST(EraserRing, OnlyTheCurrentMaskCountsAsErased) {
  EraserRing_Reset();
  EraserRing.masks[20].back() = kEraserErased;
  EXPECT_FALSE(EraserRing_HasErasedPixels());
  EraserRing.current_slot = 19;
  EXPECT_FALSE(EraserRing_HasErasedPixels());
  EraserRing.current_slot = 20;
  EXPECT_TRUE(EraserRing_HasErasedPixels());
}

TEST(RgbBuffer, KeepsItsPixelsUntilTheSizeChanges) {
  ASSERT_TRUE(ImageData_PrepareRgbBuffer(640, 480));
  ASSERT_EQ(ImageData_RgbBuffer.Bytes().size(), 921'600u);
  ImageData_RgbBuffer.Bytes().back() = 7;

  ASSERT_TRUE(ImageData_PrepareRgbBuffer(640, 480));
  EXPECT_EQ(ImageData_RgbBuffer.Bytes().back(), 7);

  ASSERT_TRUE(ImageData_PrepareRgbBuffer(480, 640));
  EXPECT_EQ(ImageData_RgbBuffer.width, 480);
  EXPECT_EQ(ImageData_RgbBuffer.Bytes().back(), 0);
}

TEST(RgbBuffer, HasNoSizeAfterAFailureAndTriesAgain) {
  // The second would come to 32,768 bytes in 32-bit arithmetic.
  const struct { uint16_t width, height; } sizes[] = {{0, 480}, {32'768, 43'691}};
  RecordedErrors errors;
  for (const auto [width, height] : sizes) {
    ASSERT_TRUE(ImageData_PrepareRgbBuffer(640, 480));
    EXPECT_FALSE(ImageData_PrepareRgbBuffer(width, height));
    EXPECT_FALSE(ImageData_PrepareRgbBuffer(width, height));
    EXPECT_EQ(errors.Take(), 2);
    EXPECT_EQ(ImageData_RgbBuffer.width, 0);
    EXPECT_EQ(ImageData_RgbBuffer.height, 0);
    EXPECT_EQ(ImageData_RgbBuffer.pixels, nullptr);
  }
}

}  // namespace

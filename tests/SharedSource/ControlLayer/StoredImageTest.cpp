/*
 * Loads image files into the history, makes thumbnails from stored images and judges file names.
 * SaveImage writes a patterned image to a temporary file, and Load reads it back into history
 * entry 7, reporting through both its Result and the error index. The stores are globals, so the
 * tests set up and inspect entries directly.
 */
#include <algorithm>
#include <memory>
#include <numeric>

#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/StoredImageApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using testing::Each;
using testing::ElementsAre;

constexpr uint32_t kLogged = ToByte(DisplaySource::HistoryImage);
constexpr uint32_t kRegistered = ToByte(DisplaySource::RegisteredImage);

// Refers to the slot that Load fills, so its index must stay the same as the one passed there.
tsLOGGED_IMAGE_MONO& entry = CommData_HistoryImages[7].sLoggedImageMono;

class StoredImage : public ConnectedTest {
 protected:
  // Each pixel has the low byte of its index.
  void SaveImage(const tsRECT_AREA& area) {
    image->sImageSetMono.sArea = area;
    auto& pixels = image->sImageSetMono.uMono.abyImageBuffer;
    // The counter is a byte and wraps, so pixel 255 holds 255 and pixel 256 holds 0 again.
    std::iota(std::begin(pixels), std::end(pixels), uint8_t{0});
    ASSERT_EQ(CommDataFileLib_SaveImageFile(path, *image, CameraKind::Mono), teERROR_CODE::None);
  }

  Result Load() { return qtxLoadImageFile(path.c_str(), 7, model, std::size(model), &error); }
  FileErrorIndex Error() const { return static_cast<FileErrorIndex>(error); }

  const std::unique_ptr<tuIMAGE_SET> image = std::make_unique<tuIMAGE_SET>();
  const std::u16string path = TempPath(u"part.zup");
  // Load passes the size as the capacity, and 17 is the least that is accepted: the capacity test
  // has 16 refused.
  char16_t model[17] = {};
  uint32_t error = 99;
};

TEST_F(StoredImage, LoadsIntoTheHistoryWithoutAResult) {
  // Thumbnail 300 is a valid target, as the same call shows after the load; it is the empty
  // history entry that is refused here.
  EXPECT_EQ(qtxMakeThumbnail(kLogged, 7, 300), Result::InvalidArgument);
  SaveImage(kWholeImageArea);
  // Leftovers of an earlier image, which the load has to clear.
  entry.byAttr = entry.wLogNo = 9;
  ASSERT_EQ(Load(), Result::Ok);
  EXPECT_EQ(Error(), FileErrorIndex::None);
  EXPECT_TRUE(TextOf(model) == u"ZU-500MA");
  EXPECT_TRUE(SameBytes(entry.sImageSetMono, image->sImageSetMono));
  EXPECT_THAT(BytesOf(entry).first(4), ElementsAre(1, 0, 0, 0));
  EXPECT_TRUE(DataChangeObserver_TakeHistoryImageChanged(7));

  ASSERT_EQ(qtxMakeThumbnail(kLogged, 7, 300), Result::Ok);
  // Each pixel holds its index, so 0, 4, 8 shows that the thumbnail takes every fourth pixel of
  // the row.
  EXPECT_THAT(BytesOf(HistoryThumbnails.mono[300]).first(3), ElementsAre(0, 4, 8));
}

TEST_F(StoredImage, RefusesAFileThatDoesNotFitAndKeepsTheEntry) {
  // Nothing has been saved at the path yet. The check still returns Ok and tells the failure
  // through the error index, whereas a failed load returns Refused.
  EXPECT_EQ(qtxCheckImageFile(path.c_str(), nullptr, 0, &error), Result::Ok);
  EXPECT_EQ(Error(), FileErrorIndex::Other);
  EXPECT_THAT(PopErrors(), ElementsAre(396));

  SaveImage({1605, 1195, 3200, 2400});
  EXPECT_EQ(Load(), Result::Refused);
  EXPECT_EQ(Error(), FileErrorIndex::Damaged);
  EXPECT_THAT(PopErrors(), ElementsAre(427));

  SaveImage(kWholeImageArea);
  // The file was saved as mono, so a color sensor makes it the file of another model.
  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = CameraKind::Color;
  EXPECT_EQ(Load(), Result::Refused);
  EXPECT_EQ(Error(), FileErrorIndex::OtherModel);
  // Neither refused load may leave a trace, not even a partly filled entry.
  EXPECT_EQ(std::ranges::count(BytesOf(entry), 0), std::ssize(BytesOf(entry)));
}

TEST_F(StoredImage, ChecksIndicesAndCapacities) {
  const Result results[] = {
      qtxCheckImageFile(path.c_str(), model, 16, &error),
      qtxCheckImageFile(nullptr, model, 17, &error),
      qtxLoadImageFile(path.c_str(), 7, model, -1, &error),
      qtxLoadImageFile(path.c_str(), 301, nullptr, 0, &error),
      qtxMakeThumbnail(kLogged, -1, 0),
      qtxMakeThumbnail(kLogged, 7, 301),
      qtxMakeThumbnail(ToByte(DisplaySource::LiveImage), 7, 0),
      qtxMakeThumbnail(kRegistered, 0, 0),
      qtxSetRegressionImagePictureNumber(24),
  };
  EXPECT_THAT(results, Each(Result::InvalidArgument));
  // The index started at 99, so None shows that a call refused for its arguments still writes it.
  EXPECT_EQ(Error(), FileErrorIndex::None);
  EXPECT_EQ(qtxLoadImageFile(path.c_str(), -1, nullptr, 0, &error), Result::NotAllowed);
}

TEST_F(StoredImage, MakesNoThumbnailOfAnImageBeyondItsStore) {
  // Both entries are enabled first, so that the refusals below come from the index past the end
  // and not from an empty entry.
  GUIData_RegisteredImageInfo[0].byEnable = true;
  CommData_HistoryImages[kHistoryImageCount - 1].sLoggedImageMono.byEnable = true;
  const Result beyond[] = {qtxMakeThumbnail(kLogged, kHistoryImageCount, 0),
                           qtxMakeThumbnail(kRegistered, TAT_IMAGE_MAX, 0)};
  EXPECT_THAT(beyond, Each(Result::NotAllowed));
  const Result last[] = {qtxMakeThumbnail(kLogged, kHistoryImageCount - 1, 0), qtxMakeThumbnail(kRegistered, 0, 1)};
  EXPECT_THAT(last, Each(Result::Ok));
}

TEST(FileName, IsUsableUnlessItNamesADeviceOrAFolder) {
  const std::pair<const char16_t*, uint32_t> names[] = {{u"com1", false},   {u"Lpt9", false}, {u".", false},
                                                        {u"clock$", false}, {u"COM10", true}, {u"CONSOLE", true}};
  // The verdict comes back in the output value, with Ok either way. Device names match without
  // regard to case but only as a whole: Lpt9 is refused, while COM10 and CONSOLE merely begin like
  // a device.
  for (const auto& [name, expected] : names) {
    uint32_t usable = 7;
    EXPECT_EQ(qtxCheckFileName(name, &usable), Result::Ok);
    EXPECT_EQ(usable, expected) << testing::PrintToString(std::u16string(name));
  }
}

}  // namespace

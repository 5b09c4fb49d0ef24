/*
 * Writes made-up container files, loads them into one shared record and saves that record's image
 * as a 24 bit bitmap. Loading and saving meet only in the record, so the bitmap tests fill it by
 * hand and need no input file. Both calls return 0 or an error code. A failed load must leave the
 * image zeroed, and a failed save must leave the target file as it was.
 */
#include "ZupConverter/ZupConverter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/FrontEnd/SharedLibrary.h"

namespace {

using raw::Bytes;
using testing::ElementsAre;

// Shared by all tests and helpers except the one that goes through the exports. Values stay from
// one test to the next, so a test has to set what it depends on.
tsZupFileInfo info;

uint32_t Load(const Bytes& bytes) {
  WriteWholeFile(TempPath(u"x.zup"), bytes);
  return zuplLoadZupFile(TempPath(u"x.zup").c_str(), &info);
}

uint32_t Save(uint16_t width, uint16_t height, const std::u16string& path = TempPath(u"x.bmp")) {
  // The area is in tenths of a pixel and is set through the mono member for colour images as well;
  // the colour tests rely on both forms keeping it in the same place.
  info.uImageSet.sImageSetMono.sArea = {0, 0, width, height};
  return zuplSaveZupToWindowsBitmap(&info, path.c_str());
}

Bytes LoadedImage() { return {BytesOf(info.uImageSet).begin(), BytesOf(info.uImageSet).end()}; }

TEST(Converter, LoadsBothFormsOfImage) {
  raw::File color = raw::ImageFile(raw::Image(7, 230'408));
  color.camera_kind = 1;
  color.model_name = "0123456789ABCDEFspecial order";
  ASSERT_EQ(Load(color.Build()), 0u);
  EXPECT_EQ(info.byCmosSensorKind, 1);
  // The name is cut after 16 characters.
  EXPECT_TRUE(TextOf(info.wcModelName) == u"0123456789ABCDEF");
  EXPECT_EQ(LoadedImage(), raw::Image(7, 230'408));

  ASSERT_EQ(Load(raw::ImageFile(raw::Image(9)).Build()), 0u);
  EXPECT_TRUE(TextOf(info.wcModelName) == u"ZU-TEST");
  // The mono form is 153600 bytes shorter than the colour one. Those bytes must be cleared, or the
  // end of the colour image loaded just before would remain.
  EXPECT_EQ(LoadedImage(), raw::Join({raw::Image(9), Bytes(153'600)}));
}

TEST(Converter, ARefusedFileLeavesNoImage) {
  const struct {
    void (*change)(raw::File&);
    uint32_t code;
    // Whether the model name is already in the record when the load fails.
    bool named;
  } cases[] = {
      {[](raw::File& f) { f.info[44] = 1, f.info[46] = 2; }, 429, true},
      {[](raw::File& f) { f.camera_kind = 2; }, 396, true},
      {[](raw::File& f) { f.parts[0] = {}; }, 428, true},
      {[](raw::File& f) { f.parts[0].data.pop_back(); }, 428, true},
      {[](raw::File& f) { f.info[82] = 2; }, 435, false},
      {[](raw::File& f) { f.kind = "ZUA"; }, 427, false},
  };
  FailingFiles files;
  for (const auto& [change, code, named] : cases) {
    raw::File file = raw::ImageFile(raw::Image(9));
    change(file);
    // Fills the record with ones, so that a zeroed image can only come from the load itself.
    std::ranges::fill(WritableBytesOf(info), 1);
    EXPECT_EQ(Load(file.Build()), code);
    EXPECT_EQ(TextOf(info.wcModelName) == u"ZU-TEST", named) << code;
    EXPECT_EQ(LoadedImage(), Bytes(230'408)) << code;
  }
  EXPECT_EQ(files.OpenFileCount(), 0);
  EXPECT_EQ(zuplLoadZupFile(TempPath(u"missing.zup").c_str(), &info), 396u);
  EXPECT_EQ(zuplLoadZupFile(nullptr, &info), 166u);
  EXPECT_EQ(zuplSaveZupToWindowsBitmap(nullptr, u"x"), 166u);
}

TEST(Converter, CutsALongPathOnlyForReading) {
  std::u16string path = TempPath(u"x");
  // Needs a temp path shorter than 255 characters; otherwise this would cut it instead of padding
  // it.
  path.resize(255, u'x');
  WriteWholeFile(path, raw::ImageFile(raw::Image(9)).Build());
  path.resize(300, u'x');
  // The first 255 of these 300 characters are the name of the file just written, so loading finds
  // it, while saving refuses the long path.
  EXPECT_EQ(zuplLoadZupFile(path.c_str(), &info), 0u);
  EXPECT_EQ(Save(3200, 2400, path), 364u);
}

TEST(Converter, WorksThroughItsExports) {
  const SharedLibrary library("ZupConverterLib");
  WriteWholeFile(TempPath(u"x.zup"), raw::ImageFile(raw::Image(9)).Build());
  void* const record = library.Call<void*>("new_tsZupFileInfo");
  EXPECT_EQ(library.Call("zuplLoadZupFile", TempPath(u"x.zup").c_str(), record), 0);
  EXPECT_TRUE(std::u16string(library.Call<char16_t*>("tsZupFileInfo_wcModelName_get", record)) == u"ZU-TEST");

  // The image set crosses as a copy, so a change counts only once it is set back.
  auto* const image = library.Call<tuIMAGE_SET*>("tsZupFileInfo_uImageSet_get", record);
  // Changes only the copy. The first pass therefore still writes 240 rows, and the set at the end
  // of that pass brings the next bitmap down to 1 row.
  image->sImageSetMono.sArea.wHeight = 10;
  for (const size_t rows : {240, 1}) {
    EXPECT_EQ(library.Call("zuplSaveZupToWindowsBitmap", record, TempPath(u"x.bmp").c_str()), 0);
    const Bytes bitmap = ReadWholeFile(TempPath(u"x.bmp"));
    EXPECT_EQ(bitmap.size(), 54 + 960 * rows);
    EXPECT_EQ(bitmap.back(), 9);
    library.Call<void>("tsZupFileInfo_uImageSet_set", record, image);
  }
  // The copy and the record were both created by the library, so each goes back to its own delete
  // function.
  library.Call<void>("delete_tuIMAGE_SET", image);
  library.Call<void>("delete_tsZupFileInfo", record);
}

TEST(Bitmap, HoldsPaddedRowsFromTheBottom) {
  info.byCmosSensorKind = 1;
  // Pixels are 5, 6 and 5 bits of red, green and blue. In 0x8410 these are 16, 32 and 16, which
  // widen to 132, 130 and 132.
  std::ranges::copy(std::array<uint16_t, 4>{0xFFFF, 0xF800, 0x07E0, 0x8410},
                    info.uImageSet.sImageSetColor.uColor.awImageBuffer);
  // 29 tenths round down to 2 pixels. A row is then 6 bytes padded to 8, and two rows after 54
  // bytes of headers make the 70 in the file header.
  ASSERT_EQ(Save(29, 20), 0u);
  const Bytes file_header = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  const Bytes info_header = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0};
  const Bytes headers = raw::Join({file_header, info_header, Bytes(16)});
  // The lower row comes first and each pixel is stored as blue, green, red, so the red 0xF800
  // appears as 0, 0, 255.
  EXPECT_EQ(ReadWholeFile(TempPath(u"x.bmp")),
            raw::Join({headers, {0, 255, 0, 132, 130, 132, 0, 0}, {255, 255, 255, 0, 0, 255, 0, 0}}));

  info.byCmosSensorKind = 0;
  std::ranges::copy(Bytes{1, 2, 3, 4}, info.uImageSet.sImageSetMono.uMono.abyImageBuffer);
  ASSERT_EQ(Save(20, 20), 0u);
  // A mono value is written three times, once per colour channel.
  EXPECT_EQ(ReadWholeFile(TempPath(u"x.bmp")),
            raw::Join({headers, {3, 3, 3, 4, 4, 4, 0, 0}, {1, 1, 1, 2, 2, 2, 0, 0}}));
}

TEST(Bitmap, AnImpossibleAreaLeavesTheTargetAlone) {
  const struct {
    uint8_t camera_kind;
    uint16_t width, height;
    size_t file_size;  // 0 for a refusal.
  } cases[] = {
      {1, 3200, 2400, 230'454},
      {1, 3210, 2400, 54 + 964 * 240},
      {1, 4800, 2400, 54 + 1440 * 240},
      {1, 4810, 2400, 0},
      {0, 7120, 2400, 0},
      {0, 65'535, 65'535, 0},
      {0, 9, 2400, 0},
      {0, 3200, 9, 0},
  };
  for (const auto& [camera_kind, width, height, file_size] : cases) {
    WriteTextFile(TempPath(u"x.bmp"), "old");
    info.byCmosSensorKind = camera_kind;
    EXPECT_EQ(Save(width, height), file_size ? 0u : 166u) << width;
    // A refusal must leave the 3 bytes of "old" in place.
    EXPECT_EQ(ReadWholeFile(TempPath(u"x.bmp")).size(), file_size ? file_size : 3) << width;
  }
}

TEST(Bitmap, IsNeverLeftHalfWrittenNorLosesTheOldOne) {
  FailingFiles files;
  ASSERT_EQ(Save(20, 20, TempPath(u"count.bmp")), 0u);
  // The successful save tells how many file operations there are to fail, one after the other, in
  // the loops below.
  const int operations = files.OperationCount();
  // The pass without an old file has to come first, as the other one leaves x.bmp behind.
  for (const bool had_one : {false, true}) {
    for (int n = 1; n <= operations; ++n) {
      SCOPED_TRACE(n);
      if (had_one) WriteTextFile(TempPath(u"x.bmp"), "old");
      // Set after "old" is written, so that the failure is meant for the save.
      files.FailNth(n);
      EXPECT_EQ(Save(20, 20), 362u);
      if (had_one) {
        EXPECT_EQ(ReadTextFile(TempPath(u"x.bmp")), "old");
        EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"count.bmp", u"x.bmp"));
      } else {
        // Listing the whole folder also catches a temporary file that was left behind.
        EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"count.bmp"));
      }
    }
  }
  // Confirms that each planned failure really took place, so no pass of the loop went by untested.
  EXPECT_EQ(files.FailureCount(), 2 * operations);
  EXPECT_EQ(files.OpenFileCount(), 0);
}

}  // namespace

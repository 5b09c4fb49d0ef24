/*
 * Writes tuning and program files through the library, compares them with files put together by
 * raw, and reads them back. Writing goes from create through the images to close, and only a
 * successful close replaces an old file; reading goes from open to the single images, while the
 * ReadInfo helpers check a whole file in one call. Area tools store a 432-byte block with each
 * image and shape tools none, and many of the size checks turn on that.
 */
#include "tests/SharedSource/DataIO/Archive/ArchiveFixture.h"

namespace {

class TuningFile : public ArchiveFixture {
 protected:
  Code ReadInfo() { return CommDataFileLib_ReadZutFileInfo(path_, {}, info_); }

  TuningFileInfo info_;
};

TEST_F(TuningFile, OfAShapeToolRoundTrips) {
  const TuningFileTool tool = {VsaType::Shape, 5, 16};
  ASSERT_EQ(CommDataFileLib_CreateZutFile(path_), Code::None);
  CommDataFileLib_BeginZutImages(tool, CameraKind::Mono);
  // Both images, the one with state 2 and the one marked Ok, land in the first count below.
  CommDataFileLib_WriteZutImage(nullptr, Image(7), 2);
  CommDataFileLib_WriteZutImage(nullptr, Image(8), TuningState::Ok);
  CommDataFileLib_EndZutImages();
  ASSERT_EQ(CommDataFileLib_CloseZutFile(), Code::None);
  // Two elements of 76,812 bytes, 4 of head and 76,808 of image, follow the first 3,000 bytes:
  // 153,624 + 3,000.
  EXPECT_EQ(ReadWholeFile(path_).size(), 156'624u);
  EXPECT_EQ(CommDataFileLib_GetZutFileSize(VsaType::Shape, CameraKind::Mono, 2), 156'624u);

  ASSERT_EQ(ReadInfo(), Code::None);
  EXPECT_EQ(info_.tool, tool);
  EXPECT_EQ(info_.counts, TuningImageCounts(2, 0));
  // A shape tool has no block, so the area reported is the whole image.
  EXPECT_TRUE(SameBytes(info_.area, kWholeImageArea));
}

TEST_F(TuningFile, OfAnAreaToolKeepsItsBlockUnpacked) {
  Connect(CameraKind::Color);
  tsTAT_TOOL_INFO_AREA block{.byNgImageStatus = 2};
  std::ranges::fill(WritableBytesOf(block.sAreaTuningConfig), 6);
  CommDataFileLib_CreateZutFile(path_);
  CommDataFileLib_BeginZutImages({VsaType::ColorArea, 5, 1}, CameraKind::Color);
  CommDataFileLib_WriteZutImage(&block, Image(7), TuningState::Ng);
  CommDataFileLib_EndZutImages();
  ASSERT_EQ(CommDataFileLib_CloseZutFile(), Code::None);
  // Four bytes of head, then the block as it lies in memory: the status 2, three bytes of padding
  // and 428 of configuration, 432 in all. The 176 and 1 in the next statement give that size, 176
  // + 1 * 256.
  const Bytes element = raw::Join({{0, 0, 0, 0, 2, 0, 0, 0}, Bytes(428, 6), raw::Image(7, 230'408)});
  EXPECT_EQ(StoredParts(),
            BehindModel(raw::File{"ZUT", {raw::Array("ATPT", {element}, {3, 5, 1, 0, 176, 1})}}.Build()));

  // The state starts with a value that the file does not hold, so the read has to set it.
  uint8_t count = 0, state = 9;
  tsTAT_TOOL_INFO_AREA read_block;
  Clear(image_);
  ASSERT_EQ(CommDataFileLib_OpenZutFile(path_, {}, count, info_.tool), Code::None);
  ASSERT_EQ(CommDataFileLib_ReadZutImage(0, state, &read_block, &image_), Code::None);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(state, TuningState::Ng);
  EXPECT_TRUE(SameBytes(read_block, block));
  EXPECT_EQ(FirstBytes(image_), raw::Image(7, 230'408));
  // Index 1 is past the only image. No close follows, so the library must have closed the file
  // itself by the time the fixture counts open files.
  EXPECT_EQ(CommDataFileLib_ReadZutImage(1, state, nullptr, nullptr), Code::TuningFileNotRead);
}

TEST_F(TuningFile, ThatWasAbandonedCannotBeCompleted) {
  WriteTextFile(path_, "old");
  CommDataFileLib_CreateZutFile(path_);
  CommDataFileLib_BeginZutImages({VsaType::MonoArea, 0, 1}, CameraKind::Mono);
  // An area tool's image without a block is refused, and the refusal abandons the file, so the
  // close cannot complete it.
  EXPECT_EQ(CommDataFileLib_WriteZutImage(nullptr, Image(7), TuningState::Ok), Code::Internal);
  EXPECT_EQ(CommDataFileLib_CloseZutFile(), Code::FileNotWritten);

  CommDataFileLib_CreateZutFile(path_);
  EXPECT_EQ(CommDataFileLib_AbortZutFile(), Code::None);
  EXPECT_EQ(CommDataFileLib_CloseZutFile(), Code::FileNotWritten);
  EXPECT_EQ(ReadTextFile(path_), "old");
  EXPECT_EQ(ListFolder(TempFolder()).size(), 1u);
}

TEST_F(TuningFile, SizesAndCountsAreCheckedBeforeUse) {
  // A count of 257 would pass for 1 in a single byte. One byte more or less than 76,812 is
  // refused, and 76,816 fits its stated block of 4, but an area block has 432. In the last case
  // the element is smaller than its block, so a plain subtraction would wrap.
  const struct {
    size_t count, element_size;
    Bytes specific;
    Code code;
  } cases[] = {
      {1, 76'812, {2, 0, 16}, Code::None},
      {1, 76'812, {2, 0, 17}, Code::FilePartMissing},
      {25, 4, {2}, Code::FilePartMissing},
      {257, 4, {2}, Code::FilePartMissing},
      {1, 76'811, {2}, Code::TuningFileNotRead},
      {1, 76'813, {2}, Code::TuningFileNotRead},
      {1, 76'816, {3, 0, 0, 0, 4}, Code::TuningFileNotRead},
      {1, 4, {3, 0, 0, 0, 176, 1}, Code::TuningFileNotRead},
  };
  for (const auto& [count, element_size, specific, code] : cases) {
    Store({"ZUT", {raw::Array("ATPT", std::vector(count, Bytes(element_size)), specific)}});
    EXPECT_EQ(ReadInfo(), code) << count << " of " << element_size;
  }
}

class ProgramFile : public ArchiveFixture {
 protected:
  Code ReadInfo() { return CommDataFileLib_ReadZumFileInfo(path_, {}, counts_); }

  ProgramFileCounts counts_;
};

TEST_F(ProgramFile, RoundTripsWithItsBlockPacked) {
  // Tool 0 has two images, tool 1 none and tool 2 one; they are written in that order with a
  // running index.
  const ImagesPerVsa images = {2, 0, 1};
  tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE area{.sRegAreaSensorInfo = {.byNgImageStatus = 2}};
  std::ranges::fill(WritableBytesOf(area.sRegAreaSensorInfo.sAreaTuningConfig), 6);
  ASSERT_EQ(CommDataFileLib_CreateZumFile(path_, images), Code::None);
  // The block is handed over for shapes too, but their entries are stored without it.
  CommDataFileLib_WriteZumImage(area, Image(7), {.byVsaNum = 0, .byTuningState = 1}, VsaType::Shape, 0);
  CommDataFileLib_WriteZumImage(area, Image(8), {.byVsaNum = 0, .byTuningState = 0}, VsaType::Shape, 1);
  CommDataFileLib_WriteZumImage(area, Image(9), {.byVsaNum = 2, .byTuningState = 1}, VsaType::MonoArea, 2);
  ASSERT_EQ(CommDataFileLib_CloseZumFile(), Code::None);

  // Here the configuration follows the status at once and three zero bytes end the block, 1 + 428
  // + 3 = 432; a tuning file has the padding right behind the status.
  const Bytes packed = raw::Join({{2}, Bytes(428, 6), Bytes(3)});
  const Bytes expected = raw::ProgramFile({2, 0, 1}, {raw::ProgramEntry(1, 0, 2, {}, raw::Image(7)),
                                                      raw::ProgramEntry(0, 0, 2, {}, raw::Image(8)),
                                                      raw::ProgramEntry(1, 2, 4, packed, raw::Image(9))})
                             .Build();
  EXPECT_EQ(StoredParts(), BehindModel(expected));
  // GetZumFileSize gets only the camera kind and the counts, so the type set here has to tell it
  // that tool 2 stores a block.
  CommData_CurrentBank.asBankSettingVsa[2].sRegisterSetting.bySensorType = VsaType::MonoArea;
  EXPECT_EQ(CommDataFileLib_GetZumFileSize(CameraKind::Mono, images), expected.size());

  ASSERT_EQ(ReadInfo(), Code::None);
  // For each tool, images of state 1 are counted first and those of state 0 second.
  EXPECT_EQ(counts_, ProgramFileCounts({{{1, 1}, {}, {1, 0}}}));

  ImagesPerVsa read_images;
  uint16_t total = 0;
  tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE read_area{};
  tsREGRESSION_INFO info{};
  Clear(image_);
  ASSERT_EQ(CommDataFileLib_OpenZumFile(path_, {}, read_images, total), Code::None);
  ASSERT_EQ(CommDataFileLib_ReadZumImage(2, read_area, &image_, &info), Code::None);
  EXPECT_EQ(CommDataFileLib_CloseZumFileRead(), Code::None);
  EXPECT_EQ(read_images, images);
  EXPECT_EQ(total, 3);
  EXPECT_TRUE(SameBytes(read_area.sRegAreaSensorInfo, area.sRegAreaSensorInfo));
  EXPECT_EQ(FirstBytes(info), Bytes({1, 2, 1, 0, 4, 0, 0}));
  EXPECT_EQ(FirstBytes(image_, 76'808), raw::Image(9));
}

TEST_F(ProgramFile, SizesAndCountsAreCheckedBeforeUse) {
  const auto entry = [](uint8_t tool, uint8_t type, size_t block_size, size_t image_size = 76'808) {
    return raw::ProgramEntry(1, tool, type, Bytes(block_size), Bytes(image_size));
  };
  // Entries that disagree with the counts give FilePartMissing, empty or wrongly sized ones
  // ProgramFileNotRead, and an unknown type Internal. 25 images for one tool are too many even
  // though all 25 entries exist.
  const struct {
    const char* what;
    Bytes counts;
    std::vector<Bytes> entries;
    Code code;
  } cases[] = {
      {"no images", {}, {}, Code::None},
      {"an entry too few", {2}, {entry(0, 2, 0)}, Code::FilePartMissing},
      {"25 images", {25}, std::vector(25, Bytes(8)), Code::FilePartMissing},
      {"another tool's entry", {1}, {entry(1, 2, 0)}, Code::FilePartMissing},
      {"a gap", {1}, {{}, entry(0, 2, 0)}, Code::ProgramFileNotRead},
      {"a huge block", {1}, {entry(0, 4, 5000)}, Code::ProgramFileNotRead},
      {"a block for a shape", {1}, {entry(0, 2, 432)}, Code::ProgramFileNotRead},
      {"none for an area", {1}, {entry(0, 4, 0)}, Code::ProgramFileNotRead},
      {"a huge image", {1}, {entry(0, 2, 0, 520'000)}, Code::ProgramFileNotRead},
      {"half a head", {1}, {Bytes(4)}, Code::ProgramFileNotRead},
      {"type 9", {1}, {entry(0, 9, 0)}, Code::Internal},
  };
  for (const auto& [what, counts, entries, code] : cases) {
    Store(raw::ProgramFile(counts, entries));
    EXPECT_EQ(ReadInfo(), code) << what;
    EXPECT_EQ(files_.OpenFileCount(), 0) << what;
  }

  ImagesPerVsa images;
  uint16_t total = 0;
  tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE area;
  // Opening accepts an entry whose tool number 17 does not match the counts; the mismatch surfaces
  // only when that image is read.
  ASSERT_EQ(CommDataFileLib_OpenZumFile(Store(raw::ProgramFile({1}, {entry(17, 2, 0)})), {}, images, total),
            Code::None);
  EXPECT_EQ(CommDataFileLib_ReadZumImage(0, area, nullptr, nullptr), Code::FilePartMissing);
}

}  // namespace

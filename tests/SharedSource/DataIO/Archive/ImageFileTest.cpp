/*
 * Saves, checks and loads single image files in the mono and the color form, and compares the
 * firmware version a file needs with the one a sensor offers. Saving and loading share the
 * fixture's image_, so the tests clear or prefill it to tell what a load wrote.
 */
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/SharedSource/DataIO/Archive/ArchiveFixture.h"

namespace {

class ImageFile : public ArchiveFixture {
 protected:
  Code Load(uint8_t camera_kind = CameraKind::Mono) {
    return CommDataFileLib_LoadImageFile(path_, image_, camera_kind, name_, CommData_SystemInfo);
  }

  std::array<char16_t, 17> name_{};
};

TEST_F(ImageFile, RoundTripsInBothForms) {
  ApplicationRevision = {'R', '1', '.', '0', '0', '.', '0', '7'};
  // Both forms carry 2,976 bytes besides the image: 79,784 - 76,808 and 233,384 - 230,408.
  for (const auto& [kind, image_size, file_size] : {std::tuple(0, 76'808, 79'784u), {1, 230'408, 233'384u}}) {
    Connect(kind);
    ASSERT_EQ(CommDataFileLib_SaveImageFile(path_, Image(7), kind), Code::None);
    const Bytes file = ReadWholeFile(path_);
    EXPECT_EQ(file.size(), file_size);
    EXPECT_EQ(file[24], 4) << "written from the simulator";
    EXPECT_EQ(std::string(&file[24 + 68], &file[24 + 76]), "R1.00.07");
    // 0x10001 is version 1.1, a 16-bit 1 in each half.
    for (const size_t version : {32, 44, 104}) EXPECT_EQ(raw::Get(file, 24 + version), 0x10001u);

    Clear(image_);
    ASSERT_EQ(Load(kind), Code::None);
    // A mono load leaves the 153,600 bytes behind its image at zero.
    EXPECT_EQ(FirstBytes(image_), raw::Join({raw::Image(7, image_size), Bytes(230'408 - image_size)}));
    EXPECT_TRUE(TextOf(name_) == u"ZU-TEST");
  }
  EXPECT_EQ(CommDataFileLib_SaveImageFile(path_, image_, 2), Code::Internal);
  EXPECT_EQ(Load(2), Code::Internal);
}

TEST_F(ImageFile, IsReadAnewEachTimeAndRefusedWithoutTouchingTheImage) {
  const Bytes good = raw::ImageFile(raw::Image(9)).Build();
  Bytes flipped = good;
  flipped[50'000] ^= 1;
  raw::File color = raw::ImageFile(raw::Image(1)), newer = color;
  color.camera_kind = 1;
  newer.info[44] = 2;
  // The sound file has to come first: it fills image_ with the nines that the refused ones must
  // leave in place.
  const std::pair<Bytes, Code> cases[] = {
      {good, Code::None},
      {color.Build(), Code::FileOfOtherModel},
      {newer.Build(), Code::FileSettingVersionTooNew},
      {flipped, Code::FilePartMissing},
      {raw::ImageFile(raw::Image(1, 76'807)).Build(), Code::FilePartMissing},
      {Bytes(good.begin(), good.end() - 4), Code::FileDamaged},
      {Bytes(10), Code::FileDamaged},
  };
  for (const auto& [bytes, code] : cases) {
    WriteWholeFile(path_, bytes);
    EXPECT_EQ(CommDataFileLib_CheckImageFile(path_, {}), code);
    EXPECT_EQ(Load(), code);
    EXPECT_EQ(FirstBytes(image_, 76'808), raw::Image(9));
  }
  EXPECT_EQ(CommDataFileLib_CheckImageFile(TempPath(u"missing"), {}), Code::ImageFileNotRead);
}

TEST(FirmwareCheck, TellsWhatTheSensorLacks) {
  const struct {
    tsSETTING_VERSION needed, offered;
    int code;
  } cases[] = {
      {{1, 1}, {1, 1}, 0},         {{1, 9}, {2, 0}, 0},       {{1, 2}, {1, 1}, 426},
      {{1, 3}, {1, 1}, 425},       {{2, 0}, {1, 2}, 425},     {{1, 1, 1}, {1, 2, 0}, 433},
      {{1, 1, 2}, {1, 2, 1}, 432}, {{1, 1, 1}, {1, 1, 2}, 0}, {{1, 2, 1}, {1, 1, 1}, 426},
  };
  // A shortfall in the first two numbers gives 425 or 426, one in the third 432 or 433. The third
  // is compared on its own: 2.0 covers 1.9, but 1.2.0 does not cover 1.1.1.
  for (const auto& [needed, offered, code] : cases) {
    EXPECT_EQ(CommDataFileLib_CheckFirmwareVersion({.sensor_version_needed = needed}, {.sSettingVersion = offered}),
              Code{code});
  }
}

}  // namespace

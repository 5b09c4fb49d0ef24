#include "SharedSource/LibraryIF/UpdateLibIF.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using raw::Bytes;
using raw::FirmwareFile;

teERROR_CODE Check(const Bytes& file, tsUPDATE_FILE_SUMMARY& summary) {
  WriteWholeFile(TempPath(u"firmware"), file);
  return UpdateLibIF_OpenUpdateFile(TempPath(u"firmware"), summary);
}

Bytes With(Bytes file, size_t offset, uint32_t value, int width) {
  raw::Put(file, offset, value, width);
  return file;
}

TEST(FirmwareFile, SummaryNamesEveryBinaryAndTheMainOne) {
  std::vector<raw::FirmwareEntry> entries(8, {.size = 3, .type = 2, .version = "B\xE9"});
  entries[7] = {.setting_version = {3, 0, 4, 0, 5, 0}};
  tsUPDATE_FILE_SUMMARY summary;
  ASSERT_EQ(Check(FirmwareFile(entries), summary), teERROR_CODE::None);
  EXPECT_EQ(summary.entry_count, 8u);
  EXPECT_EQ(summary.main_entry, 7u);
  EXPECT_EQ(std::u16string(summary.versions[0]), u"B\u00E9");
  EXPECT_EQ(std::u16string(summary.versions[7]), u"R1.02.03");
  EXPECT_EQ(summary.setting_version.wMajorVersion, 3);
  EXPECT_EQ(summary.setting_version.wSpecialOrderVersion, 5);

  ASSERT_EQ(Check(FirmwareFile({{}}), summary), teERROR_CODE::None);
  EXPECT_EQ(summary.versions[1][0], 0);
}

TEST(FirmwareFile, AFaultInTheStructureIsRefusedAndForgetsTheLastGoodFile) {
  const Bytes sound = FirmwareFile({{}, {.type = 0}});
  std::vector<raw::FirmwareEntry> nine(9, {.type = 0});
  nine[0].type = 1;
  const std::pair<const char*, Bytes> cases[] = {
      {"short head", Bytes(7)},
      {"short table", Bytes(sound.begin(), sound.begin() + 71)},
      {"no table", Bytes(8)},
      {"a table of one and a half entries", With(With(sound, 4, 48, 2), 8, 216, 4)},
      {"nine entries", FirmwareFile(nine)},
      {"no main entry", FirmwareFile({{.type = 0}})},
      {"two main entries", FirmwareFile({{}, {}})},
      {"sizes that wrap round to the right sum", With(With(sound, 8, 0x80000064, 4), 40, 0x80000064, 4)},
  };
  const FailingFiles files;
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    tsUPDATE_FILE_SUMMARY summary;
    ASSERT_EQ(Check(sound, summary), teERROR_CODE::None);
    EXPECT_EQ(Check(file, summary), teERROR_CODE::InvalidUpdateFile);
    EXPECT_EQ(summary.main_entry, kNoMainEntry);
    EXPECT_EQ(UpdateLibIF_StartTransfer(), teERROR_CODE::InvalidUpdateFile);
    EXPECT_EQ(files.OpenFileCount(), 0);
  }
}

TEST(FirmwareFile, AnyFailureOfTheDiskFailsTheCheck) {
  FailingFiles files;
  tsUPDATE_FILE_SUMMARY summary;
  ASSERT_EQ(Check(FirmwareFile({{}}), summary), teERROR_CODE::None);
  for (int n = files.OperationCount(); n > 0; --n) {
    files.FailNth(n, platform::FileError::Busy);
    EXPECT_EQ(Check(FirmwareFile({{}}), summary), teERROR_CODE::FileBusy) << n;
    EXPECT_FALSE(UpdateLibIF_HasCheckedFile());
    EXPECT_EQ(files.OpenFileCount(), 0);
  }
}

}  // namespace

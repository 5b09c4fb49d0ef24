#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/CodePage.h"
#include "Platform/Folders.h"
#include "Platform/SystemInfo.h"
#include "tests/support/Files/TestFiles.h"

namespace platform {
namespace {

TEST(Folders, NamesTheProgramsFolderAndOneForData) {
  const auto program = Folders::System().Program();
  ASSERT_TRUE(program);
  EXPECT_THAT(ListFolder(*program), testing::Contains(testing::AnyOf(u"PlatformTests", u"PlatformTests.exe")));
  const auto data = Folders::System().ApplicationData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(std::filesystem::is_directory(ToStdPath(*data)));
}

TEST(Folders, ATestsOwnLieInItsTemporaryFolder) {
  EXPECT_EQ(ToStdPath(GetFolders().ApplicationData().value()).parent_path(), TempRoot());
  EXPECT_EQ(ToStdPath(GetFolders().Program().value()).parent_path(), TempRoot());
}

// On Windows these expect a Western European code page.
TEST(CodePage, EveryByteComesBackAsItWent) {
  EXPECT_EQ(FromCodePage("A\x80\x99\x9F\xE4"), u"A€™Ÿä");
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  EXPECT_EQ(ToCodePage(FromCodePage(every_byte), '-'), every_byte);
  EXPECT_EQ(FromCodePage(""), u"");
  EXPECT_EQ(ToCodePage(u"", '-'), "");
}

TEST(CodePage, NeverPicksALookAlike) {
  // A full-width backslash that became a real one would change a path.
  EXPECT_EQ(ToCodePage(u"Ā＼検\x0080z", '-'), "----z");
}

TEST(SystemInfo, KnowsTheVersionOfTheSystem) { EXPECT_GE(GetOsVersion().major, 3u); }

}  // namespace
}  // namespace platform

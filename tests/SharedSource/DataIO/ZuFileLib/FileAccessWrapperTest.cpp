#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/RecordedErrors.h"

namespace {

using platform::FileError;
using platform::OpenMode;
using testing::ElementsAre;

constexpr teERROR_CODE kOk = teERROR_CODE::None;
constexpr std::array<uint8_t, 3> kAbc = {'a', 'b', 'c'};

std::u16string TempPathOfLength(size_t length) {
  std::u16string path = TempPath(u"");
  path.resize(length, u'n');
  return path;
}

TEST(FileAccess, ReadsAndWritesAtAPositionOrWhereTheFileStands) {
  ScopedFileSlot file;
  ASSERT_EQ(file.Open(TempPath(u"draft"), OpenMode::WriteAndRead), kOk);
  uint32_t count = 0;
  EXPECT_EQ(FileAccessWrapper_Write(file.Get(), count, kAbc), kOk);
  EXPECT_EQ(FileAccessWrapper_WriteAt(file.Get(), count, kAbc, 1), kOk);
  EXPECT_EQ(count, 3u);

  std::array<uint8_t, 3> buffer{};
  EXPECT_EQ(FileAccessWrapper_ReadAt(file.Get(), count, buffer, 0), kOk);
  EXPECT_THAT(buffer, ElementsAre('a', 'a', 'b'));
  EXPECT_EQ(FileAccessWrapper_Read(file.Get(), count, buffer), kOk);
  EXPECT_EQ(count, 1u);

  uint32_t position = 0;
  EXPECT_EQ(FileAccessWrapper_Seek(file.Get(), 2), kOk);
  EXPECT_EQ(FileAccessWrapper_Tell(file.Get(), position), kOk);
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(FileAccessWrapper_SeekEnd(file.Get()), kOk);
  EXPECT_EQ(FileAccessWrapper_Write(file.Get(), count, kAbc), kOk);
  EXPECT_EQ(FileAccessWrapper_FlushToDisk(file.Get()), kOk);
  EXPECT_EQ(file.Close(), kOk);

  WriteTextFile(TempPath(u"target"), "old");
  EXPECT_EQ(FileAccessWrapper_Rename(TempPath(u"draft"), TempPath(u"target")), teERROR_CODE::FileExists);
  EXPECT_EQ(FileAccessWrapper_Replace(TempPath(u"draft"), TempPath(u"target")), kOk);
  EXPECT_EQ(ReadTextFile(TempPath(u"target")), "aabcabc");
}

TEST(FileAccess, HandsOutTheLowestOfEightSlots) {
  const auto path = TempPath(u"shared");
  WriteTextFile(path, "");
  std::array<ScopedFileSlot, 8> files;
  for (FileSlot expected = 0; ScopedFileSlot & file : files) {
    EXPECT_EQ(file.Open(TempPath(u"missing"), OpenMode::Read), teERROR_CODE::FileNotFound);
    ASSERT_EQ(file.Open(path, OpenMode::Read), kOk);
    EXPECT_EQ(file.Get(), expected++);
  }
  FileSlot ninth = 0;
  EXPECT_EQ(FileAccessWrapper_Open(path, OpenMode::Read, ninth), teERROR_CODE::NoFreeFileSlot);
  EXPECT_EQ(ninth, kNoFileSlot);

  EXPECT_EQ(files[5].Close(), kOk);
  EXPECT_EQ(files[2].Close(), kOk);
  EXPECT_EQ(files[5].Open(path, OpenMode::Read), kOk);
  EXPECT_EQ(files[5].Get(), 2);
}

TEST(FileAccess, TakesPathsOf255UnitsAndRemembersTheLastOneTried) {
  ScopedFileSlot file;
  EXPECT_EQ(file.Open(TempPathOfLength(255), OpenMode::Write), kOk);
  EXPECT_EQ(file.Open(TempPathOfLength(256), OpenMode::Write), teERROR_CODE::PathTooLong);
  EXPECT_EQ(TextOf(FileAccessWrapper_GetLastPath()), TempPathOfLength(255));
  EXPECT_EQ(FileAccessWrapper_Remove(TempPathOfLength(255)), kOk);
  EXPECT_EQ(FileAccessWrapper_Remove(TempPathOfLength(256)), teERROR_CODE::PathTooLong);
  EXPECT_EQ(FileAccessWrapper_MakeDirectory(TempPathOfLength(256)), teERROR_CODE::PathTooLong);
  EXPECT_EQ(FileAccessWrapper_MakeDirectory(TempPath(u"folder")), kOk);

  EXPECT_EQ(file.Open(u"no", OpenMode::Read), teERROR_CODE::FileNotFound);
  EXPECT_EQ(FileAccessWrapper_GetLastPath(), (PathBuffer{u'n', u'o'}));
}

TEST(FileAccess, MakesTheFolderBeforeTheLastSeparatorOfEitherKind) {
  const std::u16string folder = TempFolder();
  for (const std::u16string_view name : {u"\\a\\x.zua", u"/b/x.zua", u"\\c/x.zua", u"/d\\x.zua"}) {
    FileAccessWrapper_MakeDirectoryOf(folder + std::u16string(name));
  }
  EXPECT_THAT(ListFolder(folder), ElementsAre(u"a", u"b", u"c", u"d"));

  FailingFiles files;
  for (const std::u16string_view path : {u"x.zua", u"\\x.zua", u"/x.zua"}) FileAccessWrapper_MakeDirectoryOf(path);
  EXPECT_EQ(files.OperationCount(), 0);
}

TEST(FileAccess, RecordsMisuseAndTouchesNoFile) {
  FailingFiles files;
  ScopedFileSlot writer;
  ScopedFileSlot reader;
  ASSERT_EQ(writer.Open(TempPath(u"misused"), OpenMode::Write), kOk);
  ASSERT_EQ(reader.Open(TempPath(u"misused"), OpenMode::Read), kOk);
  constexpr FileSlot kFree = 7;
  RecordedErrors errors;
  std::array<uint8_t, 1> buffer;
  uint32_t number = 0;
  const teERROR_CODE results[] = {
      FileAccessWrapper_WriteAt(reader.Get(), number, kAbc, 0),
      FileAccessWrapper_ReadAt(writer.Get(), number, buffer, 0),
      FileAccessWrapper_FlushToDisk(reader.Get()),
      FileAccessWrapper_Write(writer.Get(), number, {}),
      FileAccessWrapper_Read(reader.Get(), number, {}),
      FileAccessWrapper_Seek(reader.Get(), -1),
      FileAccessWrapper_SeekEnd(kFree),
      FileAccessWrapper_Tell(kNoFileSlot, number),
      FileAccessWrapper_GetSize(kFileSlotCount, number),
      FileAccessWrapper_Close(kFileSlotCount),
  };
  EXPECT_THAT(results, testing::Each(teERROR_CODE::Internal));
  EXPECT_EQ(FileAccessWrapper_Close(kFree), kOk);
  EXPECT_EQ(errors.Count(), std::ssize(results));
  EXPECT_THAT(files.Operations(), ElementsAre(FileOperation::Open, FileOperation::Open));
}

TEST(FileAccess, RefusesASizeThatNeedsMoreThan32Bits) {
  const auto path = TempPath(u"sparse");
  WriteTextFile(path, "");
  ScopedFileSlot file;
  ASSERT_EQ(file.Open(path, OpenMode::Read), kOk);
  std::unique_ptr<platform::File> grower;
  ASSERT_EQ(platform::GetFiles().Open(path, OpenMode::Update, grower), FileError::None);
  ASSERT_EQ(grower->Seek(0xFFFFFFFF - kAbc.size()), FileError::None);
  ASSERT_EQ(grower->Write(kAbc), FileError::None);
  uint32_t size = 0;
  EXPECT_EQ(FileAccessWrapper_GetSize(file.Get(), size), kOk);
  EXPECT_EQ(size, 0xFFFFFFFFu);
  ASSERT_EQ(grower->Write(kAbc), FileError::None);
  EXPECT_EQ(FileAccessWrapper_GetSize(file.Get(), size), teERROR_CODE::FileFailed);
  EXPECT_EQ(size, 0u);
}

TEST(FileAccess, GivesEachFailureItsCode) {
  const std::pair<FileError, int> codes[] = {
      {FileError::NotPermitted, 355}, {FileError::NotFound, 356}, {FileError::OutOfMemory, 357},
      {FileError::AccessDenied, 358}, {FileError::Busy, 359},     {FileError::AlreadyExists, 360},
      {FileError::NotAFolder, 361},   {FileError::DiskFull, 362}, {FileError::ReadOnlyDisk, 363},
      {FileError::NameTooLong, 364},  {FileError::Other, 370},
  };
  FailingFiles files;
  ScopedFileSlot file;
  ASSERT_EQ(file.Open(TempPath(u"failing"), OpenMode::Write), kOk);
  for (const auto& [error, code] : codes) {
    files.FailNth(1, error);
    uint32_t count = 1;
    EXPECT_EQ(static_cast<int>(FileAccessWrapper_Write(file.Get(), count, kAbc)), code);
    EXPECT_EQ(count, 0u);
  }
}

TEST(FileAccess, AFailedSeekWritesNothingAndAFailedCloseFreesTheSlot) {
  FailingFiles files;
  ScopedFileSlot file;
  ASSERT_EQ(file.Open(TempPath(u"seek"), OpenMode::Write), kOk);
  uint32_t count = 0;
  files.FailEvery(FileOperation::Seek);
  EXPECT_EQ(FileAccessWrapper_WriteAt(file.Get(), count, kAbc, 4), teERROR_CODE::DiskFull);
  files.FailEvery(FileOperation::Close);
  EXPECT_EQ(file.Close(), teERROR_CODE::DiskFull);
  EXPECT_EQ(ReadTextFile(TempPath(u"seek")), "");
  ASSERT_EQ(file.Open(TempPath(u"seek"), OpenMode::Read), kOk);
  EXPECT_EQ(file.Get(), 0);
}

}  // namespace

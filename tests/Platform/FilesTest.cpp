#include "Platform/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"

namespace platform {
namespace {

using testing::ElementsAre;

constexpr FileError kOk = FileError::None;
constexpr std::array<uint8_t, 2> kAb = {'a', 'b'};

TEST(Files, EachModeKeepsReadsAndWritesAsItSays) {
  const struct {
    OpenMode mode;
    FileError when_missing;
    bool reads;
    const char* after_writing;
  } cases[] = {
      {OpenMode::Read, FileError::NotFound, true, "12345"},
      {OpenMode::Update, FileError::NotFound, true, "ab345"},
      {OpenMode::Write, kOk, false, "ab"},
      {OpenMode::WriteAndRead, kOk, true, "ab"},
  };
  for (const auto& [mode, when_missing, reads, after_writing] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto path = TempPath(u"modes");
    std::unique_ptr<File> file;
    EXPECT_EQ(GetFiles().Open(path, mode, file), when_missing);
    EXPECT_EQ(file != nullptr, when_missing == kOk);
    file.reset();

    WriteTextFile(path, "12345");
    ASSERT_EQ(GetFiles().Open(path, mode, file), kOk);
    EXPECT_EQ(file->Write(kAb) == kOk, mode != OpenMode::Read);
    std::array<uint8_t, 1> byte;
    size_t count = 0;
    EXPECT_EQ(file->Read(byte, count) == kOk, reads);
    EXPECT_EQ(file->Close(), kOk);
    EXPECT_EQ(ReadTextFile(path), after_writing);
    ASSERT_EQ(GetFiles().Remove(path), kOk);
  }
}

TEST(Files, KeepsBytesAsTheyAreAndReadsShortAtTheEnd) {
  std::unique_ptr<File> file;
  ASSERT_EQ(GetFiles().Open(TempPath(u"bytes"), OpenMode::CreateNew, file), kOk);
  const std::array<uint8_t, 3> line_end_and_ctrl_z = {'\n', 0x1A, '\r'};
  ASSERT_EQ(file->Seek(2), kOk);
  ASSERT_EQ(file->Write(line_end_and_ctrl_z), kOk);
  EXPECT_EQ(file->FlushToDisk(), kOk);
  uint64_t size = 0;
  EXPECT_EQ(file->GetSize(size), kOk);
  EXPECT_EQ(size, 5u);

  std::array<uint8_t, 6> buffer = {9, 9, 9, 9, 9, 9};
  size_t count = 0;
  ASSERT_EQ(file->Seek(0), kOk);
  EXPECT_EQ(file->Read(buffer, count), kOk);
  EXPECT_EQ(count, 5u);
  EXPECT_THAT(buffer, ElementsAre(0, 0, '\n', 0x1A, '\r', 9));
  EXPECT_EQ(file->Read(buffer, count), kOk);
  EXPECT_EQ(count, 0u);

  uint64_t position = 0;
  ASSERT_EQ(file->Seek(5'000'000'000), kOk);
  EXPECT_EQ(file->Tell(position), kOk);
  EXPECT_EQ(position, 5'000'000'000u);
}

TEST(Files, TakesBothSeparatorsAndAnyScript) {
  ASSERT_EQ(GetFiles().MakeFolder(TempPath(u"Prüfung")), kOk);
  std::unique_ptr<File> file;
  ASSERT_EQ(GetFiles().Open(TempPath(u"Prüfung\\検査\U0001F4F7"), OpenMode::Write, file), kOk);
  file.reset();
  EXPECT_THAT(ListFolder(TempPath(u"Prüfung")), ElementsAre(u"検査\U0001F4F7"));
  EXPECT_EQ(GetFiles().Remove(TempPath(u"Prüfung/検査\U0001F4F7")), kOk);
}

TEST(Files, NamesTheSameFailuresOnEverySystem) {
  Files& files = GetFiles();
  const auto taken = TempPath(u"taken");
  WriteTextFile(taken, "kept");
  std::unique_ptr<File> file;
  EXPECT_EQ(files.Open(taken, OpenMode::CreateNew, file), FileError::AlreadyExists);
  EXPECT_EQ(files.Open(TempPath(u"missing\\file"), OpenMode::Write, file), FileError::NotFound);
  EXPECT_EQ(files.Open(TempFolder(), OpenMode::Read, file), FileError::AccessDenied);
  EXPECT_EQ(files.Open(TempFolder(), OpenMode::Update, file), FileError::AccessDenied);
  EXPECT_EQ(files.Open(taken + u'\0' + u".bmp", OpenMode::Write, file), FileError::Other);
  EXPECT_EQ(files.Open(u"", OpenMode::Read, file), FileError::NotFound);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(files.MakeFolder(TempFolder()), FileError::AlreadyExists);
  EXPECT_EQ(files.MakeFolder(TempPath(u"two\\levels")), FileError::NotFound);
  EXPECT_EQ(files.Remove(TempPath(u"missing")), FileError::NotFound);
  EXPECT_EQ(files.Remove(TempFolder()), FileError::AccessDenied);
  EXPECT_EQ(ReadTextFile(taken), "kept");
}

TEST(Files, OnlyReplaceOverwritesAndAFailedOneKeepsTheTarget) {
  const auto draft = TempPath(u"draft");
  const auto target = TempPath(u"target");
  WriteTextFile(target, "old");
  EXPECT_EQ(GetFiles().Replace(draft, target), FileError::NotFound);
  WriteTextFile(draft, "new");
  EXPECT_EQ(GetFiles().Rename(draft, target), FileError::AlreadyExists);
  EXPECT_EQ(ReadTextFile(target), "old");

  EXPECT_EQ(GetFiles().Replace(draft, target), kOk);
  EXPECT_FALSE(FileExists(draft));
  EXPECT_EQ(GetFiles().Rename(target, draft), kOk);
  EXPECT_FALSE(FileExists(target));
  EXPECT_EQ(ReadTextFile(draft), "new");
}

TEST(FailingFiles, FailsTheChosenOperationAndTearsAWrite) {
  FailingFiles files;
  files.FailNth(3, FileError::Busy);
  std::unique_ptr<File> file;
  ASSERT_EQ(GetFiles().Open(TempPath(u"torn"), OpenMode::Write, file), kOk);
  EXPECT_EQ(file->Write(kAb), kOk);
  EXPECT_EQ(file->Write(kAb), FileError::Busy);
  EXPECT_EQ(files.OpenFileCount(), 1);
  EXPECT_EQ(file->Close(), kOk);
  EXPECT_EQ(files.OpenFileCount(), 0);

  files.FailFromNth(1);
  EXPECT_EQ(GetFiles().Remove(TempPath(u"torn")), FileError::DiskFull);
  EXPECT_EQ(GetFiles().Remove(TempPath(u"torn")), FileError::DiskFull);
  EXPECT_EQ(ReadTextFile(TempPath(u"torn")), "aba");
  EXPECT_EQ(files.OperationCount(), 6);
  EXPECT_EQ(files.FailureCount(), 3);
}

}  // namespace
}  // namespace platform

/*
 * Writes and reads whole setting files through one shared context and compares results, file bytes
 * and folder contents. Writing goes from Create through the part functions to ZuFile_Close, which
 * puts a temporary file in the place of the target; reading builds a file with raw::File and opens
 * it. The context outlives the single test, and a failed call changes what it accepts next, so the
 * order of calls is itself under test. FailingFiles records the file operations and makes chosen
 * ones fail.
 */
#include "SharedSource/DataIO/ZuFileLib/ZuFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "SharedSource/DataIO/ZuFileLib/ZuParts.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using raw::Bytes;
using Names = std::vector<std::u16string>;

tsSETTING_FILE_CONTEXT& context = ZuFile_ZupContext;

ZuResult Create(std::u16string_view path) { return ZuFile_OpenForWrite(context, kZupTag, path, {}, {}); }

ZuResult Open(const Bytes& bytes) {
  // The context may still hold read.zup from the call before, which has to be let go before the
  // file is written anew.
  ZuFile_Close(context);
  WriteWholeFile(TempPath(u"read.zup"), bytes);
  return ZuFile_OpenForRead(context, kZupTag, TempPath(u"read.zup"));
}

TEST(SettingFile, IsWrittenAsTheFormatSaysAndFlushedBeforeItReplacesItsTarget) {
  const std::u16string path = TempPath(u"x.zup");
  WriteTextFile(path, "old");
  FailingFiles files;
  ASSERT_EQ(Create(path), ZuResult::Done);
  ASSERT_EQ(ZuFile_WritePart(context, ZupPart::Sgpt, Bytes{1, 2, 3}), ZuResult::Done);
  EXPECT_EQ(ReadTextFile(path), "old");
  ASSERT_EQ(ZuFile_Close(context), ZuResult::Done);

  raw::File expected = raw::ImageFile({1, 2, 3});
  expected.model_name = "";
  expected.info[8] = expected.info[10] = expected.info[82] = 1;
  EXPECT_EQ(ReadWholeFile(path), expected.Build());
  // The target is not removed first. The finished temporary file is flushed, closed and then put
  // in its place, so that the old content stays readable until the last step.
  const std::vector operations = files.Operations();
  EXPECT_THAT(std::vector(operations.end() - 3, operations.end()),
              testing::ElementsAre(FileOperation::Flush, FileOperation::Close, FileOperation::Replace));
  EXPECT_EQ(std::ranges::count(operations, FileOperation::Remove), 0);
}

TEST(SettingFile, TakesAFreeTemporaryNameBesideItsTarget) {
  WriteTextFile(TempPath(u"a.b/x_$$$"), "taken");
  ASSERT_EQ(Create(TempPath(u"a.b\\x")), ZuResult::Done);
  // The extension gives way to _$$$, and as that name is taken, a digit replaces the last
  // character. The dot in the folder a.b does not count as the start of an extension.
  EXPECT_EQ(ListFolder(TempPath(u"a.b")), Names({u"x_$$$", u"x_$$0"}));

  // This also abandons the first file.
  ASSERT_EQ(Create(TempPath(u"a.b\\y.1.zup")), ZuResult::Done);
  EXPECT_EQ(ListFolder(TempPath(u"a.b")), Names({u"x_$$$", u"y.1_$$$"}));

  // With _$$$ and all ten digits taken, the last candidate, _$$9, is overwritten. It is gone after
  // the close because it has become x.zup.
  for (char16_t digit = u'0'; digit <= u'9'; ++digit) WriteTextFile(TempPath(u"a.b/x_$$") + digit, "taken");
  ASSERT_EQ(Create(TempPath(u"a.b/x.zup")), ZuResult::Done);
  ASSERT_EQ(ZuFile_Close(context), ZuResult::Done);
  EXPECT_FALSE(FileExists(TempPath(u"a.b/x_$$9")));
  EXPECT_EQ(ReadTextFile(TempPath(u"a.b/x_$$8")), "taken");
}

TEST(SettingFile, APathToBeWrittenIsNeverCut) {
  // At 252 characters it is the temporary name that is too long: _$$$ brings it to 256, the length
  // that the second round gives the path itself.
  for (const size_t length : {252, 256}) {
    std::u16string path = TempPath(u"x");
    path.resize(length, u'x');
    EXPECT_EQ(Create(path), ZuResult::FileFailed);
    EXPECT_EQ(ZuFileLib_LastFileError, teERROR_CODE::PathTooLong);
  }
  EXPECT_EQ(ListFolder(TempFolder()), Names());
}

TEST(SettingFile, IsRemovedWhenItFailedOrIsUnfinished) {
  const std::u16string path = TempPath(u"x.zup");
  FailingFiles files;
  Create(path);
  files.FailEvery(FileOperation::Write);
  EXPECT_EQ(ZuFile_WritePart(context, ZupPart::Sgpt, Bytes(4)), ZuResult::WriteFailed);
  files.FailNone();
  // The failure sticks to the context even when writes would work again. Close then discards the
  // file and still returns Done, so the loss shows only in the results of the writes and in
  // ZuFileLib_LastFileError.
  EXPECT_EQ(ZuFile_WritePart(context, ZupPart::Sgpt, Bytes(4)), ZuResult::WrongState);
  EXPECT_EQ(ZuFile_Close(context), ZuResult::Done);
  EXPECT_EQ(ZuFileLib_LastFileError, teERROR_CODE::DiskFull);

  Create(path);
  ZuFile_BeginWriteArray(context, ZupPart::Sgpt, 4);
  EXPECT_EQ(ZuFile_Close(context), ZuResult::WrongState);
  EXPECT_EQ(ListFolder(TempFolder()), Names());
  EXPECT_EQ(files.OpenFileCount(), 0);
}

TEST(SettingFile, AFreshContextClosesNobodysSlot) {
  FailingFiles files;
  ScopedFileSlot other;
  ASSERT_EQ(other.Open(TempPath(u"other"), platform::OpenMode::Write), teERROR_CODE::None);
  // A context that has opened nothing must not name a slot by chance, or this close would take
  // away the one that other holds.
  EXPECT_EQ(ZuFile_Close(context), ZuResult::Done);
  ZuFile_Reset(context);
  EXPECT_EQ(files.OpenFileCount(), 1);
}

TEST(SettingFile, TheHeadDecidesWhetherItOpens) {
  // info[80] and info[82] hold the major and minor number of the reader that the file asks for.
  // 1.1 opens while 0.2 does not, so the two cannot be compared as one rising number.
  const struct {
    const char* what;
    void (*change)(raw::File&);
    ZuResult expected;
  } cases[] = {
      {"unknown chunk", [](raw::File& f) { f.before_table = raw::Array("NEW", {Bytes(3)}); }, ZuResult::Done},
      {"reader 1.1", [](raw::File& f) { f.info[80] = f.info[82] = 1; }, ZuResult::Done},
      {"reader 0.2", [](raw::File& f) { f.info[82] = 2; }, ZuResult::UnsupportedVersion},
      {"reader 2.0", [](raw::File& f) { f.info[80] = 2; }, ZuResult::UnsupportedVersion},
      {"special order", [](raw::File& f) { f.info[84] = 1; }, ZuResult::UnsupportedVersion},
      {"another kind", [](raw::File& f) { f.kind = "ZUT"; }, ZuResult::Damaged},
      {"no kind", [](raw::File& f) { f.kind = "NEW"; }, ZuResult::Damaged},
      {"second kind chunk", [](raw::File& f) { f.before_table = raw::Chunk{"ZUP"}; }, ZuResult::Damaged},
      {"part before the table", [](raw::File& f) { f.before_table = raw::Chunk{"SLSI"}; }, ZuResult::Damaged},
  };
  FailingFiles files;
  for (const auto& [what, change, expected] : cases) {
    raw::File file = raw::ImageFile(Bytes(8));
    change(file);
    EXPECT_EQ(Open(file.Build()), expected) << what;
    EXPECT_EQ(files.OpenFileCount(), Failed(expected) ? 0 : 1) << what;
  }
  EXPECT_EQ(Open(raw::Join({raw::ImageFile(Bytes(8)).Build(), Bytes(4)})), ZuResult::Damaged);

  // The model record's chunk, renamed into one that a reader skips.
  Bytes without_model = raw::ImageFile(Bytes(8)).Build();
  ASSERT_EQ(std::string(&without_model[140], &without_model[144]), std::string("VSV\0", 4));
  // VSV becomes VSW and the sums are repaired, so that the missing model record is the only reason
  // left to refuse the file.
  without_model[142] = 'W';
  raw::RepairSums(without_model, 140);
  EXPECT_EQ(Open(without_model), ZuResult::Damaged);
  EXPECT_EQ(files.OpenFileCount(), 0);
}

TEST(SettingFile, APartIsAbsentOrOfItsOwnKind) {
  ASSERT_EQ(Open(raw::File{"ZUP", {{}}}.Build()), ZuResult::Done);
  EXPECT_EQ(ZuFile_OpenPart(context, ZupPart::Sgpt), ZuResult::Nothing);

  ZuFile_Close(context);
  WriteWholeFile(TempPath(u"x.zut"), raw::File{"ZUT", {{"ATPT", Bytes(64)}}}.Build());
  ASSERT_EQ(ZuFile_OpenForRead(context, kZutTag, TempPath(u"x.zut")), ZuResult::Done);
  // The tag is right, but the chunk is a plain one, which is not the kind that Atpt has. After
  // this the context refuses even the same call with WrongState.
  EXPECT_EQ(ZuFile_OpenPart(context, ZutPart::Atpt), ZuResult::Damaged);
  EXPECT_EQ(ZuFile_OpenPart(context, ZutPart::Atpt), ZuResult::WrongState);
  ZuFile_Close(context);
}

}  // namespace

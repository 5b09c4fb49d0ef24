/*
 * Checks the chunk functions of ZuCommon by comparing what they write, and what they answer, with
 * bytes that the raw helpers build separately. The tests of the fixture work on one file in
 * memory, one slot and one ChunkHeader, which carries the state from call to call. Writing tests
 * start with Create and then begin, fill and end a chunk; reading tests start with Open, which
 * also opens the first chunk. Damage comes from changed bytes or scripted misreads, and system
 * errors from FailingFiles.
 */
#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/MemoryFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/RecordedErrors.h"

namespace {

using raw::Bytes;

class Chunks : public testing::Test {
 protected:
  void Create() { ASSERT_EQ(file_.Open(u"file", platform::OpenMode::WriteAndRead), teERROR_CODE::None); }

  ZuResult Open(const Bytes& bytes, ChunkTag tag = kNoTag, size_t capacity = sizeof(ChunkHeader)) {
    disk_.content = bytes;
    EXPECT_EQ(file_.Open(u"file", platform::OpenMode::Read), teERROR_CODE::None);
    return ZuCommon_OpenChunk(slot(), header_, capacity, tag);
  }

  static Bytes FileOf(const raw::Chunk& chunk) {
    Bytes bytes;
    raw::Append(bytes, chunk);
    return bytes;
  }

  FileSlot slot() const { return file_.Get(); }

  // disk_ stands before file_ so that it is destroyed after it, and the slot is closed while the
  // disk still exists.
  MemoryFiles disk_;
  ScopedFileSlot file_;
  ChunkHeader header_{};
};

TEST(Checksum, AddsEveryByteAndWraps) {
  // 7 + 1000 * 255 = 255,007 shows that the starting sum counts and that bytes are added as
  // unsigned. 0xFFFFFFFF + 1 + 2 wraps modulo 2^32 to 2.
  EXPECT_EQ(ZuCommon_AddChecksum(7, Bytes(1000, 255)), 255'007u);
  EXPECT_EQ(ZuCommon_AddChecksum(0xFFFFFFFF, Bytes{1, 2}), 2u);
}

TEST_F(Chunks, AreWrittenAsTheFormatSays) {
  Create();
  const Bytes five = {1, 2, 3, 4, 5};
  EXPECT_EQ(ZuCommon_WriteWholeChunk(slot(), header_, MakeTag("NIL"), {}), ZuResult::Done);
  EXPECT_EQ(ZuCommon_WriteWholeChunk(slot(), header_, MakeTag("FIVE"), five), ZuResult::Done);
  ZuCommon_BeginArrayChunk(slot(), header_, MakeTag("ARRY"), 75);
  ZuCommon_WriteArrayElement(slot(), header_, five);
  ZuCommon_WriteArrayElement(slot(), header_, Bytes(75, 9));
  EXPECT_EQ(ZuCommon_EndArrayChunk(slot(), header_), ZuResult::Done);
  // Of three entries only entry 1 is begun. Its two writes are joined into ten bytes, while
  // entries 0 and 2 stay empty.
  ZuCommon_BeginIndexedChunk(slot(), header_, 3, MakeTag("INDX"));
  ZuCommon_BeginIndexedEntry(slot(), header_, 1);
  ZuCommon_WriteIndexedEntryData(slot(), header_, five);
  ZuCommon_WriteIndexedEntryData(slot(), header_, five);
  EXPECT_EQ(ZuCommon_EndIndexedChunk(slot(), header_), ZuResult::Done);

  Bytes expected;
  raw::Append(expected, {"NIL", {}});
  raw::Append(expected, {"FIVE", five});
  // Append returns where the chunk starts. NIL takes its 24 header bytes alone and FIVE takes 24 +
  // 5 bytes rounded up to 32, so the array starts at 56.
  EXPECT_EQ(raw::Append(expected, raw::Array("ARRY", {raw::Join({five, Bytes(70)}), Bytes(75, 9)})), 24u + 32u);
  raw::Append(expected, raw::Indexed("INDX", 3, {{}, raw::Join({five, five})}));
  EXPECT_EQ(disk_.content, expected);
}

TEST_F(Chunks, ReadsTellHowMuchWasLeft) {
  ASSERT_EQ(Open(FileOf({"DATA", {1, 2, 3, 4}})), ZuResult::Done);
  Bytes two(2), four(4), ten(10);
  // ReadChunkData starts at the first data byte whatever was read before, while ReadChunkDataNext
  // goes on where the last read ended. Short means that the buffer was larger than the data,
  // MoreLeft that data remains behind it.
  EXPECT_EQ(ZuCommon_ReadChunkData(slot(), header_, ten), ZuResult::Short);
  EXPECT_EQ(ten, Bytes({1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ZuCommon_ReadChunkData(slot(), header_, four), ZuResult::Done);
  EXPECT_EQ(ZuCommon_ReadChunkData(slot(), header_, two), ZuResult::MoreLeft);
  EXPECT_EQ(ZuCommon_ReadChunkDataNext(slot(), header_, two), ZuResult::Done);
  EXPECT_EQ(two, Bytes({3, 4}));
  EXPECT_EQ(ZuCommon_ReadChunkDataNext(slot(), header_, two), ZuResult::Nothing);
}

TEST_F(Chunks, AnIndexPastTheCountOrTheCapacityIsAbsent) {
  Bytes byte(1);
  ASSERT_EQ(Open(FileOf(raw::Array("ARRY", {{7}, {8}}))), ZuResult::Done);
  EXPECT_EQ(ZuCommon_SeekArrayElement(slot(), header_, 1), ZuResult::Done);
  EXPECT_EQ(ZuCommon_ReadArrayElementData(slot(), header_, byte), ZuResult::Done);
  EXPECT_EQ(byte[0], 8);
  // 0x10000 cut to 16 bits would be 0, an element that exists, so the index has to be checked
  // before it is narrowed. The refused seek also leaves nothing for the next read.
  EXPECT_EQ(ZuCommon_SeekArrayElement(slot(), header_, 0x10000), ZuResult::Nothing);
  EXPECT_EQ(ZuCommon_ReadArrayElementData(slot(), header_, byte), ZuResult::Nothing);

  // With room for only two table entries, entry 2 is in the file but out of reach. Entry 0 is
  // empty, and 0x10001 cut to 16 bits would find entry 1.
  ASSERT_EQ(Open(FileOf(raw::Indexed("INDX", 3, {{}, {5}, {6}})), kNoTag, IndexedHeaderSize(2)), ZuResult::Done);
  EXPECT_EQ(ZuCommon_SeekIndexedEntry(slot(), header_, 1), ZuResult::Done);
  EXPECT_EQ(ZuCommon_ReadIndexedEntryData(slot(), header_, byte), ZuResult::Done);
  EXPECT_EQ(byte[0], 5);
  for (const size_t index : {0, 2, 0x10001}) {
    EXPECT_EQ(ZuCommon_SeekIndexedEntry(slot(), header_, index), ZuResult::Nothing);
    EXPECT_EQ(ZuCommon_ReadIndexedEntryData(slot(), header_, byte), ZuResult::Nothing);
  }
}

TEST_F(Chunks, AFalseHeaderIsDamagedThoughItsSumsFit) {
  const raw::Chunk plain = {"DATA", Bytes(8)};
  const raw::Chunk array = raw::Array("ARRY", {Bytes(4), Bytes(4)});
  const raw::Chunk indexed = raw::Indexed("INDX", 1, {Bytes(8)});
  // Each lie puts value into width bytes at offset. The sums are repaired afterwards, so only the
  // checks of the header fields can refuse the chunk. Two lies aim at 32-bit arithmetic: two
  // elements of 0x80000004 bytes wrap to the true 8, and adding 0xFFFFFFF0 puts an entry's end 16
  // bytes before its start.
  const struct {
    const char* what;
    const raw::Chunk& chunk;
    size_t offset;
    uint32_t value;
    int width;
  } lies[] = {
      {"no tag", plain, 0, 0, 4},
      {"tag byte 31", plain, 1, 31, 1},
      {"tag byte 127", plain, 1, 127, 1},
      {"header of 23", plain, 6, 23, 2},
      {"another offset", plain, 8, 4, 4},
      {"smaller than its header", plain, 12, 23, 4},
      {"2 GB", plain, 12, 0x80000000, 4},
      {"array with a plain header", array, 6, 24, 2},
      {"element size 0", array, 32, 0, 4},
      {"size that fits only after wrapping", array, 32, 0x80000004, 4},
      {"one element more", array, 36, 3, 2},
      {"table inside the extension", indexed, 34, 44, 2},
      {"one entry more", indexed, 32, 2, 2},
      {"entry inside the header", indexed, 48, 52, 4},
      {"entry beyond the end", indexed, 52, 9, 4},
      {"entry that ends only after wrapping", indexed, 52, 0xFFFFFFF0, 4},
  };
  for (const auto& lie : lies) {
    Bytes bytes = FileOf(lie.chunk);
    ASSERT_EQ(Open(bytes), ZuResult::Done);
    raw::Put(bytes, lie.offset, lie.value, lie.width);
    raw::RepairSums(bytes, 0);
    EXPECT_EQ(Open(bytes), ZuResult::Damaged) << lie.what;
  }
  EXPECT_EQ(Open(FileOf(plain), MakeTag("ELSE")), ZuResult::WrongTag);
}

TEST_F(Chunks, AreReadFourTimesBeforeTheyCountAsDamaged) {
  const Bytes bytes = FileOf({"DATA", Bytes(8, 1)});
  // Byte 5 lies in the 24-byte header and byte 30 in the data behind it, so the retries have to
  // cover both. After three misreads the fourth attempt succeeds; a fourth misread uses up the
  // last one.
  for (const size_t weak_byte : {5, 30}) {
    disk_.Misread(weak_byte, 3);
    EXPECT_EQ(Open(bytes), ZuResult::Done);
    disk_.Misread(weak_byte, 4);
    EXPECT_EQ(Open(bytes), ZuResult::Damaged);
  }
}

TEST_F(Chunks, AreWrittenFourTimesBeforeTheReadBackFails) {
  for (const size_t weak_byte : {5, 30}) {
    Create();
    disk_.Misread(weak_byte, 3);
    EXPECT_EQ(ZuCommon_WriteWholeChunk(slot(), header_, MakeTag("DATA"), Bytes(8, 1)), ZuResult::Done);
    EXPECT_EQ(disk_.content, FileOf({"DATA", Bytes(8, 1)}));
    Create();
    disk_.Misread(weak_byte, 4);
    EXPECT_EQ(ZuCommon_WriteWholeChunk(slot(), header_, MakeTag("DATA"), Bytes(8, 1)), ZuResult::ReadBackDiffers);
  }
}

// A position that the system refuses is no fault of the medium, whether it is the header's or that of the data.
TEST(ChunkPositions, ThatTheSystemRefusesAreNoFailedReads) {
  const std::u16string path = TempPath(u"file");
  Bytes bytes;
  raw::Append(bytes, {"DATA", Bytes(8, 1)});
  WriteWholeFile(path, bytes);
  FailingFiles files;
  ScopedFileSlot file;
  ASSERT_EQ(file.Open(path, platform::OpenMode::Read), teERROR_CODE::None);
  ChunkHeader header{};
  const auto open_from_start = [&] {
    ZuCommon_Seek(file.Get(), 0);
    return ZuCommon_OpenChunk(file.Get(), header, sizeof(header), kNoTag);
  };
  // Operations are counted from 1, and this is the number that the seek in open_from_start is
  // about to get.
  const int before = files.OperationCount() + 1;
  ASSERT_EQ(open_from_start(), ZuResult::Done);
  const std::vector operations = files.Operations();
  int seeks = 0;
  // The first is ours, to the start.
  for (int n = before + 1; n <= static_cast<int>(operations.size()); ++n) {
    if (operations[n - 1] != FileOperation::Seek) continue;
    ++seeks;
    // FailNth counts from this call, so the test's own seek is 1 and operation n is n - before +
    // 1. Only that one fails: a retry would end in Done, so FileFailed shows that there was none.
    files.FailNth(n - before + 1, platform::FileError::Busy);
    EXPECT_EQ(open_from_start(), ZuResult::FileFailed) << n;
    EXPECT_EQ(ZuFileLib_LastFileError, teERROR_CODE::FileBusy) << n;
  }
  EXPECT_EQ(seeks, 2);
}

TEST_F(Chunks, ABrokenContractIsRecordedAndStops) {
  RecordedErrors errors;
  Create();
  EXPECT_EQ(ZuCommon_WriteChunkData(slot(), header_, Bytes(1)), ZuResult::WrongState);
  ZuCommon_BeginArrayChunk(slot(), header_, MakeTag("ARRY"), 4);
  EXPECT_EQ(ZuCommon_WriteArrayElement(slot(), header_, Bytes(5)), ZuResult::WrongState);
  // A new chunk can begin in the same header though the array was left unfinished. With two
  // entries the valid indexes are 0 and 1, and an entry cannot be begun twice.
  ZuCommon_BeginIndexedChunk(slot(), header_, 2, MakeTag("INDX"));
  EXPECT_EQ(ZuCommon_WriteIndexedEntryData(slot(), header_, Bytes(1)), ZuResult::WrongState);
  EXPECT_EQ(ZuCommon_BeginIndexedEntry(slot(), header_, 2), ZuResult::WrongState);
  EXPECT_EQ(ZuCommon_BeginIndexedEntry(slot(), header_, 1), ZuResult::Done);
  EXPECT_EQ(ZuCommon_BeginIndexedEntry(slot(), header_, 1), ZuResult::WrongState);
  EXPECT_EQ(errors.Count(), 5);
}

}  // namespace

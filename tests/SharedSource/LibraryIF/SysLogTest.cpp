/*
 * Makes checks fail on purpose and examines the snapshots that this leaves in SysLog.dat and in
 * the ring in memory. SysLog_Initialize reads the file into the ring or replaces a damaged one,
 * and has to run before a failure is logged. After that, a failed check or a newly raised PC error
 * gathers the program's state, partly through a filler function, into the next of ten slots. The
 * tests fix the byte offsets of that record, the numbering across restarts, and what remains after
 * failed file operations, nested failures and concurrent ones.
 */
#include "SharedSource/LibraryIF/SysLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Platform/Folders.h"
#include "Platform/SystemInfo.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/RawBytes.h"
#include "tests/support/TestClock.h"

namespace {

using raw::Bytes;
using raw::Slice;
using Counters = std::vector<uint32_t>;

// A header and ten record slots: 16 + 10 * 16,348 = 163,496.
constexpr size_t kFileSize = 163'496;
constexpr size_t kHeaderSize = 16;
constexpr size_t kRecordSize = 16'348;

std::u16string LogPath() { return *platform::GetFolders().ApplicationData() + u"\\VORMATE\\ZU-Tessellan\\SysLog.dat"; }

// offset + size must be smaller than the size of bytes, because the end is found by indexing the
// byte behind the text.
std::string TextAt(const Bytes& bytes, size_t offset, size_t size) {
  return std::string(&bytes[offset], &bytes[offset + size]);
}

Bytes Slot(size_t slot) { return Slice(ReadWholeFile(LogPath()), kHeaderSize + slot * kRecordSize, kRecordSize); }

Counters CountersInFile() {
  Counters counters;
  for (size_t slot = 0; slot < 10; ++slot) counters.push_back(raw::Get(Slot(slot), 12));
  return counters;
}

Counters CountersInRing() {
  const auto records = SysLog_Ring.CopyRecords();
  Counters counters;
  for (const tsSYSLOG_RECORD& record : *records) counters.push_back(record.counter);
  return counters;
}

void FailChecks(int count) {
  for (int i = 0; i < count; ++i) RecordError(true);
}

// Fills a store with bytes that no other store has at the same place.
std::span<const uint8_t> Scribble(auto& store) {
  // Being static, the sequence goes on from one store to the next instead of repeating. The
  // returned span is a view of the live store, so a later change to the store changes the expected
  // bytes too.
  static uint32_t random = 1;
  for (uint8_t& byte : WritableBytesOf(store)) {
    byte = static_cast<uint8_t>((random = random * 1'664'525 + 1'013'904'223) >> 24);
  }
  return BytesOf(store);
}

void FailCheckInLongPath();
void FailCheckInShortPath();

TEST(SysLog, StartsEmptyWrapsAfterTenAndCarriesOnAfterARestart) {
  FailChecks(1);
  EXPECT_FALSE(FileExists(LogPath()));
  SysLog_Initialize();
  EXPECT_EQ(ReadWholeFile(LogPath()), Bytes(kFileSize));

  FailChecks(10);
  // The first header byte is the slot to be written next. Ten records bring it back to 0; the
  // eleventh overwrites slot 0 and makes it 1.
  EXPECT_EQ(ReadWholeFile(LogPath())[0], 0);
  const Bytes first_run = ReadWholeFile(LogPath());
  FailChecks(1);
  EXPECT_EQ(ReadWholeFile(LogPath())[0], 1);
  EXPECT_EQ(CountersInFile(), (Counters{11, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Going back to the older file shows that the counter is taken from it, and not from memory.
  WriteWholeFile(LogPath(), first_run);
  // The older file ends at counter 10, so the next two snapshots are 11 and 12 in slots 0 and 1,
  // and 13 follows in slot 2 after another restart.
  SysLog_Initialize();
  FailChecks(2);
  SysLog_Initialize();
  FailChecks(1);
  EXPECT_EQ(CountersInFile(), (Counters{11, 12, 13, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Slice(ReadWholeFile(LogPath()), kHeaderSize, kFileSize - kHeaderSize),
            Slice(BytesOf(*SysLog_Ring.CopyRecords()), 0, sizeof(SysLogRecords)));
  EXPECT_EQ(ReadWholeFile(LogPath()).size(), kFileSize);
}

TEST(SysLog, ReplacesADamagedFileAtStartUp) {
  // These are an empty file, one byte too few, one too many, and the right size with a first byte
  // of 10, though slots run only from 0 to 9.
  for (const Bytes& damaged : {Bytes(), Bytes(kFileSize - 1, 1), Bytes(kFileSize + 1, 1), Bytes(kFileSize, 10)}) {
    SCOPED_TRACE(damaged.size());
    WriteWholeFile(LogPath(), damaged);
    SysLog_Initialize();
    EXPECT_EQ(ReadWholeFile(LogPath()), Bytes(kFileSize));
    FailChecks(1);
    EXPECT_EQ(CountersInFile(), (Counters{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
}

TEST(SysLog, ADamagedFileThatCannotBeDeletedStaysAsItIsAndTheRingAlone) {
  const Bytes damaged(kFileSize - 1, 1);
  WriteWholeFile(LogPath(), damaged);
  FailingFiles files;
  files.FailEvery(FileOperation::Remove, platform::FileError::AccessDenied);
  SysLog_Initialize();
  // The log now works in memory alone, numbering from 1, and leaves the file untouched.
  FailChecks(2);
  EXPECT_EQ(ReadWholeFile(LogPath()), damaged);
  EXPECT_EQ(CountersInRing(), (Counters{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SysLog, StartsFromTheRecordsReadBeforeAReadFailed) {
  SysLog_Initialize();
  FailChecks(10);
  const Bytes full = ReadWholeFile(LogPath());
  FailingFiles files;
  SysLog_Initialize();
  std::vector<int> reads;  // The header's, then each slot's, counted from 1 among all operations of a start-up.
  const auto operations = files.Operations();
  for (size_t i = 0; i < operations.size(); ++i) {
    if (operations[i] == FileOperation::Read) reads.push_back(static_cast<int>(i) + 1);
  }
  ASSERT_EQ(reads.size(), 11u);

  for (size_t failed_slot = 0; failed_slot < 10; ++failed_slot) {
    SCOPED_TRACE(failed_slot);
    // reads[0] is the header's, so slot k is read by reads[k + 1]. If slot 3 fails, the ring holds
    // 1, 2, 3 and then zeros.
    files.FailNth(reads[failed_slot + 1]);
    SysLog_Initialize();
    files.FailNone();
    Counters expected(10, 0);
    for (size_t slot = 0; slot < failed_slot; ++slot) expected[slot] = static_cast<uint32_t>(slot + 1);
    EXPECT_EQ(CountersInRing(), expected);
    EXPECT_EQ(ReadWholeFile(LogPath()), full);
  }
}

TEST(SysLog, KeepsASnapshotInMemoryWhenTheFileIsDamagedWhileRunning) {
  SysLog_Initialize();
  WriteWholeFile(LogPath(), Bytes(100, 1));
  FailChecks(1);
  EXPECT_EQ(ReadWholeFile(LogPath()), Bytes(100, 1));

  WriteWholeFile(LogPath(), Bytes(kFileSize, 10));
  FailChecks(1);
  EXPECT_EQ(ReadWholeFile(LogPath()), Bytes(kFileSize));

  // The second snapshot met an impossible slot number and only replaced the file, so the third is
  // the first to be stored in it. It goes to slot 0 of the file but to slot 2 of the ring.
  FailChecks(1);
  EXPECT_EQ(CountersInFile(), (Counters{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CountersInRing(), (Counters{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SysLog, AFailedWriteNeverSpoilsTheEarlierSnapshots) {
  SysLog_Initialize();
  FailChecks(1);
  const Bytes before = ReadWholeFile(LogPath());
  FailingFiles files;
  FailChecks(1);
  // The snapshot just taken tells how many file operations one needs. Each of them is then made to
  // fail in turn, on a restored file.
  for (int n = files.OperationCount(); n > 0; --n) {
    SCOPED_TRACE(n);
    WriteWholeFile(LogPath(), before);
    SysLog_Initialize();
    files.FailNth(n);
    FailChecks(1);
    files.FailNone();
    EXPECT_EQ(files.OpenFileCount(), 0);
    EXPECT_EQ(CountersInRing()[1], 2u);
    EXPECT_EQ(Slot(0), Slice(before, kHeaderSize, kRecordSize));

    // The newest record, by the header, is a whole one.
    EXPECT_NE(raw::Get(Slot(ReadWholeFile(LogPath())[0] - 1), 15'060), 0u);
  }
}

TEST(SysLog, TheHeadSaysWhenAndWhy) {
  TestClock clock;
  SysLog_Initialize();
  FailChecks(1);
  EXPECT_EQ(Slice(Slot(0), 0, 16), (Bytes{2, 1, 1, 1, 0x48, 0x3B, 24, 3, 9, 14, 5, 7, 1, 0, 0, 0}));

  clock.SetLocalTime(std::nullopt);
  SysLog_SetFiller([] { return SysLogControllerState{.source = SysLogSource::Simulator}; });
  ErrorManageLibIF_SetErrorFlag(teERROR_CODE::Internal, true);
  EXPECT_EQ(Slice(Slot(1), 0, 16), (Bytes{2, 1, 5, 2, 0x48, 0x3B, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

TEST(SysLog, KeepsTheEndOfTheFailedChecksPath) {
  SysLog_Initialize();
  FailCheckInLongPath();
  // 70,000 does not fit into 16 bits, so the field has to be wider. Of the path the last 32
  // characters are kept, which cuts off "dropped", and a zero follows them.
  EXPECT_EQ(raw::Get(Slot(0), 15'060), 70'000u);
  EXPECT_EQ(TextAt(Slot(0), 15'064, 33), std::string("/0123456789/0123456789/01234.cpp") + '\0');

  FailCheckInShortPath();
  EXPECT_EQ(raw::Get(Slot(1), 15'060), 7u);
  EXPECT_EQ(TextAt(Slot(1), 15'064, 32), "a.cpp" + std::string(27, '\0'));
}

TEST(SysLog, GathersTheErrorFlagsOfEarlierSnapshots) {
  SysLog_Initialize();
  for (const teERROR_CODE code : {teERROR_CODE{353}, teERROR_CODE{354}, teERROR_CODE{355}}) {
    ErrorManageLibIF_SetErrorFlag(code, true);
    ErrorManageLibIF_SetErrorFlag(code, false);
    SysLog_Initialize();
  }
  // Byte 58 belongs to the snapshot's own flags and byte 114 to those gathered from earlier ones.
  // The third snapshot has bit 2 of its own and bits 0 and 1 gathered, although the log was
  // restarted in between.
  EXPECT_EQ(Slot(0)[114], 0b000);
  EXPECT_EQ(Slot(2)[58], 0b100);
  EXPECT_EQ(Slot(2)[114], 0b011);
}

TEST(SysLog, PutsEachPartOfTheStateAtItsOffset) {
  // A static object can be returned by a lambda that captures nothing, and the filler reads it
  // only when the snapshot is taken, after the scribbling below.
  static SysLogControllerState controller;
  SysLog_SetFiller([] { return controller; });
  const auto bank = Scribble(CommData_CurrentBank);
  const auto sensor = Scribble(CommData_SystemInfo);
  const auto found = Scribble(GUIData_SearchResult);
  const auto heard = Scribble(GUIData_BootpResult);
  const auto part = [](std::span<const uint8_t> bytes, size_t offset, size_t size) {
    return bytes.subspan(offset, size);
  };
  GUIData_SystemInfo.active_vsa = 16;
  GUIData_ConnectInfo.port = 0x1234;
  // Where fields are picked from a table, its last entry is checked, which pins both stride and
  // count. Entry 15 of the first 6-byte fields starts at 13,820 + 90 and ends at 13,916, where the
  // 4-byte fields begin.
  const std::pair<size_t, std::span<const uint8_t>> expected[] = {
      {136, Scribble(controller.monitoring)},
      {196, Scribble(controller.operation_state)},
      {212, Scribble(controller.draw_control)},
      {300, BytesOf(GUIData_SystemInfo)},
      {376, BytesOf(GUIData_ConnectInfo)},
      {388, part(bank, 0, 40)},
      {428, part(bank, 230'444, 136)},
      {564, part(bank, 230'580 + 16 * 3988, 3988)},
      {4552, Scribble(CommData_MonitorData.running_info.Current())},
      {13'784, Scribble(ConnectTrace)},
      {13'816, part(found, 0, 2)},
      {13'820 + 15 * 6, part(found, 2 + 15 * 202 + 148, 6)},
      {13'916 + 15 * 4, part(found, 2 + 15 * 202 + 155, 4)},
      {13'980, part(heard, 0, 2)},
      {13'984 + 7 * 6, part(heard, 2 + 7 * 202 + 148, 6)},
      {14'032 + 7 * 4, part(heard, 2 + 7 * 202 + 155, 4)},
      {14'064, Scribble(controller.connect_status)},
      {14'084, part(sensor, 2636, 8)},
      {14'092, part(sensor, 2692, 12)},
      {14'104, part(sensor, 2668, 24)},
      {14'128, Scribble(ApplicationRevision)},
  };
  SysLog_Initialize();
  FailChecks(1);
  const Bytes record = Slot(0);
  for (const auto& [offset, bytes] : expected) {
    EXPECT_EQ(Slice(record, offset, bytes.size()), Slice(bytes, 0, bytes.size())) << offset;
  }

  // 17 selects no entry. The first four bytes become 0, while the other 3,984 still hold those of
  // the snapshot before.
  GUIData_SystemInfo.active_vsa = 17;
  FailChecks(1);
  EXPECT_EQ(raw::Get(Slot(1), 564), 0u);
  EXPECT_EQ(Slice(Slot(1), 568, 3984), Slice(record, 568, 3984));
}

TEST(SysLog, DescribesTheMachineAndTheLastFile) {
  FileSlot slot = kNoFileSlot;
  ASSERT_EQ(FileAccessWrapper_Open(u"no.zua", platform::OpenMode::Read, slot), teERROR_CODE::FileNotFound);
  SysLog_Initialize();
  FailChecks(1);
  const Bytes record = Slot(0);
  EXPECT_EQ(raw::Get(record, 14'136), platform::GetOsVersion().major);
  EXPECT_EQ(record[14'188], platform::GetDotNetServicePack().value_or(255));
  // The name comes from the failed open above and is stored as UTF-16, two bytes a character with
  // the low byte first.
  EXPECT_EQ(Slice(record, 14'192, 14), (Bytes{'n', 0, 'o', 0, '.', 0, 'z', 0, 'u', 0, 'a', 0, 0, 0}));
  EXPECT_EQ(Slice(record, 14'960, 12), (Bytes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SysLog, HoldsNothingOfTheSystemSettingWithItsSecrets) {
  std::ranges::fill(WritableBytesOf(CommData_SystemSetting), '#');
  SysLog_Initialize();
  FailChecks(1);
  // Four in a row are looked for, as a single # may occur by chance. The last byte is left out
  // because TextAt indexes the byte behind its range.
  EXPECT_EQ(TextAt(ReadWholeFile(LogPath()), 0, kFileSize - 1).find("####"), std::string::npos);
}

TEST(SysLog, ACheckThatFailsDuringASnapshotLeavesNoTrace) {
  SysLog_Initialize();
  // The filler runs in the middle of a snapshot. A check that fails there must neither start
  // another snapshot nor wait for this one to end, since the filler itself waits for the second
  // thread.
  SysLog_SetFiller([] {
    FailCheckInShortPath();
    std::thread(FailCheckInShortPath).join();
    return SysLogControllerState{};
  });
  FailCheckInLongPath();
  EXPECT_EQ(CountersInFile(), (Counters{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(raw::Get(Slot(0), 15'060), 70'000u);
}

TEST(SysLog, StaysInStepWhenManyThreadsFailWhileABackupReadsIt) {
  SysLog_Initialize();
  {
    const std::jthread threads[] = {std::jthread(FailChecks, 50), std::jthread(FailChecks, 50)};
    for (int i = 0; i < 50; ++i) CountersInRing();
  }
  FailChecks(1);
  // A check that fails during another thread's snapshot leaves no record, so only two are certain:
  // one from the threads and the one taken after they have ended.
  EXPECT_GE(std::ranges::max(CountersInFile()), 2u);
  EXPECT_EQ(CountersInFile(), CountersInRing());
}

TEST(SysLog, SurvivesRunningOutOfMemory) {
  SysLog_Initialize();
  // The exception must not leave the failed check, and the next snapshot has to work as usual.
  SysLog_SetFiller([]() -> SysLogControllerState { throw std::bad_alloc(); });
  FailChecks(1);
  SysLog_SetFiller(nullptr);
  FailChecks(1);
  // Byte 1 is 1 in a written record and 0 in an empty slot.
  EXPECT_EQ(Slot(0)[1], 1);
}

// Last in the file, because they move everything after them to another place.
#line 70000 "dropped/0123456789/0123456789/01234.cpp"
void FailCheckInLongPath() { RecordError(true); }
#line 7 "a.cpp"
void FailCheckInShortPath() { RecordError(true); }

}  // namespace

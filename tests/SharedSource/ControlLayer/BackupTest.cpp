/*
 * Checks that a backup either completes an archive that can be read again or leaves the old file
 * at the target as it was. The tests start one through the fixture, run the message loop up to a
 * step or a final notice, and then look at the folder, the file, the recorded errors and the bank
 * held in the model. Trouble comes from scripted sensor replies, from failing file operations, and
 * from interruptions after a chosen number of steps. The model's current bank is shared with the
 * rest of the library, so it has to equal the sensor's running bank again after a query or a
 * backup, even a failed one.
 */
#include <algorithm>

#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/SharedSource/ControlLayer/BackupFixture.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/MemorySettingsStore.h"

namespace {

using Command = teCOMMAND_CODE;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t kRefusal = 385;
// 320 times 1024 bytes. The diagnostic and support files are expected to hold two such logs,
// 655'360 bytes on top of the archive.
constexpr size_t kPacketLogSize = 327'680;
const std::u16string kDiagnosticName = u"!!!!!_____~~~~~";

class SensorBackup : public BackupFixture {
 protected:
  // The folder must list exactly this one name, so a temporary or companion file left behind fails
  // the check as well.
  void ExpectOnlyOldFile(const std::u16string& name = u"line.zua") {
    EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(name));
    EXPECT_EQ(ReadTextFile(TempPath(name)), "old");
  }

  // Counts all the step notices received so far, not further ones, so a test that repeats backups
  // calls Forget before each. With a count of 0 the condition holds from the start.
  bool RunSteps(size_t count) {
    return window.RunUntil([&] { return window.Received(Notice::BackupStep).size() >= count; });
  }
};

TEST_F(SensorBackup, WritesWhatTheQueryForetellsAndReportsItsProgress) {
  Info info;
  ASSERT_EQ(Query(info), Result::Ok);
  // Three banks at 298'376 bytes and two pictures at 86'076 bring the sums to 1'386'632 and
  // 1'558'832 bytes. Adding 1023 before dividing rounds up, to 1355 and 1523 units of 1024 bytes.
  constexpr uint32_t kWithoutLog = 2'996 + 304 + 3 * 298'376 + 488'204;
  constexpr uint32_t kTotal = kWithoutLog + 48 + 2 * 86'076;
  EXPECT_EQ(info.small_size, (kWithoutLog + 1023) / 1024);
  EXPECT_EQ(info.total_size, (kTotal + 1023) / 1024);
  EXPECT_EQ(info.bank_mask, kBanks);
  EXPECT_EQ(info.picture_count, 2);
  EXPECT_TRUE(ModelHoldsRunningBank());

  // The sensor lacks the third picture, which is left out.
  const std::u16string file = TempPath(u"new folder\\line.zua");
  ASSERT_EQ(qtxBackupCameraMemory(file.c_str(), kBanks, 3, info.counter), Result::Ok);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);
  // The first number is the phase and the second a count within it. Phase 0 counts to three, as
  // there are three banks, and phase 3 stops at two although three pictures were asked for.
  const std::vector<NoticeParameters> progress = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0},
                                                  {3, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 0}};
  EXPECT_EQ(Notices(Notice::BackupProgress), progress);
  EXPECT_EQ(ReadWholeFile(file).size(), kTotal);
  EXPECT_TRUE(ModelHoldsRunningBank());
  EXPECT_FALSE(Controller().monitor().paused);
  EXPECT_THAT(PopErrors(), IsEmpty());
  EXPECT_EQ(failed_checks.Count(), 0);
}

// A .NET front end may build its paths with slashes, which Windows takes as well, and the Linux build knows no other.
TEST_F(SensorBackup, MakesItsNewFolderWhicheverSeparatorPrecedesTheName) {
  for (const std::u16string_view name : {u"/a/line.zua", u"\\b/line.zua"}) {
    const std::u16string file = TempFolder() + std::u16string(name);
    ASSERT_TRUE(BackUp(file));
    EXPECT_EQ(CommDataFileLib_VerifyZuaFile(file), teERROR_CODE::None);
  }
  EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"a", u"b"));
}

TEST_F(SensorBackup, MayHaveNoBanksAndNoPicturesLeft) {
  sensor.State()->picture_log.clear();
  // With the log emptied, 2 asks for pictures that are not there and -1 asks for none. The stored
  // save_log follows the request and not what was found.
  for (const int16_t pictures : {-1, 2}) {
    ASSERT_EQ(qtxBackupCameraMemory(path.c_str(), 0, pictures, 0), Result::Ok);
    ASSERT_EQ(AwaitBackup(), Notice::BackupDone);
    EXPECT_EQ(GUIData_StoredSystemInfo.save_log, pictures > 0);
    EXPECT_EQ(CommDataFileLib_VerifyZuaFile(path), teERROR_CODE::None);
    EXPECT_EQ(Describe(path).bank_count, 0);
  }
}

TEST_F(SensorBackup, RefusalsStartNothing) {
  EXPECT_EQ(qtxBackupCameraMemory(nullptr, kBanks, 0, 0), Result::InvalidArgument);
  // One past the limit. The cast keeps that value only while the limit is below 32'767.
  const auto too_many = static_cast<int16_t>(CommData_SystemInfo.wMaxLogImageAvailable + 1);
  EXPECT_EQ(qtxBackupCameraMemory(path.c_str(), kBanks, too_many, 0), Result::InvalidArgument);

  // A picture count of -1 would turn save_log off, so when the setting cannot be stored both
  // copies of it have to stay on.
  TestSettings().RefuseWrites();
  EXPECT_EQ(qtxBackupCameraMemory(path.c_str(), kBanks, -1, 0), Result::NotStored);
  EXPECT_TRUE(GUIData_SystemInfo.save_log && GUIData_StoredSystemInfo.save_log);
  TestSettings().AcceptWrites();
  // Discards what the refused write recorded, so that the next check sees 364 alone.
  PopErrors();

  // Cut to fit, this path would name another file.
  const std::u16string too_long = path + std::u16string(256 - path.size(), u'x');
  EXPECT_EQ(qtxBackupCameraMemory(too_long.c_str(), kBanks, 0, 0), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(364));
  // This call adds .dat to the name itself, so 252 characters become the same 256 that were
  // refused above.
  EXPECT_EQ(qtxBackupCameraMemoryForDAT2(too_long.substr(0, 252).c_str()), Result::Refused);
  EXPECT_FALSE(Controller().IsCommandRunning());
  EXPECT_THAT(ListFolder(TempFolder()), IsEmpty());
}

enum class Trouble { CutLink, Abort, Cancel, MoveCounter };

class InterruptedBackup : public SensorBackup, public testing::WithParamInterface<Trouble> {
 protected:
  // CutLink connects again, because the backup that follows needs the sensor. Cancel awaits its
  // own notice, which AwaitBackup does not listen for. MoveCounter lets the backup run on until it
  // finds the change and fails. A failed assertion leaves only this method, and the loop of the
  // test then stops at HasFailure.
  void Interrupt() {
    switch (GetParam()) {
      case Trouble::CutLink:
        sensor.DropConnection();
        ASSERT_TRUE(AwaitLinkClosed());
        ASSERT_TRUE(Connect());
        return;
      case Trouble::Abort: ASSERT_EQ(qtxAbortAsyncProcess(), Result::Ok); return;
      case Trouble::Cancel:
        ASSERT_EQ(qtxCancelBackupCameraMemory(), Result::Ok);
        ASSERT_TRUE(Await(Notice::BackupCancelled));
        return;
      case Trouble::MoveCounter:
        ++sensor.State()->changes().dwAnySettingChangeCounter;
        ASSERT_EQ(AwaitBackup(), Notice::BackupFailed);
        return;
    }
  }
};

// Under the diagnostic name, so that there is a companion to leave behind.
TEST_P(InterruptedBackup, KeepsTheOldFileAtEveryStepAndTheNextOneWorks) {
  // The sum is 43, so the interruptions come after 0 to 42 steps. A counter moved after its check
  // would go unnoticed, and the backup would end with BackupDone instead of the failure that
  // Interrupt expects.
  constexpr size_t kStepOfCounterCheck = 1 + 32 + 3 + 2 + 5;
  const std::u16string name = kDiagnosticName + u".dat";
  // No failure is set on it here; it only tells how many files are still open.
  const FailingFiles files;
  for (size_t steps = 0; steps < kStepOfCounterCheck && !HasFailure(); ++steps) {
    SCOPED_TRACE(steps);
    // Written anew in each round, since the successful backup at the end of the round before has
    // replaced it.
    WriteTextFile(TempPath(name), "old");
    Forget();
    ASSERT_EQ(StartBackup(TempPath(name)), Result::Ok);
    ASSERT_TRUE(RunSteps(steps));
    Interrupt();
    ExpectOnlyOldFile(name);
    EXPECT_EQ(files.OpenFileCount(), 0);
    EXPECT_TRUE(ModelHoldsRunningBank());
    EXPECT_THAT(Notices(Notice::BackupDone), IsEmpty());
    EXPECT_TRUE(BackUp(TempPath(name)));
    EXPECT_EQ(failed_checks.Count(), 0) << failed_checks.LastFile() << ':' << failed_checks.LastLine();
  }
  if (GetParam() == Trouble::MoveCounter) {
    // All the failed rounds together are expected to leave a single entry.
    EXPECT_THAT(PopErrors(), ElementsAre(405));
  }
}

INSTANTIATE_TEST_SUITE_P(By, InterruptedBackup,
                         testing::Values(Trouble::CutLink, Trouble::Abort, Trouble::Cancel, Trouble::MoveCounter),
                         [](const auto& instance) {
                           // Names are taken by position, so this list has to keep the order and
                           // length of the values above.
                           return (std::array{"CutLink", "Abort", "Cancel", "MoveCounter"})[instance.index];
                         });

TEST_F(SensorBackup, ARefusalByTheSensorKeepsTheOldFile) {
  WriteTextFile(path, "old");
  for (const Command command : {Command::GetBankSetting, Command::GetPictureLogImage, Command::GetBankList,
                                Command::GetSystemLogNew, Command::GetSettingChangeInfo}) {
    SCOPED_TRACE(static_cast<int>(command));
    ASSERT_EQ(StartBackup(path), Result::Ok);
    // Armed only after StartBackup, because the query in there sends some of these commands too
    // and would use up the refusal.
    sensor.Once(command, script::Refuse(kRefusal));
    EXPECT_EQ(AwaitBackup(), Notice::BackupFailed);
    ExpectOnlyOldFile();
    EXPECT_TRUE(ModelHoldsRunningBank());
  }
}

TEST_F(SensorBackup, FailsWhenARestoreWouldRefuseItButADiagnosticFileIsStillWritten) {
  WriteTextFile(path, "old");
  sensor.Always(Command::GetBankSetting, [](SensorState& state, const SensorRequest&) {
    SensorReply reply;
    // The block is four bytes short of a whole bank setting. The ordinary backup has to fail on it
    // with 403, while the same reply under the diagnostic name still ends in BackupDone.
    reply.AddBlock(teCOMM_DATA_ID::BankSetting, BytesOf(state.RunningBank()).first(sizeof(tsBANK_SETTING_ALL) - 4));
    return reply;
  });
  ASSERT_EQ(StartBackup(path), Result::Ok);
  EXPECT_EQ(AwaitBackup(), Notice::BackupFailed);
  EXPECT_THAT(PopErrors(), ElementsAre(403));
  ExpectOnlyOldFile();
  EXPECT_TRUE(BackUp(TempPath(kDiagnosticName)));
}

TEST_F(SensorBackup, WhicheverFileOperationFailsTheTargetIsTheOldFileOrASoundOne) {
  FailingFiles files;
  const auto back_up = [&] {
    return qtxBackupCameraMemory(path.c_str(), 1, 1, 0, false) == Result::Ok && AwaitBackup() == Notice::BackupDone;
  };
  ASSERT_TRUE(back_up());
  // The undisturbed run gives the number of file operations, and the loop then fails the first,
  // the second and so on to the last.
  const int operations = files.OperationCount();
  int failures = 0;
  for (int n = 1; n <= operations && !HasFailure(); ++n) {
    SCOPED_TRACE(n);
    WriteTextFile(path, "old");
    files.FailNth(n);
    const bool done = back_up();
    // Lifted before the checks, which read files themselves.
    files.FailNone();
    EXPECT_EQ(files.OpenFileCount(), 0);
    // Not every failed operation has to spoil the backup. If it reports success, though, the file
    // must pass verification.
    if (done) {
      EXPECT_EQ(CommDataFileLib_VerifyZuaFile(path), teERROR_CODE::None);
    } else {
      ++failures;
      ExpectOnlyOldFile();
    }
  }
  // Guards against a loop that proves nothing because the failures never take effect.
  EXPECT_GT(failures, operations / 2);
  EXPECT_THAT(PopErrors(), Contains(403));
}

TEST_F(SensorBackup, TheQueryReadsTheRunningBankBackEvenAfterAFailure) {
  Info info;
  sensor.Once(Command::GetSystemLogNew, script::Refuse(kRefusal));
  EXPECT_EQ(Query(info), Result::Refused);
  EXPECT_TRUE(ModelHoldsRunningBank());
  EXPECT_FALSE(Controller().monitor().paused);

  // When the reading back fails too, and once more, the cycle makes up for it.
  sensor.Once(Command::GetBankSetting, script::Deliver(Delivery::Normal));
  // This queues behind the normal reply above: the first GetBankSetting succeeds, and the second
  // and third are refused.
  sensor.Once(Command::GetBankSetting, script::Refuse(kRefusal), 2);
  EXPECT_EQ(Query(info), Result::Refused);
  EXPECT_FALSE(ModelHoldsRunningBank());
  // Each check moves the test clock on by 10 ms, so that waits measured on it can run out while
  // the loop turns.
  EXPECT_TRUE(window.RunUntil([&] {
    clock.Advance(std::chrono::milliseconds(10));
    return ModelHoldsRunningBank();
  }));

  sensor.Once(Command::GetBankList, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(Query(info), Result::NotConnected);
}

TEST_F(SensorBackup, WithNoBankRunningTheCurrentSettingIsReadBack) {
  sensor.Always(Command::GetVisionSensorData, [](SensorState& state, const SensorRequest& request) {
    state.offered_kinds = MonitorMask::State;
    // Only the reply tells of no running bank. The state goes back to bank 3 right after, so that
    // ModelHoldsRunningBank still has a bank to compare with.
    state.changes().byActiveBankNo = kNoBank;
    SensorReply reply = state.Answer(request);
    state.changes().byActiveBankNo = kRunningBank;
    return reply;
  });
  ASSERT_TRUE(BackUp(path));
  // BackUp makes a query and then the backup, hence two reads.
  EXPECT_EQ(sensor.Count(Command::GetCurrentBankSetting), 2);
  EXPECT_TRUE(ModelHoldsRunningBank());
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(SensorBackup, ADiagnosticFileEndsWithBothPacketLogsAndSparesItsFoldersNamesake) {
  // Cutting the path at its first dot would cut inside the folder name a.b and give a.ADD, so this
  // file shows whether a companion was put in the wrong place.
  WriteTextFile(TempPath(u"a.ADD"), "old");
  // Different fill values tell the two logs apart, so the counts below prove their order as well
  // as their length.
  std::ranges::fill(WritableBytesOf(CommData_PacketLogAtConnection), 1);
  std::ranges::fill(WritableBytesOf(sensor.State()->packet_log), 2);
  // Up to its first dot this name is the diagnostic one, so the result is a .dat file with the
  // logs. The next has an x before the dot and stays a plain archive, whose size tells where the
  // logs begin.
  ASSERT_TRUE(BackUp(TempPath(u"a.b\\" + kDiagnosticName + u".x.zua")));
  ASSERT_TRUE(BackUp(TempPath(u"a.b\\" + kDiagnosticName + u"x.zua")));
  EXPECT_EQ(ReadTextFile(TempPath(u"a.ADD")), "old");
  ASSERT_THAT(ListFolder(TempPath(u"a.b")), ElementsAre(kDiagnosticName + u".dat", kDiagnosticName + u"x.zua"));

  const std::vector file = ReadWholeFile(TempPath(u"a.b\\" + kDiagnosticName + u".dat"));
  const size_t archive = ReadWholeFile(TempPath(u"a.b\\" + kDiagnosticName + u"x.zua")).size();
  ASSERT_EQ(file.size(), archive + 2 * kPacketLogSize);
  EXPECT_EQ(std::ranges::count(std::span(file).subspan(archive, kPacketLogSize), 1), kPacketLogSize);
  EXPECT_EQ(std::ranges::count(std::span(file).last(kPacketLogSize), 2), kPacketLogSize);

  // The log is asked for during the start, so the refusal comes back as its result and not as a
  // later notice.
  sensor.Once(Command::GetPacketLog, script::Refuse(kRefusal));
  EXPECT_EQ(StartBackup(TempPath(u"c\\" + kDiagnosticName)), Result::Refused);
  EXPECT_THAT(ListFolder(TempPath(u"c")), IsEmpty());
}

TEST_F(SensorBackup, ForSupportSavesResetStatisticsAndNoPictures) {
  // A value other than the reset one, so that saving the sensor's own statistics would be noticed.
  sensor.State()->summary.dwTriggerCounter = 7;
  ASSERT_EQ(qtxBackupCameraMemoryForDAT2(TempPath(u"support").c_str()), Result::Ok);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);

  tsSUMMARY saved = {};
  ASSERT_EQ(CommDataFileLib_OpenZuaFile(TempPath(u"support.dat"), true, true), teERROR_CODE::None);
  EXPECT_EQ(CommDataFileLib_GetBankMask(), kBanks);
  EXPECT_EQ(CommDataFileLib_GetPictureLogCount(), 0);
  CommDataFileLib_ReadZuaSmry(saved);
  CommDataFileLib_CloseZuaFile();

  std::array<uint32_t, 131> reset = {};
  reset[6] = 0xFFFF'FFFF;
  // Each of the 17 tools takes 7 words after the first 8, and its fourth word is set: indices 11,
  // 18 and so on up to 123. The comparison covers length too, so tsSUMMARY has to be 131 words,
  // 524 bytes.
  for (int tool = 0; tool < 17; ++tool) reset[8 + 7 * tool + 3] = 0xFFFF'FFFF;
  EXPECT_TRUE(std::ranges::equal(BytesOf(saved), BytesOf(reset)));
  EXPECT_TRUE(std::ranges::equal(BytesOf(CommData_MonitorData.summary.Current()), BytesOf(reset)));
}

TEST_F(SensorBackup, ForSupportWithoutASensorSavesTheLibrarysLogs) {
  qtxDisconnect();
  ASSERT_TRUE(AwaitLinkClosed());
  const std::u16string stem = TempPath(u"support");
  WriteTextFile(stem + u".dat", "old");
  {
    // Lives only in this block, so that the second backup runs with working files.
    FailingFiles files;
    ASSERT_EQ(qtxBackupCameraMemoryForDAT2(stem.c_str()), Result::Ok);
    EXPECT_EQ(qtxBackupCameraMemoryForDAT2(path.c_str()), Result::NotAllowed);
    // Set after the start has been accepted, so the failure strikes the running backup and has to
    // arrive as a notice.
    files.FailEvery(FileOperation::Read);
    EXPECT_EQ(AwaitBackup(), Notice::BackupFailed);
    ExpectOnlyOldFile(u"support.dat");
  }

  // A simulator would put an end to it without a word.
  Forget();
  ASSERT_EQ(qtxBackupCameraMemoryForDAT2(stem.c_str()), Result::Ok);
  EXPECT_EQ(qtxConnectSimulator(path.c_str()), Result::NotAllowed);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);
  // Without a sensor there are no bank or picture phases, only the last two.
  EXPECT_THAT(Notices(Notice::BackupProgress), ElementsAre(NoticeParameters{5, 0}, NoticeParameters{6, 0}));
  EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"support.dat"));
  // 169'948 bytes of archive and 655'360 of packet logs, 825'308 in all.
  EXPECT_EQ(ReadWholeFile(stem + u".dat").size(), 2'996 + 220 + 3'228 + 163'504 + 2 * kPacketLogSize);
}

}  // namespace

/*
 * Writes backups from a simulated sensor or builds them with raw::File, then opens, reads and
 * restores them through the CommDataFileLib functions. The library works on one current backup and
 * on the CommData globals, so the order of calls matters: a file is opened before its parts are
 * read, and what one open verified of the picture log can carry over to the next. Damaged, foreign
 * or incomplete files must yield their particular code, and a failed write must leave the previous
 * file in place.
 */
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/SharedSource/DataIO/Archive/ArchiveFixture.h"

namespace {

using testing::ElementsAre;

class Backup : public ArchiveFixture {
 protected:
  Code BackUp() { return sensor_.BackUp(path_, CommDataFileLib_VerifyZuaFile); }
  Code Open(bool reset = false, bool with_picture_log = false) {
    return CommDataFileLib_OpenZuaFile(path_, reset, with_picture_log);
  }

  // What an open leaves readable of the picture log.
  int PicturesAfterOpen(bool reset, bool with_picture_log) {
    EXPECT_EQ(Open(reset, with_picture_log), Code::None);
    const int count = CommDataFileLib_GetPictureLogCount();
    CommDataFileLib_CloseZuaFile();
    return count;
  }

  // Holds 298,376 bytes and is not cleared between tests, so a test that expects zeros has to fill
  // it with something else first.
  static inline tsBANK_SETTING_ALL bank_;
};

TEST_F(Backup, RoundTripsAndHasTheSizeForetold) {
  sensor_.banks[0].sBankSettingCommon.sBankName = {u"first"};
  sensor_.banks[31].sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[76'799] = 9;
  sensor_.picture_count = 2;
  CommData_SystemSetting.sMachineName = {u"line 4"};
  CommData_NetworkSetting.wPortNo = 63'001;
  CommData_BankList[31].dwSensorSettingChangeCounter = 77;
  WritableBytesOf(CommData_MonitorData.histogram.Current()).back() = 5;
  BackupDataInfo info;
  ASSERT_EQ(CommDataFileLib_GetBackupDataInfo(info), Code::None);
  ASSERT_EQ(BackUp(), Code::None);
  // The first 2,996 bytes end with the offset table. The sum is 1,088,256 bytes, and two pictures
  // behind a 48-byte header bring the total to 1,260,456.
  EXPECT_EQ(info.size_without_picture_log,
            2996u + 304 + 2 * 298'376 + 296 + 56 + 548 + 6960 + 220 + 311'320 + 3228 + 2072 + 163'504);
  EXPECT_EQ(info.total_size, info.size_without_picture_log + 48 + 2 * 86'076);
  EXPECT_EQ(ReadWholeFile(path_).size(), info.total_size);

  static BankList list;
  static tsMASTER_IMAGE master;
  tsMACHINE_NAME name;
  tsNETWORK_SETTING network;
  tsHISTOGRAM histogram;
  ASSERT_EQ(CommDataFileLib_OpenZuaFileForBankCopy(path_, {}), Code::None);
  EXPECT_EQ(CommDataFileLib_CheckZuaForRestore(), Code::None);
  EXPECT_EQ(CommDataFileLib_GetBankMask(), 0x80000001);
  EXPECT_EQ(CommDataFileLib_CopyZuaBank(bank_, 0), Code::None);
  // Bank 3 is not in the file: the call succeeds and leaves bank 0 in bank_, as the next
  // comparison shows.
  EXPECT_EQ(CommDataFileLib_CopyZuaBank(bank_, 3), Code::None);
  EXPECT_TRUE(SameBytes(bank_, sensor_.banks[0]));
  EXPECT_EQ(CommDataFileLib_ReadMasterImage(31, master), Code::None);
  EXPECT_TRUE(SameBytes(master, sensor_.banks[31].sBankSettingCommon.sMasterImage));
  EXPECT_EQ(CommDataFileLib_ReadRecoverInfo(name), Code::None);
  EXPECT_TRUE(TextOf(name.awcMachineName) == u"line 4");
  EXPECT_EQ(CommDataFileLib_ReadZuaVsns(network), Code::None);
  EXPECT_EQ(network.wPortNo, 63'001);
  EXPECT_EQ(CommDataFileLib_ReadZuaBnkl(list), Code::None);
  EXPECT_EQ(list[31].dwSensorSettingChangeCounter, 77u);
  EXPECT_EQ(CommDataFileLib_ReadZuaHsgm(histogram), Code::None);
  EXPECT_EQ(BytesOf(histogram).back(), 5);
  EXPECT_EQ(CommDataFileLib_CloseZuaFile(), Code::None);
}

TEST_F(Backup, LeavesOutAMissingPictureAndNeverCopiesBeyondARecord) {
  // With every descriptor claiming a length of 0x7FFFFFFF, a copy that relied on it would run far
  // past its record.
  for (tsSTRUCT_SIZE& descriptor : CommData_DataDescriptors) descriptor.lLength = 0x7FFFFFFF;
  sensor_.banks[1];
  sensor_.picture_count = 3;
  sensor_.missing_picture = 1;
  ASSERT_EQ(BackUp(), Code::None);
  ASSERT_EQ(Open(false, true), Code::None);
  EXPECT_EQ(CommDataFileLib_CheckZuaForRestore(), Code::None);
  // Of pictures 0, 1 and 2 the middle one is missing, so the file holds two and index 2 is past
  // the end; the picture with wLogNo 2 moves up to index 1.
  EXPECT_EQ(CommDataFileLib_ReadPictureLogImage(2, 0), Code::NoLoggedImage);
  EXPECT_EQ(CommDataFileLib_ReadPictureLogImage(0, 301), Code::NoLoggedImage);
  EXPECT_EQ(CommDataFileLib_ReadZuaPlogElement(CommData_HistoryImages[0], 2), Code::NoLoggedImage);
  EXPECT_EQ(CommDataFileLib_ReadPictureLogImage(1, 5), Code::None);
  EXPECT_EQ(CommData_HistoryImages[5].sLoggedImageMono.wLogNo, 2);
  EXPECT_TRUE(DataChangeObserver_TakeHistoryImageChanged(5));
  CommDataFileLib_CloseZuaFile();
}

TEST_F(Backup, ABankRaisesTheVersionThatTheFileNeeds) {
  CommData_SystemInfo.sSettingVersion = {1, 2};
  sensor_.banks[0].sBankSettingCommon.byTotalType = 1;
  // A plain bank stands beside the one that needs more than 1.1, and must not lower the version
  // the file asks for.
  sensor_.banks[1];
  ASSERT_EQ(BackUp(), Code::None);
  CommData_SystemInfo.sSettingVersion = {1, 1};
  EXPECT_EQ(Open(), Code::FileNeedsNewerFirmware);
}

TEST_F(Backup, TheOldFileOutlivesASensorFailureAndAFailedVerification) {
  WriteTextFile(path_, "old");
  sensor_.banks[0];
  sensor_.bank_error = Code::LinkDropped;
  EXPECT_EQ(BackUp(), Code::LinkDropped);

  // The refused pass has to come first, because the accepted one replaces the old text. Both write
  // a single part: too little for VerifyZuaFile, enough for VerifyMonitorBackup.
  for (const bool whole_sensor : {true, false}) {
    bool file_open = true;
    CommDataFileLib_CreateZuaFile(path_);
    CommDataFileLib_WriteZuaMnv();
    EXPECT_EQ(ReadTextFile(path_), "old");
    const auto verify = whole_sensor ? CommDataFileLib_VerifyZuaFile : CommDataFileLib_VerifyMonitorBackup;
    EXPECT_EQ(CommDataFileLib_FinishZuaFile(file_open, verify), whole_sensor ? Code::FileNotWritten : Code::None);
    EXPECT_FALSE(file_open);
    EXPECT_EQ(ListFolder(TempFolder()).size(), 1u);
  }
  EXPECT_EQ(Open(), Code::FilePartMissing);
}

TEST_F(Backup, OfAnotherModelIsRefusedEveryTime) {
  raw::File file = raw::BackupFile();
  file.camera_kind = CameraKind::Color;
  Store(file);
  // A refusal must not take over the file's model, or a later attempt would succeed.
  for (int attempt = 0; attempt < 10; ++attempt) EXPECT_EQ(Open(), Code::FileOfOtherModel);

  // The simulator takes any model, and what it has opened can be restored afterwards.
  ASSERT_EQ(CommDataFileLib_ReadSimulatorSetting(path_, CommData_SystemInfo), Code::None);
  // Opens now because ReadSimulatorSetting was given CommData_SystemInfo to fill, which makes the
  // file's model the current one.
  ASSERT_EQ(Open(), Code::None);
  EXPECT_EQ(CommDataFileLib_RestoreZuaVsss(RestoreStep::ToSimulator, false), Code::None);
  CommDataFileLib_CloseZuaFile();
  EXPECT_EQ(CommDataFileLib_OpenZuaFile(TempPath(u"missing"), false, false), Code::ArchiveNotWritten);
}

TEST_F(Backup, KeepsOnlyAVerifiedAndUnchangedPictureLog) {
  raw::File file = raw::BackupFile();
  file.parts[5] = raw::Array("PLOG", {Bytes(8, 1), Bytes(8, 2)});
  Store(file);
  // An unverified log counts as empty. Opening with the log verifies it, later opens without it
  // still show both pictures, and a reset forgets that.
  EXPECT_EQ(PicturesAfterOpen(false, false), 0);
  EXPECT_EQ(PicturesAfterOpen(true, true), 2);
  EXPECT_EQ(PicturesAfterOpen(false, false), 2);
  EXPECT_EQ(PicturesAfterOpen(false, false), 2);
  EXPECT_EQ(PicturesAfterOpen(true, false), 0);

  EXPECT_EQ(PicturesAfterOpen(false, true), 2);
  file.parts[5].data[0] = 9;
  Store(file);
  EXPECT_EQ(PicturesAfterOpen(false, false), 0);

  Bytes damaged = file.Build();
  damaged.back() ^= 1;
  WriteWholeFile(path_, damaged);
  // The failed check must not leave the log readable for the next open either.
  EXPECT_EQ(Open(false, true), Code::FilePartMissing);
  EXPECT_EQ(PicturesAfterOpen(false, false), 0);
}

TEST_F(Backup, SumsAVerifiedPictureLogAgainOnlyAfterAReset) {
  raw::File file = raw::BackupFile();
  file.parts[5] = raw::Array("PLOG", {Bytes(8, 1)});
  Bytes bytes = file.Build();
  WriteWholeFile(path_, bytes);
  // This open sums the log. The next one, without a reset, goes by the remembered result and still
  // reports one picture although the last byte is flipped.
  EXPECT_EQ(PicturesAfterOpen(false, true), 1);

  // Only summing the data would notice this.
  bytes.back() ^= 1;
  WriteWholeFile(path_, bytes);
  EXPECT_EQ(PicturesAfterOpen(false, true), 1);
  EXPECT_EQ(Open(true, true), Code::FilePartMissing);
}

TEST_F(Backup, KeepsEveryPartUnderItsOwnTagAndIndex) {
  sensor_.banks[5];
  sensor_.picture_count = 1;
  ASSERT_EQ(BackUp(), Code::None);
  const Bytes file = ReadWholeFile(path_);
  struct Part {
    std::string tag;
    uint32_t header_size, size, kind;
  };
  // Sizes include the header: 304 + 298,376 gives 298,680 for one bank, 48 + 86,076 gives 86,124
  // for one picture. MNV carries an explicit length of 4, since its zero byte would otherwise end
  // the string.
  const Part parts[] = {{"VSSS", 24, 296, 0},       {"VSNS", 24, 56, 0},      {"VSBS", 304, 298'680, 2},
                        {"SMRY", 24, 548, 0},       {"HSGM", 24, 6960, 0},    {"PLOG", 48, 86'124, 1},
                        {{"MNV\0", 4}, 24, 220, 0}, {"BNKL", 24, 311'320, 0}, {"VSSL", 24, 2072, 0},
                        {"CLOG", 24, 3228, 0},      {"MSEL", 24, 163'504, 0}};
  // Eleven offsets of four bytes start here, so the loop leaves table_entry at 2,992, the slot for
  // MSCL.
  size_t table_entry = 2948;
  for (const Part& part : parts) {
    SCOPED_TRACE(part.tag);
    const uint32_t start = raw::Get(file, table_entry);
    table_entry += 4;
    EXPECT_EQ(std::string(&file.at(start), &file.at(start + 4)), part.tag);
    EXPECT_EQ(raw::Get(file, start + 6, 2), part.header_size);
    EXPECT_EQ(raw::Get(file, start + 12), part.size);
    // The kind is held eight bits up, so 2 for VSBS reads as 512.
    EXPECT_EQ(raw::Get(file, start + 20), part.kind << 8);
  }
  EXPECT_EQ(raw::Get(file, table_entry), 0u) << "MSCL is never written";
}

TEST_F(Backup, ShortRecordsReadAsZerosButAreNotRestored) {
  raw::File file = raw::BackupFile();
  file.parts[2] = raw::Indexed("VSBS", 32, {Bytes(298'376, 1), Bytes(4, 2)});
  Store(file);
  ASSERT_EQ(Open(), Code::None);
  // Fills bank_ with ones, so the 298,372 zeros expected behind the short record must come from
  // the second copy.
  CommDataFileLib_CopyZuaBank(bank_, 0);
  EXPECT_EQ(CommDataFileLib_CopyZuaBank(bank_, 1), Code::None);
  EXPECT_EQ(FirstBytes(bank_), raw::Join({Bytes(4, 2), Bytes(298'372)}));
  EXPECT_EQ(CommDataFileLib_CheckZuaForRestore(), Code::FilePartMissing);
}

TEST_F(Backup, RestoringKeepsTheSensorsIdentityAndStripsWhatTheFileCannotKnow) {
  CommData_SystemInfo.sSettingVersion = {1, 2};
  raw::File file = raw::BackupFile();
  file.info[32] = file.info[34] = 1;
  for (const size_t offset : {0, 10, 62, 176}) file.parts[0].data[offset] = 1;
  Bytes bank(298'376);
  bank[0] = bank[39] = 1;
  file.parts[2] = raw::Indexed("VSBS", 32, {bank});
  Store(file);
  ASSERT_EQ(Open(), Code::None);
  EXPECT_EQ(CommDataFileLib_GetBankMask(), 1u);

  for (const auto& [step, take_all, taken] : {std::tuple(RestoreStep::ToSensor, false, 0),
                                              {RestoreStep::ToSensor, true, 1},
                                              {RestoreStep::ToSimulator, false, 1}}) {
    // Starts each round from zeros, so a field still 0 afterwards was held back. The I/O type and
    // machine name pass to a sensor only with take_all, the simulator gets them regardless, and
    // FTP stays off in all three rounds.
    Clear(sensor_.system);
    ASSERT_EQ(CommDataFileLib_RestoreZuaVsss(step, take_all), Code::None);
    EXPECT_EQ(sensor_.system.byPasswordEnable, 1);
    EXPECT_EQ(sensor_.system.sInOutSetting.byIoType, taken);
    EXPECT_EQ(sensor_.system.sMachineName.awcMachineName[0], taken);
    EXPECT_EQ(sensor_.system.sFTP.byEnable, 0);
  }

  sensor_.received.clear();
  EXPECT_EQ(CommDataFileLib_RestoreZuaVsbsEntry(0), Code::None);
  EXPECT_EQ(CommDataFileLib_RestoreZuaVsbsEntry(1), Code::None);
  EXPECT_EQ(sensor_.banks[0].sBankSettingCommon.byConfiguredBank, 1);
  // A bank with byTotalType set calls for a version above 1.1, so a file marked 1.1 cannot vouch
  // for the field and it arrives cleared.
  EXPECT_EQ(sensor_.banks[0].sBankSettingCommon.byTotalType, 0);

  // A bank that cannot be read is not one that the file lacks.
  files_.FailEvery(FileOperation::Read, platform::FileError::Busy);
  EXPECT_EQ(CommDataFileLib_RestoreZuaVsbsEntry(0), Code::FileBusy);
  // The file lacks bank 1, so restoring that entry deleted it on the sensor. There is no third
  // command: the failed read sent neither a set nor a delete.
  EXPECT_THAT(sensor_.received, ElementsAre("set 0", "delete 1"));
}

}  // namespace

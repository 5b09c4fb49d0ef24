/*
 * Checks that a backup file brings a sensor or a simulator back to the settings saved in it, and
 * that an unfit file is refused before anything is written. The common fixture backs up a sensor,
 * keeps its own copies of the saved records and then changes the sensor, so that a restored value
 * can be told from one that was left alone. A restore is started by a call and ends with a notice,
 * so tests look at the call's result, then the notice, then the stored data. The simulator tests
 * open the same file as a simulator and compare it with the same copies.
 */
#include <algorithm>
#include <map>

#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/DrawApi.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/PictureLogApi.h"
#include "SharedSource/ControlLayer/RegionEditApi.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/SimulatorLog.h"
#include "SharedSource/ControlLayer/SimulatorLogApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/VsaEditing.h"
#include "SharedSource/ControlLayer/VsaMaskApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"
#include "SharedSource/DataIO/ZuFileLib/FileKinds.h"
#include "tests/SharedSource/ControlLayer/BackupFixture.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"

namespace {

using Command = teCOMMAND_CODE;
using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// Scripted refusals in these tests carry this code. The simulator reports the same code when its
// picture log is full, which is why the last test expects it without a script.
constexpr uint16_t kRefusal = 385;
// The parameters of RestoreFailed both when a tool does not register and when the last store is
// refused.
constexpr NoticeParameters kOtherFailure = {6, 0};

// The sensor has been backed up, and then set up for other work.
class Restore : public BackupFixture {
 protected:
  using BackupFixture::BackupFixture;

  // The backup is made first and the sensor is changed afterwards. In the other order the file
  // would hold the changed values, and a restore that did nothing would pass.
  void SetUp() override {
    BackupFixture::SetUp();
    ASSERT_TRUE(BackUp(path));
    const auto state = sensor.State();
    for (const int bank : {0, 3, 31}) {
      // The copy must be taken before the brightness changes; otherwise the comparisons would look
      // for 99 in a bank that the file restores to its earlier value.
      Copy(saved_banks[bank], state->Bank(bank));
      state->Bank(bank).sBankSettingCommon.sPicture.wBrightness = 99;
    }
    saved_system = state->system;
    saved_network = state->network;
    // Bank 7 is set up after the backup and made the active one. The file lacks it, so it shows
    // both that a restore removes banks that the file does not have and that it moves the sensor
    // back to the saved running bank.
    state->ConfigureBank(7);
    state->changes().byActiveBankNo = state->system.byInternalBankNo = 7;
    state->system.sInOutSetting.sOut.wOneShotTime = 200;
    // The name and the address count as the sensor's identity. A plain restore has to keep these
    // new values, a full one has to replace them with the saved ones.
    state->system.sMachineName = {u"Line 2"};
    state->network.abyIp[3] = 99;
    state->progress_step = 100;
  }

  // A lost link ends the wait as well, and its notice equals neither of the two results that the
  // tests compare with.
  std::optional<Notice> AwaitRestore() {
    return AwaitAnyOf({Notice::RestoreDone, Notice::RestoreFailed, Notice::LinkLost});
  }

  // A simulator made from the backup, as the front end makes one.
  void OpenInNewSimulator() {
    // The sensor's connection has to be gone before a simulator can take its place. The helper
    // uses ASSERT, which leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    qtxDisconnect();
    ASSERT_TRUE(AwaitLinkClosed());
    // With neither a sensor nor a simulator connected, the call reports the missing connection and
    // starts nothing.
    EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::NotConnected);
    ASSERT_EQ(qtxConnectSimulator(path.c_str()), Result::Ok);
    ASSERT_EQ(AwaitAnyOf({Notice::Connected, Notice::ConnectFailed}), Notice::Connected);
    // The simulator is of the backup's model, and blank until the restore brings the settings.
    EXPECT_EQ(RunningBankNumber(), 0);
    for (const tsBANK_SETTING_VSA& vsa : CommData_CurrentBank.asBankSettingVsa) {
      EXPECT_EQ(vsa.sRegisterSetting.bySensorType, VsaType::None);
    }
    ASSERT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Ok);
    // The message is built only when the assertion fails, so after a success the error queue is
    // still unread and the caller can check it.
    ASSERT_EQ(AwaitRestore(), Notice::RestoreDone) << testing::PrintToString(PopErrors());
  }

  // A backup of the saved settings of a sensor of this kind, with this many pictures.
  raw::Bytes BackupHolding(size_t pictures, bool with_bank_list = true) {
    const auto bytes = [](const auto& record) { return raw::Bytes(BytesOf(record).begin(), BytesOf(record).end()); };
    raw::File file = raw::BackupFile();
    file.camera_kind = sensor.State()->IsColor() ? CameraKind::Color : CameraKind::Mono;
    file.parts[ZuaPart::Vsss].data = bytes(saved_system);
    file.parts[ZuaPart::Vsns].data = bytes(saved_network);
    // Each picture is a record of 64 bytes. What the callers vary is the number of records, which
    // they set at and just above the capacity.
    file.parts[ZuaPart::Plog] = raw::Array("PLOG", std::vector(pictures, raw::Bytes(64)));
    if (with_bank_list) file.parts[ZuaPart::Bnkl] = {"BNKL", raw::Bytes(sizeof(tsBANK_LIST) * BANK_MAX_NUM)};
    return file.Build();
  }

  // Gives no value when the call itself is turned down, which differs from a restore that starts
  // and then reports RestoreFailed. Forget comes first, so that the notices and request counts
  // read afterwards belong to this run alone.
  std::optional<Notice> Run(uint32_t bank_mask = kBanks, bool full = false) {
    Forget();
    return qtxRecoverCameraMemory(path.c_str(), bank_mask, full) == Result::Ok ? AwaitRestore() : std::nullopt;
  }

  // Of the banks that a power cut would leave: those that are as in the backup, and those that are set up at all.
  std::pair<uint32_t, uint32_t> StoredBanks() {
    const auto state = sensor.State();
    std::pair<uint32_t, uint32_t> masks;
    for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
      // Bit n of each mask is bank n. After a restore of bank 3 alone both masks are 1 << 3 = 8. A
      // bank that is set up but differs from the saved copy shows in the second mask and not in
      // the first.
      const tsBANK_SETTING_ALL& stored = state->StoredBank(bank);
      // The check with contains has to come before the index, because operator[] would add a
      // zeroed record for a bank that was never saved, and loops over saved_banks would then visit
      // it. The shifted 1 is unsigned, since bank 31 reaches the top bit.
      if (saved_banks.contains(bank) && SameBytes(stored, saved_banks[bank])) masks.first |= 1u << bank;
      if (stored.sBankSettingCommon.byConfiguredBank) masks.second |= 1u << bank;
    }
    return masks;
  }

  // The banks that the sensor was told not to mark as set up when it stored them.
  uint32_t KeptEmpty() const {
    uint32_t mask = 0;
    // The masks are joined with OR, so a bank counts as soon as one store request names it. After
    // a restore of kBanks the result is the complement of kBanks.
    for (const SensorRequest& request : sensor.Requests(Command::StartConfirmBankSetting)) mask |= request.Dword(2);
    return mask;
  }

  // Copies of what the backup holds, taken before SetUp changes the sensor. The map has entries
  // for banks 0, 3 and 31.
  std::map<int, tsBANK_SETTING_ALL> saved_banks;
  tsVISIONSENSOR_SYSTEM_SETTING saved_system = {};
  tsNETWORK_SETTING saved_network = {};
};

TEST_F(Restore, StoresByteEqualBanksAndLeavesTheSensorItsIdentity) {
  sensor.State()->progress_step = 50;
  ASSERT_EQ(Run(), Notice::RestoreDone);
  // The second mask equals kBanks too, so bank 7, which SetUp added, is no longer set up after a
  // plain restore.
  EXPECT_EQ(StoredBanks(), std::pair(kBanks, kBanks));
  EXPECT_EQ(KeptEmpty(), ~kBanks);
  // The expected record is the saved one with the newer name put in. The one-shot time of 200 from
  // SetUp must therefore be gone, while the name stays.
  saved_system.sMachineName = {u"Line 2"};
  EXPECT_TRUE(SameBytes(sensor.State()->StoredSystem(), saved_system));
  EXPECT_EQ(sensor.Count(Command::SetNetworkSetting), 0);
  EXPECT_EQ(sensor.State()->changes().byActiveBankNo, kRunningBank);
  EXPECT_TRUE(ModelHoldsRunningBank());

  // The list has 1 + 33 + 33 + 1 = 68 notices. The pair (1, 0) comes twice, once on its own and
  // once as the start of the count of banks, and both counts run over all 32 banks and not just
  // the three in the file.
  std::vector<NoticeParameters> progress = {{1, 0}};
  for (int banks = 0; banks <= 32; ++banks) progress.emplace_back(1, banks);
  for (int stores = 0; stores <= 32; ++stores) progress.emplace_back(2, stores);
  progress.emplace_back(3, 0);
  EXPECT_EQ(Notices(Notice::RestoreProgress), progress);
  EXPECT_THAT(PopErrors(), IsEmpty());
  EXPECT_EQ(failed_checks.Count(), 0);
}

// The banks of the file pass through the model on their way to the sensor.
TEST_F(Restore, EndsTheEditOfTheToolThatItReplaces) {
  constexpr int16_t kAreaVsa = 1;
  ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(DrawMode::SelectVsa)), Result::Ok);
  ASSERT_EQ(qtxSetActiveVsaNumber(kAreaVsa), Result::Ok);
  ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(DrawMode::EditVsa)), Result::Ok);
  // Two steps that can be undone, the ranges 40 to 90 and 50 to 100, give the edit a history. If
  // it outlived the restore, an undo would put an old range over the restored tool.
  for (const uint16_t low : {40, 50}) {
    ASSERT_EQ(qtxSetVsaHSV(kAreaVsa, low, low + 50, 0, AREA_HSV_S_MAX, 0, AREA_HSV_V_MAX, HsvMode::UndoStep),
              Result::Ok);
  }
  ASSERT_EQ(Run(), Notice::RestoreDone);
  ASSERT_EQ(sensor.State()->changes().byActiveBankNo, kRunningBank);

  // Starts at 1, so that the 0 expected below must have been written by the call.
  uint32_t can_undo = 1;
  ASSERT_EQ(qtxCanUndoVsaDetectRange(&can_undo), Result::Ok);
  EXPECT_EQ(can_undo, 0u);
  EXPECT_EQ(qtxUndoVsaDetectRange(), Result::NotAllowed);
  EXPECT_TRUE(SameBytes(CurrentVsa(kAreaVsa), saved_banks[kRunningBank].asBankSettingVsa[kAreaVsa]));
}

TEST_F(Restore, InFullTakesTheIdentityTooAndDeletesTheBanksOutsideItsMask) {
  // The file also holds banks 0 and 31, but the mask names just bank 3. Those two are deleted
  // along with bank 7, and 8 is left in both masks.
  ASSERT_EQ(Run(1 << 3, /*full=*/true), Notice::RestoreDone);
  EXPECT_EQ(StoredBanks(), std::pair(8u, 8u));
  EXPECT_TRUE(SameBytes(sensor.State()->StoredSystem(), saved_system));
  EXPECT_TRUE(SameBytes(sensor.State()->network, saved_network));
}

TEST_F(Restore, SelectsTheBankOfTheSavedStatisticsIfThereIsSuchABank) {
  // Banks run from 0 to 31. A saved number of 31 is selected as it is, while 32 names no bank and
  // leads to bank 0.
  for (const auto& [named, selected] : {std::pair(31, 31), {32, 0}}) {
    raw::File file = raw::BackupFile();
    // The third byte names the bank. The part is 3 + 521 = 524 bytes long.
    file.parts[3] = {"SMRY", raw::Join({{1, 1, static_cast<uint8_t>(named)}, raw::Bytes(521)})};
    WriteWholeFile(path, file.Build());
    // The mask is 0, so no bank is asked for, and still the selection follows the statistics in
    // the file.
    ASSERT_EQ(Run(0), Notice::RestoreDone);
    EXPECT_EQ(sensor.State()->changes().byActiveBankNo, selected);
  }
}

TEST_F(Restore, RefusesAnUnfitFileEveryTimeWithoutWritingToTheSensor) {
  const auto changed = [](auto change) {
    raw::File file = raw::BackupFile();
    change(file);
    return file.Build();
  };
  raw::Bytes damaged = ReadWholeFile(path);
  // One flipped bit in an otherwise good backup has to be enough for a refusal.
  damaged[500'000] ^= 1;
  const raw::Bytes unfit[] = {
      changed([](raw::File& file) { file.camera_kind = CameraKind::Color; }),
      changed([](raw::File& file) { file.parts[0].data.resize(268); }),
      changed([](raw::File& file) { file.parts[1].data.resize(36); }),
      changed([](raw::File& file) {
        file.parts[2] = raw::Indexed("VSBS", 32, {raw::Bytes(298'376), {1, 2, 3, 4}});
      }),
      damaged,
  };

  // Counts the files that are open, to show that a refusal closes the file again.
  const FailingFiles files;
  Forget();
  for (const raw::Bytes& file : unfit) {
    WriteWholeFile(path, file);
    // The second try shows that the first refusal left nothing behind that would let the same file
    // through. Five files tried twice make ten refusals, yet the queue holds the error 428 once.
    for (int tries = 0; tries < 2; ++tries) EXPECT_EQ(qtxRecoverCameraMemory(path.c_str(), kBanks), Result::Refused);
    EXPECT_NE(Describe(path).detail, 0u);
  }
  window.RunPending();
  // These two commands just read from the sensor. Any command that writes a setting would mean
  // that the file was judged too late.
  EXPECT_THAT(CommandsSent(),
              Each(AnyOf(static_cast<int>(Command::GetSensorMode), static_cast<int>(Command::GetBankList))));
  EXPECT_THAT(PopErrors(), ElementsAre(428));
  EXPECT_EQ(files.OpenFileCount(), 0);
}

TEST_F(Restore, ABankWhoseToolWillNotRegisterIsDeletedAndTheOthersAreStored) {
  sensor.Always(Command::GetRegistStatus, [](SensorState& state, const SensorRequest& request) {
    // Tool 16 gets the failing status while bank 0 is active and a good one in the other banks, so
    // just one bank of the restore is hit.
    state.reg_status.awRegStatusSensor[16] = state.changes().byActiveBankNo == 0 ? 0x8000 : 1;
    return state.Answer(request);
  });
  ASSERT_EQ(Run(), Notice::RestoreFailed);
  EXPECT_THAT(Notices(Notice::RestoreFailed), ElementsAre(kOtherFailure));
  EXPECT_THAT(PopErrors(), ElementsAre(437));
  // Bit 0 is set in kBanks, so subtracting 1 clears exactly that bit: 0x80000009 becomes
  // 0x80000008, which is banks 3 and 31.
  EXPECT_EQ(StoredBanks(), std::pair(kBanks - 1, kBanks - 1));
  EXPECT_EQ(KeptEmpty(), ~(kBanks - 1));
}

TEST_F(Restore, IsNotDoneWhenTheLastStoreFails) {
  for (const Command command : {Command::StartConfirmSystemSetting, Command::GetConfirmSystemSettingProgress}) {
    // Scripted replies are used up in order. The first request of the command goes well and the
    // second is refused, which moves the failure to the last store.
    sensor.Once(command, script::Deliver(Delivery::Normal));
    sensor.Once(command, script::Refuse(kRefusal));
    ASSERT_EQ(Run(), Notice::RestoreFailed);
    window.RunPending();
    // Stage 3 had been reported, so the banks were through, and the restore must still end as
    // failed and not as done.
    EXPECT_THAT(Notices(Notice::RestoreProgress).back(), NoticeParameters(3, 0));
    EXPECT_THAT(Notices(Notice::RestoreDone), IsEmpty());
    EXPECT_THAT(Notices(Notice::RestoreFailed), ElementsAre(kOtherFailure));
  }
}

TEST_F(Restore, HoweverItEndsEarlyTheFileIsClosedAndTheNextOneWorks) {
  const FailingFiles files;
  for (const Command command :
       {Command::SetVisionsensorSystemSetting, Command::SwitchBank, Command::DeleteBankSetting, Command::SetBankSetting,
        Command::GetRegistStatus, Command::SetNetworkSetting, Command::GetConfirmBankSettingProgress}) {
    SCOPED_TRACE(static_cast<int>(command));
    sensor.Once(command, script::Refuse(kRefusal));
    // The full restore is needed here because a plain one sends no SetNetworkSetting, and that
    // refusal would then wait for a later run.
    EXPECT_EQ(Run(kBanks, /*full=*/true), Notice::RestoreFailed);
    EXPECT_EQ(files.OpenFileCount(), 0);
    EXPECT_TRUE(ModelHoldsRunningBank());
  }

  // Here the link breaks in the middle of a frame, so the test has to connect again before the
  // next restore.
  sensor.Once(Command::SetBankSetting, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(Run(), Notice::RestoreFailed);
  EXPECT_EQ(files.OpenFileCount(), 0);
  ASSERT_TRUE(AwaitLinkClosed());
  ASSERT_TRUE(Connect());

  // The aborted run leaves its next step's notice in the queue.
  ASSERT_EQ(qtxRecoverCameraMemory(path.c_str(), kBanks), Result::Ok);
  ASSERT_TRUE(Await(Notice::RestoreProgress));
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  EXPECT_EQ(files.OpenFileCount(), 0);
  EXPECT_EQ(Run(), Notice::RestoreDone);
  // One store for each bank. A leftover notice that drove the new run a step too far would show in
  // this count.
  EXPECT_EQ(sensor.Count(Command::StartConfirmBankSetting), 32);
  EXPECT_EQ(StoredBanks(), std::pair(kBanks, kBanks));
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(Restore, IsNotDisturbedByOtherCalls) {
  // A sensor is connected, so the simulator's restore is not allowed, unlike the case without a
  // connection.
  EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::NotAllowed);
  ASSERT_EQ(qtxRecoverCameraMemory(path.c_str(), kBanks), Result::Ok);
  ASSERT_TRUE(Await(Notice::RestoreProgress));
  // The call succeeds but must not stop the restore, which the notice below confirms.
  EXPECT_EQ(qtxCancelBackupCameraMemory(), Result::Ok);
  EXPECT_EQ(qtxRecoverCameraMemory(path.c_str(), 0), Result::NotAllowed);
  // Detail 6 is given while a restore runs, although the same file has detail 0 when nothing is
  // going on.
  EXPECT_EQ(Describe(path).detail, 6u);
  EXPECT_EQ(AwaitRestore(), Notice::RestoreDone);
  EXPECT_EQ(StoredBanks(), std::pair(kBanks, kBanks));
}

TEST_F(Restore, TellsWhatAFileHoldsOrWhyItIsUnfit) {
  FileInfo info = Describe(path);
  EXPECT_EQ(info.detail, 0u);
  EXPECT_EQ(info.bank_mask, kBanks);
  EXPECT_EQ(info.bank_count, 3);
  EXPECT_EQ(std::u16string(info.sensor_name), u"Line 1");
  EXPECT_EQ(std::u16string(info.model_name), u"ZU-500MA");
  EXPECT_THAT(info.extension.sCameraNetwork.sSetting.abyIP, ElementsAre(192, 168, 0, 11));
  EXPECT_EQ(info.extension.sCameraNetwork.wPortNo, 63'000);
  EXPECT_EQ(info.extension.eIoType, IoType::First);

  const auto with_room = [&](int16_t for_sensor, int16_t for_model) {
    return qtxGetRecoverDataInfo(path.c_str(), &info.bank_mask, &info.bank_count, info.sensor_name, for_sensor,
                                 info.model_name, for_model, &info.detail);
  };
  // Both names need room for 17 characters, so 16 is refused for either. Room of 0 for the model
  // name is accepted.
  EXPECT_EQ(with_room(16, 17), Result::InvalidArgument);
  EXPECT_EQ(with_room(17, 16), Result::InvalidArgument);
  EXPECT_EQ(with_room(17, 0), Result::Ok);

  raw::File file = raw::BackupFile();
  file.camera_kind = CameraKind::Color;
  WriteWholeFile(path, file.Build());
  EXPECT_EQ(Describe(path).detail, 5u);
  EXPECT_EQ(Describe(TempPath(u"missing")).detail, 3u);
}

TEST_F(Restore, TellsHowTheNetworkFeaturesWouldChange) {
  // The file is made with FTP switched on, and the cases below change the model's settings against
  // that state.
  CommData_SystemSetting.sFTP.byEnable = 1;
  ASSERT_TRUE(BackUp(path));
  const tsVISIONSENSOR_SYSTEM_SETTING in_file = CommData_SystemSetting;
  struct Case {
    ConnectionType connection;
    uint8_t protocol, ftp, ftp_trigger;
    std::array<int32_t, 3> error_reboot_and_ftp_switch;
  };
  using enum ConnectionType;
  // The first case equals the file and reports nothing. With an automatic connection, a change of
  // protocol, FTP or trigger gives an error. With a fixed target, a change of protocol asks for a
  // reboot, and switching FTP off sets just the last value, even though the trigger differs too.
  for (const Case& test : {Case{Automatic, 0, 1, 0, {0, 0, 0}},
                           {Automatic, 1, 1, 0, {1, 0, 0}},
                           {Automatic, 0, 0, 0, {1, 0, 1}},
                           {Automatic, 0, 1, 1, {1, 0, 0}},
                           {FixedTarget, 1, 1, 0, {0, 1, 0}},
                           {FixedTarget, 0, 0, 1, {0, 0, 1}}}) {
    GUIData_ConnectInfo.type = test.connection;
    CommData_SystemSetting = in_file;
    CommData_SystemSetting.sFieldNetwork.byProtocol = test.protocol;
    CommData_SystemSetting.sFTP.byEnable = test.ftp;
    CommData_SystemSetting.sFTP.byTransferTrig = test.ftp_trigger;
    const tsRECOVER_EXTEND_INFO info = Describe(path).extension;
    EXPECT_EQ((std::array{info.bError_Change_FieldNW_FTP, info.bReboot_Change_FieldNW, info.bChange_FtpEnabled}),
              test.error_reboot_and_ftp_switch);
    EXPECT_EQ(info.bFtpEnabled, 1);
  }
}

class SimulatorRestore : public Restore, public testing::WithParamInterface<uint8_t> {
 protected:
  SimulatorRestore() : Restore(GetParam()) {}

  void PrepareSensor(SensorState& state) override {
    Restore::PrepareSensor(state);
    state.bank_counters[kRunningBank] = 42;
  }

  void ExpectTheSensorsMemory() {
    EXPECT_EQ(RunningBankNumber(), kRunningBank);
    EXPECT_TRUE(SameBytes(CommData_CurrentBank, saved_banks[kRunningBank]));
    EXPECT_TRUE(SameBytes(CommData_SystemSetting, saved_system));
    EXPECT_TRUE(SameBytes(CommData_NetworkSetting, saved_network));
    EXPECT_EQ(CommData_BankList[kRunningBank].dwSensorSettingChangeCounter, 42u);
    for (const auto& [bank, saved] : saved_banks) {
      // Reads each bank out of the simulator into the first of its bank stores, which is
      // overwritten on every pass.
      ASSERT_EQ(Sensor().GetBankSetting(bank, &GUIData_SimulatorBanks[0]), teERROR_CODE::None);
      EXPECT_TRUE(SameBytes(GUIData_SimulatorBanks[0], saved)) << bank;
    }
  }
};

TEST_P(SimulatorRestore, ASensorsMemorySurvivesBeingSavedAgainByTheSimulator) {
  CommData_MonitorData.summary.Current() = {.byValid = 1, .byAvailableBankNo = 1, .byBankNo = 3, .dwTriggerCounter = 7};
  {
    // Puts the banks back as they were saved and clears bank 7, so that the new backup can be
    // compared with the copies from SetUp.
    const auto state = sensor.State();
    state->summary = CommData_MonitorData.summary.Current();
    for (const auto& [bank, saved] : saved_banks) Copy(state->Bank(bank), saved);
    Clear(state->Bank(7));
    state->changes().byActiveBankNo = kRunningBank;
  }
  ASSERT_TRUE(BackUp(path));
  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  ExpectTheSensorsMemory();
  EXPECT_EQ(CommData_MonitorData.summary.Current().dwTriggerCounter, 7u);
  EXPECT_TRUE(GUIData_SimulatorResultBank.valid);
  EXPECT_EQ(GUIData_SimulatorResultBank.name.awcBankName[0], u'D');

  Info info;
  ASSERT_EQ(Query(info), Result::Ok);
  EXPECT_EQ(info.bank_mask, kBanks);
  ASSERT_EQ(qtxBackupSimulatorMemory(path.c_str(), info.bank_mask, info.picture_count, info.counter), Result::Ok);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);

  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  ExpectTheSensorsMemory();
  // After the simulator's own backup there is no valid result bank, although the sensor's backup
  // brought one.
  EXPECT_FALSE(GUIData_SimulatorResultBank.valid);
  // Cleared first, so that a picture left from earlier cannot pass for the one read here.
  Clear(CommData_HistoryImages[0]);
  ASSERT_EQ(Sensor().GetPictureLogImage(Timing::Sync, 1, 0), teERROR_CODE::None);
  EXPECT_TRUE(SameBytes(CommData_HistoryImages[0], sensor.State()->picture_log[1]));
  EXPECT_THAT(PopErrors(), IsEmpty());
  EXPECT_EQ(failed_checks.Count(), 0) << failed_checks.LastFile() << ':' << failed_checks.LastLine();
}

TEST_P(SimulatorRestore, RefusesAPictureThatWasDamagedSinceTheLastCheck) {
  // The parts add up to 480,344 bytes. Another 20,000 bytes back from the end of the file the
  // flipped bit lies within the picture log.
  constexpr size_t kPartsBehindPictureLog = 220 + 311'320 + 3'228 + 2'072 + 163'504;
  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  raw::Bytes file = ReadWholeFile(path);
  file[file.size() - kPartsBehindPictureLog - 20'000] ^= 1;
  WriteWholeFile(path, file);
  EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(428));
}

// The simulator keeps no more pictures than its model's log holds, and takes the change counters from the bank list.
TEST_P(SimulatorRestore, RefusesAFileThatItCouldNotTakeWholeBeforeWritingAnything) {
  const size_t capacity =
      GetParam() == CameraKind::Color ? COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM;
  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  // The first file lacks the bank list, the second holds one picture more than fits. The memory is
  // compared after each, so that a partial write would be seen.
  for (const raw::Bytes& unfit : {BackupHolding(1, /*with_bank_list=*/false), BackupHolding(capacity + 1)}) {
    WriteWholeFile(path, unfit);
    Forget();
    EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Refused);
    window.RunPending();
    ExpectTheSensorsMemory();
  }
  EXPECT_THAT(PopErrors(), ElementsAre(428));

  // Stopped before its first step, the restore has written nothing either.
  WriteWholeFile(path, BackupHolding(capacity));
  // Exactly the capacity is accepted. No messages run between the start and the abort, so the
  // first step never gets its turn.
  EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Ok);
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  window.RunPending();
  ExpectTheSensorsMemory();
  EXPECT_THAT(PopErrors(), IsEmpty());
}

// The simulator's memory is the file's afterwards, also where it held more pictures than the file.
TEST_P(SimulatorRestore, LeavesNoPictureThatTheFileLacks) {
  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  CommData_HistoryImages[0].sLoggedImageMono.byEnable = 1;
  // Slots 2 to 4 join the two pictures that came from the file, which makes five.
  for (uint32_t slot = 2; slot < 5; ++slot) ASSERT_EQ(Sensor().LoadPictureLogImage(slot, 0, 5), teERROR_CODE::None);
  uint16_t count = 0;
  ASSERT_EQ(Sensor().GetPictureLogCount(count), teERROR_CODE::None);
  ASSERT_EQ(count, 5);

  ASSERT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Ok);
  ASSERT_EQ(AwaitRestore(), Notice::RestoreDone);
  ASSERT_EQ(Sensor().GetPictureLogCount(count), teERROR_CODE::None);
  EXPECT_EQ(count, 2);

  Info info;
  ASSERT_EQ(Query(info), Result::Ok);
  // A picture count of -1 saves no pictures. Restoring that file must bring the simulator's count
  // from 2 down to 0.
  ASSERT_EQ(qtxBackupSimulatorMemory(path.c_str(), info.bank_mask, -1, info.counter), Result::Ok);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);
  ASSERT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Ok);
  ASSERT_EQ(AwaitRestore(), Notice::RestoreDone);
  ASSERT_EQ(Sensor().GetPictureLogCount(count), teERROR_CODE::None);
  EXPECT_EQ(count, 0);
  EXPECT_THAT(PopErrors(), IsEmpty());
}

// The names go by position, so they have to follow the order of the values.
INSTANTIATE_TEST_SUITE_P(Of, SimulatorRestore, testing::Values(CameraKind::Mono, CameraKind::Color),
                         [](const auto& instance) { return instance.index == 0 ? "Mono" : "Color"; });

// A colour sensor that sends its pictures by FTP keeps fewer of them, and the model record of its backup says so.
class SimulatorOfFtpSensor : public Restore {
 protected:
  static constexpr int kCapacity = COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM;

  SimulatorOfFtpSensor() : Restore(CameraKind::Color) {}

  void PrepareSensor(SensorState& state) override {
    Restore::PrepareSensor(state);
    state.model.wMaxLogImageAvailable = kCapacity;
  }

  static uint16_t PictureCount() {
    uint16_t count = 0;
    EXPECT_EQ(qtxGetPictureLogCount(&count), Result::Ok);
    return count;
  }
};

TEST_F(SimulatorOfFtpSensor, KeepsNoMorePicturesThanItsRecordSaysAndBacksThemAllUp) {
  constexpr uint32_t kFromHistory = 3;
  ASSERT_NO_FATAL_FAILURE(OpenInNewSimulator());
  ASSERT_EQ(qtxStartLogSimulator(), Result::Ok);
  // Counting starts with the pictures that came from the file. The loop ends at the first refusal,
  // and the bound LOG_IMAGE_MAX_NUM keeps it from running on if no refusal comes.
  int taken = SimulatorLog_Count();
  while (taken < LOG_IMAGE_MAX_NUM && qtxAddSimulatorLog(0, kFromHistory, 0) == Result::Ok) ++taken;
  EXPECT_EQ(taken, kCapacity);
  EXPECT_THAT(PopErrors(), ElementsAre(kRefusal));
  EXPECT_EQ(qtxFinishLogSimulator(true), Result::Ok);
  EXPECT_EQ(PictureCount(), kCapacity);

  // A backup that holds more than this sensor keeps is refused before anything is written, and
  // the front end hears why.
  WriteWholeFile(path, BackupHolding(kCapacity + 1));
  EXPECT_EQ(qtxRecoverSimulatorMemory(path.c_str(), kBanks), Result::Refused);
  window.RunPending();
  EXPECT_THAT(PopErrors(), ElementsAre(428));
  EXPECT_EQ(PictureCount(), kCapacity);

  Info info;
  ASSERT_EQ(Query(info), Result::Ok);
  EXPECT_EQ(info.picture_count, kCapacity);
  // A file of its own, because the one at path now holds the backup that was refused.
  const std::u16string copy = TempPath(u"copy.zua");
  Forget();
  ASSERT_EQ(qtxBackupSimulatorMemory(copy.c_str(), info.bank_mask, info.picture_count, info.counter), Result::Ok);
  ASSERT_EQ(AwaitBackup(), Notice::BackupDone);
  EXPECT_THAT(Notices(Notice::BackupDone), ElementsAre(NoticeParameters(0, 0)));
  ASSERT_EQ(qtxRecoverSimulatorMemory(copy.c_str(), kBanks), Result::Ok);
  ASSERT_EQ(AwaitRestore(), Notice::RestoreDone);
  EXPECT_EQ(PictureCount(), kCapacity);

  EXPECT_EQ(failed_checks.Count(), 0) << failed_checks.LastFile() << ':' << failed_checks.LastLine();
}

}  // namespace

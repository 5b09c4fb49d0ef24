/*
 * Exercises the calls that fill the history from the sensor's picture log or from a backup file,
 * and those that copy, select and cache banks. A call that starts a longer process returns at
 * once, and its outcome arrives later as notices, so the tests script the sensor's replies first,
 * start the process and then wait for a notice. Stalled replies hold a process at a known point
 * until the sensor is released. The backup fixtures write their file from the connected sensor
 * before each test, and the last of them then swaps that sensor for a simulator fed with the file.
 */
#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/OtherBanksApi.h"
#include "SharedSource/ControlLayer/PictureLogApi.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum Result;

constexpr teCOMMAND_CODE kFetch = teCOMMAND_CODE::GetPictureLogImage;
constexpr teCOMMAND_CODE kMonitor = teCOMMAND_CODE::GetVisionSensorData;

tsLOGGED_IMAGE_MONO& History(int entry) { return CommData_HistoryImages[entry].sLoggedImageMono; }

// Four logged images, whose trigger numbers are 100 to 103.
class PictureLog : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    state.picture_log.resize(4);
    for (uint32_t index = 0; index < 4; ++index) {
      state.picture_log[index].sLoggedImageMono.byEnable = true;
      state.picture_log[index].sLoggedImageMono.sAttr.dwTriggerNo = 100 + index;
    }
  }
};

TEST_F(PictureLog, FetchesARangeAndMarksWhatTheSensorLacks) {
  uint16_t count = 0;
  EXPECT_EQ(qtxGetPictureLogCount(&count), Ok);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(qtxGetPictureLogImage(0, 0, 0, 0), InvalidArgument);
  // The history ends at entry 300, so two pictures starting there do not fit, although a single
  // one would.
  EXPECT_EQ(qtxGetPictureLogImage(0, 2, 0, 300), InvalidArgument);
  EXPECT_EQ(qtxGetPictureLogImage(CommData_SystemInfo.wMaxLogImageAvailable - 1, 2, 0, 0), InvalidArgument);

  // Marks the entry as used beforehand, so that finding it disabled afterwards proves that the
  // fetch cleared it.
  History(300).byEnable = true;
  // Asks for pictures 2, 3 and 4 for entries 298, 299 and 300. The sensor holds 0 to 3, so entry
  // 299 gets trigger number 103, while picture 4 is reported by the 1 in the final notice and not
  // as an error.
  ASSERT_EQ(qtxGetPictureLogImage(2, 3, 0, 298), Ok);
  // The log must not be cleared while a fetch is still running.
  EXPECT_EQ(qtxClearPictureLog(), NotAllowed);
  ASSERT_TRUE(Await(Notice::PictureLogDone));
  EXPECT_THAT(Notices(Notice::PictureLogProgress), ElementsAre(Pair(298, 0), Pair(299, 0)));
  EXPECT_THAT(Notices(Notice::PictureLogDone), ElementsAre(Pair(300, 1)));
  EXPECT_EQ(History(299).sAttr.dwTriggerNo, 103u);
  EXPECT_FALSE(History(300).byEnable);
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(PictureLog, AFailingReplyEndsTheFetchOnceTheRestAreIn) {
  sensor.Once(kFetch, script::Deliver(Delivery::Normal));
  sensor.Once(kFetch, script::Refuse(17));
  // The third reply is held back so that the refusal of the second is handled while a request is
  // still unanswered.
  sensor.Once(kFetch, script::Deliver(Delivery::Stall));
  ASSERT_EQ(qtxGetPictureLogImage(0, 4, 0, 0), Ok);
  ASSERT_TRUE(sensor.WaitForRequests(kFetch, 3));
  window.RunPending();
  // The failure is announced only after the last outstanding reply, so that no reply can arrive
  // once the process has ended.
  EXPECT_THAT(Notices(Notice::PictureLogFailed), IsEmpty());
  uint16_t withdrawn = 9;
  // A fetch that is already failing can no longer be cancelled.
  EXPECT_EQ(qtxCancelGetPictureLogImage(&withdrawn), NotAllowed);

  sensor.Release();
  ASSERT_TRUE(Await(Notice::PictureLogFailed));
  EXPECT_THAT(Notices(Notice::PictureLogProgress), ElementsAre(Pair(0, 0)));
  // The fourth picture is never requested, and the third, which arrives after the failure, gives
  // no progress notice.
  EXPECT_EQ(sensor.Count(kFetch), 3);
  EXPECT_THAT(PopErrors(), ElementsAre(17));
}

TEST_F(PictureLog, ACancelWithdrawsWhatIsQueuedAndTheNextFetchWorks) {
  uint16_t withdrawn = 9;
  // With no fetch running, a cancel still succeeds and overwrites the 9 with 0.
  EXPECT_EQ(qtxCancelGetPictureLogImage(&withdrawn), Ok);
  EXPECT_EQ(withdrawn, 0);

  sensor.Once(kFetch, script::Deliver(Delivery::Stall));
  ASSERT_EQ(qtxGetPictureLogImage(0, 4, 0, 0), Ok);
  ASSERT_TRUE(sensor.WaitForRequests(kFetch));
  EXPECT_EQ(qtxCancelGetPictureLogImage(&withdrawn), Ok);
  // Of the four requests one is already with the sensor and cannot be taken back, which leaves
  // three to withdraw.
  EXPECT_EQ(withdrawn, 3);
  sensor.Release();
  ASSERT_TRUE(Await(Notice::PictureLogCancelled));
  EXPECT_THAT(Notices(Notice::PictureLogProgress), IsEmpty());

  ASSERT_EQ(qtxGetPictureLogImage(1, 1, 0, 5), Ok);
  ASSERT_TRUE(Await(Notice::PictureLogDone));
  // The last picture of a fetch is reported by the final notice alone, so fetching a single
  // picture gives no progress.
  EXPECT_THAT(Notices(Notice::PictureLogDone), ElementsAre(Pair(5, 0)));
}

TEST_F(PictureLog, RepliesToAnAbortedFetchDoNotCountForTheNext) {
  // One reply has arrived unseen, and another is on its way.
  sensor.Once(kFetch, script::Deliver(Delivery::Normal));
  sensor.Once(kFetch, script::Deliver(Delivery::Stall));
  ASSERT_EQ(qtxGetPictureLogImage(0, 4, 0, 0), Ok);
  ASSERT_TRUE(sensor.WaitForRequests(kFetch, 2));
  ASSERT_EQ(qtxAbortAsyncProcess(), Ok);

  // The new fetch expects just two replies, for entries 10 and 11. If the two left over from the
  // aborted fetch were counted, it would end too early or report the wrong entries.
  ASSERT_EQ(qtxGetPictureLogImage(2, 2, 0, 10), Ok);
  sensor.Release();
  ASSERT_TRUE(Await(Notice::PictureLogDone));
  EXPECT_THAT(Notices(Notice::PictureLogProgress), ElementsAre(Pair(10, 0)));
  EXPECT_THAT(Notices(Notice::PictureLogDone), ElementsAre(Pair(11, 0)));
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(PictureLog, AnAbortWithdrawsWhatIsQueued) {
  sensor.Once(kFetch, script::Deliver(Delivery::Stall));
  ASSERT_EQ(qtxGetPictureLogImage(0, 4, 0, 0), Ok);
  ASSERT_TRUE(sensor.WaitForRequests(kFetch));
  // Ends the process through the controller itself. The three requests still queued must go with
  // it, or the cycles below would send them and raise the count above 1.
  Controller().FinishAsyncProcess();
  sensor.Release();
  ASSERT_TRUE(RunCycles());
  EXPECT_EQ(sensor.Count(kFetch), 1);
}

TEST_F(PictureLog, MonitoringGoesOnAfterAFailedHistoryRequest) {
  EXPECT_EQ(qtxClearHistory(), NotAllowed);
  sensor.Once(kMonitor, script::Refuse(17));
  EXPECT_EQ(qtxGetHistory(), Refused);
  ASSERT_TRUE(RunCycles());

  // The state decides which of the two calls is allowed: before the change the history can be
  // requested but not cleared, and afterwards it is the other way round.
  ASSERT_EQ(qtxChangeState(7), Ok);
  EXPECT_EQ(qtxGetHistory(), NotAllowed);
  EXPECT_EQ(qtxClearHistory(), Ok);
  sensor.Always(kMonitor, script::Refuse(17));
  EXPECT_EQ(qtxClearHistory(), Refused);
  // An empty script takes the lasting refusal away, without which the cycles could not succeed.
  sensor.Always(kMonitor, {});
  EXPECT_TRUE(RunCycles());
}

// The backup has the picture log, and banks 2 and 5 of the sensor's 0, 2 and 5. Bank n's master is of grey level n.
class BackupFile : public PictureLog {
 protected:
  void PrepareSensor(SensorState& state) override {
    PictureLog::PrepareSensor(state);
    for (const uint8_t bank : {2, 5}) {
      tsBANK_SETTING_COMMON& common = state.ConfigureBank(bank).sBankSettingCommon;
      common.sBankName = {{u'B', static_cast<char16_t>(u'0' + bank)}};
      std::ranges::fill(common.sMasterImage.sMasterImageSet.uMono.abyImageBuffer, bank);
    }
    // Only this tool distinguishes bank 5 by its contents, and later tests look for its index, 3,
    // as the active tool.
    state.Bank(5).asBankSettingVsa[3].sRegisterSetting.bySensorType = VsaType::Shape;
    state.bank_counters[0] = 40;
  }

  // The connection must exist before the file is written. Each sectioned part has to be begun,
  // filled and ended before the next, and finishing the file comes last.
  void SetUp() override {
    PictureLog::SetUp();
    CommDataFileLib_CreateZuaFile(path);
    CommDataFileLib_BeginZuaVsbs();
    for (const int bank : {2, 5}) CommDataFileLib_WriteZuaVsbsEntry(bank);
    CommDataFileLib_EndZuaVsbs();
    CommDataFileLib_WriteZuaVsss();
    CommDataFileLib_WriteZuaVsns();
    CommDataFileLib_BeginZuaPlog();
    for (uint16_t number = 0; number < 4; ++number) CommDataFileLib_WriteZuaPlogElement(number);
    CommDataFileLib_EndZuaPlog();
    CommDataFileLib_WriteZuaBnkl();
    bool open = true;
    ASSERT_EQ(CommDataFileLib_FinishZuaFile(open), teERROR_CODE::None);
    // Puts bank 0 back as the model's current bank, so that each test starts from the same bank
    // whatever the writing left there.
    Copy(CommData_CurrentBank, sensor.State()->Bank(0));
    // Drops what has been recorded so far, because tests compare the commands sent and their
    // counts exactly.
    Forget();
  }

  const std::u16string path = TempPath(u"backup.zua");
  // Starts at a value that no test expects, so a call that leaves it unwritten is noticed.
  uint32_t detail = 99;
};

TEST_F(BackupFile, GivesItsPicturesOnceTheyAreChecked) {
  uint16_t count = 9;
  char16_t model[17];
  // The buffer must have room for 17 characters, even though this model name has only eight.
  EXPECT_EQ(qtxCheckZuaFile(path.c_str(), false, model, 16, &detail), InvalidArgument);
  EXPECT_EQ(qtxCheckZuaFile(path.c_str(), false, model, 17, &detail), Ok);
  EXPECT_EQ(std::u16string(model), u"ZU-500MA");
  // The pictures count as 0 until a check with true as its second argument has gone through them.
  EXPECT_EQ(qtxGetPictureLogCountFromFile(path.c_str(), &count), Ok);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(qtxCheckZuaFile(path.c_str(), true, nullptr, 0, &detail), Ok);
  EXPECT_EQ(detail, 0u);
  EXPECT_EQ(qtxGetPictureLogCountFromFile(path.c_str(), &count), Ok);
  EXPECT_EQ(count, 4);

  EXPECT_EQ(qtxGetPictureLogImageFromFile(path.c_str(), 299, 2, 0), InvalidArgument);
  // Pictures 2 and 3 are loaded into entries 10 and 11 before the absent picture 4 makes the call
  // fail, and they stay there.
  EXPECT_EQ(qtxGetPictureLogImageFromFile(path.c_str(), 2, 3, 10), Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(389));
  EXPECT_EQ(History(11).sAttr.dwTriggerNo, 103u);
  // One less than the 40 given to bank 0's counter, so the two differ.
  EXPECT_EQ(History(11).sAttr.dwSensorSettingChangeCounter, 39u);

  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = CameraKind::Color;
  // A file for another kind of camera is still readable, so the call succeeds and the mismatch
  // shows only in the detail.
  EXPECT_EQ(qtxCheckZuaFile(path.c_str(), false, nullptr, 0, &detail), Ok);
  EXPECT_EQ(detail, 7u);
}

TEST_F(BackupFile, ListsItsBanksAndGivesTheirMasters) {
  EXPECT_EQ(qtxGetZuaBankList(path.c_str(), nullptr, 0, &detail), Ok);
  EXPECT_EQ(detail, 0u);
  EXPECT_EQ(std::u16string(GUIData_ZuaBankList[5].sBankName.awcBankName), u"B5");

  uint16_t count = 0;
  uint32_t mask = 0;
  EXPECT_EQ(qtxGetMasterCountFromFile(path.c_str(), &count, &mask), Ok);
  EXPECT_EQ(count, 2);
  // Bit n stands for bank n, so banks 2 and 5 give 4 + 32 = 36.
  EXPECT_EQ(mask, 0b100100u);

  EXPECT_EQ(qtxLoadMasterImage(path.c_str(), 20, mask), Ok);
  // Masters go into consecutive entries in bank order: bank 2 into 20 and bank 5 into 21. The last
  // pixel shows that the whole image was copied.
  EXPECT_EQ(History(21).sImageSetMono.uMono.abyImageBuffer[MONO_IMAGE_LENGTH - 1], 5);
  EXPECT_EQ(std::u16string(History(21).sAttr.sSettingInfo.sBankName.awcBankName), u"B5");
  // Only entry 300 is left, so bank 2 is loaded, bank 5 finds no room, and the call reports
  // NotAllowed although one master is in place.
  EXPECT_EQ(qtxLoadMasterImage(path.c_str(), 300, mask), NotAllowed);
  EXPECT_EQ(History(300).sAttr.byActiveBankNo, 2);

  EXPECT_EQ(qtxLoadMasterImage(path.c_str(), 30, 0b1), Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(428));
  EXPECT_FALSE(History(30).byEnable);
}

TEST_F(BackupFile, CopiesABankIntoTheSensorAndStoresIt) {
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 9, nullptr, 0, &detail), Ok);
  EXPECT_EQ(detail, 0u);
  // The history cannot take masters while the copy is running.
  EXPECT_EQ(qtxLoadMasterImage(path.c_str(), 0, 0b100), NotAllowed);
  ASSERT_TRUE(Await(Notice::CopyZuaBankDone));
  EXPECT_THAT(Notices(Notice::CopyZuaBankProgress), ElementsAre(Pair(0, 0), Pair(1, 0), Pair(2, 0)));
  EXPECT_EQ(GUIData_ViewState.selected_bank, 9);
  EXPECT_EQ(GUIData_ViewState.temp_bank_active_vsa, 3);
  const auto state = sensor.State();
  // The backup was made from the sensor's own bank 5, so equal bytes show that nothing was lost on
  // the way through the file.
  EXPECT_TRUE(SameBytes(state->StoredBank(9), state->Bank(5)));
}

TEST_F(BackupFile, ARefusedCopyLeavesTheFilesBankNowhere) {
  EXPECT_EQ(qtxCopyZuaBankToCommBank(TempPath(u"none.zua").c_str(), 5, 2, nullptr, 0, &detail), Refused);
  EXPECT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 0, 2, nullptr, 0, &detail), Refused);
  EXPECT_EQ(detail, 3u);
  EXPECT_THAT(PopErrors(), testing::Contains(428));
  // Both calls fail on the file alone, before anything is sent to the sensor.
  EXPECT_THAT(CommandsSent(), IsEmpty());

  sensor.Once(teCOMMAND_CODE::SetBankSetting, script::Refuse(17));
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 2, nullptr, 0, &detail), Ok);
  ASSERT_TRUE(Await(Notice::CopyZuaBankFailed));
  // After the refusal the model holds the sensor's bank 2 again and not the file's B5, and the
  // cached copy is dropped so that it cannot be used unread.
  EXPECT_EQ(std::u16string(CommData_CurrentBank.sBankSettingCommon.sBankName.awcBankName), u"B2");
  EXPECT_FALSE(GUIData_BankCache[2].valid);
}

TEST_F(BackupFile, TheCycleMakesUpForAFailedReadBackAfterACopy) {
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 2, nullptr, 0, &detail), Ok);
  sensor.Once(teCOMMAND_CODE::SetBankSetting, script::Refuse(17));
  // This also makes the read-back after the failed copy fail, so only the monitoring cycles can
  // bring the model back in line with the sensor.
  sensor.Once(teCOMMAND_CODE::GetBankSetting, script::Refuse(17));
  ASSERT_TRUE(Await(Notice::CopyZuaBankFailed));
  ASSERT_TRUE(RunCycles(3));
  EXPECT_TRUE(SameBytes(CommData_CurrentBank, sensor.State()->Bank(2)));
}

TEST_F(BackupFile, ACopyAfterAnAbortedOneStoresOnce) {
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 9, nullptr, 0, &detail), Ok);
  ASSERT_EQ(qtxAbortAsyncProcess(), Ok);
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 9, nullptr, 0, &detail), Ok);
  ASSERT_TRUE(Await(Notice::CopyZuaBankDone));
  // The aborted copy must leave no step behind that would store the bank a second time.
  EXPECT_EQ(sensor.Count(teCOMMAND_CODE::StartConfirmBankSetting), 1);
  EXPECT_EQ(failed_checks.Count(), 0);
}

using SelectedBank = BackupFile;

TEST_F(SelectedBank, IsReadOnceUntilASettingChanges) {
  EXPECT_EQ(qtxSelectBank(5), Ok);
  EXPECT_EQ(qtxSelectBank(5), Ok);
  // The first selection takes three commands and the second only one, since the bank is already
  // cached.
  EXPECT_THAT(CommandsSent(), ElementsAre(8, 11, 8, 8));
  EXPECT_EQ(GUIData_ViewState.temp_bank_active_vsa, 3);

  sensor.Once(teCOMMAND_CODE::GetBankSetting, [](SensorState& state, const SensorRequest& request) {
    // The settings change while the bank is being read, so that copy is out of date and is read
    // again: one read for bank 5 and two for bank 2 make three. The change also makes the cached
    // bank 5 invalid.
    ++state.changes().dwAnySettingChangeCounter;
    return state.Answer(request);
  });
  EXPECT_EQ(qtxSelectBank(2), Ok);
  EXPECT_EQ(sensor.Count(teCOMMAND_CODE::GetBankSetting), 3);
  EXPECT_TRUE(GUIData_BankCache[2].valid);
  EXPECT_FALSE(GUIData_BankCache[5].valid);
}

// The same backup, as the model of a blank simulator, whose bank 5 the simulator takes as it is.
class SimulatedBanks : public BackupFile {
 protected:
  // The base version must run first, because it sets up the bank whose light area and tool are
  // replaced here.
  void PrepareSensor(SensorState& state) override {
    BackupFile::PrepareSensor(state);
    state.Bank(5).sBankSettingCommon.sLightAdjust.sArea = kWholeImageArea;
    state.Bank(5).asBankSettingVsa[3] = valid::PatternTool(VsaType::Shape, valid::Box(100, 80, 40, 40));
  }

  void SetUp() override {
    BackupFile::SetUp();
    // The file had to be written from the first connection, and that link must be fully closed
    // before the simulator takes its place.
    qtxDisconnect();
    ASSERT_TRUE(AwaitLinkClosed());
    ASSERT_EQ(qtxConnectSimulator(path.c_str()), Ok);
    // Waiting for either notice lets a failed connection end the test at once.
    ASSERT_EQ(AwaitAnyOf({Notice::Connected, Notice::ConnectFailed}), Notice::Connected);
  }

  // Gives None for an empty tool place and also for a bank that is not cached.
  static uint8_t CachedVsaType(int bank, int vsa) {
    const tsBANK_SETTING_ALL* cached = GUIData_FindCachedBank(bank);
    return cached ? TypeOf(cached->asBankSettingVsa[vsa]) : VsaType::None;
  }
};

TEST_F(SimulatedBanks, TheBankListAndTheCachedBanksFollowWhatIsStored) {
  ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), 5, 9, nullptr, 0, &detail), Ok);
  ASSERT_TRUE(Await(Notice::CopyZuaBankDone));
  // The bank list is refreshed by later monitoring, so it may still lag behind the notice that the
  // copy is done.
  EXPECT_TRUE(window.RunUntil([] { return CommData_BankList[9].byConfiguredBank != 0; }));
  EXPECT_EQ(std::u16string(CommData_BankList[9].sBankName.awcBankName), u"B5");
  EXPECT_EQ(qtxSelectBank(9), Ok);
  EXPECT_EQ(CachedVsaType(9, 3), VsaType::Shape);

  ASSERT_EQ(qtxDeleteVsaSetting(3), Ok);
  // Storing must make the cached bank 9 invalid, or the next selection would still show the
  // deleted tool.
  ASSERT_EQ(qtxConfirmBankSetting(true), Ok);
  ASSERT_TRUE(Await(Notice::ConfirmBankDone));
  EXPECT_EQ(qtxSelectBank(9), Ok);
  EXPECT_EQ(CachedVsaType(9, 3), VsaType::None);
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(SelectedBank, FallsBackToTheRunningBankIfThereIsOne) {
  sensor.Always(teCOMMAND_CODE::GetBankSetting, [](SensorState& state, const SensorRequest& request) {
    // Every read is out of date by the time it arrives, so the selection gives up after three
    // attempts.
    ++state.changes().dwAnySettingChangeCounter;
    return state.Answer(request);
  });
  EXPECT_EQ(qtxSelectBank(5), Refused);
  EXPECT_EQ(sensor.Count(teCOMMAND_CODE::GetBankSetting), 3);
  EXPECT_EQ(GUIData_ViewState.selected_bank, 0);
  EXPECT_TRUE(SameBytes(*GUIData_FindCachedBank(0), CommData_CurrentBank));

  // With no active bank there is nothing to fall back to, and the selection stays where it was.
  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = kNoBank;
  EXPECT_EQ(qtxSelectBank(5), Refused);
  EXPECT_EQ(GUIData_ViewState.selected_bank, 0);
  EXPECT_EQ(qtxGetPictureLogImageFromFile(path.c_str(), 0, 1, 0), NotAllowed);
}

}  // namespace

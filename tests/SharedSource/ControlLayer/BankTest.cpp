/*
 * Drives the bank calls of the control layer against a scripted sensor and compares the result,
 * the commands sent, the notices posted and the stores left behind. Storing, copying, deleting and
 * recovering go on after the call has returned, so a test awaits the closing notice before it
 * looks at what they did. The list of sent commands builds up until Forget, so a later check
 * repeats the commands of earlier calls in the same test. Banks appear in requests as bits of a
 * mask.
 */
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;

constexpr uint16_t kRefusal = 17;

uint8_t& ToolType(int tool) { return CommData_CurrentBank.asBankSettingVsa[tool].sRegisterSetting.bySensorType; }

// Bank 0 runs, with tool 1. Bank 5 has tool 3.
class Banks : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    // With a step of 100 the progress is complete at the first poll, so the expected lists hold a
    // single 18 after each 17.
    state.progress_step = 100;
    state.AddTool(1, VsaType::Shape);
    state.ConfigureBank(5).asBankSettingVsa[3].sRegisterSetting.bySensorType = VsaType::Count;
  }

  // The bank mask, mode, flag and second mask of the latest request to store.
  std::vector<uint32_t> StoreRequest() {
    // Takes the newest request, so a store command must have gone out before this is called.
    const SensorRequest request = sensor.Requests(Command::StartConfirmBankSetting).back();
    return {request.Dword(0), request.Byte(4), request.Byte(5), request.Dword(2)};
  }
};

TEST_F(Banks, ChangingReadsTheNewBankAndSelectsOneOfItsTools) {
  ASSERT_EQ(qtxChangeBank(5), Result::Ok);
  // The change itself is followed by a fresh read of the sensor, which is why bank 5's tool 3 is
  // in the store as soon as the call returns.
  EXPECT_THAT(CommandsSent(), ElementsAre(57, 10, 15, 16, 11, 2, 3));
  EXPECT_EQ(RunningBankNumber(), 5);
  EXPECT_EQ(ToolType(3), VsaType::Count);
  ASSERT_TRUE(RunCycles());
  // The parameters are the tool selected before and the one selected now: tool 1 of bank 0 gives
  // way to tool 3, the one tool bank 5 has.
  EXPECT_THAT(Notices(Notice::ActiveVsaChanged), ElementsAre(NoticeParameters{1, 3}));
}

TEST_F(Banks, TheCycleCatchesUpWithAChangeThatFailedHalfWay) {
  int16_t bank = 0;
  for (const Command failing : {Command::GetVisionSensorData, Command::GetBankSetting}) {
    bank = bank == 0 ? 5 : 0;
    // A monitor request still on its way could use up the one-time refusal, and the change of bank
    // would then succeed.
    ASSERT_TRUE(window.RunUntil([] { return !Controller().monitor().progress.request_outstanding; }));
    sensor.Once(failing, script::Refuse(kRefusal));
    // The sensor has switched by the time the read is refused, so the call fails while the sensor
    // already runs the new bank. The rounds go to bank 5 and then back to bank 0, so there is a
    // real change in both.
    EXPECT_EQ(qtxChangeBank(bank), Result::Refused);
    ASSERT_TRUE(Await(Notice::SettingsReloaded));
    EXPECT_TRUE(SameBytes(CommData_CurrentBank, sensor.State()->Bank(bank)));
  }
}

TEST_F(Banks, StoredToolsSurviveAChangeAndBack) {
  ToolType(2) = VsaType::Count;
  ASSERT_EQ(Sensor().SetVsaSetting(2, VsaPart::Whole), teERROR_CODE::None);
  Forget();
  ASSERT_EQ(qtxConfirmBankSetting(true), Result::Ok);
  ASSERT_TRUE(Await(Notice::ConfirmBankDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(17, 18));
  // Bank 0 is bit 0, so the mask is 1. The second mask stays 0 because no bank is being deleted.
  EXPECT_THAT(StoreRequest(), ElementsAre(1, 1, 0, 0));

  ASSERT_EQ(qtxChangeBank(5), Result::Ok);
  // Bank 5 has no tool 2, so None proves that the store was really replaced and that the Count
  // seen after the way back was read from the sensor.
  EXPECT_EQ(ToolType(2), VsaType::None);
  ASSERT_EQ(qtxChangeBank(0), Result::Ok);
  EXPECT_EQ(ToolType(2), VsaType::Count);
  EXPECT_TRUE(SameBytes(sensor.State()->StoredBank(0), CommData_CurrentBank));
}

TEST_F(Banks, ConfirmingWithoutStoringGoesBackToTheFlash) {
  ASSERT_EQ(qtxSetFocus(7), Result::Ok);
  ASSERT_EQ(qtxConfirmBankSetting(false), Result::Ok);
  ASSERT_TRUE(Await(Notice::ConfirmBankDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(40, 17, 18, 11, 3));
  // The focus of 7 was sent but not stored, so reading the bank back brings 100 again.
  EXPECT_EQ(CurrentPicture().wAutoFocusAdjustPosition, 100);
}

TEST_F(Banks, CopyRenameAndDeleteEachPostTheirNotice) {
  // Bank 7 is neither the source nor the target of the copy, yet its cached entry has to go as
  // well.
  GUIData_BankCache[7].valid = true;
  ASSERT_EQ(qtxCopyBank(5, 31), Result::Ok);
  EXPECT_FALSE(GUIData_BankCache[7].valid);
  // Giving the notice as a number checks the message value itself, which a renumbered enumeration
  // would change unnoticed.
  ASSERT_TRUE(Await(Notice{0x8100 + 64}));
  EXPECT_THAT(CommandsSent(), ElementsAre(58, 17, 18));
  // Bank 31 is the top bit: 1 << 31 is 0x80000000. The mask names the target of the copy, not its
  // source.
  EXPECT_THAT(StoreRequest(), ElementsAre(0x80000000, 1, 0, 0));

  // The name field has 16 places. The first name has 20 characters and is cut after the 'f', which
  // fills the field without a terminating zero.
  const std::pair<const char16_t*, std::u16string_view> names[] = {{u"0123456789abcdefghij", u"0123456789abcdef"},
                                                                   {u"Cap", u"Cap"}};
  for (const auto& [given, kept] : names) {
    GUIData_BankCache[0].valid = true;
    ASSERT_EQ(qtxSetBankName(0, given), Result::Ok);
    EXPECT_FALSE(GUIData_BankCache[0].valid);
    ASSERT_TRUE(Await(Notice{0x8100 + 68}));
    EXPECT_EQ(TextOf(CommData_CurrentBank.sBankSettingCommon.sBankName.awcBankName), kept);
  }
  // The longer name had left 'f' in the last place, so a zero here shows that the short name also
  // cleared the rest of the field.
  EXPECT_EQ(CommData_CurrentBank.sBankSettingCommon.sBankName.awcBankName[15], 0);

  ASSERT_EQ(qtxDeleteBank(5), Result::Ok);
  ASSERT_TRUE(Await(Notice{0x8100 + 66}));
  // Deleting bank 5 sets bit 5, 0x20, in both masks.
  EXPECT_THAT(StoreRequest(), ElementsAre(0x20, 1, 0, 0x20));
  ASSERT_EQ(qtxGetBankList(), Result::Ok);
  EXPECT_FALSE(CommData_BankList[5].byConfiguredBank);
  // Bank 31 got its tool 3 from bank 5 before that was deleted, so the copy does not depend on its
  // source.
  EXPECT_EQ(CommData_BankList[31].bySensorType[3], VsaType::Count);
}

TEST_F(Banks, AFailedPollPostsOnlyTheFailureWithItsCode) {
  sensor.Once(Command::GetConfirmBankSettingProgress, script::Refuse(kRefusal));
  ASSERT_EQ(qtxCopyBank(0, 1), Result::Ok);
  ASSERT_TRUE(Await(Notice::CopyBankFailed));
  // Further cycles give a late notice of success the time to arrive before its absence is checked.
  ASSERT_TRUE(RunCycles());
  EXPECT_THAT(Notices(Notice::CopyBankFailed), ElementsAre(NoticeParameters{kRefusal, 0}));
  EXPECT_THAT(Notices(Notice::CopyBankDone), IsEmpty());
}

TEST_F(Banks, DeletingTheRunningBankKeepsACommonFocus) {
  ASSERT_EQ(qtxSetChangeBankSetting(false, true), Result::Ok);
  ASSERT_EQ(qtxDeleteBank(0), Result::Ok);
  ASSERT_TRUE(Await(Notice::DeleteBankDone));
  EXPECT_EQ(ToolType(1), VsaType::None);
  EXPECT_EQ(CurrentPicture().wAutoFocusAdjustPosition, 100);

  sensor.Once(Command::MoveFocusPosition, script::Refuse(kRefusal));
  ASSERT_EQ(qtxDeleteBank(0), Result::Ok);
  // Waiting for either notice lets a wrong success show up as a mismatch instead of a wait that
  // runs out.
  EXPECT_EQ(AwaitAnyOf({Notice::DeleteBankDone, Notice::DeleteBankFailed}), Notice::DeleteBankFailed);
  // Deleting the running bank goes out with mode 0, while deleting bank 5 beside the running bank
  // 0 has mode 1.
  EXPECT_THAT(StoreRequest(), ElementsAre(1, 0, 0, 1));
}

TEST_F(Banks, FlashingStoresJustTheConfiguredBanks) {
  ASSERT_EQ(qtxConfirmBankSettingOnlyFlash(), Result::Ok);
  // Banks 0 and 5 are configured: 0x01 | 0x20 is 0x21.
  EXPECT_THAT(StoreRequest(), ElementsAre(0x21, 1, 1, 0));

  // The banks are cleared on the sensor alone, so the call has to ask it which ones are
  // configured. With none left, it succeeds without a store request.
  for (const int bank : {0, 5}) Clear(sensor.State()->Bank(bank));
  Forget();
  ASSERT_EQ(qtxConfirmBankSettingOnlyFlash(), Result::Ok);
  EXPECT_THAT(CommandsSent(), ElementsAre(56));
}

TEST_F(Banks, RecoversOneToolOrTheWholeBank) {
  // The comparison answers 0 or 1, so a 9 left over would show that it wrote nothing.
  uint32_t differs = 9;
  ASSERT_EQ(qtxBackupBankSetting(), Result::Ok);
  ToolType(1) = VsaType::None;
  ASSERT_EQ(qtxSetFocus(7), Result::Ok);

  ASSERT_EQ(qtxRecoverBankSetting(false, 1), Result::Ok);
  ASSERT_TRUE(Await(Notice::RecoverBankDone));
  EXPECT_THAT(CommandsSent(), ElementsAre(40, 20));
  EXPECT_EQ(ToolType(1), VsaType::Shape);
  ASSERT_EQ(qtxCompareBankSetting(&differs), Result::Ok);
  // Only tool 1 was recovered. The changed focus still sets the bank apart from its backup.
  EXPECT_EQ(differs, 1u);

  DataChangeObserver_ClearAll();
  ASSERT_EQ(qtxRecoverBankSetting(true), Result::Ok);
  EXPECT_TRUE(DataChangeObserver_TakeAnyImageChanged());
  ASSERT_TRUE(Await(Notice::RecoverBankDone));
  // The first 40 and 20 come from the steps above. The recovery of the whole bank adds 20, 17 and
  // 18, so it also stores the bank.
  EXPECT_THAT(CommandsSent(), ElementsAre(40, 20, 20, 17, 18));
  ASSERT_EQ(qtxCompareBankSetting(&differs), Result::Ok);
  EXPECT_EQ(differs, 0u);
}

TEST_F(Banks, SendsNothingWithoutABackupOrABankNumber) {
  EXPECT_EQ(qtxRecoverBankSetting(false), Result::NotAllowed);
  ASSERT_EQ(qtxBackupBankSetting(), Result::Ok);
  // Bank numbers end at 31, so 32 names no bank, and the call must stop before it builds a mask or
  // indexes a store with it.
  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = 32;
  EXPECT_EQ(qtxConfirmBankSetting(true), Result::NotAllowed);
  EXPECT_EQ(qtxRecoverBankSetting(true), Result::NotAllowed);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

using BankBackup = ControlTest;

TEST_F(BankBackup, CountsOnlyOnceABankHasBeenRead) {
  // A backup taken before the connection succeeds but holds no bank that was read, so the recovery
  // after connecting is still refused.
  ASSERT_EQ(qtxBackupBankSetting(), Result::Ok);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(qtxRecoverBankSetting(false), Result::NotAllowed);
  EXPECT_EQ(sensor.Count(Command::SetBankSetting), 0);

  // An unused bank is a bank all the same.
  ASSERT_EQ(qtxChangeBank(9), Result::Ok);
  ASSERT_EQ(qtxBackupBankSetting(), Result::Ok);
  EXPECT_EQ(qtxRecoverBankSetting(false), Result::Ok);
}

TEST_F(Banks, TheBankChosenByTheInputsStaysWhenTheyNoLongerCount) {
  ASSERT_EQ(qtxSetChangeBankSetting(true, false), Result::Ok);
  {
    const auto state = sensor.State();
    state->changes().byActiveBankNo = 5;
    // The raised counter tells the cycle that the settings have changed and need to be read again.
    ++state->changes().dwActiveSettingChangeCounter;
  }
  ASSERT_TRUE(Await(Notice::SettingsReloaded));
  ASSERT_EQ(qtxSetChangeBankSetting(false, false), Result::Ok);
  const tsVISIONSENSOR_SYSTEM_SETTING stored = sensor.State()->StoredSystem();
  // The bank that the inputs chose is written to the system setting as the internal number, so
  // that it stays selected once the inputs are switched off.
  EXPECT_EQ(stored.byInternalBankNo, 5);
  EXPECT_EQ(stored.byExternalBankSwitch, 0);
}

}  // namespace

/*
 * Checks the output, trigger, system and network settings by calling the setters on a connected
 * test sensor and comparing the front end's global copy with what the sensor runs and stores.
 * Scripted refusals and a cut link then show which side keeps the old value when a step fails. The
 * last two tests need no connection and cover the check of sensor names and the trigger error.
 */
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/OutputApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/SystemApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;

constexpr uint16_t kRefusal = 17;

using Outputs = ConnectedTest;
using SystemSetting = ConnectedTest;

TEST_F(Outputs, WithoutSendingOnlyTheModelChanges) {
  // The last argument decides about sending; with false the current bank changes here and no
  // command goes out.
  ASSERT_EQ(qtxSetOutputPatternWithTotal(3, {teOUT_PATTERN::Logic1, {}, {}, teOUT_PATTERN::AnyNg}, true, false),
            Result::Ok);
  EXPECT_THAT(CurrentCommon().abyOutPattern, ElementsAre(27, 0, 0, 26));
  EXPECT_EQ(CurrentCommon().byTotalType, 3);
  EXPECT_EQ(CurrentCommon().byTriggerError, 1);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

TEST_F(Outputs, OnlyToolsAndEarlierLogicOutputsFeedALogicOutput) {
  tsLOGIC_OUTPUT logic = {LogicOperator::Or};
  // Everything is assigned, so whatever is missing from the stored masks was filtered out by the
  // setter.
  std::ranges::fill(logic.aeAssign, teLOGIC_ASSIGNS::Inverted);
  logic.aeAssign[6] = teLOGIC_ASSIGNS::Direct;
  logic.aeAssign[7] = teLOGIC_ASSIGNS::Unused;
  for (const uint16_t index : {0, 3}) ASSERT_EQ(qtxSetLogicOutputSetting(index, logic), Result::Ok);
  EXPECT_THAT(CurrentCommon().abyLogicOperator, ElementsAre(1, 0, 0, 1));
  // Bit n stands for assignment n. The low byte 0x50 keeps bits 4 and 6: 7 is unused, and 0 to 3
  // and 5 cannot feed a logic output. Output 3 also gets bits 27 to 29 (0x38000000) for the three
  // logic outputs before it, which output 0 does not have.
  EXPECT_THAT(CurrentCommon().adwLogicAssign, ElementsAre(0x003fff50, 0, 0, 0x383fff50));
  // Bit 6 is missing here because that assignment is direct, which turns 0x50 into 0x10.
  EXPECT_THAT(CurrentCommon().adwLogicInvert, ElementsAre(0x003fff10, 0, 0, 0x383fff10));

  // With settings of the base version both setters are refused, even for values that were accepted
  // before.
  CommData_SystemInfo.sSettingVersion = kBaseFileVersion;
  EXPECT_EQ(qtxSetLogicOutputSetting(0, logic), Result::NotAllowed);
  EXPECT_EQ(qtxSetOutputPatternWithTotal(0, {}, false, true), Result::NotAllowed);
}

TEST_F(Outputs, ATriggerSetterChangesOnlyTheTimeOfItsType) {
  // The 999 belongs to the other trigger type and must be ignored. The times are two bytes each,
  // low byte first, so the internal 50 stays in front and 40 follows it.
  ASSERT_EQ(qtxSetTriggerTimerSettings({TriggerType::External, 40, 999}), Result::Ok);
  ASSERT_TRUE(sensor.WaitForRequests(Command::SetTriggerDelay));
  EXPECT_THAT(BytesOf(sensor.State()->RunningBank().sBankSettingCommon.sTriggerSetting).first(5),
              ElementsAre(50, 0, 40, 0, 0));
  ASSERT_EQ(qtxSetTriggerSettingsSynchronized({TriggerType::External, 41, 999}), Result::Ok);
  EXPECT_THAT(BytesOf(CurrentCommon().sTriggerSetting).first(5), ElementsAre(50, 0, 41, 0, 1));
  ASSERT_EQ(qtxSetTriggerSettingsSynchronized({TriggerType::Internal, 999, 60}), Result::Ok);
  EXPECT_THAT(BytesOf(CurrentCommon().sTriggerSetting).first(5), ElementsAre(60, 0, 41, 0, 0));
}

TEST_F(Outputs, SwitchingOneByHandLeavesTheOthers) {
  // Each output is one bit. Switching on output 3 turns 0101 into 1101, and switching off output 0
  // then leaves 1100.
  sensor.State()->status.wOutputState = 0b0101;
  ASSERT_EQ(qtxChangeState(10), Result::Ok);
  ASSERT_EQ(qtxSendOutputState(3, true), Result::Ok);
  EXPECT_EQ(sensor.State()->status.wOutputState, 0b1101);
  ASSERT_TRUE(RunCycles(3));
  ASSERT_EQ(qtxSendOutputState(0, false), Result::Ok);
  EXPECT_EQ(sensor.State()->status.wOutputState, 0b1100);
}

TEST_F(SystemSetting, IsStoredWithEachValueInItsPlace) {
  using enum teIN_PATTERN;
  const tsINPUT_SETTING input = {1, {Trigger2, Control1, Control2, Unused, BankBit0, BankBit4}, 7};
  const tsOUTPUT_SETTING output = {{{}, teOUTPUT_STYLES::NormallyClosed}, 1, 20, 30, 10};
  ASSERT_EQ(qtxSetInOutSetting(input, output, 2), Result::Ok);
  EXPECT_THAT(CommandsSent(), ElementsAre(19, 15, 16, 16));
  ASSERT_EQ(qtxSetCameraSystemSetting(u"a name that is too long", {5, "12345678"}), Result::Ok);
  ASSERT_EQ(qtxSetPictureLogCondition(1), Result::Ok);

  const tsVISIONSENSOR_SYSTEM_SETTING stored = sensor.State()->StoredSystem();
  const auto bytes = BytesOf(stored);
  // The I/O type 2 comes first, then the input's leading 1 and the six patterns as numbers, with
  // the unused one as 0.
  EXPECT_THAT(bytes.subspan(10, 8), ElementsAre(2, 1, 2, 3, 4, 0, 5, 9));
  // The stored order differs from the struct's: 30 stands before 20, then 10, and the output
  // styles come last.
  EXPECT_THAT(bytes.subspan(34, 12), ElementsAre(1, 0, 30, 0, 20, 0, 10, 0, 0, 1, 0, 0));
  EXPECT_THAT(bytes.subspan(94, 2), ElementsAre(1, 1));
  // The name is cut to 16 characters, while a password of 8 fits whole.
  EXPECT_EQ(TextOf(stored.sMachineName.awcMachineName), u"a name that is t");
  EXPECT_EQ(stored.byPasswordEnable, 1);
  EXPECT_EQ(TextOf(stored.acPassword), "12345678");

  // What follows the terminator must not be stored: the password bytes after "12" are 0 and hold
  // nothing of "left".
  ASSERT_EQ(qtxSetCameraSystemSetting(u"", {0, "12\0left"}), Result::Ok);
  EXPECT_THAT(BytesOf(CommData_SystemSetting).first(9), ElementsAre(0, '1', '2', 0, 0, 0, 0, 0, 0));
}

TEST_F(SystemSetting, IsTakenBackOnBothSidesWhenStoringFails) {
  // The new setting has already reached the sensor when storing it is refused, so the old one must
  // be restored there as well as here.
  sensor.Once(Command::StartConfirmSystemSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSetCameraIOType(2), Result::Refused);
  EXPECT_EQ(CommData_SystemSetting.sInOutSetting.byIoType, 1);
  EXPECT_EQ(sensor.State()->system.sInOutSetting.byIoType, 1);

  sensor.Once(Command::GetConfirmSystemSettingProgress, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(qtxSetCameraIOType(2), Result::NotConnected);
  EXPECT_EQ(CommData_SystemSetting.sInOutSetting.byIoType, 1);
}

TEST_F(SystemSetting, ConfirmingStoresOrGoesBack) {
  // Going back has to be tried first: once true has been stored, reverting would return to true.
  for (const bool store : {false, true}) {
    ASSERT_EQ(qtxSetScreenReverse(true), Result::Ok);
    ASSERT_EQ(qtxConfirmSystemSetting(store), Result::Ok);
    EXPECT_EQ(CommData_SystemSetting.sSetup.byReverse, store);
    EXPECT_EQ(sensor.State()->StoredSystem().sSetup.byReverse, store);
  }
}

TEST_F(SystemSetting, TheAddressStaysWhenOnlyItsSecondSendingFails) {
  // The setting is sent twice, and scripted answers are used up in order, so the first sending
  // succeeds and the second is refused. The new address then stays on both sides.
  sensor.Once(Command::SetNetworkSetting, script::Deliver(Delivery::Normal));
  sensor.Once(Command::SetNetworkSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSetCameraNetwork({{10, 0, 0, 2}, {255, 0, 0, 0}, {10, 0, 0, 1}}), Result::Refused);
  EXPECT_THAT(BytesOf(CommData_NetworkSetting).first(13), ElementsAre(1, 10, 0, 0, 2, 255, 0, 0, 0, 10, 0, 0, 1));
  EXPECT_TRUE(SameBytes(sensor.State()->network, CommData_NetworkSetting));
}

TEST(SensorName, IsUsableForProfinetInLowerCaseOnly) {
  // Only the first 17 characters are looked at. An underscore in 17th place spoils the name, but
  // in 18th place it goes unnoticed.
  const std::pair<const char16_t*, bool> names[] = {
      {u"sensor-1.a", true},         {u"Sensor", false},           {u"a_b", false}, {u"", false},
      {u"0123456789abcdef_", false}, {u"0123456789abcdefg_", true}};
  for (const auto& [name, expected] : names) {
    uint32_t usable = 9;
    ASSERT_EQ(qtxCheckCameraNameForProfinet(name, &usable), Result::Ok);
    EXPECT_EQ(usable, expected);
  }
}

TEST(SensorError, ATriggerErrorCountsOnlyWhenTheBankAsks) {
  const RecordedErrors failed_checks;
  // The error bit stays set through both rounds, so the bank's own flag alone turns the answer
  // from 0 to 1.
  CommData_MonitorData.state.Current().adwErrorBits[2] = 1;
  uint32_t raised = 9;
  for (const uint8_t asks : {0, 1}) {
    CommData_CurrentBank.sBankSettingCommon.byTriggerError = asks;
    ASSERT_EQ(qtxCheckCameraError(teERROR_CODE::TriggerError, &raised), Result::Ok);
    EXPECT_EQ(raised, asks);
  }
  EXPECT_EQ(qtxCheckCameraError(teERROR_CODE::DiskFull, &raised), Result::InvalidArgument);
  EXPECT_EQ(qtxCheckCameraError(teERROR_CODE::None, &raised), Result::InvalidArgument);
}

}  // namespace

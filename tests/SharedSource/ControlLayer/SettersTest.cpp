// What all control functions that send a setting have in common.

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FtpApi.h"
#include "SharedSource/ControlLayer/MasterImageApi.h"
#include "SharedSource/ControlLayer/OutputApi.h"
#include "SharedSource/ControlLayer/SystemApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/TestClock.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;
using Call = std::function<Result()>;

constexpr uint16_t kRefusal = 17;

// One row for each function that sends a setting. The tests below run over all rows, so a new
// function is covered by adding its row. Many rows are filled by position, which ties them to the
// order of these fields.
struct Setter {
  const char* name;
  Command command;  // The first that it sends.
  Call call;
  std::vector<Call> bad_calls;
  // The state in which the call is allowed. In another state it gives NotAllowed, apart from the
  // exception for Run below.
  OperationState state = OperationState::Base;
  std::optional<uint8_t> camera_kind;  // When it needs one.
  bool live = false;                   // It does not wait for the answer.
  // Allowed in the Run state in addition to the state named above.
  bool also_while_running = false;
  bool diverges = false;  // The sensor's bank is not meant to equal the model's afterwards.
};

// The lambda captures nothing, so its arguments have to be globals or constants. They are
// evaluated when the test makes the call and not when the table is built, which ToolOfOtherSensors
// needs, as it asks which kind of sensor is connected.
#define CALL(call) [] { return call; }

constexpr tsINPUT_SETTING kInput = {.eTypes = 1, .eFuncs = {teIN_PATTERN::Trigger2, teIN_PATTERN::BankBit4}};
// The delay, pulse and light sit at their upper limits and are accepted. The bad calls in the
// table go one beyond: 5001, 1001 and 1001.
constexpr tsOUTPUT_SETTING kOutput = {.eMode = 1, .wDelay = 5000, .wPulse = 1000, .wExtLight = 1000};
constexpr teOUT_PATTERN kLogic = teOUT_PATTERN::Logic4;
constexpr uint32_t kLive = ToByte(DisplaySource::LiveImage);
constexpr uint32_t kLogged = ToByte(DisplaySource::HistoryImage);
// In tenths of a pixel, 300 x 220 pixels from (10, 10): the middle across is 10 + 299 / 2 = 159.5.
constexpr tsPOINT kCenter = {1595, 1195};
constexpr tsSIZE kSize = {3000, 2200};

const tsBANK_SETTING_VSA kShape = valid::PatternTool(VsaType::Shape, valid::Box(100, 80, 60, 40));
// Receives the results of all calls that return one. It is shared, so a test that wants to see
// whether a call wrote to it has to set it first.
uint32_t cell;

// Picks the area tool that the connected sensor cannot have: a monochrome tool for a colour sensor
// and the other way round.
tsBANK_SETTING_VSA ToolOfOtherSensors() {
  return valid::AreaTool(CommData_IsColorSensor() ? VsaType::MonoArea : VsaType::ColorArea, valid::Box(0, 0, 40, 40));
}

constexpr tsFTP_SETTING kFtp = {.sConnection = {.sAddr = {{10, 0, 0, 9}}, .wPortNo = 21},
                                .sTransfer = {.eTrigger = 1, .wMaxFileIndex = 999, .awcDirectory = u"line"}};

// Changes nothing but the trigger, so that a refusal can come from no other field. The table uses
// 2 and -1, one beyond either end.
tsFTP_SETTING FtpWithTrigger(int32_t trigger) {
  tsFTP_SETTING ftp = kFtp;
  ftp.sTransfer.eTrigger = trigger;
  return ftp;
}

// This and the next helper each hold the other half at accepted values, so a refusal is due to the
// half that was passed.
Result SetInput(const tsINPUT_SETTING& input) { return qtxSetInOutSetting(input, kOutput, 2); }
Result SetOutput(const tsOUTPUT_SETTING& output) { return qtxSetInOutSetting(kInput, output, 2); }

// The rows run in this order over one connection, and each starts from what the rows before left.
// ChangeBank moves to bank 31 before DeleteBank removes bank 0, for instance. The first row also
// serves to break the link in the test of a lost connection, so it must send its command at once.
// Good and bad values mostly lie on either side of a limit, such as bank 31 and 32, and a centre
// of 65536 + 1594 would look acceptable if it were cut to 16 bits.
const Setter kSetters[] = {
    {"ValidateVsaSearchArea",
     Command::SetVsaSetting,
     CALL(qtxValidateVsaSearchArea(&cell, false)),
     {CALL(qtxValidateVsaSearchArea(nullptr, false))}},
    {"SetVsaSetting",
     Command::SetVsaSetting,
     CALL(qtxSetVsaSetting(1, kShape, VsaPart::Whole, true, &cell)),
     {CALL(qtxSetVsaSetting(-1, kShape, VsaPart::Whole, true, &cell)),
      CALL(qtxSetVsaSetting(17, kShape, VsaPart::Whole, true, &cell)),
      CALL(qtxSetVsaSetting(1, ToolOfOtherSensors(), VsaPart::Whole, true, &cell)),
      CALL(qtxSetVsaSetting(1, kShape, 3, true, &cell)), CALL(qtxSetVsaSetting(1, kShape, VsaPart::Whole, 2, &cell)),
      CALL(qtxSetVsaSetting(1, kShape, VsaPart::Whole, true, nullptr))}},
    {.name = "SetVsaThreshold",
     .command = Command::SetShapeSensorScore,
     .call = CALL(qtxSetVsaThreshold(1, kShape)),
     .bad_calls = {CALL(qtxSetVsaThreshold(17, kShape))},
     .live = true},
    {"SendAllVsaSetting", Command::SetVsaSetting, qtxSendAllVsaSetting},
    {"CopyVsaSetting",
     Command::SetVsaSetting,
     CALL(qtxCopyVsaSetting(1, 2, &cell)),
     {CALL(qtxCopyVsaSetting(1, 1, &cell)), CALL(qtxCopyVsaSetting(1, 17, &cell))}},
    {.name = "DeleteVsaSetting",
     .command = Command::DeleteVsaSetting,
     .call = CALL(qtxDeleteVsaSetting(1)),
     .bad_calls = {CALL(qtxDeleteVsaSetting(17))},
     .diverges = true},

    {"SetPictureSize",
     Command::SetBankSetting,
     CALL(qtxSetPictureSize(true, false, kCenter, kSize)),
     {CALL(qtxSetPictureSize(true, false, {147, 1195}, kSize)),
      CALL(qtxSetPictureSize(true, true, {1595, 2250}, kSize))}},
    {"SetPictureSizeForce",
     Command::SetBankSetting,
     CALL(qtxSetPictureSizeForce(false, kCenter, kSize, true)),
     {CALL(qtxSetPictureSizeForce(false, kCenter, {305, 300})),
      CALL(qtxSetPictureSizeForce(false, {65536 + 1594, 1195}, kSize))}},
    {.name = "SetTemporaryPictureSizeMaximized",
     .command = Command::SetBankSetting,
     .call = qtxSetTemporaryPictureSizeMaximized,
     .diverges = true},
    {"SetMaster",
     Command::SetBankSetting,
     CALL(qtxSetMaster(&cell, kLive)),
     {CALL(qtxSetMaster(&cell, ToByte(DisplaySource::MasterImage))), CALL(qtxSetMaster(&cell, kLogged)),
      CALL(qtxSetMaster(&cell, kLogged, 301))}},
    {"RestoreMaster", Command::SetBankSetting, qtxRestoreMaster},
    {"SetLightAdjust",
     Command::SetLightAdjustSetting,
     CALL(qtxSetLightAdjust(true, true, kCenter, kSize)),
     {CALL(qtxSetLightAdjust(true, true, kCenter, {300, 290}))}},
    {.name = "GetOutlineInfo",
     .command = Command::GetOutlineInfo,
     .call = CALL(qtxGetOutlineInfo(true)),
     .bad_calls = {CALL(qtxGetOutlineInfo(2)), CALL(qtxGetOutlineInfo(true, 17))},
     .also_while_running = true},

    {"ChangeBank", Command::SwitchBank, CALL(qtxChangeBank(31)), {CALL(qtxChangeBank(32)), CALL(qtxChangeBank(-1))}},
    {"CopyBank",
     Command::CopyBankSetting,
     CALL(qtxCopyBank(0, 31)),
     {CALL(qtxCopyBank(0, 32)), CALL(qtxCopyBank(-1, 1))}},
    {"SetBankName",
     Command::ChangeBankName,
     CALL(qtxSetBankName(0, u"Caps")),
     {CALL(qtxSetBankName(32, u"Caps")), CALL(qtxSetBankName(0, nullptr))}},
    {"DeleteBank", Command::DeleteBankSetting, CALL(qtxDeleteBank(0)), {CALL(qtxDeleteBank(32))}},
    {"ConfirmBankSetting", Command::StartConfirmBankSetting, CALL(qtxConfirmBankSetting(true))},
    {"ConfirmBankSettingOnlyFlash", Command::GetBankList, CALL(qtxConfirmBankSettingOnlyFlash())},
    {"RecoverBankSetting",
     Command::SetBankSetting,
     CALL(qtxRecoverBankSetting(false)),
     {CALL(qtxRecoverBankSetting(false, 17))}},
    {"SetChangeBankSetting", Command::SetVisionsensorSystemSetting, CALL(qtxSetChangeBankSetting(true, true))},

    {.name = "SendTrigger",
     .command = Command::SendTrigger,
     .call = qtxSendTrigger,
     .state = OperationState::Live,
     .also_while_running = true},
    {.name = "SetBrightLevel",
     .command = Command::SetBrightLevel,
     .call = CALL(qtxSetBrightLevel(120)),
     .bad_calls = {CALL(qtxSetBrightLevel(0)), CALL(qtxSetBrightLevel(121))},
     .live = true},
    {"SetShootingCondition",
     Command::SetPictureSetting,
     CALL(qtxSetShootingCondition(1, false, 2)),
     {CALL(qtxSetShootingCondition(121, false, 2)), CALL(qtxSetShootingCondition(1, false, 3))}},
    {"SetLightingMode", Command::SetPictureSetting, CALL(qtxSetLightingMode(1)), {CALL(qtxSetLightingMode(2))}},
    {"SetColorFilter",
     Command::SetPictureSetting,
     CALL(qtxSetColorFilter(6)),
     {CALL(qtxSetColorFilter(7))},
     OperationState::Base,
     CameraKind::Color},
    {"SetPictureZoom",
     Command::SetPictureSetting,
     CALL(qtxSetPictureZoom(true)),
     {},
     OperationState::Base,
     CameraKind::Mono},
    {"SetFocus", Command::SetPictureSetting, CALL(qtxSetFocus(500)), {CALL(qtxSetFocus(501))}},
    {"MoveFocus", Command::MoveFocusPosition, CALL(qtxMoveFocus(500, true)), {CALL(qtxMoveFocus(501, true))}},
    {"SetWhiteBalance",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetWhiteBalance(1, 2, 3, 4)),
     {},
     OperationState::Base,
     CameraKind::Color},
    {"TrapezoidModification",
     Command::SetSetupSetting,
     CALL(qtxTrapezoidModification(2, -450, 450)),
     {CALL(qtxTrapezoidModification(3, 0, 0)), CALL(qtxTrapezoidModification(0, -451, 0)),
      CALL(qtxTrapezoidModification(0, 0, 451))}},
    {"TrapezoidAngleSetting",
     Command::SetTrapezoidAngle,
     CALL(qtxTrapezoidAngleSetting(450, -450)),
     {CALL(qtxTrapezoidAngleSetting(451, 0)), CALL(qtxTrapezoidAngleSetting(0, -451))},
     OperationState::Adjust,
     {},
     true},
    {"SetScreenReverse", Command::SetSetupSetting, CALL(qtxSetScreenReverse(true))},
    {"InitializeCamera", Command::StartInitialize, CALL(qtxInitializeCamera())},

    {"SetOutputPattern",
     Command::SetBankSetting,
     CALL(qtxSetOutputPattern({kLogic}, true, true)),
     {CALL(qtxSetOutputPattern({kLogic, teOUT_PATTERN{31}}, true, true)),
      CALL(qtxSetOutputPattern({teOUT_PATTERN{-1}}, true, true))}},
    {"SetOutputPatternWithTotal",
     Command::SetBankSetting,
     CALL(qtxSetOutputPatternWithTotal(6, {kLogic}, true, true)),
     {CALL(qtxSetOutputPatternWithTotal(2, {}, true, true)), CALL(qtxSetOutputPatternWithTotal(7, {}, true, true)),
      CALL(qtxSetOutputPatternWithTotal(1, {teOUT_PATTERN::AllOk}, true, true)),
      CALL(qtxSetOutputPatternWithTotal(1, {teOUT_PATTERN{31}}, true, true))}},
    {"SetLogicOutputSetting",
     Command::SetBankSetting,
     CALL(qtxSetLogicOutputSetting(3, {1, {{}, {}, {}, {}, teLOGIC_ASSIGNS::Inverted}})),
     {CALL(qtxSetLogicOutputSetting(4, {}))}},
    {.name = "SetTriggerTimerSettings",
     .command = Command::SetTriggerCycleTime,
     .call = CALL(qtxSetTriggerTimerSettings({0, 0, 10000})),
     .bad_calls = {CALL(qtxSetTriggerTimerSettings({0, 0, 0})), CALL(qtxSetTriggerTimerSettings({0, 0, 10001}))},
     .live = true},
    {"SetTriggerSettingsSynchronized",
     Command::SetTriggerSettings,
     CALL(qtxSetTriggerSettingsSynchronized({1, 1000, 0})),
     {CALL(qtxSetTriggerSettingsSynchronized({1, 1001, 1})), CALL(qtxSetTriggerSettingsSynchronized({2, 1, 1}))}},
    {"SendOutputState",
     Command::SendOutputState,
     CALL(qtxSendOutputState(3, true)),
     {CALL(qtxSendOutputState(4, true))},
     OperationState::OutputTest},

    {"SetPictureLogCondition",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetPictureLogCondition(1)),
     {CALL(qtxSetPictureLogCondition(2))}},
    {"SetPictureLogState",
     Command::SetPictureLogState,
     CALL(qtxSetPictureLogState(1)),
     {CALL(qtxSetPictureLogState(2))},
     OperationState::Run},
    {"SetCameraNetwork",
     Command::SetNetworkSetting,
     CALL(qtxSetCameraNetwork({{10, 0, 0, 2}, {255}})),
     {CALL(qtxSetCameraNetwork({{}, {255}})), CALL(qtxSetCameraNetwork({{255, 255, 255, 255}, {255}})),
      CALL(qtxSetCameraNetwork({{127, 0, 0, 1}, {255}})), CALL(qtxSetCameraNetwork({{10}, {}})),
      CALL(qtxSetCameraNetwork({{10}, {255, 255, 255, 255}}))}},
    {"SetCameraIOType",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetCameraIOType(2)),
     {CALL(qtxSetCameraIOType(0)), CALL(qtxSetCameraIOType(3))}},
    {"SetInOutSetting",
     Command::SetVisionsensorSystemSetting,
     CALL(SetInput(kInput)),
     {CALL(qtxSetInOutSetting(kInput, kOutput, 0)), CALL(SetInput({-1, {teIN_PATTERN::Trigger1}})),
      CALL(SetInput({0, {teIN_PATTERN::Control1}})),
      CALL(SetInput({0, {teIN_PATTERN::Trigger1, teIN_PATTERN::Trigger2}})),
      CALL(SetInput({0, {teIN_PATTERN::Trigger1, teIN_PATTERN{10}}})), CALL(SetOutput({.wPulse = 0})),
      CALL(SetOutput({.wPulse = 1001})), CALL(SetOutput({.eMode = 2, .wPulse = 1})),
      CALL(SetOutput({.wDelay = 5001, .wPulse = 1})), CALL(SetOutput({.wPulse = 1, .wExtLight = 1001})),
      CALL(SetOutput({.eStyle = {teOUTPUT_STYLES{2}}, .wPulse = 1}))}},
    {"SetCameraSystemSetting",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetCameraSystemSetting(u"line-2", {1, "1234"})),
     {CALL(qtxSetCameraSystemSetting(nullptr, {}))}},
    {"ConfirmSystemSetting", Command::StartConfirmSystemSetting, CALL(qtxConfirmSystemSetting(true))},
    {"SetFtpSetting",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetFtpSetting(true, kFtp)),
     {CALL(qtxSetFtpSetting(true, FtpWithTrigger(2))), CALL(qtxSetFtpSetting(true, FtpWithTrigger(-1)))}},
    {"ExecuteFtpTest",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxExecuteFtpTest(kFtp)),
     {CALL(qtxExecuteFtpTest(FtpWithTrigger(2)))}},
    {"SetFieldNetwork",
     Command::SetVisionsensorSystemSetting,
     CALL(qtxSetFieldNetwork(2, 1)),
     {CALL(qtxSetFieldNetwork(3, 0)), CALL(qtxSetFieldNetwork(0, 2))}},
};

// Starts successfully and has no step that would end it, so it keeps the controller busy until a
// test finishes it by hand.
class EndlessCommand final : public AsyncCommandProcesserBase {
  Result Begin() override { return Result::Ok; }
};

// A snapshot of what a setter could change in the model, for comparison before and after a call.
// Of the bank list it takes the names alone, so a change counter that moves meanwhile does not
// count as a change.
std::vector<uint8_t> ModelBytes() {
  std::vector<uint8_t> bytes;
  const auto add = [&](std::span<const uint8_t> record) { bytes.insert(bytes.end(), record.begin(), record.end()); };
  add(BytesOf(CommData_CurrentBank));
  add(BytesOf(CommData_SystemSetting));
  add(BytesOf(CommData_NetworkSetting));
  for (const tsBANK_LIST& entry : CommData_BankList) add(BytesOf(entry.sBankName));
  return bytes;
}

class Setters : public ConnectedTest, public testing::WithParamInterface<uint8_t> {
 protected:
  Setters() : ConnectedTest(GetParam()) {}

  void PrepareSensor(SensorState& state) override {
    state.AddTool(0, VsaType::PositionAdjust) = valid::PatternTool(VsaType::PositionAdjust, valid::Box(40, 40, 40, 40));
    auto& tool = state.AddTool(1, VsaType::Shape) = valid::PatternTool(VsaType::Shape, valid::Box(140, 100, 40, 40));
    tool.sRegisterSetting.sShape.sTemplateMask.abyBuff[500] = 0;
  }

  void SetUp() override {
    // The connection comes first, since the calls below need the sensor's settings in the model.
    ConnectedTest::SetUp();
    // There is a master image to take back.
    ASSERT_EQ(qtxSetMaster(&cell, kLive), Result::Ok);
    Forget();
    // Keeps a copy of the running bank for the row RecoverBankSetting. The edit on the next line
    // touches the copy and not the bank, so a model that took the copy over in spite of a refusal
    // could be noticed.
    qtxBackupBankSetting();
    GUIData_BankBackup.sBankSettingCommon.byTotalType = TotalType::AnyOk;
  }

  // Runs the check on each setter that this kind of sensor has, in a state that allows it.
  void ForEachSetter(const std::function<void(const Setter&)>& check) {
    for (const Setter& setter : kSetters) {
      // A row that names no kind of sensor takes the kind under test as its own and is therefore
      // never skipped.
      if (setter.camera_kind.value_or(GetParam()) != GetParam()) continue;
      SCOPED_TRACE(setter.name);
      ASSERT_EQ(Controller().ChangeState(setter.state), Result::Ok);
      // Comes after the change of state, so that CommandsSent lists what the setter sent and not
      // the command for the new state.
      Forget();
      check(setter);
      ASSERT_EQ(Controller().ChangeState(OperationState::Base), Result::Ok);
    }
  }

  void ExpectTurnedDown(const Call& call, Result expected) {
    // The snapshot covers all the records at once, so a setter that changes a record it has no
    // business with is caught too.
    const std::vector<uint8_t> before = ModelBytes();
    EXPECT_EQ(call(), expected);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both byte lists on a failure.
    EXPECT_TRUE(ModelBytes() == before);
  }
};

INSTANTIATE_TEST_SUITE_P(MonoAndColor, Setters, testing::Values(CameraKind::Mono, CameraKind::Color));

TEST_P(Setters, SendNothingForABadArgumentOrWhileACommandRuns) {
  ForEachSetter([this](const Setter& setter) {
    // An arbitrary value that must still be there after the bad calls: a refused call does not
    // write its result.
    cell = 7;
    for (const Call& call : setter.bad_calls) ExpectTurnedDown(call, Result::InvalidArgument);
    EXPECT_EQ(cell, 7u);
    // With a command running, even the good call is turned down. It has to be finished again
    // below, before the loop changes the state for the next row.
    ASSERT_EQ(Controller().StartAsyncProcess(Controller().Command<EndlessCommand>()), Result::Ok);
    ExpectTurnedDown(setter.call, Result::NotAllowed);
    Controller().FinishAsyncProcess();
    // Covers the bad calls and the blocked good call together.
    EXPECT_THAT(CommandsSent(), IsEmpty());
  });
}

TEST_P(Setters, TellOfALostLinkAndThenOfNoConnection) {
  // The first row's call is the one that meets the breaking link, and the rows after it find no
  // connection. Both cases give the same result.
  sensor.Once(kSetters[0].command, script::Deliver(Delivery::CloseMidFrame));
  for (const Setter& setter : kSetters) {
    SCOPED_TRACE(setter.name);
    // The state and the kind of sensor have not been set up for the rows, so this also shows that
    // a missing connection is reported ahead of a wrong state or an unsuitable sensor.
    ExpectTurnedDown(setter.call, Result::NotConnected);
  }
}

TEST_P(Setters, NeedTheirStateAndTheirKindOfSensor) {
  for (const OperationState state : {OperationState::Base, OperationState::Run}) {
    ASSERT_EQ(Controller().ChangeState(state), Result::Ok);
    for (const Setter& setter : kSetters) {
      SCOPED_TRACE(setter.name);
      // SendTrigger, for example, belongs to Live and may also be used in Run, so it is turned
      // down in the Base round and accepted in the Run round.
      const bool allowed = setter.state == state || (setter.also_while_running && state == OperationState::Run);
      if (!allowed || setter.camera_kind.value_or(GetParam()) != GetParam()) {
        ExpectTurnedDown(setter.call, Result::NotAllowed);
      } else if (state == OperationState::Run) {
        // Calls that are allowed in Base are left to the other tests; making them here would
        // change the settings under the rows that follow.
        EXPECT_EQ(setter.call(), Result::Ok);
      }
    }
  }
}

TEST_P(Setters, LeaveTheModelAsItWasWhenTheSensorRefuses) {
  ForEachSetter([this](const Setter& setter) {
    // A live setter returns before the answer, so it cannot report the refusal as its result.
    // LiveSetters covers what happens to those.
    if (setter.live) return;
    sensor.Once(setter.command, script::Refuse(kRefusal));
    ExpectTurnedDown(setter.call, Result::Refused);
    // The refused command must be the last one: a setter that sends several may not go on after
    // the first was refused.
    EXPECT_THAT(CommandsSent(), ElementsAre(static_cast<int>(setter.command)));
    EXPECT_FALSE(Controller().IsCommandRunning());
  });
}

TEST_P(Setters, LeaveBothSidesAlikeWhenTheSensorAgrees) {
  sensor.State()->progress_step = 100;
  const TestClock clock;
  ForEachSetter([this](const Setter& setter) {
    ASSERT_EQ(setter.call(), Result::Ok);
    // Live setters return before their request has reached the sensor, and others leave a command
    // running. Both waits are needed before the two sides can be compared.
    ASSERT_TRUE(sensor.WaitForRequests(setter.command));
    ASSERT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));
    if (setter.diverges) {
      // Reads the bank back from the sensor, since these setters leave the model different on
      // purpose. The comparison then shows that the model can still catch up.
      ASSERT_EQ(qtxGetBankSetting(), Result::Ok);
    }
    const auto state = sensor.State();
    EXPECT_TRUE(SameBytes(state->RunningBank(), CommData_CurrentBank));
    EXPECT_TRUE(SameBytes(state->system, CommData_SystemSetting));
    EXPECT_TRUE(SameBytes(state->network, CommData_NetworkSetting));
  });
}

constexpr int kShapeTool = 1;
constexpr int kCountTool = 3;
constexpr int kAreaTool = 4;

using OperationChange = std::function<void(tsSENSOROPERATIONSETTINGDETAIL&)>;

// Sends the tool's threshold as the front end's slider would: the stored record with one field moved.
Result SetThreshold(int vsa, const OperationChange& change) {
  // Works on a copy, so that the model changes through the call alone and not through this helper.
  tsBANK_SETTING_VSA setting = CommData_CurrentBank.asBankSettingVsa[vsa];
  change(setting.sOperationSetting);
  return qtxSetVsaThreshold(static_cast<int16_t>(vsa), setting);
}

// The same change, sent with the rest of the tool's operation and waited for.
Result SetOperation(int vsa, const OperationChange& change) {
  tsBANK_SETTING_VSA setting = CommData_CurrentBank.asBankSettingVsa[vsa];
  change(setting.sOperationSetting);
  // The call needs a place for this result, which is of no interest here.
  uint32_t rolled_back = 0;
  return qtxSetVsaSetting(static_cast<int16_t>(vsa), setting, VsaPart::Operation, true, &rolled_back);
}

const tsSENSOROPERATIONSETTINGDETAIL& Operation(const tsBANK_SETTING_ALL& bank, int vsa) {
  return bank.asBankSettingVsa[vsa].sOperationSetting;
}

// One row for each value that is sent without waiting for the answer. The functions take and give
// plain numbers, so that one test can drive a score, a time and an angle alike. Values must stay
// small, because some fields are narrowed to a byte.
struct LiveSetter {
  const char* name;
  Command command;
  std::function<Result(uint16_t)> set;
  // The value that it sets, as a bank and a system setting hold it.
  std::function<int(const tsBANK_SETTING_ALL&, const tsVISIONSENSOR_SYSTEM_SETTING&)> value;
  // The state that the live setter needs. A whole send works in Base, so a row with another state
  // has to leave it first.
  OperationState state = OperationState::Base;
  // A setter that waits for the sensor, and sends the same field with others, by this command.
  std::function<Result(uint16_t)> set_synchronously = nullptr;
  Command synchronous_command = Command::None;
  // Decides what a switch of banks does to the value: one in the bank changes with it, while one
  // in the system setting stays.
  bool in_bank = true;  // Otherwise in the system setting.
};

// The count tool sends its score as well, so it follows the shape tool, whose score verdicts are counted.
const LiveSetter kLiveSetters[] = {
    {"ShapeScore", Command::SetShapeSensorScore,
     [](uint16_t score) { return SetThreshold(kShapeTool, [&](auto& operation) { operation.sShape.wScore = score; }); },
     [](const tsBANK_SETTING_ALL& bank, const auto&) { return Operation(bank, kShapeTool).sShape.wScore; },
     OperationState::Base,
     [](uint16_t score) { return SetOperation(kShapeTool, [&](auto& operation) { operation.sShape.wScore = score; }); },
     Command::SetVsaSetting},
    {"WorkCount", Command::SetSensorScore,
     [](uint16_t count) {
       // The count is kept in a single byte; the largest value that the tests send is 70.
       return SetThreshold(kCountTool,
                           [&](auto& operation) { operation.sCount.byLowerWorkCnt = NarrowU16ToU8(count); });
     },
     [](const tsBANK_SETTING_ALL& bank, const auto&) { return Operation(bank, kCountTool).sCount.byLowerWorkCnt; },
     OperationState::Base,
     [](uint16_t count) {
       return SetOperation(kCountTool,
                           [&](auto& operation) { operation.sCount.byLowerWorkCnt = NarrowU16ToU8(count); });
     },
     Command::SetVsaSetting},
    {"AreaThreshold", Command::SetAreaSensorScore,
     [](uint16_t low) {
       return SetThreshold(kAreaTool, [&](auto& operation) { operation.sArea.dwLowThreshold = low; });
     },
     [](const tsBANK_SETTING_ALL& bank, const auto&) {
       return static_cast<int>(Operation(bank, kAreaTool).sArea.dwLowThreshold);
     },
     OperationState::Base,
     [](uint16_t low) {
       return SetOperation(kAreaTool, [&](auto& operation) { operation.sArea.dwLowThreshold = low; });
     },
     Command::SetVsaSetting},
    {"CycleTime", Command::SetTriggerCycleTime,
     [](uint16_t time) {
       // The cycle time goes with the internal trigger and the delay, in the next row, with the
       // external one. The argument that does not belong to the type is 0.
       return qtxSetTriggerTimerSettings({TriggerType::Internal, 0, time});
     },
     [](const tsBANK_SETTING_ALL& bank, const auto&) {
       return bank.sBankSettingCommon.sTriggerSetting.wInternalCycleTime;
     },
     OperationState::Base,
     [](uint16_t time) {
       return qtxSetTriggerSettingsSynchronized({TriggerType::Internal, 0, time});
     },
     Command::SetTriggerSettings},
    {"TriggerDelay", Command::SetTriggerDelay,
     [](uint16_t delay) {
       return qtxSetTriggerTimerSettings({TriggerType::External, delay, 0});
     },
     [](const tsBANK_SETTING_ALL& bank, const auto&) { return bank.sBankSettingCommon.sTriggerSetting.wDelay; },
     OperationState::Base,
     [](uint16_t delay) {
       return qtxSetTriggerSettingsSynchronized({TriggerType::External, delay, 0});
     },
     Command::SetTriggerSettings},
    {"Brightness", Command::SetBrightLevel, qtxSetBrightLevel,
     [](const tsBANK_SETTING_ALL& bank, const auto&) { return bank.sBankSettingCommon.sPicture.wBrightness; },
     OperationState::Base, [](uint16_t level) { return qtxSetShootingCondition(level, false, BrightnessMode::Normal); },
     Command::SetPictureSetting},
    {"Keystone", Command::SetTrapezoidAngle,
     [](uint16_t angle) { return qtxTrapezoidAngleSetting(NarrowU16ToS16(angle), 0); },
     [](const auto&, const tsVISIONSENSOR_SYSTEM_SETTING& system) {
       return system.sSetup.sTrapezoidAdjust.nHorizontalAngle;
     },
     OperationState::Adjust,
     [](uint16_t angle) {
       // Passes the direction that the model holds, so that the angle is what changes.
       return qtxTrapezoidModification(CommData_SystemSetting.sSetup.sTrapezoidAdjust.byCorrectSkewDir,
                                       NarrowU16ToS16(angle), 0);
     },
     Command::SetSetupSetting, false},
};

class LiveSetters : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    // The tools sit in separate places of the running bank, one for each kind of threshold in the
    // table.
    state.AddTool(kShapeTool, VsaType::Shape) = valid::PatternTool(VsaType::Shape, valid::Box(40, 40, 40, 40));
    state.AddTool(kCountTool, VsaType::Count) = valid::PatternTool(VsaType::Count, valid::Box(100, 40, 40, 40));
    state.AddTool(kAreaTool, VsaType::MonoArea) = valid::AreaTool(VsaType::MonoArea, valid::Box(160, 40, 40, 40));
  }

  // Runs each check in the setter's state.
  void ForEachSetter(const std::function<void(const LiveSetter&)>& check) {
    for (const LiveSetter& setter : kLiveSetters) {
      SCOPED_TRACE(setter.name);
      ASSERT_EQ(Controller().ChangeState(setter.state), Result::Ok);
      check(setter);
      ASSERT_EQ(Controller().ChangeState(OperationState::Base), Result::Ok);
    }
  }

  // Counts every verdict on this command since the window began to record. Tests therefore note
  // the number beforehand and wait for that number plus the verdicts they expect.
  size_t Verdicts(Command command) const {
    return std::ranges::count(window.Received(Notice::ReplyArrived), static_cast<intptr_t>(command),
                              &platform::Message::lparam);
  }

  [[nodiscard]] bool AwaitVerdicts(Command command, size_t total) {
    // Running the window's messages is what lets a verdict be taken. Until a test gets here, a
    // refusal may have arrived, but the model still shows the value that was set.
    return window.RunUntil([&] { return Verdicts(command) >= total; });
  }

  void ExpectBothSidesHold(const LiveSetter& setter, int value) {
    // The model and the sensor are both compared with a given number and not with each other,
    // since both could be wrong in the same way.
    EXPECT_EQ(setter.value(CommData_CurrentBank, CommData_SystemSetting), value);
    const auto state = sensor.State();
    EXPECT_EQ(setter.value(state->RunningBank(), state->system), value);
  }

  // Sends the running bank and the system setting whole, as the model holds them, as other setters do. Both go out
  // even when the sensor refuses the first.
  static Result SendWholeSettings() {
    // Both setters used below are allowed in Base, while the keystone row works in Adjust.
    if (const Result result = Controller().ChangeState(OperationState::Base); Failed(result)) return result;
    const tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
    tsOUTPUT_PATTERNS patterns = {};
    // The bank stores its output patterns as bytes and the call takes the enumeration, so each one
    // is converted.
    std::ranges::transform(common.abyOutPattern, patterns.aeFuncs,
                           [](uint8_t function) { return teOUT_PATTERN{function}; });
    const Result bank = qtxSetOutputPattern(patterns, common.byTriggerError != 0, true);
    // Sends the value that is already there. What matters is that the whole system record goes out
    // with it.
    const Result system = qtxSetPictureLogCondition(CommData_SystemSetting.byPictureLogCondition);
    // If both are refused, the first refusal is the one reported.
    return Failed(bank) ? bank : system;
  }
};

// Refuses the request, but answers only when released.
SensorReply RefuseLate(SensorState& state, const SensorRequest& request) {
  // The refusal is decided when the request arrives, and the stall holds back just its delivery.
  // The next request stays behind it until Release.
  SensorReply reply = script::Refuse(kRefusal)(state, request);
  reply.delivery = Delivery::Stall;
  return reply;
}

TEST_F(LiveSetters, TakeBackTheValueThatTheSensorKeptWhenItRefuses) {
  ForEachSetter([this](const LiveSetter& setter) {
    const size_t earlier = Verdicts(setter.command);
    ASSERT_EQ(setter.set(40), Result::Ok);
    // Waits for the first verdict before setting 50, so that the two values go out one after the
    // other and do not merge.
    ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 1));
    sensor.Once(setter.command, script::Refuse(kRefusal));
    ASSERT_EQ(setter.set(50), Result::Ok);
    ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 2));
    // 40 was taken and 50 refused. The model showed 50 for a while and must be back at 40.
    ExpectBothSidesHold(setter, 40);
  });
}

TEST_F(LiveSetters, TakeBackTheLastValueOfABurstThatTheSensorTook) {
  ForEachSetter([this](const LiveSetter& setter) {
    const size_t earlier = Verdicts(setter.command);
    // The first request is taken but its answer is held back, and the second is refused. The
    // scripts are used in this order.
    sensor.Once(setter.command, script::Deliver(Delivery::Stall));
    sensor.Once(setter.command, script::Refuse(kRefusal));
    const int sent = sensor.Count(setter.command);
    ASSERT_EQ(setter.set(40), Result::Ok);
    ASSERT_TRUE(sensor.WaitForRequests(setter.command, sent + 1));
    // The second value waits behind the first, and the third takes its place.
    ASSERT_EQ(setter.set(50), Result::Ok);
    ASSERT_EQ(setter.set(60), Result::Ok);
    sensor.Release();
    // Three values make two requests, because 60 replaced 50 while it waited. The sensor took 40
    // and refused 60, so 40 is what both sides must hold; 50 was never sent.
    ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 2));
    ExpectBothSidesHold(setter, 40);
  });
}

// The same value may go out twice: once while the first copy is answered, and again in place of the values between.
// Each verdict is on its own copy, so the refusal of the first takes nothing back from the second.
TEST_F(LiveSetters, KeepARepeatedValueThatTheSensorTookAfterRefusingItsFirstCopy) {
  const std::vector<std::vector<uint16_t>> bursts = {{28, 28}, {29, 30, 29}, {5, 5, 5}, {40, 45, 40, 45}};
  for (const std::vector<uint16_t>& burst : bursts) {
    ForEachSetter([&](const LiveSetter& setter) {
      const uint16_t last = burst.back();
      // If the value were there already, the checks at the end would pass without anything having
      // been sent. The last values 28, 29, 5 and 45 differ from one burst to the next for this
      // reason.
      ASSERT_NE(setter.value(CommData_CurrentBank, CommData_SystemSetting), last);
      const size_t earlier = Verdicts(setter.command);
      // Just the first copy is refused. The request that carries the rest is answered normally.
      sensor.Once(setter.command, RefuseLate);
      const int sent = sensor.Count(setter.command);
      ASSERT_EQ(setter.set(burst.front()), Result::Ok);
      ASSERT_TRUE(sensor.WaitForRequests(setter.command, sent + 1));
      for (const uint16_t value : burst | std::views::drop(1)) ASSERT_EQ(setter.set(value), Result::Ok);
      sensor.Release();
      ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 2));
      // However long the burst, two requests go out: the first value alone and the last one of
      // those that waited. From 40, 45, 40, 45 the sensor sees 40 and then 45.
      ASSERT_EQ(sensor.Count(setter.command), sent + 2);
      ExpectBothSidesHold(setter, last);
      // A whole send writes what the model believes. Had the refusal wrongly taken the value back,
      // this would carry the mistake to the sensor.
      ASSERT_EQ(SendWholeSettings(), Result::Ok);
      ExpectBothSidesHold(setter, last);
    });
  }
}

// A whole send of the bank or system setting that the sensor took carries the newest value too, so a verdict that
// arrives after it on an earlier request no longer tells what the sensor holds.
TEST_F(LiveSetters, KeepAValueThatAWholeSendCarriedWhenARefusalIsTakenAfterIt) {
  ForEachSetter([&](const LiveSetter& setter) {
    const int kept = setter.value(CommData_CurrentBank, CommData_SystemSetting);
    // The value has to be a new one, so that a wrongly taken refusal would visibly go back to the
    // old value.
    ASSERT_NE(kept, 28);
    const size_t earlier = Verdicts(setter.command);
    sensor.Once(setter.command, RefuseLate);
    const int sent = sensor.Count(setter.command);
    ASSERT_EQ(setter.set(28), Result::Ok);
    ASSERT_TRUE(sensor.WaitForRequests(setter.command, sent + 1));
    // Released before the whole send, which could not get past a held link. No messages run in
    // between, so the verdict stays in the queue.
    sensor.Release();
    // The refusal is answered first, but its verdict is taken only after the whole send.
    ASSERT_EQ(SendWholeSettings(), Result::Ok);
    ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 1));
    ExpectBothSidesHold(setter, 28);
    // Sent a second time now that the verdict has been taken, to show that it did not leave an old
    // value for later sends.
    ASSERT_EQ(SendWholeSettings(), Result::Ok);
    ExpectBothSidesHold(setter, 28);
  });
}

// A live change that waits goes out ahead of a whole send, which carries the newest value again; so the refusal of
// the copy that the live command carried takes nothing back.
TEST_F(LiveSetters, KeepAValueThatAWholeSendCarriedBehindTheRefusedLiveChange) {
  // Chosen by its position in the table, where index 5 is the brightness. A row put in ahead of it
  // would change which setter is tested here.
  const LiveSetter& brightness = kLiveSetters[5];
  ASSERT_NE(brightness.value(CommData_CurrentBank, CommData_SystemSetting), 28);
  sensor.Once(brightness.command, script::Refuse(kRefusal));
  // The trigger serves to occupy the link: its answer stays out until Release.
  sensor.Once(Command::SendTrigger, script::Deliver(Delivery::Stall));
  // Keeps the link busy, so that the live change waits.
  ASSERT_EQ(TcpCommTask_AppendRequest({Command::SendTrigger}), teERROR_CODE::None);
  ASSERT_TRUE(sensor.WaitForRequests(Command::SendTrigger));
  ASSERT_EQ(brightness.set(28), Result::Ok);
  // Lets the link go on once the whole send waits.
  std::thread release([this] {
    while (!TcpCommTask_IsRequestPending(Command::SetBankSetting)) std::this_thread::yield();
    // This has to happen on another thread, because the whole send below blocks the test until the
    // link has gone on.
    sensor.Release();
  });
  // An EXPECT and not an ASSERT: leaving the test before the join would destroy a running thread,
  // which ends the program.
  EXPECT_EQ(SendWholeSettings(), Result::Ok);
  release.join();
  ASSERT_TRUE(AwaitVerdicts(brightness.command, 1));
  ExpectBothSidesHold(brightness, 28);
  ASSERT_EQ(SendWholeSettings(), Result::Ok);
  ExpectBothSidesHold(brightness, 28);
}

TEST_F(LiveSetters, LeaveAValueThatWasSetSinceTheRefusedOne) {
  const LiveSetter& brightness = kLiveSetters[5];
  sensor.Once(brightness.command, script::Refuse(kRefusal));
  ASSERT_EQ(brightness.set(50), Result::Ok);
  // The verdict is taken only once this returns.
  ASSERT_EQ(qtxSetShootingCondition(70, false, BrightnessMode::Normal), Result::Ok);
  // The refusal of 50 arrives when the model already holds 70, which a later call set. Going back
  // from there would lose a value that the sensor took.
  ASSERT_TRUE(AwaitVerdicts(brightness.command, 1));
  ExpectBothSidesHold(brightness, 70);
  // The user still hears of the refusal, even though no value is taken back.
  EXPECT_THAT(PopErrors(), testing::Contains(kRefusal));
}

// The verdict on one tool's threshold says nothing about another's.
TEST_F(LiveSetters, TakeBackOnlyTheThresholdOfTheToolThatWasRefused) {
  const int kept = Operation(CommData_CurrentBank, kShapeTool).sShape.wScore;
  sensor.Once(Command::SetShapeSensorScore, script::Refuse(kRefusal));
  ASSERT_EQ(SetThreshold(kShapeTool, [](auto& operation) { operation.sShape.wScore = 40; }), Result::Ok);
  // The count tool has a shape score of its own and sends it by the same command as the shape
  // tool.
  ASSERT_EQ(SetThreshold(kCountTool, [](auto& operation) { operation.sShape.wScore = 45; }), Result::Ok);
  // Two verdicts for two tools show that the second threshold did not take the place of the first,
  // as a newer value for the same tool would.
  ASSERT_TRUE(AwaitVerdicts(Command::SetShapeSensorScore, 2));
  const auto expect_scores = [&](const tsBANK_SETTING_ALL& bank) {
    EXPECT_EQ(Operation(bank, kShapeTool).sShape.wScore, kept);
    EXPECT_EQ(Operation(bank, kCountTool).sShape.wScore, 45);
  };
  expect_scores(CommData_CurrentBank);
  expect_scores(sensor.State()->RunningBank());
}

// Where a live change is when another request comes: all its values merged behind a request that holds the link; its
// first value on the wire and the rest merged behind it; the first answered, before or after its verdict is taken,
// while the rest is on the wire; or all answered, before or after their verdicts are taken.
enum class Moment { AllWaiting, FirstOnTheWire, FirstAnswered, FirstJudged, AllAnswered, AllJudged };
constexpr Moment kMoments[] = {Moment::AllWaiting,  Moment::FirstOnTheWire, Moment::FirstAnswered,
                               Moment::FirstJudged, Moment::AllAnswered,    Moment::AllJudged};

// The other request that meets the live change: the same field sent by a waiting setter, a switch
// to the other bank, a send of the whole records, or no request at all but the end of the
// connection.
enum class Event { SameFieldSynchronously, BankSwitch, WholeSend, LostLink };

constexpr int kFirstBank = 3;
constexpr int kOtherBank = 5;
// Differs from every value in the bursts, from 70 and from 46, so the number found at the end
// tells which request it came from.
constexpr uint16_t kBase = 35;
constexpr uint16_t kSynchronousValue = 70;
// Values repeated, alternating and moving on; the first goes out alone, the others merge.
const std::vector<std::vector<uint16_t>> kBursts = {{41, 41}, {42, 43, 42}, {44, 45}};
// Each refusal has a code of its own, so that the queue tells which ones it heard of.
constexpr uint16_t kFirstRefusal = 17;
// The codes run from 17 to 20 without a gap, because RefusalsHeard picks them out by that range. A
// further code must stay within it.
constexpr uint16_t kRestRefusal = 18;
constexpr uint16_t kEventRefusal = 19;
constexpr uint16_t kOtherBankRefusal = 20;
constexpr uint16_t kOtherBankValue = 46;

// How the sensor answers the live command, request by request; what a case leaves unused goes with it.
class ReplyPlan {
 public:
  void Add(bool taken, uint16_t refusal, bool stall) {
    // The test adds replies while the sensor's side takes them away, so both go through the lock.
    const std::lock_guard lock(mutex_);
    replies_.push_back({taken, refusal, stall});
  }

  SensorReply Answer(SensorState& state, const SensorRequest& request) {
    const std::lock_guard lock(mutex_);
    // With nothing planned the sensor answers normally, so a request that a case did not count on
    // is taken.
    if (replies_.empty()) return state.Answer(request);
    const Reply planned = replies_.front();
    replies_.pop_front();
    // The decision to take or refuse is carried out here, even if the reply is then stalled. A
    // value can thus be in the sensor while its verdict is still on the way, which the
    // expectations in Run build on.
    SensorReply reply = planned.taken ? state.Answer(request) : script::Refuse(planned.refusal)(state, request);
    if (planned.stall) reply.delivery = Delivery::Stall;
    return reply;
  }

 private:
  struct Reply {
    bool taken;
    uint16_t refusal;
    bool stall;
  };
  std::mutex mutex_;
  std::deque<Reply> replies_;
};

// Gives false after 30 s.
[[nodiscard]] bool SpinUntil(const std::function<bool()>& done) {
  // Unlike AwaitVerdicts, this runs no window messages. It can therefore wait until replies have
  // arrived without any verdict being taken, and it may be used from another thread.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// The same tools in two banks, of which the first runs.
class LiveSettersInTwoBanks : public LiveSetters {
 protected:
  void PrepareSensor(SensorState& state) override {
    // The first bank comes last, so that it is the active one when the loop ends. The tools are
    // added to the bank that is active at that moment, hence the switch before the call of the
    // base class.
    for (const int bank : {kOtherBank, kFirstBank}) {
      state.ConfigureBank(bank);
      state.changes().byActiveBankNo = state.system.byInternalBankNo = static_cast<uint8_t>(bank);
      LiveSetters::PrepareSensor(state);
    }
  }
};

// Each live setter's values, on the wire or merged, met by another request at every moment, with every pattern of
// takes and refusals: the sensor ends holding the last value that it took, in the bank where it was set, the model
// says what the sensor holds, the next whole send writes that again, and each refusal that came back is queued.
class LiveChangesMetByAnotherRequest : public LiveSettersInTwoBanks,
                                       public testing::WithParamInterface<std::tuple<size_t, Event>> {
 protected:
  // One combination of a burst, a moment and the sensor's decisions. It refers to the values and
  // does not copy them, which works because the bursts live as long as the program.
  struct Case {
    const std::vector<uint16_t>& values;
    Moment moment;
    bool first_taken;  // Only where the first goes out alone.
    bool rest_taken;
    bool event_taken;  // Not for a lost link.
  };

  // For a value in the system setting the bank makes no difference.
  int SensorValue(int bank) {
    const auto state = sensor.State();
    return setter_.value(state->Bank(bank), state->system);
  }
  int ModelValue() const { return setter_.value(CommData_CurrentBank, CommData_SystemSetting); }

  // The requests of the event that the sensor refuses, and the one that goes out first.
  std::vector<Command> EventCommands() const {
    // A whole send consists of two requests that both go out even if the first is refused, so both
    // are listed and both refusals get used up. A lost link has no request, and so its list is
    // empty.
    switch (event_) {
      case Event::SameFieldSynchronously: return {setter_.synchronous_command};
      case Event::BankSwitch: return {Command::SwitchBank};
      case Event::WholeSend: return {Command::SetBankSetting, Command::SetVisionsensorSystemSetting};
      case Event::LostLink: return {};
    }
    return {};
  }
  Command FirstCommandOfEvent() const {
    // Leaving a state such as Adjust sends a command of its own before the event's request. The
    // waiting thread has to look for that one; the later request could not come while the link is
    // held.
    const bool leaves_state = event_ != Event::SameFieldSynchronously && setter_.state != OperationState::Base;
    return leaves_state ? Command::VsaStateTransition : EventCommands().front();
  }

  Result RunEvent() const {
    switch (event_) {
      case Event::SameFieldSynchronously: return setter_.set_synchronously(kSynchronousValue);
      case Event::BankSwitch:
        // Banks are switched in Base, and the keystone row comes from Adjust.
        if (const Result result = Controller().ChangeState(OperationState::Base); Failed(result)) return result;
        return qtxChangeBank(kOtherBank);
      case Event::WholeSend: return SendWholeSettings();
      case Event::LostLink: break;
    }
    return Result::Ok;
  }

  // The codes of our refusals that have reached the queue.
  static std::set<int> RefusalsHeard() {
    std::set<int> heard;
    // Reading the queue empties it, so this also serves to discard old codes. Errors outside our
    // range are dropped, and two refusals with the same code, as in a whole send, count once.
    for (const int code : PopErrors()) {
      if (code >= kFirstRefusal && code <= kOtherBankRefusal) heard.insert(code);
    }
    return heard;
  }

  // Plays one case in four steps: it sets a known base value, brings the burst to the wanted
  // moment, lets the event happen, and then works out from the sensor's decisions what both sides
  // must hold. The case ends in the first bank, ready for the next one.
  void Run(const Case& c) {
    ASSERT_EQ(Controller().ChangeState(setter_.state), Result::Ok);
    // The waiting setter gives a base value that is certain to be in the sensor and adds no
    // verdict on the live command.
    ASSERT_EQ(setter_.set_synchronously(kBase), Result::Ok);
    ASSERT_EQ(SensorValue(kFirstBank), kBase);
    const int other_bank_value = SensorValue(kOtherBank);
    RefusalsHeard();
    ErrorManager::Clear();
    const size_t earlier = Verdicts(setter_.command);
    const int sent = sensor.Count(setter_.command);
    const bool all_waiting = c.moment == Moment::AllWaiting;
    // Shared with the script, which keeps the plan alive even if an assertion leaves this function
    // early.
    const auto plan = std::make_shared<ReplyPlan>();
    sensor.Always(setter_.command,
                  [plan](SensorState& state, const SensorRequest& request) { return plan->Answer(state, request); });

    int releases_due = 0;
    if (all_waiting) {
      // One reply is enough, as the whole burst merges into a single request. It is not stalled,
      // because the trigger is what holds the link here.
      plan->Add(c.rest_taken, kRestRefusal, false);
      const int triggers = sensor.Count(Command::SendTrigger);
      sensor.Once(Command::SendTrigger, script::Deliver(Delivery::Stall));
      ASSERT_EQ(TcpCommTask_AppendRequest({Command::SendTrigger}), teERROR_CODE::None);
      ASSERT_TRUE(sensor.WaitForRequests(Command::SendTrigger, triggers + 1));
      for (const uint16_t value : c.values) ASSERT_EQ(setter_.set(value), Result::Ok);
      // Counts the replies still held back. The thread below has to let go exactly this many, or
      // the event's request would never get through.
      releases_due = 1;
    } else {
      plan->Add(c.first_taken, kFirstRefusal, true);
      // The second reply is stalled too, so that the moments between the first answer and the last
      // can be held still.
      plan->Add(c.rest_taken, kRestRefusal, true);
      ASSERT_EQ(setter_.set(c.values.front()), Result::Ok);
      ASSERT_TRUE(sensor.WaitForRequests(setter_.command, sent + 1));
      for (const uint16_t value : c.values | std::views::drop(1)) ASSERT_EQ(setter_.set(value), Result::Ok);
      releases_due = 2;
      // The moments are compared by their order in the enumeration, so the order there must not
      // change.
      if (c.moment >= Moment::FirstAnswered) {
        sensor.Release();
        --releases_due;
        // The merged rest can go out only after the first reply, and its arrival proves that this
        // reply has been received.
        ASSERT_TRUE(sensor.WaitForRequests(setter_.command, sent + 2));
      }
      // An exact comparison: for the moment AllAnswered the first verdict has to stay untaken as
      // well.
      if (c.moment == Moment::FirstJudged) {
        ASSERT_TRUE(AwaitVerdicts(setter_.command, earlier + 1));
      }
      if (c.moment >= Moment::AllAnswered) {
        sensor.Release();
        --releases_due;
        // Waits for the link and not for the window. The replies are in, but no verdict has been
        // taken, which is the difference from AllJudged.
        ASSERT_TRUE(SpinUntil([&] { return !TcpCommTask_IsRequestPending(setter_.command); }));
      }
      if (c.moment == Moment::AllJudged) {
        ASSERT_TRUE(AwaitVerdicts(setter_.command, earlier + 2));
      }
    }

    // The end of a connection forgets the sensor's errors, so the queue is read before the link is lost.
    std::set<int> heard;
    if (event_ == Event::LostLink) {
      // The refusals have to be collected here; those whose verdicts have not been taken by now
      // are not expected in the list below.
      heard = RefusalsHeard();
      sensor.DropConnection();
      ASSERT_TRUE(AwaitLinkClosed());
      ASSERT_TRUE(Connect());
    } else {
      if (!c.event_taken) {
        for (const Command command : EventCommands()) sensor.Once(command, script::Refuse(kEventRefusal));
      }
      const Command first = FirstCommandOfEvent();
      // What holds the link lets go once the event's first request waits behind it.
      std::thread release([&] {
        // Nothing is held for the moments at which all was answered, so the thread ends at once.
        if (releases_due == 0 || !SpinUntil([&] { return TcpCommTask_IsRequestPending(first); })) return;
        for (int i = 0; i < releases_due; ++i) sensor.Release();
      });
      const Result result = RunEvent();
      // Joined before anything can leave the function. From here on no reply is stalled any more.
      release.join();
      EXPECT_EQ(result, c.event_taken ? Result::Ok : Result::Refused);
    }
    // In the new bank, before the verdicts from the old one are taken, the user sets a value that the sensor refuses:
    // what it takes back is what this bank held.
    const bool switched = event_ == Event::BankSwitch && c.event_taken;
    const bool set_in_other_bank = switched && setter_.in_bank;
    if (set_in_other_bank) {
      // Planned before the value is set. The replies for the burst have been used by now, so this
      // one meets the new request.
      plan->Add(false, kOtherBankRefusal, false);
      ASSERT_EQ(setter_.set(kOtherBankValue), Result::Ok);
    }

    // What the sensor took of the live values, in the order in which they were set.
    const bool lost = event_ == Event::LostLink;
    const bool first_out = !all_waiting;
    // The rest waits behind the first reply. If the link drops before that reply, the rest was
    // never sent; afterwards the sensor had it, even though its own reply was held back.
    const bool rest_out = !lost || c.moment >= Moment::FirstAnswered;
    // The last value that was sent and taken wins. For the burst 44, 45 with the first taken and
    // the rest refused this gives 44, with both refused it stays at 35, and with the rest taken it
    // is 45.
    int live = kBase;
    if (first_out && c.first_taken) live = c.values.front();
    if (rest_out && c.rest_taken) live = c.values.back();
    // A whole send carries what the model shows. That is the newest value as long as its verdict
    // is outstanding, even if the sensor refused it: for 44, 45 it carries 45. After all verdicts
    // were taken the model has gone back, and the send carries the value that the sensor really
    // held.
    const int carried = c.moment == Moment::AllJudged ? live : c.values.back();
    int expected = live;
    if (event_ == Event::SameFieldSynchronously && c.event_taken) expected = kSynchronousValue;
    if (event_ == Event::WholeSend && c.event_taken) expected = carried;

    // Answered means that a verdict reaches the window. A reply that was still stalled when the
    // link dropped never arrives, so it must not be waited for.
    const bool first_answered = first_out && (!lost || c.moment >= Moment::FirstAnswered);
    const bool rest_answered = all_waiting ? !lost : !lost || c.moment >= Moment::AllAnswered;
    // The three flags add 0 or 1 each, so the wait covers exactly the verdicts that will come.
    ASSERT_TRUE(AwaitVerdicts(setter_.command, earlier + first_answered + rest_answered + set_in_other_bank));
    // An empty script ends the plan, and the whole sends below are answered normally.
    sensor.Always(setter_.command, {});

    EXPECT_EQ(SensorValue(kFirstBank), expected);
    if (setter_.in_bank) {
      // A verdict from the first bank must not change the bank that is running now.
      EXPECT_EQ(SensorValue(kOtherBank), other_bank_value);
    }
    // After the switch the model shows the other bank, where the refused 46 has been taken back. A
    // value in the system setting is not affected by the switch.
    EXPECT_EQ(ModelValue(), switched && setter_.in_bank ? other_bank_value : expected);
    // For a lost link the queue was read before the connection ended, so what counts is whether
    // the verdict had been taken by then and not whether the reply had arrived.
    const bool first_judged = lost ? c.moment == Moment::FirstJudged || c.moment == Moment::AllJudged : first_answered;
    const bool rest_judged = lost ? c.moment == Moment::AllJudged : rest_answered;
    std::set<int> refusals;
    if (first_judged && !c.first_taken) refusals.insert(kFirstRefusal);
    if (rest_judged && !c.rest_taken) refusals.insert(kRestRefusal);
    if (!lost && !c.event_taken) refusals.insert(kEventRefusal);
    if (set_in_other_bank) refusals.insert(kOtherBankRefusal);
    // Read after all verdicts were taken; any earlier, refusals would be missing.
    if (!lost) heard = RefusalsHeard();
    EXPECT_EQ(heard, refusals);

    // If the model remembered a wrong value without showing it, this send would bring it to the
    // sensor.
    ASSERT_EQ(SendWholeSettings(), Result::Ok);
    EXPECT_EQ(SensorValue(kFirstBank), expected);
    if (switched) {
      if (setter_.in_bank) {
        EXPECT_EQ(SensorValue(kOtherBank), other_bank_value);
      }
      EXPECT_EQ(ModelValue(), setter_.in_bank ? other_bank_value : expected);
      // Goes back for the next case. The check below then sees the first bank's value as it came
      // from the sensor.
      ASSERT_EQ(qtxChangeBank(kFirstBank), Result::Ok);
    }
    EXPECT_EQ(ModelValue(), expected);
    // The sensor's change counters have moved, and the settings that the cycle reads again for that must not wait
    // behind a live change that the next case holds on the wire. The next request goes out once the reply before it
    // has been dealt with.
    ASSERT_TRUE(RunCycles(1));
  }

  const LiveSetter& setter_ = kLiveSetters[std::get<0>(GetParam())];
  const Event event_ = std::get<1>(GetParam());
};

TEST_P(LiveChangesMetByAnotherRequest, LeaveTheSensorWithTheLastValueItTookAndTheModelSayingSo) {
  for (const std::vector<uint16_t>& values : kBursts) {
    for (const Moment moment : kMoments) {
      for (const bool first_taken : {true, false}) {
        // With the whole burst waiting, no value goes out alone, so there is no first answer to
        // vary.
        if (moment == Moment::AllWaiting && !first_taken) continue;
        for (const bool rest_taken : {true, false}) {
          for (const bool event_taken : {true, false}) {
            // A lost link cannot be refused. For the requests each burst gives 5 * 8 + 4 = 44
            // cases, which makes 132 in all, and for the lost link half of that, 66.
            if (event_ == Event::LostLink && !event_taken) continue;
            SCOPED_TRACE(testing::Message()
                         << "values " << testing::PrintToString(values) << ", moment " << static_cast<int>(moment)
                         << ", first " << first_taken << ", rest " << rest_taken << ", event " << event_taken);
            Run({values, moment, first_taken, rest_taken, event_taken});
            // An ASSERT in Run leaves just Run. The loops stop here, because the next case would
            // start from an unknown state with replies perhaps still held.
            if (HasFatalFailure()) return;
          }
        }
      }
    }
  }
}

std::string NameOfCase(const testing::TestParamInfo<std::tuple<size_t, Event>>& info) {
  // Indexed by the event, so the names must stand in the order of the enumeration. Test names may
  // hold letters, digits and underscores.
  constexpr const char* kEvents[] = {"SameFieldSynchronously", "BankSwitch", "WholeSend", "LostLink"};
  return std::string(kLiveSetters[std::get<0>(info.param)].name) + "_" +
         kEvents[static_cast<int>(std::get<1>(info.param))];
}

// Seven setters and four events make 28 instances. The range follows the size of the table, so a
// new row joins in by itself.
INSTANTIATE_TEST_SUITE_P(EachSetterAndEvent, LiveChangesMetByAnotherRequest,
                         testing::Combine(testing::Range(size_t{0}, std::size(kLiveSetters)),
                                          testing::Values(Event::SameFieldSynchronously, Event::BankSwitch,
                                                          Event::WholeSend, Event::LostLink)),
                         NameOfCase);

// A synchronous setter in another bank sends that bank's value of the field, which tells nothing of what the bank of a
// change still awaiting its verdict holds: back there, a refusal takes back that bank's own value.
TEST_F(LiveSettersInTwoBanks, TakeBackTheirOwnBanksValueAfterTheFieldWasSentInAnotherBank) {
  // The filter leaves out the rows whose value lies in the system setting, as that is the same in
  // every bank.
  for (const LiveSetter& setter : kLiveSetters | std::views::filter(&LiveSetter::in_bank)) {
    SCOPED_TRACE(setter.name);
    ASSERT_EQ(setter.set_synchronously(kBase), Result::Ok);
    ErrorManager::Clear();
    const size_t earlier = Verdicts(setter.command);
    const auto plan = std::make_shared<ReplyPlan>();
    // Both live changes are refused, so neither 41 nor 42 may be left anywhere.
    plan->Add(false, kFirstRefusal, false);
    plan->Add(false, kRestRefusal, false);
    sensor.Always(setter.command,
                  [plan](SensorState& state, const SensorRequest& request) { return plan->Answer(state, request); });
    // No verdict is taken until the end: the front end makes all these calls in one go.
    ASSERT_EQ(setter.set(41), Result::Ok);
    ASSERT_EQ(qtxChangeBank(kOtherBank), Result::Ok);
    // Puts 70 into the other bank. If it were taken for the first bank's known value, the refusals
    // would lead back to 70 and not to 35.
    ASSERT_EQ(setter.set_synchronously(kSynchronousValue), Result::Ok);
    ASSERT_EQ(qtxChangeBank(kFirstBank), Result::Ok);
    ASSERT_EQ(setter.set(42), Result::Ok);
    // The verdict on 41 is taken here as well, after two switches of bank and a newer value.
    ASSERT_TRUE(AwaitVerdicts(setter.command, earlier + 2));
    sensor.Always(setter.command, {});

    EXPECT_THAT(PopErrors(), testing::UnorderedElementsAre(kFirstRefusal, kRestRefusal));
    ExpectBothSidesHold(setter, kBase);
    ASSERT_EQ(SendWholeSettings(), Result::Ok);
    ExpectBothSidesHold(setter, kBase);
    const auto state = sensor.State();
    // The other bank keeps its own value throughout, also after the refusals and the whole send.
    EXPECT_EQ(setter.value(state->Bank(kOtherBank), state->system), kSynchronousValue);
  }
}

using AddingAToolAndReadingTheStatus = ConnectedTest;

TEST_F(AddingAToolAndReadingTheStatus, HaveGuardsOfTheirOwn) {
  int16_t vsa = 0;
  EXPECT_EQ(qtxAddVsaSetting(5, &vsa), Result::InvalidArgument);
  // A type that would turn into Shape if it were cut to eight bits; it has to be refused at its
  // full width.
  EXPECT_EQ(qtxAddVsaSetting(256 + VsaType::Shape, &vsa), Result::InvalidArgument);

  // Focusing goes on after the call returns, so a command is running. Adding a tool is then not
  // allowed, while reading the status still is.
  ASSERT_EQ(qtxAutoFocus(), Result::Ok);
  EXPECT_EQ(qtxAddVsaSetting(VsaType::Shape, &vsa), Result::NotAllowed);
  EXPECT_EQ(qtxGetRegistStatus(), Result::Ok);

  sensor.DropConnection();
  ASSERT_TRUE(AwaitLinkClosed());
  EXPECT_EQ(qtxAddVsaSetting(VsaType::Shape, &vsa), Result::NotConnected);
  // Without a connection even the status cannot be read.
  EXPECT_EQ(qtxGetRegistStatus(), Result::NotConnected);
}

}  // namespace

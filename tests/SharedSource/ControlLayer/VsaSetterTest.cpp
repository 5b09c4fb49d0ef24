// What every function that sends a tool, the master image or the picture-size area has in common.

#include <functional>
#include <memory>

#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/MasterImageApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum teCOMMAND_CODE;

constexpr uint32_t kLive = ToByte(DisplaySource::LiveImage);
constexpr tsPOINT kCenter = {1595, 1195};
constexpr tsSIZE kSize = {3000, 2200};
constexpr uint16_t kRefusal = 385;

// The region (100, 80, 60 by 40) differs from that of tool 1 on the sensor (140, 100, 40 by 40),
// so a new setting left behind after a failure shows in the byte comparison.
const tsBANK_SETTING_VSA kShape = valid::PatternTool(VsaType::Shape, valid::Box(100, 80, 60, 40));
// The lambdas in the table capture nothing, so they need an output with static storage. All tests
// share it, and one that checks it must set it first.
uint32_t cell;

// The command is the one the call is expected to send first. Tests use it to script a refusal for
// exactly that command.
struct Setter {
  const char* name;
  teCOMMAND_CODE command;
  std::function<Result()> call;
};

const Setter kSetters[] = {
    {"tool", SetVsaSetting, [] { return qtxSetVsaSetting(1, kShape, VsaPart::Whole, true, &cell); }},
    {"all tools", SetVsaSetting, qtxSendAllVsaSetting},
    {"copy", SetVsaSetting, [] { return qtxCopyVsaSetting(1, 2, &cell); }},
    {"search areas", SetVsaSetting, [] { return qtxValidateVsaSearchArea(&cell, false); }},
    {"delete", DeleteVsaSetting, [] { return qtxDeleteVsaSetting(1); }},
    {"size", SetBankSetting, [] { return qtxSetPictureSize(true, false, kCenter, kSize); }},
    {"forced size", SetBankSetting, [] { return qtxSetPictureSizeForce(false, kCenter, kSize, true); }},
    {"temporary size", SetBankSetting, qtxSetTemporaryPictureSizeMaximized},
    {"master", SetBankSetting, [] { return qtxSetMaster(&cell, kLive); }},
    {"old master", SetBankSetting, qtxRestoreMaster},
    {"light", SetLightAdjustSetting, [] { return qtxSetLightAdjust(true, true, kCenter, kSize); }},
    {"outlines", GetOutlineInfo, [] { return qtxGetOutlineInfo(true); }},
};

void ExpectAllGive(Result result) {
  for (const Setter& setter : kSetters) EXPECT_EQ(setter.call(), result) << setter.name;
  // These two are not in the table because neither returns the sensor's answer to its own command:
  // adding changes only the PC's bank, and a threshold may reach the sensor after the call has
  // returned.
  int16_t vsa;
  EXPECT_EQ(qtxAddVsaSetting(VsaType::Shape, &vsa), result);
  EXPECT_EQ(qtxSetVsaThreshold(1, kShape), result);
}

class VsaSetter : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    state.AddTool(0, VsaType::PositionAdjust) = valid::PatternTool(VsaType::PositionAdjust, valid::Box(40, 40, 40, 40));
    auto& tool = state.AddTool(1, VsaType::Shape) = valid::PatternTool(VsaType::Shape, valid::Box(140, 100, 40, 40));
    // One differing mask byte lets the comparison of the bank notice a mask that was replaced or
    // reset.
    tool.sRegisterSetting.sShape.sTemplateMask.abyBuff[500] = 0;
  }
};

TEST_F(VsaSetter, SendsNothingForABadArgument) {
  const auto color_tool = valid::AreaTool(VsaType::ColorArea, valid::Box(0, 0, 40, 40));
  int16_t vsa;
  // 7 is a marker: if a rejected call wrote its output before checking the arguments, the value
  // would change.
  cell = 7;
  // Two values would pass if they were narrowed before the check: 256 + Shape becomes Shape in a
  // byte, and 65536 + 1594 becomes 1594 in 16 bits.
  const Result results[] = {
      qtxSetVsaSetting(-1, kShape, VsaPart::Whole, true, &cell),
      qtxSetVsaSetting(17, kShape, VsaPart::Whole, true, &cell),
      qtxSetVsaSetting(1, color_tool, VsaPart::Whole, true, &cell),
      qtxSetVsaSetting(1, kShape, 3, true, &cell),
      qtxSetVsaSetting(1, kShape, VsaPart::Whole, 2, &cell),
      qtxSetVsaSetting(1, kShape, VsaPart::Whole, true, nullptr),
      qtxSetVsaThreshold(17, kShape),
      qtxAddVsaSetting(5, &vsa),
      qtxAddVsaSetting(256 + VsaType::Shape, &vsa),
      qtxCopyVsaSetting(1, 1, &cell),
      qtxCopyVsaSetting(1, 17, &cell),
      qtxDeleteVsaSetting(17),
      qtxValidateVsaSearchArea(nullptr, false),
      qtxSetPictureSize(true, false, {147, 1195}, kSize),
      qtxSetPictureSize(true, true, {1595, 2250}, kSize),
      qtxSetPictureSizeForce(false, kCenter, {305, 300}),
      qtxSetPictureSizeForce(false, {65536 + 1594, 1195}, kSize),
      qtxSetLightAdjust(true, true, kCenter, {300, 290}),
      qtxSetMaster(&cell, ToByte(DisplaySource::MasterImage)),
      qtxSetMaster(&cell, ToByte(DisplaySource::HistoryImage)),
      qtxSetMaster(&cell, ToByte(DisplaySource::HistoryImage), 301),
      qtxGetOutlineInfo(2),
      qtxGetOutlineInfo(true, 17),
  };
  EXPECT_THAT(results, testing::Each(Result::InvalidArgument));
  EXPECT_EQ(cell, 7u);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

TEST_F(VsaSetter, WaitsForARunningCommand) {
  ASSERT_EQ(qtxAutoFocus(), Result::Ok);
  // The autofocus is still running here, so every setter must be turned away, while asking for the
  // registration status still works.
  ExpectAllGive(Result::NotAllowed);
  EXPECT_EQ(qtxGetRegistStatus(), Result::Ok);
}

TEST_F(VsaSetter, NeedsASettingState) {
  ASSERT_EQ(qtxChangeState(0), Result::Ok);
  for (const Setter& setter : kSetters) {
    // Fetching outlines changes no setting, so it is the one entry that works outside a setting
    // state.
    EXPECT_EQ(setter.call(), setter.command == GetOutlineInfo ? Result::Ok : Result::NotAllowed) << setter.name;
  }
}

TEST_F(VsaSetter, LeavesTheBankAsItWasWhenTheSensorRefuses) {
  const auto before = std::make_unique<tsBANK_SETTING_ALL>(CommData_CurrentBank);
  for (const Setter& setter : kSetters) {
    SCOPED_TRACE(setter.name);
    // The list of sent commands keeps growing, so it must be emptied for each setter or the check
    // for a single command would fail.
    Forget();
    sensor.Once(setter.command, script::Refuse(kRefusal));
    EXPECT_EQ(setter.call(), Result::Refused);
    // A refusal ends the call: no second command follows to undo anything.
    EXPECT_THAT(CommandsSent(), ElementsAre(static_cast<int>(setter.command)));
    EXPECT_TRUE(SameBytes(CommData_CurrentBank, *before));
  }
}

TEST_F(VsaSetter, TellsOfALostLinkAndThenOfNoConnection) {
  const tsBANK_SETTING_VSA before = CommData_CurrentBank.asBankSettingVsa[1];
  // The first table entry sends SetVsaSetting and meets the cut frame. The entries after it find
  // no connection. Moving another command to the front of the table would break this test.
  sensor.Once(SetVsaSetting, script::Deliver(Delivery::CloseMidFrame));
  ExpectAllGive(Result::NotConnected);
  EXPECT_EQ(qtxGetRegistStatus(), Result::NotConnected);
  EXPECT_TRUE(SameBytes(CommData_CurrentBank.asBankSettingVsa[1], before));
}

}  // namespace

/*
 * Runs the simulated sensor through CommLib_Base and checks three things: the code that a command
 * returns, what a later read brings back into the CommData globals, and which completion is
 * announced to a window. The fixture connects a valid model first, so a test starts with the
 * system setting and bank 0 in those globals. A test edits the globals, sends them with a Set call
 * and reads them back with a Get call, which overwrites them with what the simulator kept.
 * Asynchronous commands answer through a posted notice, whose wparam is the number under which
 * TakeReply fetches the completion.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Common/Bytes.h"
#include "Common/Notice.h"
#include "Platform/Module.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/SharedSource/CommLibImpl/SimulatedSensor.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/TestWindow.h"

namespace {

constexpr teERROR_CODE kBadArgument = teERROR_CODE::InvalidCommandArgument;
constexpr teERROR_CODE kBadParameter = teERROR_CODE::InvalidReply;
constexpr teERROR_CODE kRefused = teERROR_CODE::SimulatorRefusedSetting;

class Simulator : public SimulatedSensor {
 protected:
  // The assertions inside Connect leave only Connect, but a fatal failure in SetUp makes
  // GoogleTest skip the test body.
  void SetUp() override { Connect(valid::Model()); }

  // The completion that the only notice since the last call announces.
  std::optional<tsASYNC_COMPLETION> TakeReply() {
    // The queue is run before the notices are read, and they are forgotten afterwards, so that the
    // next call sees only later ones. No notice gives an empty result, which the tests use to show
    // that a refused or synchronous command announced nothing.
    window_.RunPending();
    const std::vector<platform::Message> notices = window_.Received(Notice::ReplyArrived);
    window_.ForgetReceived();
    if (notices.empty()) return std::nullopt;
    EXPECT_EQ(notices.size(), 1u);
    const auto completion = TcpCommTask_TakeCompletion(static_cast<uint32_t>(notices[0].wparam));
    // The completion must carry the same command as the notice. This check does not stop the
    // function, so a missing completion is still returned as empty and the caller has to test it.
    EXPECT_TRUE(completion && completion->command == static_cast<teCOMMAND_CODE>(notices[0].lparam));
    return completion;
  }

  TestWindow window_;
};

// Only an exit code can show that a destructor ran while the process was ending. Deleting Witness
// ends the child process with 7; without that deletion the code would stay 0 and the test would
// fail.
TEST(SimulatorDeathTest, OneThatIsStillConnectedIsDeletedAtUnload) {
  if (!platform::MustJoinThreadsAtUnload()) GTEST_SKIP() << "The library ends only with the process.";
  constexpr int kDeleted = 7;
  struct Witness : CommLib_Base {
    // _Exit ends the process at once, without further destructors; calling std::exit again while
    // it is already running is undefined.
    ~Witness() override { std::_Exit(kDeleted); }
  };
  const auto unload = [] {
    CommLibIF_SetSimulator(std::make_unique<Witness>());
    std::exit(0);
  };
  EXPECT_EXIT(unload(), testing::ExitedWithCode(kDeleted), "");
}

TEST_F(Simulator, StandsInOnlyForModelsThatExist) {
  const struct {
    uint8_t camera_kind, focus_kind, distance_kind;
    bool exists;
  } models[] = {{0, 1, 2, true},  {1, 0, 1, false}, {1, 1, 0, true},
                {0, 0, 3, false}, {0, 2, 0, false}, {2, 0, 0, false}};
  for (const auto& [camera_kind, focus_kind, distance_kind, exists] : models) {
    tsVISIONSENSOR_VERSION model = valid::Model(camera_kind);
    model.sProof.sCameraSpec.sAutoFocus.byAutoFocus = focus_kind;
    model.sProof.sCameraSpec.byFocusDistanceKind = distance_kind;
    // The second model is refused right after the first was connected, so the checks also show
    // that a refused connection leaves no earlier simulator in use.
    EXPECT_EQ(CommLibIF_ConnectSimulator(model), exists ? kOk : teERROR_CODE::FilePartMissing);
    EXPECT_EQ(Sensor().IsSimulator(), exists);
    EXPECT_EQ(TcpCommTask_IsConnected(), exists);
  }
}

TEST_F(Simulator, RefusesBadArgumentsAndIgnoresWhatNeedsACamera) {
  uint8_t progress = 0;
  EXPECT_EQ(Sensor().GetBankList(true, 40), kBadArgument);
  EXPECT_EQ(Sensor().SwitchBank(32), kBadArgument);
  EXPECT_EQ(Sensor().SetVsaSetting(17, VsaPart::Whole), kBadArgument);
  EXPECT_EQ(Sensor().ReqRegression(Timing::Async, 0), kBadArgument);
  EXPECT_EQ(Sensor().StartConfirmSystemSetting(ConfirmMode::Revert), kBadArgument);
  EXPECT_EQ(Sensor().GetConfirmSystemSettingProgress(progress, ConfirmMode::Revert), kBadArgument);
  EXPECT_EQ(Sensor().SetSensorScore(Timing::Sync, 1, 2, 3), kBadArgument);
  EXPECT_EQ(Sensor().SetSensorScore(Timing::Async, 1, 2, 3), kBadParameter);

  RecordedErrors errors;
  EXPECT_EQ(Sensor().SendTrigger(), kOk);
  EXPECT_EQ(Sensor().RebootSensor(), kOk);
  EXPECT_EQ(errors.Count(), 2);
}

TEST_F(Simulator, MonitoringReportsTheModeAndTheBank) {
  CommData_SystemSetting.byInternalBankNo = 9;
  ASSERT_EQ(Sensor().SetVisionsensorSystemSetting(), kOk);
  ASSERT_EQ(Sensor().VsaStateTransition(SensorMode::Run, 0, SensorSubState::Normal), kOk);

  uint8_t present = 0xFF;
  ASSERT_EQ(Sensor().GetVisionSensorData(Timing::Async, false, MonitorMask::All, present), kOk);
  const auto reply = TakeReply();
  ASSERT_TRUE(reply);
  // Starting from 0xFF, the 0 proves that the asynchronous call wrote the mask: nothing is present
  // yet, and the completion's value names the part that arrived. The flip then makes that part
  // current.
  EXPECT_EQ(present, 0);
  EXPECT_EQ(reply->value, MonitorMask::State);
  TcpCommTask_FlipMonitorBuffers(reply->value);
  EXPECT_EQ(CommData_MonitorData.state.Current().byVisionSensorState, SensorMode::Run);
  EXPECT_EQ(CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo, 9);

  tsSETTING_CHANGE_INFO info{};
  EXPECT_EQ(Sensor().GetVisionSensorData(Timing::Sync, false, MonitorMask::All, present), kOk);
  EXPECT_EQ(Sensor().GetSettingChangeInfo(info), kOk);
  EXPECT_EQ(present, MonitorMask::State);
  EXPECT_EQ(info.byActiveBankNo, 9);
  EXPECT_FALSE(TakeReply());
}

TEST_F(Simulator, LiveThresholdsCompleteOnlyWhenTheyAreTaken) {
  tools_[1] = valid::PatternTool(VsaType::Shape, valid::Box(100, 100, 40, 40));
  tools_[2] = valid::AreaTool(VsaType::MonoArea, valid::Box(100, 100, 40, 40));
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);

  EXPECT_EQ(Sensor().SetShapeSensorScore(Timing::Async, 1, 55), kOk);
  const auto first = TakeReply();
  EXPECT_EQ(Sensor().SetShapeSensorScore(Timing::Async, 1, 101), kRefused);
  EXPECT_FALSE(TakeReply());
  EXPECT_EQ(Sensor().SetAreaSensorScore(Timing::Async, 2, ThresholdType::UpTo200, 80, 120), kOk);
  const auto second = TakeReply();

  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->command, teCOMMAND_CODE::SetShapeSensorScore);
  EXPECT_EQ(second->command, teCOMMAND_CODE::SetAreaSensorScore);
  // The refused score of 101 used up no sequence number, so the accepted command after it gets the
  // next one.
  EXPECT_EQ(second->sequence, first->sequence + 1);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  EXPECT_EQ(tools_[1].sOperationSetting.sShape.wScore, 55);
  EXPECT_TRUE(SameBytes(tools_[2].sOperationSetting.sArea, {ThresholdType::UpTo200, {}, 120, 80}));
}

// The running bank holds it, so a picture setting that carries it is no change of anything but the focus.
TEST_F(Simulator, LiveBrightnessIsTakenIntoTheRunningBank) {
  // Bank 3 is made the running bank, so that the last check, where bank 0 still has 20, shows that
  // the live brightness did not go there.
  CommData_SystemSetting.byInternalBankNo = 3;
  ASSERT_EQ(Sensor().SetVisionsensorSystemSetting(), kOk);
  ASSERT_EQ(Sensor().GetBankSetting(3), kOk);

  RecordedErrors errors;
  for (const uint16_t level : {BRIGHTNESS_MIN, 100, BRIGHTNESS_TABLE_MAX_NUM}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Sensor().SetBrightLevel(Timing::Async, level), kOk);
    const auto reply = TakeReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->command, teCOMMAND_CODE::SetBrightLevel);
    EXPECT_EQ(reply->sent.Word(0), level);
    common_.sPicture.wBrightness = level;
    EXPECT_EQ(Sensor().SetPictureSetting(), kOk);
  }
  EXPECT_EQ(errors.Count(), 0);

  EXPECT_EQ(Sensor().SetBrightLevel(Timing::Async, BRIGHTNESS_TABLE_MAX_NUM + 1), kRefused);
  EXPECT_FALSE(TakeReply());
  EXPECT_EQ(Sensor().SetBrightLevel(Timing::Sync, 50), kBadArgument);
  ASSERT_EQ(Sensor().GetBankSetting(3), kOk);
  EXPECT_EQ(common_.sPicture.wBrightness, BRIGHTNESS_TABLE_MAX_NUM);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  EXPECT_EQ(common_.sPicture.wBrightness, 20);
}

// The list is filled until it takes no more. A command that finds it full must fail without
// posting, since a notice without a completion would leave its receiver nothing to take.
TEST_F(Simulator, FullCompletionListIsReportedAndNothingPosted) {
  while (TcpCommTask_AddCompletion({}) == kOk) continue;
  uint8_t present = 0;
  EXPECT_EQ(Sensor().GetVisionSensorData(Timing::Async, false, 0, present), teERROR_CODE::CompletionListFull);
  EXPECT_EQ(Sensor().GetPictureLogImage(Timing::Async, 0, 0), teERROR_CODE::CompletionListFull);
  window_.RunPending();
  EXPECT_TRUE(window_.Received().empty());
}

TEST_F(Simulator, ToolPartsTravelOnTheirOwn) {
  tools_[3] = valid::PatternTool(VsaType::Shape, valid::Box(100, 100, 40, 40));
  ASSERT_EQ(Sensor().SetVsaSetting(3, VsaPart::Whole), kOk);
  Copy(tools_[3].acSensorName, {'L', 'o', 'n', 'g', 'N', 'a', 'm', 'e'});
  tools_[3].sOperationSetting.sShape.wScore = 10;
  ASSERT_EQ(Sensor().SetVsaSetting(3, VsaPart::Operation), kOk);
  ASSERT_EQ(Sensor().SetVsaSetting(3, VsaPart::Name), kOk);

  const tsBANK_SETTING_VSA sent = tools_[3];
  Clear(tools_[3]);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  EXPECT_TRUE(SameBytes(tools_[3], sent));

  ASSERT_EQ(Sensor().DeleteVsaSetting(3), kOk);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  EXPECT_TRUE(SameBytes(tools_[3], {}));
}

TEST_F(Simulator, CorrectedSettingIsStoredButReportedAsRefused) {
  common_.sPicture.sScreenArea.sArea.wCx = 1600;
  EXPECT_EQ(Sensor().SetBankSetting(0), kRefused);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  // The refusal does not mean that nothing was kept: the width comes back as 3190, which around a
  // centre of 1600 spans 5 to 3195.
  EXPECT_EQ(common_.sPicture.sScreenArea.sArea.wWidth, 3190);
}

TEST_F(Simulator, OnlyTheFocusOfThePictureCanChange) {
  common_.sPicture.wAutoFocusAdjustPosition = 30;
  EXPECT_EQ(Sensor().SetPictureSetting(), kOk);
  common_.sPicture.wAutoFocusAdjustPosition = 40;
  common_.sPicture.wBrightness = 50;
  EXPECT_EQ(Sensor().SetPictureSetting(), kBadParameter);
  ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  // The refused setting also asked for focus 40, but 30 is still there: a setting with another
  // change in it is dropped as a whole.
  EXPECT_EQ(common_.sPicture.wAutoFocusAdjustPosition, 30);

  EXPECT_EQ(Sensor().MoveFocusPosition(0, 400), kOk);
  EXPECT_EQ(Sensor().MoveFocusPosition(0, 401), kRefused);
  tsVISIONSENSOR_VERSION fixed_focus = valid::Model();
  fixed_focus.sProof.sCameraSpec.sAutoFocus.byAutoFocus = 1;
  Connect(fixed_focus);
  EXPECT_EQ(Sensor().MoveFocusPosition(0, 400), teERROR_CODE::FocusIsFixed);
}

TEST_F(Simulator, PictureLogGivesBackWhatWasLoaded) {
  tsLOGGED_IMAGE_MONO& loaded = CommData_HistoryImages[kTransferHistoryIndex].sLoggedImageMono;
  loaded.byEnable = true;
  loaded.sAttr.dwTriggerNo = 42;
  EXPECT_EQ(Sensor().LoadPictureLogImage(149, kTransferHistoryIndex, 0), kOk);
  EXPECT_EQ(Sensor().LoadPictureLogImage(300, kTransferHistoryIndex, 0), kBadParameter);
  EXPECT_EQ(Sensor().LoadPictureLogImage(0, 301, 0), kBadArgument);

  uint16_t count = 0;
  EXPECT_EQ(Sensor().GetPictureLogCount(count), kOk);
  // The highest loaded index is 149, so the count is 150 although one image was loaded.
  EXPECT_EQ(count, 150);
  CommData_SystemInfo = valid::Model(CameraKind::Color);
  EXPECT_EQ(Sensor().GetPictureLogCount(count), kBadParameter);

  EXPECT_EQ(Sensor().GetPictureLogImage(Timing::Sync, 300, 6), kBadArgument);
  EXPECT_EQ(Sensor().GetPictureLogImage(Timing::Sync, 149, 6), kOk);
  EXPECT_TRUE(DataChangeObserver_TakeHistoryImageChanged(6));
  EXPECT_EQ(Sensor().GetPictureLogImage(Timing::Async, 149, 7), kOk);
  // The value holds the log index in its low 16 bits and the history slot above them: 149 + 7 *
  // 65536 = 458901.
  EXPECT_EQ(TakeReply().value().value, 149u + 7 * 65536);
  EXPECT_EQ(CommData_HistoryImages[7].sLoggedImageMono.sAttr.dwTriggerNo, 42u);

  CommData_NetworkSetting.wPortNo = 1234;
  EXPECT_EQ(Sensor().SetNetworkSetting(), kOk);
  EXPECT_EQ(Sensor().ClearPictureLog(), kOk);
  // The data model still names a colour camera here, so the earlier refusal came from the count of
  // 150 together with that camera kind.
  EXPECT_EQ(Sensor().GetPictureLogCount(count), kOk);
  EXPECT_EQ(count, 0);
  Clear(CommData_NetworkSetting);
  EXPECT_EQ(Sensor().GetNetworkSetting(NetworkSelector::Stored), kOk);
  EXPECT_EQ(CommData_NetworkSetting.wPortNo, 1234);
}

}  // namespace

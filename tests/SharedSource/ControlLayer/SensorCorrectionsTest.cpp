/*
 * Checks that settings which do not agree with each other are refused before they reach the
 * sensor, with the model and the simulator left as they were. The first fixture connects a
 * simulator that holds a maximised tool, and its test pairs every refused call with a similar one
 * that is accepted. The pairs build on one another, since each accepted call stays in force for
 * the next. The second fixture gives the sensor an ellipse and checks that the same rules cope
 * with it without a failed check.
 */
#include <functional>
#include <memory>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MasterImageApi.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/SystemApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/Samples/Samples.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::IsEmpty;

// The 200 x 100 pixels from (40, 60).
constexpr tsPOINT kCenter = {1395, 1095};
// Centres and sizes count tenths of a pixel. The 200 pixels from 40 to 239 have their middle at
// 139.5, hence 1395, and the 100 from 60 to 159 have theirs at 109.5, hence 1095.
constexpr tsSIZE kSize = {2000, 1000};
// Still holds the light adjustment of 30 x 30 pixels about the same centre.
constexpr tsSIZE kSmallerSize = {600, 400};

// A monochrome simulator with a master image and an area tool that is maximised over the whole picture.
class SettingsThatTheSensorWouldCorrect : public ControlTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Mono), teERROR_CODE::None);
    ASSERT_EQ(qtxConnectSimulator(TempPath(u"blank.zua").c_str()), Result::Ok);
    ASSERT_EQ(qtxChangeBank(0), Result::Ok);
    CurrentCommon().sMasterImage.byEnable = true;
    tsBANK_SETTING_VSA& tool = CurrentVsa(1);
    tool = valid::AreaTool(VsaType::MonoArea, valid::Box(0, 0, IMAGE_WIDTH, IMAGE_HEIGHT));
    tool.sRegisterSetting.sArea.sTemplateVector.sHeader.byMaximizeRegion = true;
    // The tool was written into the model alone. Sending the bank makes the simulator hold the
    // same, which the comparison of both sides in the test relies on.
    ASSERT_EQ(Sensor().SetBankSetting(0), teERROR_CODE::None);
    Forget();
  }
};

// Varies just the two times that are judged against each other; the input and the pulse of 30 stay
// fixed.
Result SetOutputTimes(uint16_t delay, uint16_t external_light) {
  using enum teIN_PATTERN;
  const tsINPUT_SETTING input = {0, {Trigger1, Unused, Unused, Unused, Unused, Unused}, 0};
  const tsOUTPUT_SETTING output = {{}, 0, delay, 30, external_light};
  return qtxSetInOutSetting(input, output, IoType::First);
}

TEST_F(SettingsThatTheSensorWouldCorrect, AreRefusedBeforeTheyAreSentAndTheSimulatorStays) {
  struct Change {
    const char* what;
    std::function<Result()> corrected;
    std::function<Result()> fitting;
  };
  const Change changes[] = {
      {"an external light that leads by more than the output's delay", [] { return SetOutputTimes(100, 500); },
       [] { return SetOutputTimes(500, 100); }},
      {"a picture area that a maximised tool no longer fills",
       [] { return qtxSetPictureSizeForce(false, kCenter, kSize, /*fit_vsas=*/false); },
       [] { return qtxSetPictureSizeForce(false, kCenter, kSize, /*fit_vsas=*/true); }},
      {"a light adjustment beyond the picture area",
       [] {
         // This area covers the pixels 270 to 299 across, while the picture area from the pair
         // before ends at 239.
         return qtxSetLightAdjust(true, true, {2845, 2045}, {300, 300});
       },
       [] {
         return qtxSetLightAdjust(true, true, kCenter, {300, 300});
       }},
      {"a free picture area that a maximised tool no longer fills",
       [] { return qtxSetPictureSize(true, false, kCenter, kSmallerSize); },
       [] { return qtxSetPictureSizeForce(false, kCenter, kSmallerSize, /*fit_vsas=*/true); }},
  };
  const auto bank = std::make_unique<tsBANK_SETTING_ALL>();
  const auto simulated = std::make_unique<tsBANK_SETTING_ALL>();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Taken anew for each pair, because the accepted call of the pair before has changed the bank.
    Copy(*bank, CommData_CurrentBank);
    const tsVISIONSENSOR_SYSTEM_SETTING system = CommData_SystemSetting;
    EXPECT_EQ(change.corrected(), Result::InvalidArgument);
    EXPECT_TRUE(SameBytes(CommData_CurrentBank, *bank));
    EXPECT_TRUE(SameBytes(CommData_SystemSetting, system));
    ASSERT_EQ(Sensor().GetBankSetting(0, simulated.get()), teERROR_CODE::None);
    EXPECT_TRUE(SameBytes(*simulated, *bank));
    // The accepted call differs from the refused one in the values in question, so the refusal
    // cannot come from the state or the connection. It also sets up the next pair: the picture
    // area set here is the one that the light adjustment must stay within.
    EXPECT_EQ(change.fitting(), Result::Ok);
  }
  EXPECT_TRUE(Sensor().IsSimulator());
  EXPECT_THAT(Notices(Notice::LinkLost), IsEmpty());
  EXPECT_THAT(PopErrors(), IsEmpty());
}

// A sensor may hold an ellipse, which the rules here cannot judge.
class SettingsBesideAnEllipse : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override {
    // The ellipse is placed in the sensor's bank before the connection, so it arrives as a setting
    // that was already there and not through a setter.
    tsVECTORAREAITEM ellipse = valid::Box(50, 50, 100, 60);
    ellipse.sHeader.byVectorType = VectorType::Ellipse;
    state.RunningBank().asBankSettingVsa[2] = valid::AreaTool(VsaType::MonoArea, ellipse);
    state.RunningBank().sBankSettingCommon.sMasterImage.byEnable = true;
  }
};

TEST_F(SettingsBesideAnEllipse, AreCheckedWithoutRecordingAFailedCheck) {
  EXPECT_EQ(qtxSetLightAdjust(true, true, kCenter, {300, 300}), Result::Ok);
  EXPECT_EQ(qtxSetPictureSizeForce(false, kCenter, kSize, /*fit_vsas=*/true), Result::Ok);
  // With the first argument false, a zeroed centre and size are accepted.
  EXPECT_EQ(qtxSetPictureSize(false, false, {}, {}), Result::Ok);
  EXPECT_EQ(failed_checks.Count(), 0);
  EXPECT_THAT(PopErrors(), IsEmpty());
}

}  // namespace

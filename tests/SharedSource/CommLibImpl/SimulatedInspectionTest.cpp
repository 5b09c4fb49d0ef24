/*
 * Runs whole inspections on the simulated sensor, using drawn pictures of a small assembly, for a
 * mono and a colour model. The fixture fills a bank with a master picture and three tools: one
 * finds the bracket's position, one checks the washer's shape and one measures the label's area. A
 * test sends that bank, shows a changed assembly as a registered image and compares the verdicts
 * as a short string. Bank and tools sit in the global data model, so a change to them has no
 * effect on the sensor until it is sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "tests/SharedSource/CommLibImpl/SimulatedSensor.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using scenes::Grey;
using scenes::Scene;
using valid::Box;

// The label's colour at full light, (240, 150, 40), has a hue of 33 degrees and a value of 240,
// well within these ranges.
constexpr tsAREAHSVTHRESHOLD kOrange = {{10, 50}, {100, 255}, {128, 255}, ColorClass::VividBright, true};

// A bracket, with a washer to its right and an orange label below the washer.
struct Assembly {
  Scene Render() const {
    // Positions are tenths of a pixel, measured at the middle of the shape. The bracket at x = 80
    // gives 10 * 80 - 5 = 795, and a shift of 25 pixels makes that 1045.
    const auto at = [&](int x, int y) { return scenes::Pose{10 * (x + shift) - 5, 10 * y - 5, 0}; };
    // Dims parts and background alike: at 50 percent, a level of 200 becomes 100.
    const auto lit = [&](int level) { return static_cast<uint8_t>(level * light_percent / 100); };
    Scene scene(Grey(lit(60)));
    if (bracket) scene.Draw(scenes::Bracket(Grey(lit(200))), at(80, 100));
    if (washer) scene.Draw(scenes::Washer(Grey(lit(200)), 60), at(200, 80));
    if (label) scene.Draw({{scenes::Shape::Kind::Box, 0, 0, 30, 20, {lit(240), lit(150), lit(40)}}}, at(200, 170));
    return scene;
  }

  // Tests name just the fields they change, and designated initializers have to follow the order
  // of declaration, so a new field's place matters.
  bool bracket = true;
  bool washer = true;
  bool label = true;
  int shift = 0;  // To the right, in pixels.
  int light_percent = 100;
};

class SimulatedInspection : public SimulatedSensor, public testing::WithParamInterface<uint8_t> {
 protected:
  static bool IsColor() { return GetParam() == CameraKind::Color; }

  static void Store(const Scene& scene, tuCOLOR_IMAGE& color, tuMONO_IMAGE& mono) {
    // A mono model has no colour picture, so its colour buffer is left as it was.
    if (IsColor()) std::ranges::copy(scene.Rgb565(), color.awImageBuffer);
    std::ranges::copy(scene.Mono(), mono.abyImageBuffer);
  }

  // Puts a bank for the assembly into the data model, without sending it.
  void SetUp() override {
    Connect(valid::Model(GetParam()));
    common_.sMasterImage.byEnable = true;
    Store(Assembly().Render(), common_.sMasterImage.sMasterImageSet.uColor, common_.sMasterImage.sMasterImageSet.uMono);
    // Boxes are given as left, top, width and height in pixels, and each is centred on its part:
    // 30 + 100 / 2 = 80 and 50 + 100 / 2 = 100 for the bracket. The area box leaves 5 pixels
    // around the label on every side.
    tools_[0] = valid::PatternTool(VsaType::PositionAdjust, Box(30, 50, 100, 100));
    tools_[1] = valid::PatternTool(VsaType::Shape, Box(165, 45, 70, 70));
    tools_[2] = IsColor() ? valid::AreaTool(VsaType::ColorArea, Box(180, 155, 40, 30), kOrange)
                          : valid::AreaTool(VsaType::MonoArea, Box(180, 155, 40, 30));
  }

  static void Show(const Assembly& assembly) {
    image_.sImageSetColor.sArea = kWholeImageArea;
    Store(assembly.Render(), image_.sImageSetColor.uColor,
          IsColor() ? image_.sImageSetColor.uMono : image_.sImageSetMono.uMono);
  }

  // The verdicts of tools 0 to 2, and the total.
  static std::string Inspect() {
    // The run has to come before the fetch, which copies its outcome into the record that the
    // verdicts are read from.
    EXPECT_EQ(Sensor().ReqRegression(Timing::Sync, kImage), kOk);
    EXPECT_EQ(Sensor().GetRegressionResult(kImage), kOk);
    const std::string words[] = {"--", "OK", "NG"};
    std::string verdicts;
    // A result of 0 means that the tool did not judge and 1 is a pass; 2 and above count as a
    // failure, and the cap keeps the index inside the table.
    for (int vsa = 0; vsa < 3; ++vsa) verdicts += words[std::min<int>(result_.asSensorResult[vsa].byResult, 2)] + " ";
    return verdicts + "= " + words[result_.byDetectOk];
  }

  static std::string Inspect(const Assembly& assembly) {
    // The picture stays in place afterwards, so a later Inspect() without an argument judges the
    // same one under changed settings.
    Show(assembly);
    return Inspect();
  }

  static const tsREG_STATUS& Status() {
    EXPECT_EQ(Sensor().GetRegistStatus(), kOk);
    // Refers to the global record, which the next call overwrites.
    return CommData_RegStatus;
  }

  static int OutlinePoints(int vsa) {
    EXPECT_EQ(Sensor().GetOutlineInfo(false, vsa), kOk);
    return CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[vsa].wCurrentPointCount;
  }

  static constexpr int kImage = 5;
  static inline tuIMAGE_SET& image_ = CommData_RegisteredImages[kImage].sImageSet;
  static inline const tsVSA_RUNNING_INFO& result_ = CommData_RegisteredResults[kImage].sAttr;
  RecordedErrors errors_;
};

INSTANTIATE_TEST_SUITE_P(, SimulatedInspection, testing::Values(CameraKind::Mono, CameraKind::Color),
                         [](const auto& kind) { return kind.param == CameraKind::Color ? "Color" : "Mono"; });

TEST_P(SimulatedInspection, TellsGoodPartsFromBadOnesWhereverTheyLie) {
  Copy(tools_[2].acSensorName, {'L', 'a', 'b', 'e', 'l'});
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  EXPECT_TRUE(SameBytes(Status(), {}));
  EXPECT_GT(OutlinePoints(1), 0);
  EXPECT_EQ(OutlinePoints(2), 0);

  // The washer's tool fails instead of staying silent, because the bracket was found and told it
  // where to look. The label passes although it has moved by 25 pixels along with the bracket.
  EXPECT_EQ(Inspect({.washer = false, .shift = 25}), "OK NG OK = NG");
  EXPECT_EQ(Inspect({.label = false}), "OK OK NG = NG");
  EXPECT_EQ(Inspect({.shift = 25}), "OK OK OK = OK");
  // The tolerance of 10 is one pixel.
  EXPECT_NEAR(result_.asSensorResult[0].sShape.sResult.sPositionDescription.sPoint.wX, 795 + 250, 10);
  EXPECT_NEAR(result_.asSensorResult[1].sShape.sResult.sPositionDescription.sPoint.wX, 1995 + 250, 10);
  // The area is in whole pixels: 600, give or take 50 for the label's edges.
  EXPECT_NEAR(result_.asSensorResult[2].sArea.dwArea, 30 * 20, 30 + 20);

  const tsSENSOR_SETTING& label = result_.sSettingInfo.asSensor[2];
  EXPECT_STREQ(label.acSensorName, "Label");
  EXPECT_EQ(label.sColorArea.sOperationSetting.dwLowThreshold, 70u);
  // The middle of the range, rounded down: 383 / 2 = 191.
  EXPECT_EQ(label.sColorArea.sHSVFirstPoint.byVal, (128 + 255) / 2);
  // The box is 70 pixels wide, which makes 700 tenths.
  EXPECT_EQ(result_.sSettingInfo.asSensor[1].sShape.sTemplateVector.sRectangle.wWidth, 700);
  EXPECT_EQ(errors_.Count(), 0) << errors_.LastFile() << ":" << errors_.LastLine();
}

TEST_P(SimulatedInspection, MissingPartLeavesTheOtherToolsWithoutAResult) {
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  EXPECT_EQ(Inspect({}), "OK OK OK = OK");
  // Without the bracket there is no position to adjust to, so the other two tools give no verdict,
  // though their parts are there. The total is still a failure.
  EXPECT_EQ(Inspect({.bracket = false}), "NG -- -- = NG");
  EXPECT_EQ(errors_.Count(), 0);
}

TEST_P(SimulatedInspection, FollowsTheCurrentBankThroughSwitchCopyRenameAndDelete) {
  Show({.label = false});
  ASSERT_EQ(Sensor().SetBankSetting(5), kOk);
  // Banks are chosen by bit, so 1u << 5 stores bank 5 alone; the stored state is what the revert
  // further down brings back.
  ASSERT_EQ(Sensor().StartConfirmBankSetting(1u << 5, ConfirmMode::Store, 0, false), kOk);
  Inspect();
  // Sending and storing bank 5 does not make it current, so the run leaves an empty result.
  EXPECT_TRUE(SameBytes(result_, {}));

  ASSERT_EQ(Sensor().SwitchBank(5), kOk);
  EXPECT_EQ(Inspect(), "OK OK NG = NG");
  EXPECT_EQ(result_.byActiveBankNo, 5);

  CommData_BankList[31].sBankName = {u"Copy"};
  // Copied before bank 5 is deleted, so bank 31 keeps its tools and can be tried at the end.
  ASSERT_EQ(Sensor().CopyBankSetting(5, 31), kOk);
  ASSERT_EQ(Sensor().ChangeBankName(31), kOk);
  ASSERT_EQ(Sensor().DeleteBankSetting(5), kOk);
  // The deleted bank is still the current one. With no tools left, even the total has no verdict.
  EXPECT_EQ(Inspect(), "-- -- -- = --");
  EXPECT_EQ(OutlinePoints(1), 0);

  uint32_t configured = 0;
  // Emptied first, so that the names and types below can only come from the sensor.
  Clear(CommData_BankList);
  ASSERT_EQ(Sensor().GetBankEnableFlag(configured), kOk);
  ASSERT_EQ(Sensor().GetBankList(true, 0), kOk);
  EXPECT_EQ(configured, 1u << 31);
  // A bank without settings is listed under a default name made from its number.
  EXPECT_EQ(std::u16string(CommData_BankList[5].sBankName.awcBankName), u"PROG_05");
  EXPECT_EQ(std::u16string(CommData_BankList[31].sBankName.awcBankName), u"Copy");
  EXPECT_EQ(CommData_BankList[5].bySensorType[1], VsaType::None);
  EXPECT_EQ(CommData_BankList[31].bySensorType[1], VsaType::Shape);

  // Undoes the deletion, which had not been stored, and the current bank judges again at once.
  ASSERT_EQ(Sensor().StartConfirmBankSetting(1u << 5, ConfirmMode::Revert, 0, false), kOk);
  EXPECT_EQ(Inspect(), "OK OK NG = NG");

  ASSERT_EQ(Sensor().DeleteVsaSetting(1), kOk);
  EXPECT_EQ(Inspect(), "OK -- NG = NG");
  // The system setting can also change the current bank. Bank 31 still has its own tool 1, since
  // the deletion above touched bank 5 alone.
  CommData_SystemSetting.byInternalBankNo = 31;
  ASSERT_EQ(Sensor().SetVisionsensorSystemSetting(), kOk);
  EXPECT_EQ(Inspect(), "OK OK NG = NG");
  EXPECT_EQ(errors_.Count(), 0);
}

TEST_P(SimulatedInspection, BankThatIsNotCurrentLeavesWhatWasTaughtAlone) {
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  // Bank 5 goes out without a master picture. If that reached what bank 0 was taught, the washer
  // could no longer be judged below.
  Clear(common_.sMasterImage);
  ASSERT_EQ(Sensor().SetBankSetting(5), kOk);
  ASSERT_EQ(Sensor().DeleteBankSetting(6), kOk);
  EXPECT_EQ(Inspect({}), "OK OK OK = OK");
  EXPECT_GT(OutlinePoints(1), 0);
}

TEST_P(SimulatedInspection, ImageIsCutToTheScreenAreaAndMustBeOneThatASensorCouldTake) {
  // With no position tool at all, the other tools judge where they stand. That differs from a
  // position tool that fails, which silences them.
  Clear(tools_[0]);
  tools_[1].sOperationSetting.sShape.sSearchAreaBody = Box(140, 20, 140, 180).sRectangle;
  // The centre (210, 110) and the size 140 by 180 describe the same region as the search area
  // above, so the search just fits into the cut picture.
  common_.sPicture.sScreenArea = {.sArea = {2095, 1095, 1400, 1800}};
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  EXPECT_EQ(Inspect({}), "-- OK OK = OK");
  // Still counted from the corner of the whole image, not of the cut one: 10 * 80 - 5 = 795.
  EXPECT_NEAR(result_.asSensorResult[1].sShape.sResult.sPositionDescription.sPoint.wY, 795, 10);

  // Leaves 100 by 100 pixels around the washer, from y = 30 to 130. The label starts at y = 160
  // and is cut off, so its area fails.
  ASSERT_TRUE(DrawCore_RecropImageSet(GetParam(), image_, {1995, 795, 1000, 1000}));
  EXPECT_EQ(Inspect(), "-- OK NG = NG");

  // An empty area, one whose centre lies half a pixel off 1595, the middle of 320 pixels, and one
  // far larger than the image.
  for (const tsRECT_AREA area : {tsRECT_AREA{}, {1600, 1195, 3200, 2400}, {1595, 1195, 65530, 65530}}) {
    image_.sImageSetColor.sArea = area;
    EXPECT_EQ(Sensor().RunRegression(kImage, nullptr, nullptr), teERROR_CODE::InvalidReply);
  }
}

TEST_P(SimulatedInspection, LightAdjustmentMakesUpForADimImage) {
  // Both models measure by grey tone here, so the same verdicts hold for the two of them.
  tools_[2] = valid::AreaTool(VsaType::MonoArea, Box(180, 155, 40, 30));
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  EXPECT_EQ(Inspect({.light_percent = 50}), "OK OK NG = NG");

  common_.sLightAdjust.byEnable = true;
  ASSERT_EQ(Sensor().SetLightAdjustSetting(), kOk);
  EXPECT_EQ(Inspect(), "OK OK OK = OK");
  // 8192 stands for a factor of one, so a picture at half light needs about 16384.
  EXPECT_NEAR(result_.wLightAdjustCoefficient, 2 * 8192, 100);

  // Adjustment is still switched on but has no brightness to compare with, so the master is
  // refused. The tools are taught from the blank picture too and report that they found nothing to
  // learn.
  Clear(common_.sMasterImage.sMasterImageSet);
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  EXPECT_EQ(Status().dwRegStatusMasterImg, MasterRegStatus::LightAdjustRefused);
  EXPECT_EQ(Status().awRegStatusSensor[1], RegStatus::WeakPattern);
  EXPECT_EQ(Status().awRegStatusSensor[2], RegStatus::EmptyArea);
  common_.sLightAdjust.byEnable = false;
  ASSERT_EQ(Sensor().SetLightAdjustSetting(), kOk);
  // Switching the adjustment off is enough to clear the refusal; the master picture stays blank.
  EXPECT_EQ(Status().dwRegStatusMasterImg, 0u);
}

TEST_P(SimulatedInspection, ToolThatCannotBeTaughtIsReportedAndNoLongerRuns) {
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  // The type is accepted in tool 0 but not in this place, so the tool is reported as failed.
  tools_[1].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
  ASSERT_EQ(Sensor().SetVsaSetting(1, VsaPart::Whole), kOk);
  EXPECT_EQ(Status().awRegStatusSensor[1], RegStatus::Failed);
  EXPECT_EQ(OutlinePoints(1), 0);
  // The tool stays silent instead of judging by its earlier shape model, and the total fails
  // because of it.
  EXPECT_EQ(Inspect({}), "OK -- OK = NG");
}

// A mono model has no colour master, so these types never reach the point where a new model replaces the old.
TEST_P(SimulatedInspection, ReplacedToolDoesNotGoOnJudgingWithTheOldModel) {
  constexpr uint8_t kTypeWithoutParameters = 5;
  const tsBANK_SETTING_VSA washer = tools_[1];
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  for (const uint8_t type : {VsaType::ColorArea, kTypeWithoutParameters}) {
    // Teaches the washer again in each round, so there is an old model that could wrongly survive
    // the replacement.
    tools_[1] = washer;
    ASSERT_EQ(Sensor().SetVsaSetting(1, VsaPart::Whole), kOk);
    tools_[1] = valid::AreaTool(type, Box(180, 155, 40, 30), kOrange);
    ASSERT_EQ(Sensor().SetVsaSetting(1, VsaPart::Whole), kOk);
    EXPECT_EQ(Status().awRegStatusSensor[1], RegStatus::Ok);
    // The washer is in the picture, so a leftover shape model would give OK for tool 1. A real
    // verdict is due only where a colour model runs a colour tool.
    EXPECT_EQ(Inspect({}), IsColor() && type == VsaType::ColorArea ? "OK OK OK = OK" : "OK -- OK = NG");
  }
}

TEST_P(SimulatedInspection, BankWithoutAMasterInheritsNoBrightness) {
  common_.sLightAdjust.byEnable = true;
  // Teaches a brightness first, so there is something that the next bank could wrongly take over.
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  Clear(common_.sMasterImage);
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  // Without a master none of the tools can judge, and the total counts as a failure.
  EXPECT_EQ(Inspect({}), "-- -- -- = NG");
  EXPECT_EQ(result_.wLightAdjustCoefficient, 0);
  EXPECT_TRUE(SameBytes(Status(), {}));
}

TEST_P(SimulatedInspection, NewSimulatorInheritsNoMasterAndNoModel) {
  ASSERT_EQ(Sensor().SetBankSetting(0), kOk);
  const tsBANK_SETTING_VSA washer = tools_[1];
  Connect(valid::Model(GetParam()));
  // Sends the same tool to the new simulator, which has been given no master picture. The tool is
  // accepted without complaint, yet nothing taught before the change may produce a verdict.
  tools_[1] = washer;
  ASSERT_EQ(Sensor().SetVsaSetting(1, VsaPart::Whole), kOk);
  EXPECT_EQ(Status().awRegStatusSensor[1], RegStatus::Ok);
  EXPECT_EQ(Inspect({}), "-- -- -- = NG");
}

}  // namespace

/*
 * Tests the tuning of an area tool: registering good and bad images, searching for a colour or
 * grey range and a threshold that separate them, and keeping or dropping the result. The label
 * tests run the whole course on drawn scenes, mostly against a simulator, and count how many
 * labels the tool misjudges. The others work on flat images with the test sensor and check single
 * calls. The calls share global state: the current bank, the registered images, the area entries
 * and the active tool number, which is chosen before tuning starts. Ending() waits for the closing
 * notice, and the tests then look at verdict.
 */
#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/StoredImageApi.h"
#include "SharedSource/ControlLayer/TuningFileApi.h"
#include "SharedSource/ControlLayer/TuningResultApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "VisionAlgorithms/AreaTuning.h"
#include "tests/SharedSource/ControlLayer/TuningFixture.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum Notice;

// An orange label on dark ground. On the master it is 40 pixels wide.
struct Label {
  uint32_t judgement;
  int width;
};

// The threshold of 70 % that the tool starts with passes the first NG label.
constexpr Label kLabels[] = {{kGood, 40}, {kBad, 30}, {kGood, 38}, {kBad, 10}};

// Provides the drawn labels, a bank taught with the master label, and the steps of a tuning run
// for the tests below.
class LabelTuning : public TuningFixture {
 protected:
  using TuningFixture::TuningFixture;

  static void Draw(int width, tuCOLOR_IMAGE& color, tuMONO_IMAGE& grey) {
    scenes::Scene scene;
    scene.Draw({{scenes::Shape::Kind::Box, 0, 0, width, 30, {240, 150, 40}}}, {1295, 1095, 0});
    // The grey image is drawn for both kinds of camera, the colour image only for a colour sensor.
    if (CommData_IsColorSensor()) std::ranges::copy(scene.Rgb565(), color.awImageBuffer);
    std::ranges::copy(scene.Mono(), grey.abyImageBuffer);
  }

  static void Photograph(const Label& label) {
    tsIMAGE_SET_COLOR& image = CommData_HistoryImages[0].sLoggedImageColor.sImageSetColor;
    image.sArea = kWholeImageArea;
    // History slot 0 is overwritten each time. The grey picture goes beside the colour one on a
    // colour sensor and into the separate mono image otherwise.
    Draw(label.width, image.uColor,
         CommData_IsColorSensor() ? image.uMono : CommData_HistoryImages[0].sLoggedImageMono.sImageSetMono.uMono);
  }

  void TeachLabel() {
    tsMASTER_IMAGE& master = CommData_CurrentBank.sBankSettingCommon.sMasterImage;
    master.byEnable = true;
    Draw(40, master.sMasterImageSet.uColor, master.sMasterImageSet.uMono);
    constexpr tsAREAHSVTHRESHOLD kOrange = {{10, 50}, {100, 255}, {128, 255}, ColorClass::VividBright, true};
    // Both tools look at the same region, so the shape tool can serve as a neighbour that area
    // tuning must leave alone.
    const tsVECTORAREAITEM region = valid::Box(100, 80, 60, 60);
    CommData_CurrentBank.asBankSettingVsa[kShape] = valid::PatternTool(VsaType::Shape, region);
    tool = CommData_IsColorSensor() ? valid::AreaTool(VsaType::ColorArea, region, kOrange)
                                    : valid::AreaTool(VsaType::MonoArea, region);
  }

  // Goes over from the test sensor to a simulator of its model, and starts tuning the area tool there.
  void Simulate(uint8_t camera_kind) {
    qtxDisconnect();
    // A fresh sensor state supplies the model record. It is written to a backup file and the file
    // is finished before the simulator is opened from it.
    CommData_SystemInfo = std::make_unique<SensorState>(camera_kind)->model;
    const std::u16string backup = TempPath(u"model.zua");
    bool open = true;
    CommDataFileLib_CreateZuaFile(backup);
    CommDataFileLib_FinishZuaFile(open);
    qtxConnectSimulator(backup.c_str());
    ASSERT_TRUE(Sensor().IsSimulator());

    ASSERT_EQ(Sensor().GetBankSetting(0), teERROR_CODE::None);
    // Teaching comes between reading bank 0 and writing it back, so that the stored bank is the
    // taught one.
    TeachLabel();
    ASSERT_EQ(Sensor().SetBankSetting(0), teERROR_CODE::None);
    ASSERT_EQ(Sensor().StartConfirmBankSetting(1, ConfirmMode::Store, 0, false), teERROR_CODE::None);
    // Tuning applies to the active tool, so the area tool has to be chosen before the start.
    qtxSetRegressionImageActiveVsaNumber(kArea);
    ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  }

  // As the front end does it: add, pre-check, tune, confirm.
  NoticeParameters Step(const Label& label) {
    Photograph(label);
    // Adding copies the picture from history slot 0 into the registered images; the tuning call
    // then takes it from there as registered image 0 of its source.
    EXPECT_EQ(qtxAddRegisteredImage(label.judgement, kFromHistoryImage, 0), Result::Ok);
    EXPECT_EQ(Ending(qtxPreCheckTuning()), TuningPreCheckDone);
    EXPECT_EQ(Ending(qtxAutoTuning(label.judgement, kFromRegisteredImage, 0)), TuningStepDone);
    EXPECT_EQ(qtxConfirmRegistration(), Result::Ok);
    return verdict;
  }

  int MisjudgedLabels() {
    // A label counts when the tool passes a bad one or fails a good one. At the start that is one
    // label: the bad one of width 30 covers 30 / 40 = 75 % of the master, above the threshold of
    // 70 %, while width 10 gives 25 % and width 38 gives 95 %.
    return std::ranges::count_if(kLabels, [&](const Label& label) {
      Photograph(label);
      EXPECT_EQ(Ending(qtxGetImageProcessingResult(kFromHistoryImage, 0)), ImageProcessingDone);
      const bool passed = GUIData_RegressionResult.sAttr.asSensorResult[kArea].byResult == Judgement::Ok;
      return passed != (label.judgement == kGood);
    });
  }

  // A reference into the current bank, so it shows whatever the tuning has last written there.
  tsBANK_SETTING_VSA& tool = CommData_CurrentBank.asBankSettingVsa[kArea];
};

class AreaTuningOfKind : public LabelTuning, public testing::WithParamInterface<uint8_t> {};

TEST_P(AreaTuningOfKind, JudgesEveryImageRightlyStepByStepAndFromTheSavedFile) {
  // A failed ASSERT inside a helper leaves only that helper. The wrapper makes the test stop too,
  // as nothing below works without the simulator.
  ASSERT_NO_FATAL_FAILURE(Simulate(GetParam()));
  EXPECT_EQ(MisjudgedLabels(), 1);
  for (const Label& label : kLabels) EXPECT_EQ(Step(label).first, 1u) << label.width;
  EXPECT_EQ(MisjudgedLabels(), 0);
  const std::u16string path = TempPath(u"label.zut");
  EXPECT_EQ(Ending(qtxSaveRegisteredImage(path.c_str())), ZutWriteDone);

  // Finishing with false drops the tuned settings, so the tool misjudges one label again.
  // Finishing with true, at the end, keeps them.
  EXPECT_EQ(Ending(qtxFinishAutoTuning(false)), FinishTuningDone);
  EXPECT_EQ(MisjudgedLabels(), 1);

  EXPECT_EQ(Ending(qtxLoadRegisteredImageFile(path.c_str())), ZutReadDone);
  // The argument false keeps the images just loaded from the file; a plain start begins without
  // any.
  ASSERT_EQ(qtxStartAutoTuning(false), Result::Ok);
  EXPECT_EQ(Ending(qtxAutoTuningFromFile()), TuningAllDone);
  EXPECT_EQ(verdict.first, 1u);
  const std::vector<NoticeParameters> progress = Notices(TuningAllProgress);
  // The first number goes through the four images, 0 to 3, at 5 % each. The last notice has 4, the
  // number of images, and 100 %.
  EXPECT_THAT(std::span(progress).first(4), ElementsAre(Pair(0, 5), Pair(1, 10), Pair(2, 15), Pair(3, 20)));
  EXPECT_THAT(progress.back(), Pair(4, 100));
  EXPECT_EQ(Ending(qtxFinishAutoTuning(true)), FinishTuningDone);
  EXPECT_EQ(MisjudgedLabels(), 0);
  EXPECT_EQ(TypeOfVsa(kShape), VsaType::Shape);
}

INSTANTIATE_TEST_SUITE_P(Cameras, AreaTuningOfKind, testing::Values(CameraKind::Mono, CameraKind::Color));

TEST_F(LabelTuning, ImagesThatCannotBeToldApartChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Simulate(CameraKind::Mono));
  Step({kGood, 38});
  qtxBackupTATData();
  // The bad label is as wide as the master and wider than the good one of 38, so a threshold that
  // passes 38 also passes 40.
  EXPECT_THAT(Step({kBad, 40}), Pair(0, 1));
  // Starts at 1, so that the expected 0 must have been written by the call. Without a reference
  // record the comparison is with the backup just taken.
  uint32_t changes = 1;
  qtxCheckAreaVsaSettingChanged(nullptr, &changes);
  EXPECT_EQ(changes, 0u);

  // Option 1 falls back on the backup.
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  EXPECT_TRUE(SameBytes(tool.sOperationSetting, TatBackup.vsa.sOperationSetting));
  EXPECT_EQ(Ending(qtxAutoTuningFromFile()), TuningAllDone);
  EXPECT_THAT(verdict, Pair(0, 2));
  EXPECT_TRUE(HasUnregisteredImages());

  // A new run has nothing to do with those images.
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  EXPECT_EQ(Step({kGood, 40}).first, 1u);
  // The two images of the earlier run no longer have valid entries; only the one added in this
  // step does.
  EXPECT_EQ(std::ranges::count(TatAreaSet.byTunigValid, TRUE), 1);
}

TEST_F(LabelTuning, AnEntryThatOutlivedItsImageTakesNoPart) {
  ASSERT_NO_FATAL_FAILURE(Simulate(CameraKind::Mono));
  Step({kGood, 38});
  Step({kBad, 10});
  // As after a change of tool, which swaps the list but not the area entries.
  GUIData_RegisteredImageInfo[1].byEnable = false;
  ASSERT_EQ(qtxStartAutoTuning(false), Result::Ok);
  EXPECT_EQ(Ending(qtxAutoTuningFromFile()), TuningAllDone);
  // Two images were added, but the entry of the second no longer has an enabled image behind it,
  // so one valid entry is left.
  EXPECT_EQ(std::ranges::count(TatAreaSet.byTunigValid, TRUE), 1);
}

TEST_F(LabelTuning, OnTheSimulatorAShapeToolGetsOnlyItsPreCheck) {
  ASSERT_NO_FATAL_FAILURE(Simulate(CameraKind::Mono));
  // Simulate() has already started tuning the area tool, so that run is finished before another
  // tool is made active.
  Ending(qtxFinishAutoTuning(false));
  qtxSetRegressionImageActiveVsaNumber(kShape);
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  Photograph(kLabels[0]);
  EXPECT_EQ(qtxAutoTuning(kGood, kFromHistoryImage, 0), Result::NotAllowed);
  // The refusal comes before anything is stored: the history image has not been registered as a
  // side effect.
  EXPECT_EQ(RegisteredImageCount(), 0);

  qtxAddRegisteredImage(kGood, kFromHistoryImage, 0);
  EXPECT_EQ(qtxAutoTuningFromFile(), Result::NotAllowed);
  EXPECT_EQ(ShapeConfigOf(CommData_CurrentBank.asBankSettingVsa[kShape]).wScore, 70);
  EXPECT_EQ(Ending(qtxPreCheckTuning()), TuningPreCheckDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  EXPECT_EQ(Ending(qtxAutoTuningFromFile(1)), TuningAllDone);
}

// The search for a grey range is over before the link is first looked at.
class ColorAreaTuning : public LabelTuning {
 protected:
  ColorAreaTuning() : LabelTuning(CameraKind::Color) {}
};

TEST_F(ColorAreaTuning, NoticesALostLinkDuringTheSearch) {
  TeachLabel();
  qtxSetRegressionImageActiveVsaNumber(kArea);
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  Photograph(kLabels[0]);
  const Result started = qtxAutoTuning(kGood, kFromHistoryImage, 0);
  // The break is set up only after the call has returned, so it hits the running search and not
  // its start.
  sensor.Once(teCOMMAND_CODE::GetVisionSensorData, script::Deliver(Delivery::CloseMidFrame));
  EXPECT_EQ(Ending(started), TuningStepFailed);
  // The search had already reported ten steps of progress when it noticed the loss, and it ends as
  // failed, not as cancelled.
  EXPECT_EQ(Notices(TuningStepProgress).size(), 10u);
  EXPECT_EQ(Notices(LinkLost).size(), 1u);
}

// Runs on the test sensor with a flat grey master of 200 and one good image, already registered
// when each test begins.
class AreaTuning : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    qtxSetRegressionImageActiveVsaNumber(kArea);
    std::ranges::fill(CommData_CurrentBank.sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer, 200);
    ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
    Add(kGood, 200);
  }

  static tsAREAHSVTHRESHOLD& RangeOf(tsBANK_SETTING_VSA& tool) {
    return tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold;
  }
};

TEST_F(AreaTuning, CancellingStopsTheSearchButNotAPreCheck) {
  Result started = qtxPreCheckTuning();
  qtxCancelAutoTuning();
  // A cancel request during a pre-check has no effect; it still ends as done.
  EXPECT_EQ(Ending(started), TuningPreCheckDone);
  // This sensor gives no result for the area tool.
  EXPECT_THAT(verdict, Pair(0, 0));
  EXPECT_EQ(Ending(qtxAutoTuningFromFile()), TuningAllDone);
  EXPECT_THAT(verdict, Pair(0, 2));

  // Forgotten here so that the empty list below shows that the cancelled search sent no command at
  // all.
  sensor.ForgetRequests();
  started = qtxAutoTuning(kGood, kFromRegisteredImage, 0);
  qtxCancelAutoTuning();
  EXPECT_EQ(Ending(started), TuningStepCancelled);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

TEST_F(AreaTuning, SetsOutFromTheGivenRecordAndCanGoBackToIt) {
  tsBANK_SETTING_VSA origin = CommData_CurrentBank.asBankSettingVsa[kArea];
  const tsAREAHSVTHRESHOLD present = RangeOf(origin);
  // Only the copy gets the narrow range 200 to 200, which makes it distinguishable from the range
  // in the bank.
  RangeOf(origin).awThresholdV[0] = RangeOf(origin).awThresholdV[1] = 200;

  ASSERT_EQ(qtxStartAutoTuning(false, true, &origin), Result::Ok);
  // Starting with a given record does not yet apply it: the bank and the current range keep their
  // values. Clearing the registration and setting the extraction is what brings 200 to 200 into
  // the bank.
  EXPECT_TRUE(SameBytes(RangeOf(CommData_CurrentBank.asBankSettingVsa[kArea]), present));
  EXPECT_TRUE(SameBytes(AreaTuning_GetCurrentRange(), present));

  EXPECT_EQ(qtxClearRegistration(), Result::Ok);
  EXPECT_EQ(qtxSetTATExtractSetting(), Result::Ok);
  EXPECT_THAT(RangeOf(CommData_CurrentBank.asBankSettingVsa[kArea]).awThresholdV, ElementsAre(200, 200));
}

TEST_F(AreaTuning, TellsWhetherTheRangeExtractsAnythingFromTheImageInView) {
  Add(kBad, 10);
  for (const uint16_t image : {0, 1, 2}) {
    // The 9 is neither of the expected answers, so a call that wrote nothing would fail the
    // comparison. Image 2 was not added by this test and counts as extracting nothing.
    uint32_t extracted = 9;
    qtxSetRegressionImagePictureNumber(image);
    EXPECT_EQ(qtxCheckExtractArea(&extracted), Result::Ok);
    EXPECT_EQ(extracted, image == 1) << image;
  }
}

TEST_F(AreaTuning, ASetFromTheFrontEndIsBoundToOurOwnImages) {
  const auto set = std::make_unique<tsREGRESSION_AREA_SENSOR_TAT_SET>();
  set->byTunigValid[0] = set->byTunigValid[1] = true;
  // Marked as valid, but its position result is Ng, so this entry becomes unusable. Entry 2 was
  // left zeroed and is empty.
  set->sAreaSensorTAT[1].sRegAreaSensorInfo.byPositionResult = Judgement::Ng;
  ASSERT_EQ(qtxSetAreaTuningInfo(*set), Result::Ok);
  EXPECT_THAT(std::span(TatAreaStates).first(3),
              ElementsAre(TatAreaState::Valid, TatAreaState::Unusable, TatAreaState::Empty));
  ASSERT_EQ(qtxGetAreaTuningInfo(set.get()), Result::Ok);
  // The caller left this pointer null. What comes back points at registered image 1 of the control
  // layer itself.
  EXPECT_EQ(set->sAreaSensorTAT[1].pbyRegressionImageStructTopAddress, BytesOf(CommData_RegisteredImages[1]).data());
}

TEST_F(AreaTuning, TellsWhichThresholdsHaveChanged) {
  const struct {
    uint8_t old_type, type;
    uint32_t high, low, changes;
  } cases[] = {{0, 0, 100, 70, 0},    {0, 0, 150, 60, 0x1}, {0, 1, 100, 70, 0x64}, {0, 1, 100, 60, 0x68},
               {1, 0, 100, 70, 0x60}, {1, 1, 100, 60, 0x2}, {1, 1, 150, 70, 0x4},  {1, 2, 150, 60, 0x48}};
  tsBANK_SETTING_VSA& tool = CommData_CurrentBank.asBankSettingVsa[kArea];
  tsBANK_SETTING_VSA reference = tool;
  uint32_t found = 0;
  // In these rows type 0 gives 0x1 for changed thresholds. Otherwise 0x2 means low alone, 0x4 high
  // alone and 0x8 both. A change of type adds 0x40, and also 0x20 when it goes from or to 0. For 0
  // to 1 the high threshold counts as changed even at 100, so a low of 60 gives 0x20 + 0x40 + 0x8
  // = 0x68.
  for (const auto& [old_type, type, high, low, changes] : cases) {
    reference.sOperationSetting.sArea.byHiThresholdSettingType = old_type;
    tool.sOperationSetting.sArea = {.byHiThresholdSettingType = type, .dwHiThreshold = high, .dwLowThreshold = low};
    EXPECT_EQ(qtxCheckAreaVsaSettingChanged(&reference, &found), Result::Ok);
    EXPECT_EQ(found, changes);
  }
  // Made equal again first, so that the one step in the range accounts for the whole result, 0x10.
  reference = tool;
  ++RangeOf(tool).awThresholdV[0];
  qtxCheckAreaVsaSettingChanged(&reference, &found);
  EXPECT_EQ(found, 0x10u);
  // No backup was taken in this test, so a null reference is an invalid argument here. The shape
  // check likewise refuses while the area tool is active.
  EXPECT_EQ(qtxCheckAreaVsaSettingChanged(nullptr, &found), Result::InvalidArgument);
  EXPECT_EQ(qtxCheckShapeVsaSettingChanged(&reference, &found), Result::InvalidArgument);
}

}  // namespace

// A connected test sensor whose bank has two shape tools and an area tool, of which the first is being tuned. Every
// image is of one grey level, and that level is what a shape tool scores on it.

#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningApi.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/ControlLayer/TuningImageApi.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/TestClock.h"
#include "tests/support/ValidSettings.h"

// The calls take judgement and source as 32-bit numbers, so tests can also pass values that no
// enum has, such as 3.
inline constexpr uint32_t kGood = ImageJudgement::Ok;
inline constexpr uint32_t kBad = ImageJudgement::Ng;
inline constexpr uint32_t kFromHistoryImage = ToByte(DisplaySource::HistoryImage);
inline constexpr uint32_t kFromRegisteredImage = ToByte(DisplaySource::RegisteredImage);

// Add puts a picture into the history and registers it from there, Inspect plays the sensor's part
// when images are judged, and Ending waits for a command and gives its closing notice.
class TuningFixture : public ConnectedTest {
 protected:
  using ConnectedTest::ConnectedTest;

  // Places of the tools in the bank, also used as index into the stores kept by tool.
  static constexpr uint8_t kShape = 1;
  static constexpr uint8_t kOtherShape = 2;
  static constexpr uint8_t kArea = 5;

  void PrepareSensor(SensorState& state) override {
    auto& tools = state.RunningBank().asBankSettingVsa;
    // Both shape tools start out equal and differ just in the search precision set for the first.
    tools[kShape] = tools[kOtherShape] = valid::PatternTool(VsaType::Shape, valid::Box(100, 80, 60, 60));
    tools[kShape].sRegisterSetting.sShape.bySearchPrecision = SearchPrecision::Low;
    tools[kArea] = valid::AreaTool(VsaType::MonoArea, valid::Box(100, 80, 60, 60));
  }

  void SetUp() override {
    // The connection has to stand before the sensor's replies are set and a tool is chosen.
    // Without an active tool, Add would have no list to fill.
    ConnectedTest::SetUp();
    sensor.Always(teCOMMAND_CODE::ReqToolRegression, Inspect);
    sensor.Always(teCOMMAND_CODE::ReqRegression, Inspect);
    ASSERT_EQ(qtxSetRegressionImageActiveVsaNumber(kShape), Result::Ok);
    clock_ = std::make_unique<TestClock>();
  }

  void TearDown() override { clock_.reset(); }

  static SensorReply Inspect(SensorState& state, const SensorRequest& request) {
    // The request carries the image's area and then its pixels. One pixel is enough, as the whole
    // image has the same level.
    const uint8_t level = request.Data()[sizeof(tsRECT_AREA)];
    const uint16_t threshold = state.RunningBank().asBankSettingVsa[kShape].sOperationSetting.sShape.wScore;
    tsSENSORRESULT& result = state.regression_result.sAttr.asSensorResult[kShape];
    // With a threshold of 60, level 80 is Ok and level 40 is Ng; a level equal to the threshold is
    // Ok.
    result = {.bySensorType = VsaType::Shape, .byResult = level >= threshold ? Judgement::Ok : Judgement::Ng};
    result.sShape.sResult.wScore = level;

    tsSHAPE_AUTOTUNING_TABLE& table = state.tuning_table;
    // A wholly black image yields no tuning table, which lets a test play a failed search.
    table.byAvailable = level != 0;
    for (int trial = 0; trial < std::ssize(table.asResult); ++trial) {
      // The trials share one result and differ in their angles alone: 0, then -100 to 100, then
      // -200 to 200, starting over after SHAPE_AUTOTUNING_ANGLE_MAX trials.
      const int16_t angle = 100 * (trial % SHAPE_AUTOTUNING_ANGLE_MAX);
      table.asResult[trial] = result;
      table.asConfig[trial] = {.nStartAngle = static_cast<int16_t>(-angle), .nEndAngle = angle};
    }
    // Answer is given just the request, so the results must be in the state before this call.
    return state.Answer(request);
  }

  // Puts such an image into history entry 0.
  static void Photograph(uint8_t level) {
    tsIMAGE_SET_MONO& image = CommData_HistoryImages[0].sLoggedImageMono.sImageSetMono;
    image.sArea = kWholeImageArea;
    std::ranges::fill(image.uMono.abyImageBuffer, level);
  }

  // The result is handed back unchecked so that tests can expect a refusal. History entry 0 is
  // overwritten even then.
  static Result Add(uint32_t judgement, uint8_t level) {
    Photograph(level);
    return qtxAddRegisteredImage(judgement, kFromHistoryImage, 0);
  }

  // Of the registered images, negative for an NG image.
  static std::vector<int> Levels() {
    // Covers the list on display, newest image first. Level 0 would lose its sign, so a bad image
    // needs a level above 0.
    std::vector<int> levels;
    for (int i = 0; i < RegisteredImageCount(); ++i) {
      const int level = CommData_RegisteredImages[i].sImageSet.sImageSetMono.uMono.abyImageBuffer[0];
      levels.push_back(GUIData_RegisteredImageInfo[i].byTuningState == TuningState::Ok ? level : -level);
    }
    return levels;
  }

  // The notice with which a command that has just been started ends.
  std::optional<Notice> Ending(Result started) {
    EXPECT_EQ(started, Result::Ok);
    EXPECT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));
    // The command can be over while its closing notice still waits in the window's queue.
    window.RunPending();
    using enum Notice;
    constexpr Notice kEndings[] = {
        TuningStepDone, TuningStepFailed, TuningStepCancelled, TuningPreCheckDone,  TuningPreCheckFailed,
        TuningAllDone,  TuningAllFailed,  TuningAllCancelled,  FinishTuningDone,    FinishTuningFailed,
        ZutReadDone,    ZutReadFailed,    ZutReadCancelled,    ZutWriteDone,        ZutWriteFailed,
        ZumReadDone,    ZumReadFailed,    ZumReadCancelled,    ImageProcessingDone, ImageProcessingFailed};
    std::optional<Notice> ending;
    // The search goes on where the last call stopped, so the ending of an earlier command is not
    // taken for this one. Progress notices are passed over, a second ending is an error, and no
    // ending gives an empty result.
    for (; seen_ < window.Received().size(); ++seen_) {
      const platform::Message& message = window.Received()[seen_];
      if (std::ranges::count(kEndings, static_cast<Notice>(message.id)) == 0) continue;
      EXPECT_FALSE(ending) << "ended twice";
      ending = static_cast<Notice>(message.id);
      verdict = {static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam)};
    }
    return ending;
  }

  // The threshold of the shape tool in the sensor.
  int Score() { return sensor.State()->RunningBank().asBankSettingVsa[kShape].sOperationSetting.sShape.wScore; }

  // The parameters of the last ending.
  NoticeParameters verdict;

 private:
  // A pointer lets the clock begin at the end of SetUp and go in TearDown, a shorter life than the
  // fixture's.
  std::unique_ptr<TestClock> clock_;
  // Place of the first received message that Ending has not looked at yet.
  size_t seen_ = 0;
};

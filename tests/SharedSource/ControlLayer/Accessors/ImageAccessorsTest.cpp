/*
 * Fills the CommData_ and GUIData_ stores by hand, loads image, log and simulator accessors from
 * them, and checks what their getters give back. An accessor works on a snapshot: Load reads the
 * stores, SetIndex and SetTarget only choose what the next Load reads, and later writes to a store
 * stay unseen until then. The errors_ counter of the fixture ties the tests together, since Take
 * gives the errors recorded since the last Take and starts again from zero. The helpers at the top
 * paint an image with running numbers, so that one misplaced pixel shows.
 */
#include <algorithm>
#include <numeric>

#include "SharedSource/ControlLayer/Accessors/LogAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SimulatorAccessors.h"
#include "SharedSource/ControlLayer/Accessors/TuningAccessors.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"

namespace {

using ImageAccessors = AccessorFixture;

// Centre x and y, then width and height, at ten units to the pixel. The width of 1000 is 100
// pixels, and the centre 1595 is the midpoint of columns 110 and 209; likewise 1195 lies between
// rows 80 and 159.
constexpr tsRECT_AREA kMiddle = {1595, 1195, 1000, 800};

// Numbers the pixels of the planes from 1.
void Paint(tsIMAGE_SET_COLOR& image, const tsRECT_AREA& area) {
  image.sArea = area;
  std::iota(std::begin(image.uColor.awImageBuffer), std::end(image.uColor.awImageBuffer), 1);
  // Eight bits wrap after 255, so the 256th pixel is 0 and the 257th is 1 again.
  std::iota(std::begin(image.uMono.abyImageBuffer), std::end(image.uMono.abyImageBuffer), 1);
}

// The image buffer holds the rows of the area packed without gaps, 100 pixels each, and the
// accessor spreads them over a full frame. Pixel (110, 80) must be 1, (209, 80) must be 100 and
// (110, 81) must be 101, up to 8000 at (209, 159). Everything outside must be 0.
template <typename Pixel>
bool HoldsOnlyTheMiddle(const void* frame) {
  for (int y = 0; y < IMAGE_HEIGHT; ++y) {
    for (int x = 0; x < IMAGE_WIDTH; ++x) {
      const bool inside = y >= 80 && y <= 159 && x >= 110 && x <= 209;
      // Storing the number as Pixel wraps it just as the painting did: the last one, 8000, is 64
      // in eight bits.
      const Pixel expected = inside ? (y - 80) * 100 + (x - 110) + 1 : 0;
      if (static_cast<const Pixel*>(frame)[y * IMAGE_WIDTH + x] != expected) return false;
    }
  }
  return true;
}

// The pointer carries no length, so the frame must hold at least MONO_IMAGE_LENGTH bytes.
bool IsBlack(const void* grey_frame) {
  return std::ranges::count(std::span(static_cast<const uint8_t*>(grey_frame), MONO_IMAGE_LENGTH), 0) ==
         MONO_IMAGE_LENGTH;
}

TEST_F(ImageAccessors, PlaceAnImageAtItsAreaInEitherForm) {
  // The camera kind has to be set before Load, because it decides which form of the image set is
  // read.
  UseCamera(CameraKind::Color);
  Paint(CommData_RegisteredImages[23].sImageSet.sImageSetColor, kMiddle);
  const auto registered = Load<RegisteredImageAccessor>();
  EXPECT_TRUE(HoldsOnlyTheMiddle<uint16_t>(registered->GetAdjustImage(23)));
  EXPECT_TRUE(HoldsOnlyTheMiddle<uint8_t>(registered->GetAdjustImageMono(23)));
  // Image 0 was not painted, so this also shows that image 23 did not spill into another frame.
  EXPECT_TRUE(IsBlack(registered->GetAdjustImageMono(0)));
  EXPECT_EQ(registered->GetRegisteredWidth(23), 100);

  UseCamera(CameraKind::Mono);
  tsIMAGE_SET_MONO& image = CommData_MonitorData.image.Current().sImageSetMono;
  image.sArea = kMiddle;
  std::iota(std::begin(image.uMono.abyImageBuffer), std::end(image.uMono.abyImageBuffer), 1);
  const auto live = Load<LiveImageAccessor>();
  // Written after Load: the accessor must still give 101 here, which proves that it holds its own
  // copy. Index 100 is the first pixel of the second packed row, as this getter gives the image
  // before it is placed in the frame.
  image.uMono.abyImageBuffer[100] = 0;
  EXPECT_TRUE(live->GetValid());
  EXPECT_EQ(live->GetBytesOfPixel(), 1);
  EXPECT_TRUE(HoldsOnlyTheMiddle<uint8_t>(live->GetAdjustImageMono()));
  EXPECT_EQ(static_cast<const uint8_t*>(live->GetLoggedImageMono())[100], 101);
}

TEST_F(ImageAccessors, PlaceNothingOfAnAreaThatLeavesTheFrame) {
  UseCamera(CameraKind::Color);
  tsIMAGE_SET_COLOR& first = CommData_RegisteredImages[0].sImageSet.sImageSetColor;
  Paint(first, kMiddle);
  Paint(CommData_RegisteredImages[1].sImageSet.sImageSetColor, kMiddle);
  const auto registered = Load<RegisteredImageAccessor>();
  // The first area is far outside. The second has its centre at 5, so half of its width falls left
  // of the frame. The third is a full frame moved by ten units, which puts its last column at 320,
  // one past the end. An area that sticks out by a single pixel is therefore refused whole and not
  // clipped.
  for (const tsRECT_AREA area :
       {tsRECT_AREA{65535, 65535, 65535, 65535}, {5, 5, 1000, 800}, {1605, 1195, 3200, 2400}}) {
    // Only image 0 gets the bad area; image 1 must come through the same Load untouched.
    first.sArea = area;
    registered->Load();
    EXPECT_TRUE(IsBlack(registered->GetAdjustImageMono(0)));
    EXPECT_EQ(registered->GetRegisteredWidth(0), 0);
    EXPECT_TRUE(HoldsOnlyTheMiddle<uint8_t>(registered->GetAdjustImageMono(1)));
    // Entry 300 is the last one of the history, so the refusal below is due to the area and not to
    // the index.
    CommData_HistoryImages[300].sLoggedImageColor.sImageSetColor.sArea = area;
    EXPECT_FALSE(Load<LoggedImageAccessor>(300)->GetValid());
    // The registered image and the history entry are both refused in each round, which makes two
    // errors together.
    EXPECT_EQ(errors_.Take(), 2);
  }
}

TEST_F(ImageAccessors, RefuseAnEntryBeyondTheirLog) {
  // The history takes 0 to 300, while the simulator log below ends one earlier, at 299.
  for (const int16_t beyond : {-1, 301}) {
    EXPECT_FALSE(Load<LoggedImageAccessor>(beyond)->GetValid());
    EXPECT_EQ(errors_.Take(), 1);
  }
  for (const int16_t beyond : {-1, 300}) {
    EXPECT_FALSE(Load<SimulatorLogAccessor>(beyond)->GetValid());
    EXPECT_FALSE(Load<SimulatorLogImageAccessor>(beyond)->GetValid());
    EXPECT_EQ(errors_.Take(), 2);
  }
  // The last index is accepted although this test put nothing in the entry. The image buffer, in
  // contrast, does not call such an entry valid even though its index is in range.
  EXPECT_TRUE(Load<SimulatorLogAccessor>(299)->GetValid());
  EXPECT_FALSE(Load<ImageBufferAccessor>(299)->GetValid());
}

TEST_F(ImageAccessors, CountRegisteredImagesByKind) {
  AddVsa(1, VsaType::ColorArea).sOperationSetting.sArea.byHiThresholdSettingType = ThresholdType::UpTo200;
  GUIData_ViewState.regression_active_vsa = 1;
  GUIData_RegisteredImageInfo[0] = {.byEnable = true, .byTuningState = TuningState::Ok, .byBankNo = 4};
  // An NG image that is also marked byUnregist counts as unregistered NG only, which is why
  // GetCountNG gives 0 below.
  GUIData_RegisteredImageInfo[1] = {.byEnable = true, .byTuningState = TuningState::Ng, .byUnregist = true};
  for (const int index : {0, 1}) CommData_RegisteredImages[index].sImageSet.sImageSetMono.sArea = kWholeImageArea;
  // The score of the active tool is looked up by image first and then by tool: image 1, tool 1.
  CommData_RegisteredResults[1].sAttr.asSensorResult[1].sArea.wMatchPercent = 130;
  const auto images = Load<RegisteredImageAccessor>();
  EXPECT_EQ((std::array{images->GetCountOK(), images->GetCountNG(), images->GetCountUnregistNG()}),
            (std::array<int16_t, 3>{1, 0, 1}));
  EXPECT_EQ(images->GetPreBankNo(), 4);
  EXPECT_EQ(images->GetState(1), 2);
  EXPECT_EQ(images->GetActiveVsaScore(1), 130);
  EXPECT_EQ(images->GetActiveVsaUpperThreshold(), 200);
  EXPECT_FALSE(images->GetDifferentSizeExist());
  // Only images 0 and 1 were enabled above.
  EXPECT_FALSE(images->IsValidIndex(2));

  GUIData_RegressionImage.sImageSet.sImageSetMono.sArea = kMiddle;
  GUIData_RegressionResult.sAttr.byDetectOk = Judgement::Ng;
  // From the next Load on, the accessor reads the one processed image and its result instead of
  // the registered ones. Only index 0 is left, so index 1 is refused although registered image 1
  // is still enabled.
  images->SetTarget(true);
  images->Load();
  EXPECT_EQ(images->GetTotalJudge(0), Judgement::Ng);
  EXPECT_TRUE(images->GetDifferentSizeExist());
  EXPECT_FALSE(images->IsValidIndex(1));
}

TEST_F(ImageAccessors, AHistoryImageShowsTheResultAndSettingsLoggedWithIt) {
  tsLOGGED_IMAGE_MONO& entry = CommData_HistoryImages[4].sLoggedImageMono;
  entry.byEnable = entry.byAttr = true;
  entry.sImageSetMono.sArea = kMiddle;
  // The current picture is given the same area as the logged image, otherwise the size flag would
  // be raised at once.
  common_.sPicture.sScreenArea = {.sArea = kMiddle};
  entry.sAttr.byDetectOk = Judgement::Ok;
  // The leading 0 says that no shape was found, so the matching rate is 0 and the score of 35 is
  // ignored.
  entry.sAttr.asSensorResult[1] = {.bySensorType = VsaType::Shape, .sShape = {0, {.wScore = 35}}};
  entry.sAttr.asSensorResult[2] = {.bySensorType = VsaType::MonoArea, .sArea = {.wMatchPercent = 150}};
  // These are the threshold type, the upper limit 160 and the lower limit 90. They come from the
  // log entry itself, and UpTo200 makes 200 the end of the scale.
  entry.sAttr.sSettingInfo.asSensor[2].sMonoArea.sOperationSetting = {ThresholdType::UpTo200, {}, 160, 90};
  const auto logged = Load<ImageBufferAccessor>(4);
  EXPECT_EQ(logged->GetTotalResult(), Judgement::Ok);
  EXPECT_TRUE(logged->GetVsaSettingNumMatched());
  EXPECT_FALSE(logged->GetLackOfPicSizeFlg());
  EXPECT_EQ(logged->GetMatchingRate(1), 0);
  EXPECT_EQ(logged->GetMatchingRate(2), 150);
  EXPECT_EQ(logged->GetUpperThreshold(2), 160);
  EXPECT_EQ(logged->GetMaxUpperThreshold(2), 200);

  // The accessor is used again on purpose: Load has to clear the values of entry 4 before it finds
  // nothing to replace them with.
  logged->SetIndex(5);
  logged->Load();
  EXPECT_EQ(logged->GetTotalResult(), Judgement::Unknown) << "an empty entry kept the last one's OK";

  logged->SetIndex(4);
  entry.byLoggedImageWithoutAttr = true;
  ++CommData_BankList[0].dwSensorSettingChangeCounter;
  // The screen area is now 790 high against 800 in the logged image, a difference of one pixel
  // row.
  common_.sPicture.sScreenArea.sArea.wCy -= 10;
  logged->Load();
  EXPECT_EQ(logged->GetTotalResult(), Judgement::Unknown);
  EXPECT_FALSE(logged->GetValidVsa(2));
  EXPECT_FALSE(logged->GetVsaSettingNumMatched());
  EXPECT_TRUE(logged->GetLackOfPicSizeFlg());
}

TEST_F(ImageAccessors, TheSimulatorLogsHistogramCountsTheJudgedEntries) {
  AddVsa(1, VsaType::ColorArea).sOperationSetting.sArea.byHiThresholdSettingType = ThresholdType::UpTo999;
  const auto histogram = Load<SimulatorLogHistogramAccessor>(1);
  // The getters are read anew at each call, so the same lambda serves before and after every Load.
  const auto statistics = [&] {
    return std::array{histogram->GetMinThreshold(), histogram->GetMaxThreshold(), histogram->GetAverageThreshold(),
                      histogram->GetOKCount(), histogram->GetNGCount()};
  };
  // With no entries the average is 0, so the empty case must not reach a division by the count.
  EXPECT_EQ(statistics(), (std::array{0, 0, 0, 0, 0}));

  auto entry = GUIData_SimulatorLog.entries.begin();
  // Three of the five entries count: 11, 999 and 19. The one judged None and the one not processed
  // are left out of the statistics, though their values of 1 and 2 would lower the minimum.
  for (const auto& [processed, judgement, percent] : {std::tuple<bool, uint8_t, uint16_t>{true, Judgement::Ok, 11},
                                                      {true, Judgement::AboveUpperLimit, 999},
                                                      {true, Judgement::None, 1},
                                                      {false, Judgement::Ok, 2},
                                                      {true, Judgement::Ok, 19}}) {
    entry->used = true;
    entry->processed = processed;
    // The iterator moves on only after this entry has been written.
    entry++->result.sAttr.asSensorResult[1] = {.byResult = judgement, .sArea = {.wMatchPercent = percent}};
  }
  histogram->Load();
  // The average is (11 + 999 + 19) / 3 = 343. A value above the upper limit counts as NG.
  EXPECT_EQ(statistics(), (std::array{11, 999, 343, 2, 1}));
  // On the scale to 999 a bin is ten percent wide, so 11 and 19 share bin 1 and 999 falls in bin
  // 99.
  EXPECT_EQ(histogram->GetHistogram(1), 2);
  EXPECT_EQ(histogram->GetHistogram(99), 1);
  // Four entries were processed, as the one judged None is included here.
  EXPECT_EQ(Load<SimulatorLogInfoAccessor>()->GetProcessedLogCount(), 4);

  histogram->SetIndex(-1);
  histogram->Load();
  EXPECT_EQ(statistics(), (std::array{0, 0, 0, 0, 0}));
  EXPECT_EQ(Load<SimulatorHistogramAccessor>(VSA_MAX_NUM)->GetDivideCount(), 0);
  // One error comes from index -1 and one from VSA_MAX_NUM, the first index past the tools.
  EXPECT_EQ(errors_.Take(), 2);
}

TEST_F(ImageAccessors, TheSimulatorsRunShowsAToolAsItWasThen) {
  AddVsa(2, VsaType::Shape);
  // The tool is a shape tool now but was an area tool when the simulator ran, so the two sources
  // can be told apart.
  tsBANK_SETTING_VSA& then = GUIData_SimulatorResultBank.vsas[2];
  then.sRegisterSetting.bySensorType = VsaType::MonoArea;
  then.sOperationSetting.sArea = {ThresholdType::UpTo200, {}, 160, 90};
  summary_.byValid = true;
  summary_.asVsaSummary[2] = {.byValid = true, .dwNgCounter = 3};
  for (const bool kept : {true, false}) {
    GUIData_SimulatorResultBank.valid = kept;
    const auto run = Load<SimulatorHistogramAccessor>(2);
    // The type is that of the run in both rounds. Without a valid result bank only the count and
    // the limits drop to 0.
    EXPECT_EQ(run->GetVsaType(), VsaType::MonoArea);
    EXPECT_EQ((std::array{run->GetNGCount(), run->GetLowerThreshold(), run->GetUpperThreshold(),
                          run->GetMaxUpperThreshold()}),
              (kept ? std::array{3, 90, 160, 200} : std::array{0, 0, 0, 0}));
  }
}

TEST_F(ImageAccessors, TheProcessedImageGivesAScoreForEachPlace) {
  tsSENSORRESULT& result = GUIData_RegressionResult.sAttr.asSensorResult[1];
  // The type set here decides which part of the result is read, so it must match the part filled
  // in before the call.
  const auto scores = [](uint8_t type) {
    AddVsa(1, type);
    const auto tool = Load<RegressionResultAccessor>(1);
    return std::array<int32_t, 4>{tool->GetDetectedCount(), tool->GetScore(0), tool->GetScore(1), tool->GetScore(20)};
  };
  result = {.sShape = {1, {.wScore = 88}}};
  // A shape tool has one score and gives it for whatever place is asked, even place 20.
  EXPECT_EQ(scores(VsaType::Shape), (std::array{1, 88, 88, 88}));
  result = {.sCount = {2, {{.wScore = 91}, {.wScore = 77}}}};
  // A count tool has a score for each place it found and 0 beyond them.
  EXPECT_EQ(scores(VsaType::Count), (std::array{2, 91, 77, 0}));
  result = {.sArea = {.wMatchPercent = 130}};
  EXPECT_EQ(scores(VsaType::ColorArea), (std::array{1, 130, 0, 0}));
  // The area result of 130 is still stored, but a tool without a type shows none of it.
  EXPECT_EQ(scores(VsaType::None), (std::array{0, 0, 0, 0}));
}

}  // namespace

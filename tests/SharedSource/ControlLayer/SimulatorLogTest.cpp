/*
 * Exercises the simulator's log: editing it, inspecting its entries, writing it back and reading
 * it again. Used entries stand without gaps from index 0 of one global array, and the active index
 * follows its entry through the edits. Test images enter by way of slot 7 of the history images
 * and are recognised afterwards by their grey level. An inspection of the whole log runs in the
 * background, reports by notices and locks out edits until it ends. Finishing the log simulator
 * writes the entries to the simulated sensor, and starting it reads them back. With a real sensor,
 * both writing back and inspecting the log are turned down.
 */
#include <numeric>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Accessors/BankAccessors.h"
#include "SharedSource/ControlLayer/Accessors/LogAccessors.h"
#include "SharedSource/ControlLayer/Accessors/RunningAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ShootingAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SimulatorAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SystemAccessors.h"
#include "SharedSource/ControlLayer/Accessors/TuningAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ViewAccessors.h"
#include "SharedSource/ControlLayer/Accessors/VsaAccessors.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/ErrorApi.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/PictureLogApi.h"
#include "SharedSource/ControlLayer/RegressionImageApi.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/SimulatorLog.h"
#include "SharedSource/ControlLayer/SimulatorLogApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/Samples/Samples.h"
#include "tests/support/TestClock.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Pair;
using enum Result;

constexpr uint32_t kFromHistory = 3;
constexpr int kNone = kNoSimulatorLogEntry;

auto& entries = GUIData_SimulatorLog.entries;
uint16_t& active = GUIData_SimulatorLog.active_index;

uint8_t* Pixels(tuLOGGED_IMAGE& image) { return image.sLoggedImageMono.sImageSetMono.uMono.abyImageBuffer; }

// An image is known by its one grey level.
Result Add(uint16_t position, uint8_t grey) {
  // The slot is only a carrier and is overwritten by each call; entries added earlier keep their
  // own grey level.
  tuLOGGED_IMAGE& image = CommData_HistoryImages[7];
  image.sLoggedImageMono.sImageSetMono.sArea = kWholeImageArea;
  std::fill_n(Pixels(image), MONO_IMAGE_LENGTH, grey);
  return qtxAddSimulatorLog(position, kFromHistory, 7);
}

// Of all used entries, with -1 for a gap between them.
std::vector<int> Greys() {
  std::vector<int> greys;
  // One pixel is enough, since Add fills the whole image with the same level. Unused places after
  // the last entry are stripped below, so a -1 that remains is a real gap.
  for (tsSIMULATOR_LOG& entry : entries) greys.push_back(entry.used ? Pixels(entry.image)[0] : -1);
  while (!greys.empty() && greys.back() == -1) greys.pop_back();
  return greys;
}

// Entry and grey level have the same number up to 255. Beyond that the level wraps in its eight
// bits, so entry 256 is as dark as entry 0.
void Fill(int count) {
  SimulatorLog_Clear();
  for (int index = 0; index < count; ++index) ASSERT_EQ(Add(index, index), Ok);
}

using SimulatorLogEditing = ControlTest;

TEST_F(SimulatorLogEditing, AddsAndMovesWithoutGapsAndTheActiveIndexFollows) {
  Fill(3);
  active = 1;
  EXPECT_EQ(Add(1, 10), Ok);
  // A position past the end is accepted and means the end, so there is no gap before the new
  // entry.
  EXPECT_EQ(Add(200, 11), Ok);
  EXPECT_THAT(Greys(), ElementsAre(0, 10, 1, 2, 11));
  // The active entry is still the one with grey 1, which the insertion at its place has pushed
  // from index 1 to 2.
  EXPECT_EQ(active, 2);

  EXPECT_EQ(qtxMoveSimulatorLog(0, 299), Ok);
  EXPECT_THAT(Greys(), ElementsAre(10, 1, 2, 11, 0));
  EXPECT_EQ(active, 1);
  // Moves grey 11 in front of the active entry, giving 10, 11, 1, 2, 0, so the active index goes
  // from 1 to 2.
  EXPECT_EQ(qtxMoveSimulatorLog(3, 1), Ok);
  EXPECT_EQ(active, 2);
  // Here the active entry itself is moved, and the index goes along with it to 0.
  EXPECT_EQ(qtxMoveSimulatorLog(2, 0), Ok);
  EXPECT_EQ(active, 0);

  // There are five entries, so index 5 is an empty place and cannot be moved, although a move to a
  // place past the end is allowed up to 299.
  EXPECT_EQ(qtxMoveSimulatorLog(5, 0), InvalidArgument);
  EXPECT_EQ(qtxMoveSimulatorLog(0, 300), InvalidArgument);
  EXPECT_EQ(Add(300, 0), InvalidArgument);
  EXPECT_EQ(qtxAddSimulatorLog(0, kFromHistory), InvalidArgument);
  EXPECT_EQ(qtxAddSimulatorLog(0, kFromHistory, 301), InvalidArgument);
  EXPECT_EQ(qtxAddSimulatorLog(0, 4, 0), InvalidArgument);
  EXPECT_THAT(Greys(), ElementsAre(1, 10, 11, 2, 0));
}

TEST_F(SimulatorLogEditing, AnAddedImageKeepsItsOriginButNotItsResult) {
  tsLOGGED_IMAGE_MONO& source = CommData_HistoryImages[7].sLoggedImageMono;
  source.byEnable = source.byAttr = true;
  source.sAttr = {.dwBankTriggerNo = 77, .byActiveBankNo = 4, .byDetectOk = Judgement::Ok};
  source.sAttr.sSettingInfo.sBankName = {u"Caps"};
  Add(0, 0);
  // Without this flag the attributes still lying in the slot do not count, and the second entry
  // gets kNoBank instead of bank 4.
  source.byAttr = false;
  Add(1, 0);

  const tsVSA_RUNNING_INFO& kept = entries[0].image.sLoggedImageMono.sAttr;
  EXPECT_EQ(kept.dwBankTriggerNo, 77u);
  EXPECT_EQ(kept.byActiveBankNo, 4);
  EXPECT_EQ(std::u16string(kept.sSettingInfo.sBankName.awcBankName), u"Caps");
  // The verdict belongs to an earlier inspection and is cleared, while trigger number, bank number
  // and bank name are kept.
  EXPECT_EQ(kept.byDetectOk, Judgement::None);
  // The tool's type and its area were not set in the source above; adding the image has filled
  // them in.
  EXPECT_EQ(kept.asSensorResult[1].bySensorType, VsaType::MonoArea);
  EXPECT_EQ(kept.sSettingInfo.asSensor[1].sMonoArea.sTemplateVector.sRectangle.wHeight, 2400);
  EXPECT_EQ(entries[1].image.sLoggedImageMono.sAttr.byActiveBankNo, kNoBank);
}

TEST_F(SimulatorLogEditing, DeletesInSixWays) {
  // Entry 1 is OK, 2 NG and 4 without a verdict; 0 and 3 are not processed, and 3 is active.
  const struct {
    // Kind 0 deletes the entry at the index, 1 all entries, 2 those that are OK, 3 the processed
    // ones that are not OK, 4 those from the start up to the index and 5 those from the index to
    // the end. Kinds 1 to 3 take no notice of the index, hence the 999.
    uint32_t kind;
    uint16_t index;
    std::vector<int> left;
    // The index that the active entry, grey 3, has afterwards, or kNone if it was deleted. With
    // kind 4 and index 1, entries 0 and 1 go and 3 moves down to 1.
    int active;
    size_t notices;
  } cases[] = {
      {0, 0, {1, 2, 3, 4}, 2, 0},   {0, 3, {0, 1, 2, 4}, kNone, 0}, {1, 999, {}, kNone, 1},
      {2, 999, {0, 2, 3, 4}, 2, 1}, {3, 999, {0, 1, 3}, 2, 1},      {4, 1, {2, 3, 4}, 1, 1},
      {4, 299, {}, kNone, 1},       {5, 4, {0, 1, 2, 3}, 3, 1},     {5, 3, {0, 1, 2}, kNone, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.index);
    Fill(5);
    entries[1].processed = entries[2].processed = entries[4].processed = true;
    entries[1].result.sAttr.byDetectOk = Judgement::Ok;
    entries[2].result.sAttr.byDetectOk = Judgement::Ng;
    active = 3;
    // Drops older notices, so that those counted below come from the deletion. They are posted,
    // and RunPending has to deliver them first.
    Forget();
    EXPECT_EQ(qtxDelSimulatorLog(c.kind, c.index), Ok);
    window.RunPending();
    EXPECT_THAT(Greys(), ElementsAreArray(c.left));
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(Notices(Notice::SimulatorLogChanged).size(), c.notices);
  }
  // The last case has left three entries, so index 3 is within the range but empty.
  EXPECT_EQ(qtxDelSimulatorLog(0, 3), Refused);
  EXPECT_EQ(qtxDelSimulatorLog(5, 300), InvalidArgument);
  EXPECT_EQ(qtxDelSimulatorLog(6, 0), InvalidArgument);
}

TEST_F(SimulatorLogEditing, UndoesTheLastTwentySingleDeletions) {
  Fill(23);
  // Takes out 1 to 21 one after the other, since the next entry moves up to index 1 each time.
  // Greys 0 and 22 remain.
  for (int count = 0; count < 21; ++count) ASSERT_EQ(qtxDelSimulatorLog(0, 1), Ok);
  active = 1;
  uint16_t index = 0;
  for (int count = 0; count < 20; ++count) ASSERT_EQ(qtxUndoSimulatorLog(&index), Ok);
  // Only twenty deletions are remembered. The oldest of the twenty-one, that of grey 1, has
  // dropped out and cannot be undone.
  EXPECT_EQ(qtxUndoSimulatorLog(&index), Refused);

  std::vector<int> expected(22);
  // Gives 0, 2, 3 and so on to 22: twenty-two entries, with grey 1 missing.
  std::iota(expected.begin() + 1, expected.end(), 2);
  EXPECT_EQ(Greys(), expected);
  EXPECT_EQ(index, 1);
  // The active entry was grey 22 at index 1, and twenty entries restored in front of it bring it
  // to 21.
  EXPECT_EQ(active, 21);

  qtxDelSimulatorLog(0, 0);
  // Any move makes the remembered places meaningless, so the deletion just before it can no longer
  // be undone.
  qtxMoveSimulatorLog(0, 1);
  EXPECT_EQ(qtxUndoSimulatorLog(&index), Refused);
}

// A monochrome simulator whose one tool passes bright images.
class Simulated : public ControlTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Mono), teERROR_CODE::None);
    ASSERT_EQ(qtxConnectSimulator(TempPath(u"blank.zua").c_str()), Ok);
    ASSERT_EQ(qtxChangeBank(0), Ok);
    tsMASTER_IMAGE& master = CommData_CurrentBank.sBankSettingCommon.sMasterImage;
    master.byEnable = true;
    std::ranges::fill(master.sMasterImageSet.uMono.abyImageBuffer, 200);
    CommData_CurrentBank.asBankSettingVsa[1] = samples::Tools(CameraKind::Mono)[2];
    // The changes above are made in the front end's copy. The simulated sensor has to be given
    // them before the log simulator starts.
    ASSERT_EQ(Sensor().SetBankSetting(0), teERROR_CODE::None);
    ASSERT_EQ(qtxStartLogSimulator(), Ok);
    window.RunPending();
  }

  static uint32_t Differences() {
    // Starts from a value that no check expects, so a call that leaves it unwritten shows up.
    uint32_t differences = 99;
    EXPECT_EQ(qtxCompareSimulatorSetting(&differences), Ok);
    return differences;
  }
};

TEST_F(Simulated, ConnectsInTheBaseStateAndOnlyOnce) {
  EXPECT_THAT(Notices(Notice::Connected), ElementsAre(Pair(3, 0)));
  EXPECT_EQ(CommData_GetDataDescriptor(teCOMM_DATA_ID::LoggedImage)->lLength, 86'076);
  EXPECT_EQ(qtxConnectSimulator(nullptr), InvalidArgument);
  EXPECT_EQ(qtxConnectSimulator(TempPath(u"blank.zua").c_str()), Refused);
  EXPECT_TRUE(Sensor().IsSimulator());
  EXPECT_TRUE(CommData_CurrentBank.sBankSettingCommon.sMasterImage.byEnable);

  qtxDisconnect();
  // The call only begins to connect, so a missing file is not reported here but later, by a
  // ConnectFailed notice.
  EXPECT_EQ(qtxConnectSimulator(TempPath(u"none.zua").c_str()), Ok);
  ASSERT_TRUE(Await(Notice::ConnectFailed));
  EXPECT_THAT(Notices(Notice::ConnectFailed), ElementsAre(Pair(0, 394)));
  EXPECT_TRUE(Connect());
}

TEST_F(Simulated, ASettingThatItRefusesEndsItAndARealSensorCanFollow) {
  CommData_CurrentBank.asBankSettingVsa[1].sOperationSetting.sArea.dwLowThreshold = 5000;
  // The simulated sensor does not accept this threshold, and the link ends with it. A real sensor
  // must then be able to connect as after any disconnection.
  EXPECT_EQ(qtxSendAllVsaSetting(), NotConnected);
  EXPECT_TRUE(Await(Notice::LinkLost));
  EXPECT_FALSE(Sensor().IsSimulator());
  EXPECT_TRUE(Connect());
}

// Loads the accessors in the order listed. The fold is one full expression, so every accessor
// stays alive until the last has loaded; they are on the heap and do not burden the stack.
template <typename... Accessors>
void LoadEach() {
  (std::make_unique<Accessors>()->Load(), ...);
}

TEST_F(Simulated, TheAccessorsShowAnEditedToolsVerdictsAndRecordNothing) {
  MonoAreaVsaAccessor tool;
  MonoAreaVsaSettingHelper helper;
  tool.SetIndex(1);
  tool.Load();
  ASSERT_TRUE(tool.MakeHelper(&helper));
  helper.SetLowThreshold(61).SetName(u"Seal");
  uint32_t rolled_back = 0;
  ASSERT_EQ(qtxSetVsaSetting(1, *helper.GetData(), /*part=*/0, /*send=*/1, &rolled_back), Ok);
  Forget();

  SimulatorLogAccessor logged;
  logged.SetIndex(0);
  for (const auto& [grey, judgement] : {std::pair{200, Judgement::Ok}, {20, Judgement::Ng}}) {
    // Goes in at index 0 in both rounds, pushing the entry of the first round to 1, so the
    // accessor's index need not change.
    ASSERT_EQ(Add(0, grey), Ok);
    logged.Load();
    EXPECT_EQ(logged.GetTotalResult(), Judgement::Unknown);
    ASSERT_EQ(qtxRegressionSimulatorLog(0), Ok);
    logged.Load();
    EXPECT_EQ(logged.GetTotalResult(), judgement);
    EXPECT_EQ(logged.GetLowerThreshold(1), 61);
    EXPECT_EQ(std::u16string(logged.GetVsaName(1)), u"Seal");
  }

  LoadEach<ViewInfoAccessor, RunningInfoAccessor, ThresholdAdjustmentAccessor, VsaSettingAccessor,
           ShootingConditionAccessor, SelectBankAccessor, LogicOutputAccessor, InstallSettingAccessor,
           RegisteredImageAccessor, RegressionResultAccessor, LiveImageAccessor, SimulatorLogImageAccessor,
           SimulatorHistogramAccessor>();
  // Accessors report misuse by a failed check and not by a result, so the counter is the evidence
  // here. On a failure, the message names the place of the last one.
  EXPECT_EQ(failed_checks.Count(), 0) << failed_checks.LastFile() << ':' << failed_checks.LastLine();
}

TEST_F(Simulated, InspectsAFullLogWithProgress) {
  const TestClock clock;
  Fill(300);
  // 300 entries fill the log, and one more is refused even at a valid position.
  EXPECT_EQ(Add(0, 0), Refused);
  ASSERT_EQ(qtxRegressionSimulatorLogAll(), Ok);
  EXPECT_EQ(qtxRegressionSimulatorLogAll(), NotAllowed);
  ASSERT_TRUE(Await(Notice::RegressionAllDone));

  const auto progress = Notices(Notice::RegressionAllProgress);
  ASSERT_EQ(progress.size(), 300u);
  for (uint32_t index = 0; index < 300; ++index) {
    EXPECT_EQ(progress[index].first, index + 1);
    // Grey 127 fails and 128 passes. The levels wrap after 255, so entries 256 to 299 have greys 0
    // to 43 and fail again.
    EXPECT_EQ(entries[index].result.sAttr.byDetectOk, index % 256 >= 128 ? Judgement::Ok : Judgement::Ng) << index;
  }
  EXPECT_EQ(qtxDelSimulatorLog(0, 299), Ok);
  EXPECT_TRUE(Await(Notice::SimulatorLogChanged));
  EXPECT_EQ(qtxResetSimulatorLogRegression(), Ok);
  EXPECT_EQ(SimulatorLog_ProcessedCount(), 0);
}

TEST_F(Simulated, ARunEndsAtTheLastEntryAtABadImageOrOnACancel) {
  Fill(3);
  qtxRegressionSimulatorLogAll();
  // Comes before the run has reached its first entry, so not one is processed.
  EXPECT_EQ(qtxCancelRegressionSimulatorLogAll(), Ok);
  EXPECT_TRUE(Await(Notice::RegressionAllCancelled));
  EXPECT_EQ(SimulatorLog_ProcessedCount(), 0);

  // An image without width cannot be inspected. Entry 0 is done before it, the run stops at entry
  // 1, and entry 2 is not tried.
  entries[1].image.sLoggedImageMono.sImageSetMono.sArea.wWidth = 0;
  qtxRegressionSimulatorLogAll();
  EXPECT_TRUE(Await(Notice::RegressionAllFailed));
  EXPECT_EQ(SimulatorLog_ProcessedCount(), 1);
  EXPECT_THAT(PopErrors(), ElementsAre(385));

  Forget();
  qtxDelSimulatorLog(0, 1);
  qtxRegressionSimulatorLogAll();
  EXPECT_TRUE(Await(Notice::RegressionAllDone));
  // Entry 0 was processed by the failed run and is counted again: a new run starts from the
  // beginning and does not skip finished entries.
  EXPECT_THAT(Notices(Notice::RegressionAllProgress), ElementsAre(Pair(1, 0), Pair(2, 0)));
}

// A run goes through the entries by their places, and would pass over one that an edit moves behind it.
TEST_F(Simulated, TheLogStaysAsItIsWhileARunGoesThroughIt) {
  Fill(4);
  // Leaves a deletion that could be undone, so that the undo below is turned down because of the
  // run and not for want of anything to restore.
  qtxDelSimulatorLog(0, 3);
  ASSERT_EQ(qtxRegressionSimulatorLogAll(), Ok);
  uint16_t restored = 0;
  EXPECT_EQ(Add(0, 9), NotAllowed);
  EXPECT_EQ(qtxDelSimulatorLog(0, 0), NotAllowed);
  EXPECT_EQ(qtxDelSimulatorLog(1, 0), NotAllowed);
  EXPECT_EQ(qtxMoveSimulatorLog(2, 0), NotAllowed);
  EXPECT_EQ(qtxUndoSimulatorLog(&restored), NotAllowed);
  ASSERT_TRUE(Await(Notice::RegressionAllDone));
  EXPECT_THAT(Greys(), ElementsAre(0, 1, 2));
  EXPECT_EQ(SimulatorLog_ProcessedCount(), 3);
}

TEST_F(Simulated, NoEntryInheritsAVerdictOnceTheSimulatorIsGone) {
  Add(0, 200);
  Add(1, 20);
  // Only indexes 0 and 1 are in use.
  EXPECT_EQ(qtxRegressionSimulatorLog(2), Refused);
  EXPECT_EQ(qtxRegressionSimulatorLog(0), Ok);
  EXPECT_EQ(active, 0);
  EXPECT_EQ(GUIData_RegressionInfo.byTuningState, TuningState::Ok);

  qtxDisconnect();
  // The OK of entry 0 is still in the global result. A failed inspection must not hand it to entry
  // 1, which would make a dark image look passed.
  EXPECT_EQ(qtxRegressionSimulatorLog(1), Refused);
  EXPECT_FALSE(entries[1].processed);
}

TEST_F(Simulated, WritesTheLogBackAndTellsWhatHasChanged) {
  ASSERT_EQ(qtxBackupSimulatorSetting(), Ok);
  EXPECT_EQ(qtxFinishLogSimulator(true), Ok);
  CommData_SystemSetting.byInternalBankNo = 5;
  // The change of byInternalBankNo just above is not counted as a difference.
  EXPECT_EQ(Differences(), 0u);

  Fill(3);
  EXPECT_EQ(qtxFinishLogSimulator(true), Ok);
  // The log has grown from none to three pictures since the backup, and bit 1 stands for that.
  EXPECT_EQ(Differences(), 1u);
  SimulatorLog_Clear();
  EXPECT_EQ(qtxStartLogSimulator(), Ok);
  // The log was cleared, so these entries can only have come back from the simulated sensor, in
  // their old order.
  EXPECT_THAT(Greys(), ElementsAre(0, 1, 2));
  EXPECT_EQ(entries[2].image.sLoggedImageMono.wLogNo, 2);

  // A new backup becomes the reference, which brings the differences back to 0 although the three
  // pictures are still there.
  qtxBackupSimulatorSetting();
  qtxFinishLogSimulator(true);
  EXPECT_EQ(Differences(), 0u);
  // The same pictures in another order count as a change, once they have been written back.
  qtxMoveSimulatorLog(1, 2);
  qtxFinishLogSimulator(true);
  CommData_SystemSetting.bySaveMaster ^= 1;
  Sensor().CopyBankSetting(0, 31);
  // Three things differ, the log, the system setting and the banks, and each has its own bit: 1 +
  // 2 + 4 = 7.
  EXPECT_EQ(Differences(), 7u);
}

// The simulated sensor's log keeps what the model record of its backup says, as a sensor's does, and every reader of
// it counts its pictures first. A record without the figure keeps what the model's kind holds; none keeps more than
// the log has room for.
TEST_F(SimulatorLogEditing, ASimulatorHoldsAsManyPicturesAsItsModelRecordSays) {
  const struct {
    uint8_t camera_kind;
    uint16_t recorded;
    uint16_t capacity;
  } cases[] = {
      {CameraKind::Color, COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM, COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM},
      {CameraKind::Color, 0, COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM},
      {CameraKind::Mono, LOG_IMAGE_MAX_NUM + 100, LOG_IMAGE_MAX_NUM},
  };
  // As the front end does once it has told the user.
  const auto heard = [] {
    const std::vector<int> codes = PopErrors();
    // Error 385 is awaited anew for every model, and twice where the log is smaller, so each code
    // is cleared once it has been heard.
    for (const int code : codes) qtxClearCameraError(static_cast<teERROR_CODE>(code));
    return codes;
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << "recorded " << test.recorded);
    raw::File file = raw::BackupFile();
    file.camera_kind = test.camera_kind;
    file.max_log_images = test.recorded;
    const std::u16string path = TempPath(u"model.zua");
    WriteWholeFile(path, file.Build());
    ASSERT_EQ(qtxConnectSimulator(path.c_str()), Ok);
    ASSERT_TRUE(Sensor().IsSimulator());
    // Until then the connection is in the making, and the next one would be refused.
    ASSERT_TRUE(Await(Notice::Connected));

    SimulatorLogInfoAccessor log;
    PictureLogConditionAccessor sensor_log;
    log.Load();
    sensor_log.Load();
    EXPECT_EQ(log.GetMaxLogCount(), test.capacity);
    EXPECT_EQ(sensor_log.GetMaxCount(), test.capacity);

    // Exactly as many entries as the model holds must fit, and the next one must be refused with
    // an error.
    Fill(test.capacity);
    Forget();
    EXPECT_EQ(Add(0, 0), Refused);
    EXPECT_THAT(heard(), ElementsAre(385));
    ASSERT_EQ(qtxFinishLogSimulator(true), Ok);
    uint16_t count = 0;
    EXPECT_EQ(qtxGetPictureLogCount(&count), Ok);
    EXPECT_EQ(count, test.capacity);
    ASSERT_EQ(qtxStartLogSimulator(), Ok);
    EXPECT_EQ(SimulatorLog_Count(), test.capacity);

    // A log that was edited for a larger one is refused before the sensor's pictures are cleared.
    if (test.capacity < LOG_IMAGE_MAX_NUM) {
      // Goes around the limit that qtxAddSimulatorLog keeps, and so leaves one entry more than
      // this model can hold. For the largest model there is no place for such an entry, hence the
      // condition.
      SimulatorLog_Insert(0, CommData_HistoryImages[7]);
      EXPECT_EQ(qtxFinishLogSimulator(true), Refused);
      EXPECT_THAT(heard(), ElementsAre(385));
      EXPECT_EQ(qtxGetPictureLogCount(&count), Ok);
      EXPECT_EQ(count, test.capacity);
      // Pictures are counted from 0, so the capacity itself is the first index past the last
      // picture.
      EXPECT_EQ(Sensor().LoadPictureLogImage(test.capacity, 7, 0), teERROR_CODE::InvalidReply);
    }
    qtxDisconnect();
    // The next round connects again, which has to wait until this link is closed.
    ASSERT_TRUE(AwaitLinkClosed());
  }
}

using RealSensor = ConnectedTest;

TEST_F(RealSensor, KeepsItsPictureLogAndRunsNoRegression) {
  // The log itself can be filled without a simulator; only writing it back and inspecting it need
  // one.
  Fill(1);
  EXPECT_EQ(qtxFinishLogSimulator(true), NotAllowed);
  EXPECT_EQ(qtxRegressionSimulatorLog(0), NotAllowed);
  EXPECT_EQ(qtxRegressionSimulatorLogAll(), NotAllowed);
  // Turned down because a sensor is connected already; the file is not made in this test.
  EXPECT_EQ(qtxConnectSimulator(u"any.zua"), Refused);
  EXPECT_THAT(CommandsSent(), IsEmpty());
  EXPECT_TRUE(SameBytes(CommData_SystemInfo, sensor.State()->model));
}

TEST_F(RealSensor, InspectsTheRegressionImage) {
  const auto image = std::make_unique<tsREGRESSION_IMAGE>();
  image->sImageSet.sImageSetMono.sArea = kWholeImageArea;
  sensor.State()->regression_result.sAttr.dwDetectTime = 1234;
  ASSERT_EQ(qtxSetRegressionImage(image.get()), Ok);
  // The first image is still being processed. The second call sends nothing, as the single 52
  // below shows.
  EXPECT_EQ(qtxSetRegressionImage(image.get()), NotAllowed);
  ASSERT_TRUE(Await(Notice::ImageProcessingDone));
  // The inspection is requested with 52, polled with 53 until it is complete, and its result is
  // fetched with 54.
  EXPECT_THAT(CommandsSent(), ElementsAre(52, 53, 53, 54));
  tsREGRESSION_RESULT result;
  EXPECT_EQ(qtxGetRegressionResult(&result), Ok);
  EXPECT_EQ(result.sAttr.dwDetectTime, 1234u);

  sensor.Once(teCOMMAND_CODE::GetRegressionResult, script::Refuse(17));
  ASSERT_EQ(qtxSetRegressionImage(image.get()), Ok);
  ASSERT_TRUE(Await(Notice::ImageProcessingFailed));
  EXPECT_THAT(Notices(Notice::ImageProcessingFailed), ElementsAre(Pair(17, 0)));
  // The sensor would still report 1234, and so did the first result. The 0 shows that a failed
  // inspection leaves no older result on show.
  EXPECT_EQ(GUIData_RegressionResult.sAttr.dwDetectTime, 0u);
}

}  // namespace

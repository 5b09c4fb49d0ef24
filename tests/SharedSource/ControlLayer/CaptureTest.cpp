/*
 * Saves the picture in view as a .zup file, a bitmap or both, and checks which picture is taken
 * and what is on disk afterwards, for a mono and a color camera. Tests choose the view or fill the
 * image stores, save into a temporary folder and read the result back through the converter
 * library. The result of a save does not tell everything: NotAllowed means that the view has no
 * picture, but Ok can also come without a file, so the folder is listed as well. Errors pile up in
 * a queue until PopErrors empties it.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/CaptureApi.h"
#include "SharedSource/ControlLayer/DrawApi.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/ControlLayer/OtherBanksApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/ViewSettingApi.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "ZupConverter/ZupConverter.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/TestClock.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Command = teCOMMAND_CODE;

class Capture : public ConnectedTest, public testing::WithParamInterface<uint8_t> {
 protected:
  Capture() : ConnectedTest(GetParam()) {}

  void SetUp() override {
    ConnectedTest::SetUp();
    // Gives the tests a view that has a picture, so a save that fails does so for the reason under
    // test.
    GUIData_ViewState.source = DisplaySource::MasterImage;
  }

  Result SaveAs(const char16_t* name, int16_t history_index = -1) {
    // The two flags ask for the .zup file and the bitmap, in this order. A null name makes the
    // call build one from the clock.
    return qtxCaptureExecute(true, true, folder.c_str(), name, history_index);
  }

  const tuIMAGE_SET& Load() {
    // Reads the fixed name part.zup, so the save before it must have used u"part". The next load
    // overwrites what the returned reference shows.
    EXPECT_EQ(zuplLoadZupFile((folder + u"/part.zup").c_str(), loaded.get()), 0u);
    return loaded->uImageSet;
  }

  // The first grey pixel of the image that gets saved; nothing when there is none to save.
  std::optional<int> SavedPixel(DisplaySource source, int16_t history_index = -1) {
    GUIData_ViewState.source = source;
    const Result result = SaveAs(u"part", history_index);
    // NotAllowed leaves before the load, since a part.zup from an earlier save could otherwise be
    // taken for the new one.
    if (result == Result::NotAllowed) return std::nullopt;
    EXPECT_EQ(result, Result::Ok);
    EXPECT_TRUE(SameBytes(Load().sImageSetMono.sArea, kWholeImageArea));
    // Load in the check above has just filled this buffer, so the file is not read again here.
    return GreyPlaneOf(GetParam(), loaded->uImageSet).abyImageBuffer[0];
  }

  static void Paint(const tuIMAGE_SET& image, uint8_t grey) {
    auto& target = const_cast<tuIMAGE_SET&>(image);
    // The fill also runs over the area record at the front of the set, so the area has to be
    // written after it.
    std::ranges::fill(WritableBytesOf(target), grey);
    target.sImageSetMono.sArea = kWholeImageArea;
  }

  const std::u16string folder = TempPath(u"shots");
  const std::unique_ptr<tsZupFileInfo> loaded = std::make_unique<tsZupFileInfo>();
};

INSTANTIATE_TEST_SUITE_P(MonoAndColor, Capture, testing::Values(CameraKind::Mono, CameraKind::Color));

TEST_P(Capture, LoadsBackByteForByteAndGivesTheConvertersBitmap) {
  // A plane of 320 x 240 has 76,800 bytes and the area record in front adds 8. Color has three
  // planes: 3 x 76,800 + 8 = 230,408.
  const size_t size = GetParam() == CameraKind::Color ? 230'408 : 76'808;
  std::vector<uint8_t> live(size);
  // The term i / 320 keeps rows apart. Without it, the bytes at 0 and 1280 would both be 0, as
  // 1280 * 7 is a multiple of 256; with it the second is 4, so shifted rows show.
  for (size_t i = 0; i < size; ++i) live[i] = static_cast<uint8_t>(i * 7 + i / 320);
  // The pattern has covered the first 8 bytes too. They must hold a proper area for the sensor's
  // answer to be a picture.
  std::ranges::copy(BytesOf(kWholeImageArea), live.begin());
  std::ranges::copy(live, WritableBytesOf(sensor.State()->image).begin());
  ASSERT_TRUE(RunCycles(3));

  GUIData_ViewState.source = DisplaySource::LiveImage;
  // A save under a given name replaces the file that is there, unlike one that makes up its name
  // from the time.
  WriteTextFile(folder + u"/part.bmp", "to be overwritten");
  ASSERT_EQ(SaveAs(u"part"), Result::Ok);
  // The comparison ends at the size of this camera's picture, since the loaded set has room for
  // more than a mono one.
  EXPECT_TRUE(std::ranges::equal(BytesOf(Load()).first(size), live));
  ASSERT_EQ(zuplSaveZupToWindowsBitmap(loaded.get(), TempPath(u"converted.bmp").c_str()), 0u);
  EXPECT_TRUE(ReadWholeFile(folder + u"/part.bmp") == ReadWholeFile(TempPath(u"converted.bmp")));
}

TEST_P(Capture, SavesWhicheverImageIsInView) {
  using enum DisplaySource;
  // The selections point at entries that exist but hold nothing yet, so a choice alone must not
  // count as a picture.
  GUIData_ViewState.selected_bank = 4;
  GUIData_ViewState.history_index = 6;
  GUIData_ViewState.registered_image_index = 2;
  for (const DisplaySource source : {None, CachedBankMaster, HistoryImage, RegisteredImage}) {
    EXPECT_EQ(SavedPixel(source), std::nullopt);
  }

  CommData_CurrentBank.sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[0] = 11;
  EXPECT_EQ(SavedPixel(MasterImage), 11);
  GUIData_BankCache[4].valid = true;
  GUIData_BankCache[4].bank.sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[0] = 12;
  // The bank is cached but its master image is switched off, so black is saved and not the 12 in
  // the plane. Setting byEnable brings the 12 out.
  EXPECT_EQ(SavedPixel(CachedBankMaster), 0);
  GUIData_BankCache[4].bank.sBankSettingCommon.sMasterImage.byEnable = 1;
  EXPECT_EQ(SavedPixel(CachedBankMaster), 12);

  // Each picture is painted in the grey of its own index, so the saved pixel tells which entry was
  // taken.
  for (const uint8_t index : {6, 9}) {
    CommData_HistoryImages[index].sLoggedImageMono.byEnable = 1;
    Paint(ImageSetOf(CommData_HistoryImages[index]), index);
  }
  // A given index goes before the 6 selected in the view.
  EXPECT_EQ(SavedPixel(HistoryImage, 9), 9);
  // 300 is no entry of the log, so the save falls back on the view's selection, 6.
  EXPECT_EQ(SavedPixel(HistoryImage, 300), 6);

  // The flag is kept apart from the picture, and both are needed for a registered image to count.
  GUIData_RegisteredImageInfo[2].byEnable = 1;
  Paint(CommData_RegisteredImages[2].sImageSet, 13);
  EXPECT_EQ(SavedPixel(RegisteredImage), 13);
  Paint(GUIData_RegressionImage.sImageSet, 14);
  EXPECT_EQ(SavedPixel(RegressionImage), 14);
}

// The running bank and bank 3 have no master image, though their planes hold one; the live picture is grey 77; a shape
// tool is active, so that every draw mode is taken.
class CaptureWithoutMaster : public Capture {
 protected:
  static constexpr uint8_t kLiveGrey = 77;
  static constexpr int16_t kOtherBank = 3;

  void PrepareSensor(SensorState& state) override {
    for (const int bank : {0, int{kOtherBank}}) {
      tsMASTER_IMAGE& master = state.ConfigureBank(bank).sBankSettingCommon.sMasterImage;
      master.byEnable = 0;
      // The planes hold 200 behind a switched-off image, so a save that skipped the flag would
      // come out grey instead of black.
      std::ranges::fill(WritableBytesOf(master.sMasterImageSet), 200);
    }
    state.AddTool(1, VsaType::Shape);
    // Starts behind the area record, which has to stay intact for the live picture to be usable.
    std::ranges::fill(WritableBytesOf(state.image).subspan(sizeof(tsRECT_AREA)), kLiveGrey);
  }

  // With the view as it starts, in Blank.
  void SetUp() override {
    // Goes past Capture::SetUp, which would put the master image in view.
    ConnectedTest::SetUp();
    ASSERT_EQ(qtxSetActiveVsaNumber(1), Result::Ok);
  }

  // Whether both files hold a picture of the whole image and nothing else but black.
  bool SavedBlack() {
    const std::vector<uint8_t> bitmap = ReadWholeFile(folder + u"/part.bmp");
    // The file header ends with where the pixels start.
    const auto first_pixel =
        bitmap.size() > 14 ? bitmap[10] | bitmap[11] << 8 | bitmap[12] << 16 | bitmap[13] << 24 : 0;
    const auto planes = BytesOf(Load()).subspan(sizeof(tsRECT_AREA));
    // The area and the planes come from the .zup file, the rest from the bitmap. A bitmap too
    // short for its header leaves first_pixel at 0, which fails here before the last count could
    // take an empty file for a black one.
    return SameBytes(loaded->uImageSet.sImageSetMono.sArea, kWholeImageArea) &&
           std::ranges::count(planes, 0) == ssize(planes) && first_pixel > 0 &&
           std::count(bitmap.begin() + first_pixel, bitmap.end(), 0) == ssize(bitmap) - first_pixel;
  }
};

INSTANTIATE_TEST_SUITE_P(MonoAndColor, CaptureWithoutMaster, testing::Values(CameraKind::Mono, CameraKind::Color));

// A view of a bank's master image always has a picture: a black one where the bank has none. Where any other picture in
// view is not there, nothing is saved. The view starts blank, which shows no picture.
TEST_P(CaptureWithoutMaster, SavesABlackMasterAndNothingWhereAnotherPictureIsMissing) {
  enum class Saved { Nothing, Black, Live };
  using enum DrawMode;
  const struct {
    Saved saved;
    std::vector<DrawMode> modes;
  } kViews[] = {
      {Saved::Nothing, {Blank, PictureSizeOnly}},
      {Saved::Black,
       {MasterWithLightAdjust, Master, AdjustMaster, SelectVsa, EditVsa, DetectOnMaster, ShowLightAdjust,
        EditLightAdjust, BankOverview, MasterOverview}},
      {Saved::Nothing, {CachedBank}},  // No bank has been read for it.
      {Saved::Nothing,
       {HistoryWithOverlay, HistoryImage, HistoryResults, HistoryReview, HistoryPick, HistoryPreview,
        HistoryPickPreview, HistoryAsMaster}},  // The picture log is empty.
      {Saved::Nothing, {RegisteredResult}},     // No image is registered.
      {Saved::Nothing,
       {RegressionImage, RegressionPreview, DetectOnRegression, TuningOverview, SimulatorLog,
        DetectOnSimulatorLog}},  // No picture has been inspected on the PC.
      {Saved::Live,
       {Run, RunWithOverlay, AdjustLive, Live, LiveAsMaster, DetectOnLive, EditPictureSize, LiveGrey, TestLive,
        LiveLightAdjust, LiveSettings}},
  };
  std::set<DrawMode> covered;
  // Clears what was queued while connecting, since the check below expects an empty queue after
  // every save.
  PopErrors();
  const auto expect_saved = [&](Saved saved) {
    const Result result = SaveAs(u"part");
    EXPECT_EQ(result, saved == Saved::Nothing ? Result::NotAllowed : Result::Ok);
    if (saved == Saved::Nothing) {
      // Relies on the folder being removed at the end of each check; otherwise files of an earlier
      // mode would be found here.
      EXPECT_THAT(ListFolder(folder), IsEmpty());
    } else if (saved == Saved::Black) {
      EXPECT_TRUE(SavedBlack());
    } else {
      EXPECT_EQ(GreyPlaneOf(GetParam(), Load()).abyImageBuffer[0], kLiveGrey);
    }
    EXPECT_THAT(PopErrors(), IsEmpty());
    std::filesystem::remove_all(ToStdPath(folder));
  };
  for (const auto& [saved, modes] : kViews) {
    for (const DrawMode mode : modes) {
      SCOPED_TRACE(static_cast<int>(mode));
      covered.insert(mode);
      ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(mode)), Result::Ok);
      expect_saved(saved);
    }
  }
  // The set counts a mode once even if it is listed twice, so a mode added to the enumeration
  // without a place in the table makes this fail.
  EXPECT_EQ(covered.size(), static_cast<size_t>(DrawMode::Last) + 1);

  // Once read, a bank without a master image shows a black one too.
  ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(CachedBank)), Result::Ok);
  // Selecting the bank reads it into the cache, which is what the earlier round with CachedBank
  // lacked.
  ASSERT_EQ(qtxSelectBank(kOtherBank), Result::Ok);
  expect_saved(Saved::Black);

  // Asking for neither file is no error, but nothing may be written either.
  EXPECT_EQ(qtxCaptureExecute(false, false, folder.c_str(), u"part"), Result::Ok);
  EXPECT_THAT(ListFolder(folder), IsEmpty());
}

TEST_P(Capture, RefusesWhileTheBankSettingsWillNotReadBack) {
  EXPECT_EQ(qtxCaptureExecute(true, true, nullptr), Result::InvalidArgument);
  // Every answer raises the change counter again, so the settings just read are already out of
  // date and reading them never settles.
  sensor.Always(Command::GetBankSetting, [](SensorState& state, const SensorRequest& request) {
    ++state.changes().dwActiveSettingChangeCounter;
    return state.Answer(request);
  });
  // This first change starts the endless reading. From then on the answers keep it going.
  ++sensor.State()->changes().dwActiveSettingChangeCounter;
  ASSERT_TRUE(Await(Notice::BankSettingsStale));
  PopErrors();
  EXPECT_EQ(SaveAs(u"part"), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(403));
  // The master image belongs to the bank settings, so neither file may be written from a bank that
  // may be half old and half new.
  EXPECT_FALSE(FileExists(folder + u"/part.zup") || FileExists(folder + u"/part.bmp"));
}

TEST_P(Capture, NumbersTheFilesOfOneSecondAndOverwritesNone) {
  const TestClock clock;
  // Just the .zup name is taken, yet the bitmap moves on to _01 as well: the two files of one save
  // share their number.
  WriteTextFile(folder + u"/20240309_140507.zup", "kept");
  ASSERT_EQ(SaveAs(nullptr), Result::Ok);
  EXPECT_THAT(ListFolder(folder),
              ElementsAre(u"20240309_140507.zup", u"20240309_140507_01.bmp", u"20240309_140507_01.zup"));

  // These nine saves use up _02 to _10. The next one finds no free number and is refused rather
  // than overwriting a file.
  for (int number = 2; number <= 10; ++number) ASSERT_EQ(qtxCaptureExecute(true, false, folder.c_str()), Result::Ok);
  EXPECT_EQ(SaveAs(nullptr), Result::Refused);
  EXPECT_EQ(ListFolder(folder).back(), u"20240309_140507_10.zup");
  EXPECT_THAT(PopErrors(), IsEmpty());
  EXPECT_EQ(ReadTextFile(folder + u"/20240309_140507.zup"), "kept");
}

TEST_P(Capture, WritesNothingWithoutASettledPicture) {
  GUIData_ViewState.source = DisplaySource::LiveImage;
  CommData_MonitorData.state.Current().byWaitForTrigger = 1;
  EXPECT_EQ(SaveAs(u"part"), Result::Ok);
  // Each cause is undone before the next one is set up, so that every save is held back by its
  // own.
  CommData_MonitorData.state.Current().byWaitForTrigger = 0;
  ASSERT_EQ(qtxSetDisplaySetting(0, 0), Result::Ok);
  ASSERT_EQ(qtxChangeState(0), Result::Ok);  // Run
  EXPECT_EQ(SaveAs(u"part"), Result::Ok);
  ASSERT_EQ(qtxChangeState(3), Result::Ok);  // Base
  GUIData_ViewState.source = DisplaySource::MasterImage;
  // The auto focus is started but not awaited, so the save falls into its run. The master image
  // could be saved in this state otherwise.
  ASSERT_EQ(qtxAutoFocus(), Result::Ok);
  EXPECT_EQ(SaveAs(u"part"), Result::Ok);
  EXPECT_THAT(ListFolder(folder), IsEmpty());
}

TEST_P(Capture, ReportsAPathThatDoesNotFitAndAFullDisk) {
  // std::size counts the terminating zero of "/.bmp", hence the + 1. With a folder of 55
  // characters the name gets 195, and 55 + 1 + 195 + 4 makes a path of exactly 255.
  const std::u16string longest(255 - folder.size() - std::size("/.bmp") + 1, u'n');
  EXPECT_EQ(SaveAs((longest + u'n').c_str()), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(364));
  EXPECT_EQ(qtxCaptureExecute(true, true, (folder + std::u16string(300, u'f')).c_str()), Result::Refused);
  // The path is checked before a folder is made, so the one with the overlong name must not exist.
  EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"shots"));
  EXPECT_THAT(ListFolder(folder), IsEmpty());
  // The longest name that fits is accepted, which places the limit between 255 and 256 characters.
  EXPECT_EQ(qtxCaptureExecute(false, true, folder.c_str(), longest.c_str()), Result::Ok);
  PopErrors();

  FailingFiles files;
  files.FailEvery(FileOperation::MakeFolder);
  EXPECT_EQ(SaveAs(u"part"), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(362));
  files.FailEvery(FileOperation::Write);
  EXPECT_EQ(SaveAs(u"part"), Result::Refused);
  // The bitmap saved above is the only file left, so the failed saves leave no partial file
  // behind.
  EXPECT_THAT(ListFolder(folder), ElementsAre(longest + u".bmp"));
}

// The front end hears of each reason once a load, so this needs a load of its own.
TEST_P(Capture, AnEmptyFolderMakesNoPath) {
  EXPECT_EQ(qtxCaptureExecute(true, true, u"", u"part"), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(364));
}

TEST_P(Capture, ABitmapThatFailsToBeWrittenLeavesTheOldPicture) {
  for (const FileOperation failing : {FileOperation::Write, FileOperation::Flush, FileOperation::Replace}) {
    SCOPED_TRACE(static_cast<int>(failing));
    WriteTextFile(folder + u"/part.bmp", "old");
    // Comes after the old file has been written and ends with the round, so that the next round
    // can write its own.
    FailingFiles files;
    files.FailEvery(failing);
    EXPECT_EQ(qtxCaptureExecute(false, true, folder.c_str(), u"part"), Result::Refused);
    EXPECT_EQ(ReadTextFile(folder + u"/part.bmp"), "old");
    // A single file shows that the failed save also removes what it wrote on the way to the
    // replacement.
    EXPECT_THAT(ListFolder(folder), ElementsAre(u"part.bmp"));
  }
  // The front end hears of a full disk once a load.
  EXPECT_THAT(PopErrors(), ElementsAre(362));
}

}  // namespace

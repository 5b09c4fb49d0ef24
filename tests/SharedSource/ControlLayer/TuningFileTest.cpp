/*
 * Checks how images registered for tuning are held, saved to a tool file or a program file, and
 * loaded back, also when files fail or a command is cut short. A call that starts a save or load
 * returns at once with a Result, and the work then goes on in steps on the controller. Ending runs
 * those steps to the closing notice, while tests that want a half-done command send single
 * CommandStep messages themselves. Each fixture builds on the one before: TuningFile adds two
 * images to the first shape tool, and ProgramFile adds an area image and saves a program file. The
 * tests share global stores with the code under test, so the order of calls within a test matters.
 */
#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/TuningFileApi.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/SharedSource/ControlLayer/TuningFixture.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum Notice;

constexpr tsRECT_AREA kMiddle = {1595, 1195, 1600, 1200};

using RegisteredImages = TuningFixture;

// Odd levels are good and even ones bad, so the last of the 24 stands first as -24 and the list
// refuses one more.
TEST_F(RegisteredImages, HoldsTwentyFourNewestFirstAndEachToolHasItsOwn) {
  for (uint8_t level = 1; level <= TAT_IMAGE_MAX; ++level) ASSERT_EQ(Add(level % 2 ? kGood : kBad, level), Result::Ok);
  EXPECT_EQ(Add(kGood, 99), Result::NotAllowed);
  EXPECT_EQ(Levels().front(), -24);
  // The table belongs to the image in place 3, which has level 21. Deleting place 1 later must
  // move the table to place 2 along with its image.
  TatShapeTables[3].byAvailable = true;
  // The first round removes the oldest image, at place 23. The other 19 rounds take place 4 again
  // and again, as the later images move up, until -24, 23, -22 and 21 are left.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(qtxDeleteRegisteredImage(i == 0 ? 23 : 4), Result::Ok);
  qtxDeleteRegisteredImage(1);
  EXPECT_THAT(Levels(), ElementsAre(-24, -22, 21));
  EXPECT_TRUE(TatShapeTables[2].byAvailable);

  // The area tool gets a list of its own, which is filled and cleared while the shape tool's three
  // images must stay.
  qtxSetRegressionImageActiveVsaNumber(kArea);
  Add(kGood, 7);
  qtxClearTuningBuffer(false, kArea);
  EXPECT_EQ(qtxClearTuningBuffer(false, -1), Result::Ok);
  qtxSetRegressionImageActiveVsaNumber(kShape);
  EXPECT_THAT(Levels(), ElementsAre(-24, -22, 21));
  qtxSetRegressionImageActiveVsaNumber(kArea);
  EXPECT_THAT(Levels(), IsEmpty());

  // Places run from 0 to 23, so 24 is the first one out of range.
  EXPECT_EQ(qtxDeleteRegisteredImage(24), Result::InvalidArgument);
  EXPECT_EQ(qtxAddRegisteredImage(3, kFromHistoryImage, 0), Result::InvalidArgument);
  EXPECT_EQ(qtxAddRegisteredImage(kGood, kFromRegisteredImage, 0), Result::InvalidArgument);
  // The low byte alone would be a valid source, so this fails only if the whole number is checked
  // before it is narrowed.
  EXPECT_EQ(qtxAddRegisteredImage(kGood, 256 + kFromHistoryImage, 0), Result::InvalidArgument);
  EXPECT_EQ(qtxAddRegisteredImage(kGood, kFromHistoryImage, 301), Result::InvalidArgument);
}

// A new image goes to place 0 and pushes the earlier ones back, so their results have to move too,
// and the new place must not inherit the old verdict.
TEST_F(RegisteredImages, AResultStaysWithItsImage) {
  Add(kGood, 80);
  CommData_RegisteredResults[0].sAttr.asSensorResult[kShape].byResult = Judgement::Ok;
  Add(kBad, 40);
  EXPECT_EQ(CommData_RegisteredResults[0].sAttr.asSensorResult[kShape].byResult, Judgement::None);
  EXPECT_EQ(CommData_RegisteredResults[1].sAttr.asSensorResult[kShape].byResult, Judgement::Ok);
}

// Starts with two images for kShape, which Levels shows as -40, 80 because the later one comes
// first.
class TuningFile : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    Add(kGood, 80);
    Add(kBad, 40);
  }

  std::optional<Notice> Save() { return Ending(qtxSaveRegisteredImage(path.c_str())); }
  std::optional<Notice> Load() { return Ending(qtxLoadRegisteredImageFile(path.c_str())); }

  // Success of the call does not mean that the file could be read: a missing file also gives Ok,
  // with the reason in eErr.
  tsREGISTERED_IMAGE_FILE_INFO Info() {
    tsREGISTERED_IMAGE_FILE_INFO info;
    EXPECT_EQ(qtxGetRegisteredImageFileInfo(path.c_str(), &info), Result::Ok);
    return info;
  }

  std::u16string path = TempPath(u"tool.zut");
};

TEST_F(TuningFile, LoadsBackAndTunesToTheSameThreshold) {
  // The folder "new" does not exist yet, so the save has to make it.
  path = TempFolder() + u"\\new\\tool.zut";
  EXPECT_EQ(Info().eErr, 11);
  uint32_t size_kib = 0;
  EXPECT_EQ(qtxGetSaveRegisteredImageInfo(&size_kib), Result::Ok);
  // The size is rounded up to whole KiB: 156,624 bytes are 152.95 KiB, told as 153.
  EXPECT_EQ(size_kib, 153u);
  ASSERT_EQ(Save(), ZutWriteDone);
  EXPECT_THAT(Notices(ZutWriteProgress), ElementsAre(Pair(1, 0), Pair(2, 0)));
  EXPECT_EQ(ReadWholeFile(path).size(), 156'624u);
  EXPECT_THAT(Info(), testing::FieldsAre(1, 1, teVSA_TYPE::Shape, 0, kShape, testing::_, 0, false));
  EXPECT_EQ(std::u16string(Info().awcModelName), u"ZU-500MA");

  ASSERT_EQ(Load(), ZutReadDone);
  EXPECT_THAT(Notices(ZutReadProgress), ElementsAre(Pair(1, 0), Pair(2, 0)));
  // Going to another tool and back shows that the loaded images were also kept for the tool, not
  // just in the list on display.
  qtxSetRegressionImageActiveVsaNumber(kArea);
  qtxSetRegressionImageActiveVsaNumber(kShape);
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));
  ASSERT_EQ(qtxStartAutoTuning(false), Result::Ok);
  EXPECT_EQ(Ending(qtxAutoTuningFromFile()), TuningAllDone);
  EXPECT_THAT(verdict, Pair(1, 0));
  // The threshold ends midway between the bad image at 40 and the good one at 80.
  EXPECT_EQ(Score(), 60);
}

TEST_F(TuningFile, MakesItsNewFolderAlsoWhenASlashPrecedesTheName) {
  path = TempFolder() + u"/new/tool.zut";
  ASSERT_EQ(Save(), ZutWriteDone);
  EXPECT_EQ(ReadWholeFile(path).size(), 156'624u);
}

TEST_F(TuningFile, TellsWhenItsImagesAreSmallerThanTheBanksPicture) {
  tsSCREEN_AREA& picture = CommData_CurrentBank.sBankSettingCommon.sPicture.sScreenArea;
  picture = {.sArea = kMiddle};
  Add(kGood, 90);
  // A registered image takes the area of the bank's picture at the time it is added.
  EXPECT_TRUE(SameBytes(CommData_RegisteredImages[0].sImageSet.sImageSetMono.sArea, kMiddle));
  Save();
  EXPECT_FALSE(Info().bDifferentSizeExist);
  // With wCy as the middle, the images span 595 to 1795 in height. The picture now spans 615 to
  // 1815 and reaches beyond them, though its size is the same.
  picture.sArea.wCy += 20;
  EXPECT_TRUE(Info().bDifferentSizeExist);
  // At a height of 1160 the picture spans 635 to 1795, which the images just cover again. A
  // smaller picture therefore does not count as different.
  picture.sArea.wHeight -= 40;
  EXPECT_FALSE(Info().bDifferentSizeExist);
  picture.byMaximizeArea = true;
  EXPECT_TRUE(Info().bDifferentSizeExist);
}

TEST_F(TuningFile, ARefusedOrCancelledLoadLeavesTheListEmpty) {
  Save();
  // The active tool is set in the store directly, since the call for it would also switch the
  // list. A load refused at the start must not touch the images.
  GUIData_ViewState.regression_active_vsa = kNoVsa;
  EXPECT_EQ(qtxLoadRegisteredImageFile(path.c_str()), Result::NotAllowed);
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));

  // This load does start, but the file was saved for kShape. It fails with 404, and by then the
  // old list is gone.
  GUIData_ViewState.regression_active_vsa = kOtherShape;
  EXPECT_EQ(Load(), ZutReadFailed);
  EXPECT_THAT(PopErrors(), ElementsAre(404));
  EXPECT_THAT(Levels(), IsEmpty());
  EXPECT_EQ(qtxSaveRegisteredImage(path.c_str()), Result::NotAllowed);

  qtxSetRegressionImageActiveVsaNumber(kShape);
  // No failure is asked for here; the object serves to count the files left open.
  const FailingFiles files;
  ASSERT_EQ(qtxLoadRegisteredImageFile(path.c_str()), Result::Ok);
  // One step brings in one image, so the cancel meets a half-loaded list, which it has to empty.
  Controller().OnMessage({CommandStep});
  EXPECT_THAT(Levels(), ElementsAre(-40));
  EXPECT_EQ(Ending(qtxCancelLoadRegisteredImageFile()), ZutReadCancelled);
  EXPECT_THAT(Levels(), IsEmpty());
  EXPECT_EQ(files.OpenFileCount(), 0);

  Load();
  // The save takes the altered area as it is. The load finds it, fails with 427 and keeps none of
  // the images.
  CommData_RegisteredImages[1].sImageSet.sImageSetMono.sArea.wWidth += 20;
  Save();
  EXPECT_EQ(Load(), ZutReadFailed);
  EXPECT_THAT(PopErrors(), ElementsAre(427));
  EXPECT_THAT(Levels(), IsEmpty());
}

TEST_F(TuningFile, ASaveThatIsAbortedOrFailsAnywhereLeavesTheOldFile) {
  // The folder must hold nothing but the old file, so a temporary file left behind fails the test
  // as well.
  const auto expect_old_file = [&] {
    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_THAT(ListFolder(TempFolder()), ElementsAre(u"tool.zut"));
  };
  WriteTextFile(path, "old");
  ASSERT_EQ(qtxSaveRegisteredImage(path.c_str()), Result::Ok);
  for (int step = 0; step < 2; ++step) Controller().OnMessage({CommandStep});
  // An aborted save sends no closing notice, hence the empty result.
  EXPECT_EQ(Ending(qtxAbortAsyncProcess()), std::nullopt);
  expect_old_file();
  EXPECT_EQ(qtxSaveRegisteredImage(std::u16string(256, u'a').c_str()), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(364));

  FailingFiles files;
  // Each round makes a later file operation fail. Once n exceeds the number of operations, nothing
  // fails, the failure count stays at n - 1 and the loop ends after that round.
  for (int n = 1; files.FailureCount() == n - 1; ++n) {
    SCOPED_TRACE(n);
    WriteTextFile(path, "old");
    files.FailNth(n);
    const Result started = qtxSaveRegisteredImage(path.c_str());
    // A failure can show at the start or in the closing notice. Ending expects a started command,
    // so a failed start must be sorted out first. If the save gets through in spite of the
    // failure, the new file has to be complete.
    if (Failed(started) || Ending(started) == ZutWriteFailed) {
      expect_old_file();
    } else {
      EXPECT_EQ(ReadWholeFile(path).size(), 156'624u);
    }
    EXPECT_EQ(files.OpenFileCount(), 0);
  }
}

// A command goes through the list by the images' places.
TEST_F(TuningFile, TheListStaysAsItIsWhileACommandGoesThroughIt) {
  ASSERT_EQ(qtxSaveRegisteredImage(path.c_str()), Result::Ok);
  // Two steps leave the save under way while the calls below try to change its list.
  for (int step = 0; step < 2; ++step) Controller().OnMessage({CommandStep});
  EXPECT_EQ(qtxDeleteRegisteredImage(0), Result::NotAllowed);
  EXPECT_EQ(Add(kGood, 99), Result::NotAllowed);
  EXPECT_EQ(qtxClearTuningBuffer(true, 0), Result::NotAllowed);
  // Choosing the tool that is already active changes nothing and is allowed, unlike a change to
  // another tool.
  EXPECT_EQ(qtxSetRegressionImageActiveVsaNumber(kShape), Result::Ok);
  EXPECT_EQ(qtxSetRegressionImageActiveVsaNumber(kArea), Result::NotAllowed);
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));
  // The save was started above, so Ok stands in for its start and Ending just runs the remaining
  // steps.
  EXPECT_EQ(Ending(Result::Ok), ZutWriteDone);

  EXPECT_EQ(Load(), ZutReadDone);
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));
  EXPECT_EQ(qtxDeleteRegisteredImage(0), Result::Ok);
  EXPECT_THAT(Levels(), ElementsAre(80));
}

TEST_F(TuningFile, ASaveThatANewConnectionDropsLeavesNothingBehind) {
  const FailingFiles files;
  ASSERT_EQ(qtxSaveRegisteredImage(path.c_str()), Result::Ok);
  Controller().OnMessage({CommandStep});
  // Preparing a new connection drops the running save, which must close its file and remove what
  // it had written so far.
  Controller().PrepareConnection();
  EXPECT_EQ(files.OpenFileCount(), 0);
  EXPECT_THAT(ListFolder(TempFolder()), IsEmpty());
}

// Holds three images of two tools, saved to a program file, and leaves the area tool active.
class ProgramFile : public TuningFile {
 protected:
  void SetUp() override {
    TuningFile::SetUp();
    qtxSetRegressionImageActiveVsaNumber(kArea);
    Add(kGood, 200);
    GUIData_TuningAreaInfo[kArea][0].sRegAreaSensorInfo.sAreaTuningConfig.dwDetectArea = 1234;
    ASSERT_EQ(qtxSaveZumRegisteredImage(path.c_str()), Result::Ok);
  }

  std::optional<Notice> LoadProgram() { return Ending(qtxLoadZumFile(path.c_str())); }
};

TEST_F(ProgramFile, BringsBackTheImagesOfEveryTool) {
  uint32_t size_kib = 0;
  char16_t name[17];
  // The proposed file name carries the bank number, so bank 7 is set for this one call and then
  // taken back.
  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = 7;
  EXPECT_EQ(qtxGetSaveZumRegisteredImageInfo(&size_kib, name, 17), Result::Ok);
  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = 0;
  EXPECT_EQ(std::u16string(name), u"PROG07.zum");
  EXPECT_EQ(size_kib, (ReadWholeFile(path).size() + 1023) / 1024);

  using Counts = std::array<uint16_t, VSA_MAX_NUM>;
  Counts ok, ng;
  int32_t detail = -1;
  // A name buffer of 16 characters is one too short, although the name itself is shorter than
  // that.
  EXPECT_EQ(qtxGetZumRegisteredImageFileInfo(path.c_str(), ok.data(), ng.data(), name, 16, &detail),
            Result::InvalidArgument);
  EXPECT_EQ(qtxGetZumRegisteredImageFileInfo(path.c_str(), ok.data(), ng.data(), name, 17, &detail), Result::Ok);
  // Counts are listed by tool: one good image each for tools 1 and 5, and one bad image for tool
  // 1.
  EXPECT_EQ(std::tie(ok, ng, detail), std::tuple(Counts{0, 1, 0, 0, 0, 1}, Counts{0, 1}, 0));
  EXPECT_EQ(qtxGetZumRegisteredImageFileInfo(u"missing", ok.data(), ng.data(), nullptr, 0, &detail), Result::Ok);
  EXPECT_EQ(std::tie(ok, detail), std::tuple(Counts{}, 11));

  // With the images of every tool cleared there is nothing to save. It also makes sure that what
  // is found later came from the file.
  qtxClearTuningBuffer(true, 0);
  EXPECT_EQ(qtxSaveZumRegisteredImage(path.c_str()), Result::NotAllowed);
  ASSERT_EQ(qtxChangeState(9), Result::Ok);
  EXPECT_EQ(LoadProgram(), ZumReadDone);
  EXPECT_EQ(StateIndex(), 9u);
  // Three images are loaded, but no progress notice comes for the last one.
  EXPECT_THAT(Notices(ZumReadProgress), ElementsAre(Pair(1, 3), Pair(2, 3)));
  EXPECT_THAT(Levels(), ElementsAre(200));
  EXPECT_EQ(GUIData_TuningAreaInfo[kArea][0].sRegAreaSensorInfo.sAreaTuningConfig.dwDetectArea, 1234u);
  qtxSetRegressionImageActiveVsaNumber(kShape);
  EXPECT_THAT(Levels(), ElementsAre(-40, 80));
}

TEST_F(ProgramFile, FailuresLoseNeitherTheFileNorTheImages) {
  EXPECT_EQ(qtxLoadZumFile(nullptr), Result::InvalidArgument);
  // Loading depends on the state: 4 forbids it, while 3 lets it go on to look for the file.
  ASSERT_EQ(qtxChangeState(4), Result::Ok);
  EXPECT_EQ(qtxLoadZumFile(path.c_str()), Result::NotAllowed);
  ASSERT_EQ(qtxChangeState(3), Result::Ok);
  EXPECT_EQ(qtxLoadZumFile(u"missing"), Result::Refused);
  EXPECT_TRUE(GUIData_TuningImageInfo[kShape][1].byEnable);

  const std::vector<uint8_t> saved = ReadWholeFile(path);
  // The extra image makes the next save differ from the stored file, so a wrongly replaced file
  // would show in the comparison below.
  Add(kBad, 10);
  {
    FailingFiles files;
    files.FailEvery(FileOperation::Replace);
    EXPECT_EQ(qtxSaveZumRegisteredImage(path.c_str()), Result::Refused);
  }
  ASSERT_EQ(qtxLoadZumFile(path.c_str()), Result::Ok);
  Controller().OnMessage({CommandStep});
  EXPECT_EQ(qtxSaveZumRegisteredImage(path.c_str()), Result::NotAllowed);
  EXPECT_EQ(Ending(qtxCancelLoadZumFile()), ZumReadCancelled);
  // A cancelled load has already cleared the earlier images, while the file stays as it was.
  EXPECT_FALSE(GUIData_TuningImageInfo[kShape][0].byEnable);
  EXPECT_TRUE(ReadWholeFile(path) == saved);

  LoadProgram();
  // The second image of the shape tool gets a bad position. The load fails there but keeps the
  // image before it, unlike the tool file, whose failed load empties the list.
  GUIData_TuningImages[kShape][1].sImageSet.sImageSetMono.sArea.wCy = 0;
  qtxSaveZumRegisteredImage(path.c_str());
  EXPECT_EQ(LoadProgram(), ZumReadFailed);
  EXPECT_EQ(LeadingImageCount(GUIData_TuningImageInfo[kShape]), 1);
}

TEST_F(ProgramFile, ACountAboveTwentyFourIsRefusedBeforeTheCopiesAreCleared) {
  std::vector<uint8_t> file = ReadWholeFile(path);
  const auto patn = std::ranges::search(file, std::string_view("PATN")).begin() - file.begin();
  constexpr size_t kFirstElement = 48;
  // The counts stand four bytes apart, one for each tool, so the one for kShape is 48 + 4 * 1 = 52
  // bytes after the tag. It becomes 25, one above the limit.
  file[patn + kFirstElement + 4 * kShape] = TAT_IMAGE_MAX + 1;
  // The sums have to fit the changed bytes, or the file would be refused for them and not for its
  // count.
  raw::RepairSums(file, patn);
  WriteWholeFile(path, file);

  EXPECT_EQ(qtxLoadZumFile(path.c_str()), Result::Refused);
  EXPECT_THAT(PopErrors(), ElementsAre(428));
  EXPECT_EQ(LeadingImageCount(GUIData_TuningImageInfo[kShape]), 2);
  EXPECT_EQ(LeadingImageCount(GUIData_TuningImageInfo[kArea]), 1);
}

// Only a tool that can be tuned takes the images of the file as its registered ones.
TEST_F(ProgramFile, AToolThatCannotBeTunedKeepsTheLastTarget) {
  ASSERT_EQ(LoadProgram(), ZumReadDone);
  EXPECT_THAT(Levels(), ElementsAre(200));

  CommData_CurrentBank.asBankSettingVsa[POS_VSA_INDEX].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
  // The position tool is made active in the store directly. The load succeeds, yet the list on
  // display keeps the area tool's image.
  GUIData_ViewState.regression_active_vsa = POS_VSA_INDEX;
  qtxClearTuningBuffer(false, POS_VSA_INDEX);
  EXPECT_EQ(LoadProgram(), ZumReadDone);
  EXPECT_EQ(failed_checks.Take(), 1);
  EXPECT_THAT(Levels(), ElementsAre(200));
}

}  // namespace

// What holds for every command that needs a connection, whatever its topic: an abort or a lost link leaves nothing of
// it behind. The adjustments and the firmware update have tests of their own for this.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SharedSource/ControlLayer/AdjustApi.h"
#include "SharedSource/ControlLayer/BackupApi.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/FtpApi.h"
#include "SharedSource/ControlLayer/OtherBanksApi.h"
#include "SharedSource/ControlLayer/PictureLogApi.h"
#include "SharedSource/ControlLayer/RegressionImageApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/TuningApi.h"
#include "SharedSource/ControlLayer/TuningFileApi.h"
#include "SharedSource/ControlLayer/TuningImageApi.h"
#include "tests/SharedSource/ControlLayer/TuningFixture.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using testing::SizeIs;
using enum Notice;

constexpr uint16_t kPictures = 3;

// Holds a table of operations and brings each to the point where it is running. The tests then
// interrupt it and use ExpectNothingLeft to look for traces.
class Interruption : public TuningFixture {
 protected:
  // One row of the table. The notice in done is the one a complete run posts, and tuned selects
  // the tool being tuned when the operation starts.
  struct Operation {
    const char* name;
    std::function<Result()> start;
    Notice done;
    uint8_t tuned = kShape;
    bool outside_tuning = false;  // Refused while a tuning run has the bank.
  };

  // Start calls this again before each operation, so it has to set up whatever an earlier
  // operation may have used up or changed.
  void PrepareSensor(SensorState& state) override {
    state.ConfigureBank(0);
    TuningFixture::PrepareSensor(state);
    // The wait for an FTP transfer is refused while sending is switched off.
    state.system.sFTP.byEnable = true;
    state.picture_log.resize(kPictures);
  }

  void SetUp() override {
    TuningFixture::SetUp();
    image_->sImageSet.sImageSetMono.sArea = kWholeImageArea;
    // Writes the three files that the restore, copy and load operations read. They are written
    // once and stay for the whole test.
    ASSERT_EQ(BackUp(), Result::Ok);
    ASSERT_TRUE(Await(BackupDone));
    BeginTuning(kShape);
    ASSERT_EQ(qtxSaveZumRegisteredImage(zum_.c_str()), Result::Ok);
    ASSERT_EQ(Ending(qtxSaveRegisteredImage(zut_.c_str())), ZutWriteDone);
  }

  // The abort test calls start twice on the same row, so a start function must not depend on
  // running only once.
  std::vector<Operation> Operations() {
    const auto tune = [] { return qtxAutoTuning(kGood, kFromRegisteredImage, 0); };
    const auto tune_all = [] { return qtxAutoTuningFromFile(); };
    return {
        {"initialise", [] { return qtxInitializeCamera(false); }, InitializeCameraDone},
        {"store bank", [] { return qtxConfirmBankSetting(true); }, ConfirmBankDone, kShape, true},
        {"back up", [this] { return BackUp(); }, BackupDone},
        {"restore", [this] { return qtxRecoverCameraMemory(zua_.c_str(), 1); }, RestoreDone, kShape, true},
        {"copy bank", [this] { return qtxCopyZuaBankToCommBank(zua_.c_str(), 0, 0, nullptr, 0, &detail_); },
         CopyZuaBankDone, kShape, true},
        {"picture log", [] { return qtxGetPictureLogImage(0, kPictures, 0, 1); }, PictureLogDone},
        {"FTP test", [] { return qtxExecuteFtpTest({}); }, FtpTestDone},
        {"FTP transfer", qtxWaitFtpTransfer, FtpTransferDone},
        {"inspect image", [this] { return qtxSetRegressionImage(image_.get()); }, ImageProcessingDone},
        {"inspect logged", [] { return qtxGetImageProcessingResult(kFromHistoryImage, 0); }, ImageProcessingDone},
        {"save images", [this] { return qtxSaveRegisteredImage(zut_.c_str()); }, ZutWriteDone},
        {"load images", [this] { return qtxLoadRegisteredImageFile(zut_.c_str()); }, ZutReadDone},
        {"load program", [this] { return qtxLoadZumFile(zum_.c_str()); }, ZumReadDone},
        {"tune shape", tune, TuningStepDone},
        {"tune shape over all", tune_all, TuningAllDone},
        {"tune area", tune, TuningStepDone, kArea},
        {"tune area over all", tune_all, TuningAllDone, kArea},
        {"finish tuning", [] { return qtxFinishAutoTuning(true); }, FinishTuningDone},
    };
  }

  // On a new connection, so that no operation depends on what the one before it has left.
  void Start(const Operation& operation) {
    // The link has to be fully closed before the sensor's state is rebuilt, so that the new
    // connection reads only the new state.
    qtxDisconnect();
    ASSERT_TRUE(AwaitLinkClosed());
    PrepareSensor(*sensor.State());
    ASSERT_TRUE(Connect());
    BeginTuning(operation.tuned);
    // Tuning is begun for each operation because several need it. Those that are refused meanwhile
    // have it ended again here, and that ending is a command of its own which must be over first.
    if (operation.outside_tuning) {
      ASSERT_EQ(qtxFinishAutoTuning(false), Result::Ok);
      ASSERT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));
    }
    // Removes the notices of the preparation, so that those counted later belong to the operation.
    Forget();
    ASSERT_EQ(operation.start(), Result::Ok);
    // If the command had already ended, the abort or the lost link would interrupt nothing and the
    // test would prove nothing.
    ASSERT_TRUE(Controller().IsCommandRunning());
  }

  void ExpectNothingLeft() {
    EXPECT_FALSE(Controller().IsCommandRunning());
    EXPECT_FALSE(Controller().monitor().paused);
    EXPECT_EQ(files_.OpenFileCount(), 0);
    // These are the files from SetUp. An operation may rewrite one of them, but a fourth name
    // would be a leftover.
    EXPECT_THAT(ListFolder(TempFolder()), SizeIs(3));
    // Goes through the timer ids from 0 to TimerId::Update; an id placed after Update would not be
    // looked at.
    for (uint32_t id = 0; id <= static_cast<uint32_t>(TimerId::Update); ++id) EXPECT_FALSE(window.IsTimerRunning(id));
    EXPECT_EQ(failed_checks.Take(), 0) << failed_checks.LastFile() << ":" << failed_checks.LastLine();
  }

 private:
  static void BeginTuning(uint8_t tool) {
    ASSERT_EQ(qtxSetRegressionImageActiveVsaNumber(tool), Result::Ok);
    ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
    ASSERT_EQ(Add(kGood, 80), Result::Ok);
  }

  Result BackUp() {
    // Read at the time of the call, because the operations before it may have moved the counter
    // on.
    const uint32_t counter = sensor.State()->changes().dwAnySettingChangeCounter;
    return qtxBackupCameraMemory(zua_.c_str(), 1, 0, counter);
  }

  const std::u16string zua_ = TempPath(u"sensor.zua");
  const std::u16string zut_ = TempPath(u"tool.zut");
  const std::u16string zum_ = TempPath(u"PROG00.zum");
  const std::unique_ptr<tsREGRESSION_IMAGE> image_ = std::make_unique<tsREGRESSION_IMAGE>();
  uint32_t detail_ = 0;
  // No failure is asked of it here; it serves to count the files left open.
  FailingFiles files_;
};

// The second run begins while the notices of the first are still in the queue.
TEST_F(Interruption, AnAbortLeavesNothingThatDisturbsTheNextRun) {
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(operation.name);
    Start(operation);
    EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
    // Checked before messages are run, so the abort must have tidied up by the time it returns.
    ExpectNothingLeft();

    EXPECT_EQ(operation.start(), Result::Ok);
    ASSERT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));
    // Lets late notices arrive before they are counted. One left over from the aborted run would
    // make two.
    window.RunPending();
    EXPECT_THAT(Notices(operation.done), SizeIs(1));
    ExpectNothingLeft();
  }
}

TEST_F(Interruption, ALostLinkIsAnnouncedOnceAndLeavesNothing) {
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(operation.name);
    Start(operation);
    sensor.DropConnection();
    ASSERT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));

    // A command that never talks to the sensor may well finish. The next request then finds the link gone.
    qtxGetBankList();
    // The result of the request above is not looked at; it matters only that the loss is
    // discovered.
    ASSERT_TRUE(AwaitLinkClosed());
    window.RunPending();
    EXPECT_THAT(Notices(LinkLost), SizeIs(1));
    ExpectNothingLeft();
  }
}

}  // namespace

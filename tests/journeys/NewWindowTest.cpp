// A front end that names another main window in the middle of a long piece of work, at every step of it and in each
// way that a front end may: every notice it waits for comes once, and the work is done once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Common/Records/Values.h"
#include "tests/journeys/SampleSession.h"
#include "tests/support/Sensor/TestSensor.h"

namespace {

using namespace std::chrono_literals;
using Change = FrontEnd::WindowChange;

// Each change, with the old windows that live on handing back before the main window and after it. A window made anew
// leaves no old window behind.
constexpr std::pair<Change, bool> kOrders[] = {{Change::NewEachTime, true},    {Change::AwayAndBack, true},
                                               {Change::BackToTheFirst, true}, {Change::MadeAnew, true},
                                               {Change::NewEachTime, false},   {Change::AwayAndBack, false},
                                               {Change::BackToTheFirst, false}};

const char* NameOf(Change change) {
  switch (change) {
    case Change::NewEachTime: return "W, W2, W3";
    case Change::AwayAndBack: return "0, W, 0, W";
    case Change::BackToTheFirst: return "W, W2, W";
    case Change::MadeAnew: return "W destroyed, W2";
  }
  return "";
}

// Whole, where a long run of steps would be cut short in a message.
std::string Spelled(const std::vector<std::pair<uint32_t, int32_t>>& notices) {
  std::string text;
  for (const auto& [wparam, lparam] : notices)
    text += " (" + std::to_string(wparam) + ", " + std::to_string(lparam) + ")";
  return text;
}

// One piece of work, from its start to the notice that ends it.
struct Operation {
  std::function<void()> start;
  Notice done;
  Notice failed;
  // The notices at which the window is changed, each at every one of its occurrences in a run without a change.
  std::vector<Notice> moments;
  // Checks what the sensor was asked, once the work has ended.
  std::function<void()> check_done_once = [] {};
  std::function<void()> end = [] {};
};

class NewWindow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(samples::WriteFiles(TempFolder(), CameraKind::Color), teERROR_CODE::None); }

  // Runs long enough for any second copy, and whatever acting on it would post, to have come back.
  void Settle() {
    (void)session.RunUntil([] { return false; }, 50ms);
  }

  static constexpr size_t kMaxSampled = 4;

  // Once without a change, to learn the steps, and then once for every change at every step.
  void Sweep(const Operation& operation) {
    session.ForgetNotices();
    operation.start();
    ASSERT_TRUE(session.RunUntil([&] { return session.Has(operation.done) || session.Has(operation.failed); }));
    ASSERT_FALSE(session.Has(operation.failed));
    Settle();
    std::vector<std::pair<Notice, size_t>> moments;
    std::map<Notice, std::vector<std::pair<uint32_t, int32_t>>> unchanged;
    for (const Notice notice : operation.moments) {
      // The monitoring cycle's pictures come at its own pace, and each reply has a number of its own.
      if (notice != Notice::Redraw && notice != Notice::ReplyArrived) unchanged[notice] = session.Notices(notice);
      const size_t occurrences = session.Notices(notice).size();
      ASSERT_NE(occurrences, 0u) << static_cast<int>(notice) << " never came.";
      // A long run of alike steps is sampled, its ends whole.
      const size_t stride = (occurrences + kMaxSampled - 1) / kMaxSampled;
      for (size_t occurrence = 1; occurrence <= occurrences; ++occurrence) {
        if (occurrence <= 3 || occurrence + 2 > occurrences || occurrence % stride == 0) {
          moments.emplace_back(notice, occurrence);
        }
      }
    }
    operation.end();

    for (const auto& [change, old_windows_first] : kOrders) {
      session.old_windows_first = old_windows_first;
      for (const auto& [notice, occurrence] : moments) {
        SCOPED_TRACE(std::string(NameOf(change)) + (old_windows_first ? "" : ", newest first") + " at notice " +
                     std::to_string(static_cast<uint32_t>(notice) - USER_MESSAGE_ID_FIRST) + " number " +
                     std::to_string(occurrence));
        ++changes_made;
        session.ForgetNotices();
        operation.start();
        ASSERT_TRUE(session.ChangeWindowAt(notice, occurrence, change));
        ASSERT_TRUE(session.RunUntil([&] { return session.Has(operation.done) || session.Has(operation.failed); }));
        Settle();
        EXPECT_EQ(session.Notices(operation.done).size(), 1u);
        EXPECT_FALSE(session.Has(operation.failed));
        // Each step once, in its order, as without a change.
        for (const auto& [step, parameters] : unchanged) {
          EXPECT_EQ(Spelled(session.Notices(step)), Spelled(parameters))
              << static_cast<uint32_t>(step) - USER_MESSAGE_ID_FIRST;
        }
        operation.check_done_once();
        session.ExpectNoErrors();
        operation.end();
      }
    }
    std::cout << "changes made: " << changes_made << std::endl;
  }

  Operation ConnectSimulator() {
    return {.start = [this] { session.Do("qtxConnectSimulator", TempPath(u"blank.zua").c_str()); },
            .done = Notice::Connected,
            .failed = Notice::ConnectFailed,
            .moments = {Notice::Connected},
            .end = [this] { session.Do("qtxDisconnect"); }};
  }

  // What a backup of the simulator holds.
  struct BackupFacts {
    uint32_t banks = 0;
    int16_t pictures = 0;
    uint32_t counter = 0;
  };

  BackupFacts TakeBackupFacts() {
    BackupFacts facts;
    uint32_t ignored = 0;
    session.Do("qtxGetBackupDataInfo", &ignored, &ignored, &facts.banks, &facts.pictures, &facts.counter);
    return facts;
  }

  SampleSession session;
  int changes_made = 0;
};

TEST_F(NewWindow, ATcpConnectionCompletesOnce) {
  TestSensor sensor{CameraKind::Color};
  const tsNETWORK_ADDR address = sensor.Address();
  constexpr int kSystemSetting = 10, kBankList = 56;
  int system_settings = 0, bank_lists = 0;
  Sweep({.start =
             [&] {
               system_settings = sensor.Count(kSystemSetting);
               bank_lists = sensor.Count(kBankList);
               session.Do("qtxConnect", &address);
             },
         .done = Notice::Connected,
         .failed = Notice::ConnectFailed,
         .moments = {Notice::TcpOpened, Notice::ConnectStepDone, Notice::Redraw, Notice::Connected},
         // Completing the connection a second time would read the sensor again.
         .check_done_once =
             [&] {
               EXPECT_EQ(sensor.Count(kSystemSetting), system_settings + 1);
               EXPECT_EQ(sensor.Count(kBankList), bank_lists + 1);
             },
         .end =
             [&] {
               session.Do("qtxDisconnect");
               EXPECT_TRUE(session.Await(Notice::TcpClosed));
             }});
}

TEST_F(NewWindow, ASimulatorConnectionCompletesOnce) { Sweep(ConnectSimulator()); }

TEST_F(NewWindow, ASimulatorBackupCompletesOnce) {
  ConnectSimulator().start();
  ASSERT_TRUE(session.Await(Notice::Connected));
  const BackupFacts facts = TakeBackupFacts();
  Sweep({.start =
             [&] {
               session.Do("qtxBackupSimulatorMemory__SWIG_0", TempPath(u"backup.zua").c_str(), facts.banks,
                          int{facts.pictures}, facts.counter, /*remember=*/0);
             },
         .done = Notice::BackupDone,
         .failed = Notice::BackupFailed,
         .moments = {Notice::BackupStep, Notice::BackupProgress, Notice::BackupDone}});
}

TEST_F(NewWindow, ARestoreCompletesOnce) {
  // A bank with tools, which the restore has to write back.
  session.Connect(u"blank.zua");
  session.Teach(CameraKind::Color);
  session.Do("qtxFinishLogSimulator", 1);
  const uint32_t banks = session.Backup(u"backup.zua");
  session.Do("qtxDisconnect");
  session.Connect(u"backup.zua");
  Sweep({.start = [&] { session.Do("qtxRecoverSimulatorMemory", TempPath(u"backup.zua").c_str(), banks); },
         .done = Notice::RestoreDone,
         .failed = Notice::RestoreFailed,
         .moments = {Notice::RestoreStep, Notice::RestoreProgress, Notice::RestoreDone}});
}

TEST_F(NewWindow, ACopyOfABankFromABackupCompletesOnce) {
  session.Connect(u"blank.zua");
  session.Teach(CameraKind::Color);
  session.Do("qtxFinishLogSimulator", 1);
  session.Backup(u"backup.zua");
  uint32_t detail = 0;
  Sweep({.start =
             [&] {
               session.Do("qtxCopyZuaBankToCommBank", TempPath(u"backup.zua").c_str(), int16_t{0}, int16_t{1},
                          static_cast<char16_t*>(nullptr), int16_t{0}, &detail);
             },
         .done = Notice::CopyZuaBankDone,
         .failed = Notice::CopyZuaBankFailed,
         .moments = {Notice::CopyZuaBankStep, Notice::CopyZuaBankProgress, Notice::CopyZuaBankDone}});
}

// A front end that is busy for a while hands nothing back, and may make its window anew meanwhile. What was posted then
// waits for it, and monitoring goes on once it hands back again.
TEST_F(NewWindow, MonitoringGoesOnAfterAFrontEndHandedNothingBackForAWhile) {
  TestSensor sensor{CameraKind::Color};
  const tsNETWORK_ADDR address = sensor.Address();
  session.Do("qtxConnect", &address);
  ASSERT_TRUE(session.Await(Notice::Connected));
  for (const bool made_anew : {false, true}) {
    SCOPED_TRACE(made_anew ? "made anew meanwhile" : "the same window");
    const size_t redraws = session.Notices(Notice::Redraw).size();
    std::this_thread::sleep_for(500ms);
    if (made_anew) session.RecreateWindow();
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(session.Await(Notice::Redraw, redraws + 5));
  }
  session.ExpectNoErrors();
}

TEST_F(NewWindow, AnAutomaticConnectionCompletesOnce) {
  TestSensor sensor{CameraKind::Color};
  sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
  const tsCONNECT_TARGET target = sensor.Target();
  constexpr int kToTarget = 1;
  constexpr int kBankList = 56;
  int bank_lists = 0;
  Sweep(
      {.start =
           [&] {
             bank_lists = sensor.Count(kBankList);
             session.Do("qtxAutoConnect__SWIG_1", kToTarget, &target);
           },
       .done = Notice::Connected,
       .failed = Notice::ConnectFailed,
       .moments = {Notice::TcpOpened, Notice::ConnectStepDone, Notice::CommandStep, Notice::Redraw, Notice::Connected},
       .check_done_once = [&] { EXPECT_EQ(sensor.Count(kBankList), bank_lists + 1); },
       .end =
           [&] {
             session.Do("qtxDisconnect");
             EXPECT_TRUE(session.Await(Notice::TcpClosed));
           }});
}

TEST_F(NewWindow, AnAutoFocusCompletesOnce) {
  TestSensor sensor{CameraKind::Color};
  const tsNETWORK_ADDR address = sensor.Address();
  session.Do("qtxConnect", &address);
  ASSERT_TRUE(session.Await(Notice::Connected));
  constexpr int kStartAutoFocus = static_cast<int>(teCOMMAND_CODE::StartAutoFocus);
  const uint16_t kStartFocus = sensor.State()->RunningBank().sBankSettingCommon.sPicture.wAutoFocusAdjustPosition;
  int started = 0;
  Sweep({.start =
             [&] {
               started = sensor.Count(kStartAutoFocus);
               // Where the last search left it, so that each search reports the same positions.
               sensor.State()->RunningBank().sBankSettingCommon.sPicture.wAutoFocusAdjustPosition = kStartFocus;
               session.Do("qtxAutoFocus");
             },
         .done = Notice::AutoFocusDone,
         .failed = Notice::AutoFocusFailed,
         .moments = {Notice::ReplyArrived, Notice::AutoFocusProgress, Notice::AutoFocusDone, Notice::Redraw},
         .check_done_once = [&] { EXPECT_EQ(sensor.Count(kStartAutoFocus), started + 1); }});
}

TEST_F(NewWindow, ALostLinkIsAnnouncedOnce) {
  TestSensor sensor{CameraKind::Color};
  sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
  const tsCONNECT_TARGET target = sensor.Target();
  constexpr int kToTarget = 1;
  Sweep({.start =
             [&] {
               session.Do("qtxAutoConnect__SWIG_1", kToTarget, &target);
               ASSERT_TRUE(session.Await(Notice::Connected));
               sensor.DropConnection();
             },
         .done = Notice::LinkLost,
         .failed = Notice::ConnectFailed,
         .moments = {Notice::TcpClosed, Notice::LinkLost},
         // At least one reason is queued, and each is cleared for the next round. A code that is not cleared is not
         // queued again.
         .check_done_once =
             [&] {
               int reasons = 0;
               for (uint32_t reason = 0;; ++reasons) {
                 session.Do("qtxPopDisconnectedError", &reason);
                 if (reason == 0) break;
                 session.Do("qtxClearCameraError", reason);
               }
               EXPECT_NE(reasons, 0);
             }});
}

// A front end that is busy while the user clicks on owes more notices than the library keeps room for: the end of a
// connection, then a report for each click. It names another window, and the user clicks on while it hands the copies
// back. Nothing is acted on twice, the end comes once, and only a window that is destroyed takes what did not fit with
// it, which the error queue then tells.
TEST_F(NewWindow, ActsOnceOnEachNoticeHoweverManyAreOwed) {
  constexpr size_t kRoom = 1000;  // As the guide says.
  constexpr size_t kClicksWhileHandingBack = 100;
  constexpr size_t kHandedBackPerClick = 37;  // Spreads those clicks over the copies that come back.
  constexpr auto kReason = static_cast<uint32_t>(teERROR_CODE::CompletionListFull);
  struct Case {
    size_t owed;
    Change change;
    bool old_windows_first;
    size_t Lost() const { return change == Change::MadeAnew && owed > kRoom ? owed - kRoom : 0; }
  };
  // The reason comes once in a run, so where nothing is lost comes first.
  std::vector<Case> cases;
  for (const bool losing : {false, true}) {
    for (const size_t owed : {500, 980, 999, 1000, 1001, 1500}) {
      for (const auto& [change, old_windows_first] : kOrders) {
        const Case round = {owed, change, old_windows_first};
        if ((round.Lost() != 0) == losing) cases.push_back(round);
      }
    }
  }
  bool reason_given = false;
  for (const Case& round : cases) {
    SCOPED_TRACE(std::string(NameOf(round.change)) + (round.old_windows_first ? "" : ", newest first") + ", " +
                 std::to_string(round.owed) + " owed");
    session.old_windows_first = round.old_windows_first;
    session.ForgetNotices();
    size_t clicks = 0;
    const auto click = [&] {
      session.Do("qtxResetSimulatorLogRegression");
      ++clicks;
    };
    ConnectSimulator().start();
    ASSERT_TRUE(session.ChangeWindowAt(Notice::Connected, 1, round.change, [&] {
      while (clicks + 1 < round.owed) click();
    }));
    size_t handed_back = 0;
    session.before_hand_back = [&](const platform::Message&) {
      if (++handed_back % kHandedBackPerClick == 0 && clicks < round.owed - 1 + kClicksWhileHandingBack) click();
    };
    for (size_t before = SIZE_MAX; before != handed_back;) {
      before = handed_back;
      Settle();
    }
    session.before_hand_back = {};
    session.CloseOldWindows();

    EXPECT_EQ(session.Notices(Notice::Connected).size(), 1u);
    EXPECT_EQ(session.Notices(Notice::SimulatorLogChanged).size(), clicks - round.Lost());
    std::vector<uint32_t> reasons;
    for (uint32_t code = 0; session.Do("qtxPopError", &code), code != 0;) reasons.push_back(code);
    EXPECT_EQ(reasons, round.Lost() != 0 && !reason_given ? std::vector{kReason} : std::vector<uint32_t>{});
    reason_given = reason_given || round.Lost() != 0;
    ConnectSimulator().end();
    Settle();
  }
  std::cout << "cases: " << cases.size() << std::endl;
}

}  // namespace

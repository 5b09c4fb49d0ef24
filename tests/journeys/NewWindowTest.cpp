// A front end that names another main window in the middle of a long piece of work, at every step of it and in each
// way that a front end may: every notice it waits for comes once, and the work is done once.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/journeys/SampleSession.h"
#include "tests/support/Sensor/TestSensor.h"

namespace {

using namespace std::chrono_literals;
using Change = FrontEnd::WindowChange;

constexpr Change kChanges[] = {Change::NewEachTime, Change::AwayAndBack, Change::BackToTheFirst, Change::MadeAnew};

const char* NameOf(Change change) {
  switch (change) {
    case Change::NewEachTime: return "W, W2, W3";
    case Change::AwayAndBack: return "0, W, 0, W";
    case Change::BackToTheFirst: return "W, W2, W";
    case Change::MadeAnew: return "W destroyed, W2";
  }
  return "";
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
      // The monitoring cycle's pictures come at its own pace.
      if (notice != Notice::Redraw) unchanged[notice] = session.Notices(notice);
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

    for (const Change change : kChanges) {
      for (const auto& [notice, occurrence] : moments) {
        SCOPED_TRACE(std::string(NameOf(change)) + " at notice " +
                     std::to_string(static_cast<uint32_t>(notice) - USER_MESSAGE_ID_FIRST) + " number " +
                     std::to_string(occurrence));
        session.ForgetNotices();
        operation.start();
        ASSERT_TRUE(session.ChangeWindowAt(notice, occurrence, change));
        ASSERT_TRUE(session.RunUntil([&] { return session.Has(operation.done) || session.Has(operation.failed); }));
        Settle();
        EXPECT_EQ(session.Notices(operation.done).size(), 1u);
        EXPECT_FALSE(session.Has(operation.failed));
        // Each step once, in its order, as without a change.
        for (const auto& [step, parameters] : unchanged) {
          EXPECT_EQ(session.Notices(step), parameters) << static_cast<uint32_t>(step) - USER_MESSAGE_ID_FIRST;
        }
        operation.check_done_once();
        session.ExpectNoErrors();
        operation.end();
      }
    }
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

}  // namespace

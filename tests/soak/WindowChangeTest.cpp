// Connecting to a sensor, watching it and losing it again and again, while the front end names another main window at
// a random step each time. --gtest_random_seed repeats a run's choices.

#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "Common/Records/Values.h"
#include "tests/soak/Soak.h"
#include "tests/support/Sensor/TestSensor.h"

namespace {

using Change = FrontEnd::WindowChange;

constexpr Change kChanges[] = {Change::NewEachTime, Change::AwayAndBack, Change::BackToTheFirst, Change::MadeAnew};
constexpr Notice kConnectMoments[] = {Notice::TcpOpened, Notice::ConnectStepDone, Notice::CommandStep, Notice::Redraw,
                                      Notice::Connected};

TEST(WindowChange, LosesNoNoticeAndLeavesNothingBehind) {
  const int seed = testing::UnitTest::GetInstance()->random_seed();
  std::cout << "seed " << seed << std::endl;
  std::mt19937 random{static_cast<uint32_t>(seed)};
  const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  TestSensor sensor{CameraKind::Color};
  sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
  const tsCONNECT_TARGET target = sensor.Target();
  constexpr int kToTarget = 1;
  FrontEnd front_end;
  Soak(front_end, 300, [&] {
    front_end.ForgetNotices();
    sensor.ForgetRequests();
    front_end.old_windows_first = random() % 2;
    ASSERT_EQ(front_end.Call("qtxAutoConnect__SWIG_1", kToTarget, &target), 0);
    ASSERT_TRUE(front_end.ChangeWindowAt(pick(kConnectMoments), 1, pick(kChanges)));
    ASSERT_TRUE(front_end.Await(Notice::Connected));
    // A picture of the monitoring cycle, held or lost in the old window, which it must acknowledge to go on.
    const size_t redraws = front_end.Notices(Notice::Redraw).size();
    ASSERT_TRUE(front_end.ChangeWindowAt(Notice::Redraw, redraws + 1, pick(kChanges)));
    ASSERT_TRUE(front_end.Await(Notice::Redraw, redraws + 3));
    sensor.DropConnection();
    ASSERT_TRUE(front_end.Await(Notice::LinkLost));
    front_end.CloseOldWindows();
    EXPECT_EQ(front_end.Notices(Notice::Connected).size(), 1u);
    EXPECT_EQ(front_end.Notices(Notice::LinkLost).size(), 1u);
    EXPECT_FALSE(front_end.Has(Notice::ConnectFailed));
    for (uint32_t reason = 1; reason != 0;) {
      reason = 0;
      front_end.Call("qtxPopDisconnectedError", &reason);
      front_end.Call("qtxClearCameraError", reason);
    }
  });
}

}  // namespace

// What qtxOnMessage does with the notices that reach the controller itself, and not a command.

#include <memory>

#include "Platform/HostWindow.h"
#include "SharedSource/ControlLayer/LibraryApi.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One that the system itself sends, below the library's range.
constexpr uint32_t kSomeWindowMessage = 0x0200;

int32_t HandBack(Notice notice, uint32_t wparam = 0, int32_t lparam = 0) {
  return qtxOnMessage(static_cast<uint32_t>(notice), wparam, lparam);
}

using MessageHandBack = ControlTest;

TEST_F(MessageHandBack, TakesAnErrorFromAnotherThreadAndLeavesWhatNobodyHandles) {
  EXPECT_EQ(HandBack(Notice::RegisterError, 164, 9), 1);
  EXPECT_EQ(HandBack(Notice::FtpTransferCancelled, 1, 2), 0);
  EXPECT_EQ(qtxOnMessage(kSomeWindowMessage, 1, 2), 0);
  EXPECT_THAT(PopErrors(), ElementsAre(164));
  EXPECT_THAT(PopLinkErrors(), IsEmpty());
  EXPECT_EQ(failed_checks.Count(), 0);
}

TEST_F(MessageHandBack, AReplyWithoutItsCompletionIsAFaultUnlessAStopTookIt) {
  EXPECT_EQ(HandBack(Notice::ReplyArrived, 4711, static_cast<int32_t>(teCOMMAND_CODE::GetVisionSensorData)), 1);
  EXPECT_EQ(failed_checks.Take(), 0);
  EXPECT_EQ(HandBack(Notice::ReplyArrived, 4712, static_cast<int32_t>(teCOMMAND_CODE::ClearHistory)), 1);
  EXPECT_EQ(failed_checks.Take(), 1);
}

// A front end may name a new window while the old one still lives and hands back what waited in it. A second reply
// notice would find no completion.
TEST_F(MessageHandBack, ActsOnceOnAnOwnNoticeThatBothWindowsHandBack) {
  const auto new_window = platform::HostWindow::Create();
  ASSERT_TRUE(new_window);
  const auto hand_back_from_new_window = [&] {
    while (const auto message = new_window->NextMessage(std::chrono::milliseconds::zero())) {
      qtxOnMessage(message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam));
    }
  };
  constexpr teCOMMAND_CODE kCommand = teCOMMAND_CODE::ClearHistory;
  for (const uint32_t sequence : {1, 2}) {
    const bool new_window_first = sequence == 1;
    SCOPED_TRACE(new_window_first);
    ASSERT_EQ(qtxSetMainWindowHandle(window.Handle()), Result::Ok);
    ASSERT_EQ(TcpCommTask_AddCompletion({.sequence = sequence, .command = kCommand}), teERROR_CODE::None);
    PostToMainWindow(Notice::ReplyArrived, sequence, kCommand);
    ASSERT_EQ(qtxSetMainWindowHandle(new_window->Handle()), Result::Ok);
    if (new_window_first) hand_back_from_new_window();
    window.RunPending();
    hand_back_from_new_window();
    EXPECT_FALSE(TcpCommTask_TakeCompletion(sequence));
    EXPECT_EQ(failed_checks.Take(), 0);
  }
}

}  // namespace

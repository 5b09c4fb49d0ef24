// What qtxOnMessage does with the notices that reach the controller itself, and not a command.

#include "SharedSource/ControlLayer/LibraryApi.h"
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

}  // namespace

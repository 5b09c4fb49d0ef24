// What qtxOnMessage does with the notices that reach the controller itself, and not a command.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// However often the window changes and whichever window hands back first, one copy alone is acted on: of the library's
// own notice, a second of which would find no completion, as of one for the front end, which it tells by the result.
TEST_F(MessageHandBack, ActsOnTheFirstCopyAloneAfterAnyChangesOfWindow) {
  const auto second = platform::HostWindow::Create();
  const auto third = platform::HostWindow::Create();
  ASSERT_TRUE(second && third);
  const platform::WindowHandle first = window.Handle();
  int acted = 0, refused = 0;
  const auto hand_back = [&](const platform::Message& message) {
    const int32_t result =
        qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam));
    ++(result == NOTICE_ALREADY_HANDED_BACK ? refused : acted);
  };
  window.SetHandler(hand_back);
  const auto hand_back_from = [&](platform::HostWindow& host) {
    while (const auto message = host.NextMessage(std::chrono::milliseconds::zero())) hand_back(*message);
  };
  struct Case {
    const char* named;  // After the first window.
    std::vector<platform::WindowHandle> windows;
  };
  const Case cases[] = {{"W2, W3", {second->Handle(), third->Handle()}},
                        {"0, W, 0, W", {nullptr, first, nullptr, first}},
                        {"W2, W", {second->Handle(), first}}};
  constexpr teCOMMAND_CODE kCommand = teCOMMAND_CODE::ClearHistory;
  uint32_t sequence = 100;
  for (const Case& change : cases) {
    for (const Notice notice : {Notice::ReplyArrived, Notice::FtpTransferCancelled}) {
      for (const bool oldest_first : {true, false}) {
        SCOPED_TRACE(testing::Message() << change.named << ", notice " << static_cast<uint32_t>(notice)
                                        << (oldest_first ? ", oldest window first" : ", newest window first"));
        acted = refused = 0;
        ++sequence;
        ASSERT_EQ(qtxSetMainWindowHandle(first), Result::Ok);
        ASSERT_EQ(TcpCommTask_AddCompletion({.sequence = sequence, .command = kCommand}), teERROR_CODE::None);
        PostToMainWindow(notice, sequence, kCommand);
        for (const platform::WindowHandle named : change.windows) ASSERT_EQ(qtxSetMainWindowHandle(named), Result::Ok);
        if (oldest_first) window.RunPending();
        hand_back_from(*second);
        hand_back_from(*third);
        window.RunPending();
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(refused, 2);
        EXPECT_EQ(TcpCommTask_TakeCompletion(sequence).has_value(), notice != Notice::ReplyArrived);
        EXPECT_EQ(failed_checks.Take(), 0);
      }
    }
  }
}

// The library cannot tell a late copy of a notice from a later notice that is alike, and takes the copy in its place,
// as the front end's guide says: each posting still comes once.
TEST_F(MessageHandBack, TakesALateCopyInPlaceOfAnAlikeNoticeThatWaits) {
  const auto second = platform::HostWindow::Create();
  ASSERT_TRUE(second);
  std::vector<uint32_t> acted;
  const auto hand_back = [&](const platform::Message& message) {
    if (qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam)) !=
        NOTICE_ALREADY_HANDED_BACK) {
      acted.push_back(static_cast<uint32_t>(message.wparam));
    }
  };
  window.SetHandler(hand_back);
  const auto hand_back_from = [&](platform::HostWindow& host) {
    while (const auto message = host.NextMessage(std::chrono::milliseconds::zero())) hand_back(*message);
  };
  ASSERT_EQ(qtxSetMainWindowHandle(window.Handle()), Result::Ok);
  PostToMainWindow(Notice::FtpTransferProgress, 5);
  ASSERT_EQ(qtxSetMainWindowHandle(second->Handle()), Result::Ok);
  window.RunPending();
  PostToMainWindow(Notice::FtpTransferProgress, 4);
  PostToMainWindow(Notice::FtpTransferProgress, 5);
  hand_back_from(*second);
  EXPECT_THAT(acted, ElementsAre(5, 5, 4));
  EXPECT_EQ(failed_checks.Take(), 0);
}

// A front end that lets many notices go unhandled, in a window that it then destroys, keeps the library from telling
// neither what a later window is owed nor which copy came first.
TEST_F(MessageHandBack, KeepsRoomForNewNoticesAfterManyWentUnhandled) {
  auto gone = platform::HostWindow::Create();
  const auto other = platform::HostWindow::Create();
  ASSERT_TRUE(gone && other);
  ASSERT_EQ(qtxSetMainWindowHandle(gone->Handle()), Result::Ok);
  for (uint32_t count = 0; count < 3000; ++count) PostToMainWindow(Notice::FtpTransferProgress, count);
  gone.reset();
  // Posted while no window can take it, it waits for the next.
  constexpr uint32_t kSequence = 77;
  constexpr teCOMMAND_CODE kCommand = teCOMMAND_CODE::ClearHistory;
  ASSERT_EQ(TcpCommTask_AddCompletion({.sequence = kSequence, .command = kCommand}), teERROR_CODE::None);
  PostToMainWindow(Notice::ReplyArrived, kSequence, kCommand);
  for (const platform::WindowHandle named : {window.Handle(), other->Handle(), window.Handle()}) {
    ASSERT_EQ(qtxSetMainWindowHandle(named), Result::Ok);
  }
  window.RunPending();
  while (const auto message = other->NextMessage(std::chrono::milliseconds::zero())) {
    qtxOnMessage(message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam));
  }
  EXPECT_FALSE(TcpCommTask_TakeCompletion(kSequence));
  EXPECT_EQ(failed_checks.Take(), 0);
}

// More notices owed than the library keeps room for, each of its own, are posted to a second window again while the
// first window lives on or has been destroyed, and more are posted while the copies come back. Each is acted on once
// at most and the end of a command once, and only what a destroyed window took beyond the room is lost, which the
// error queue tells.
TEST_F(MessageHandBack, ActsOnceOnEachOfMoreNoticesThanItKeeps) {
  constexpr uint32_t kRoom = 1000;  // As the front end's guide says.
  constexpr uint32_t kOwed = 1500;
  constexpr uint32_t kPostedWhileHandingBack = 200;
  constexpr uint32_t kHandedBackPerPosting = 10;
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "the first window destroyed" : "the first window lives on");
    auto first = platform::HostWindow::Create();
    const auto second = platform::HostWindow::Create();
    ASSERT_TRUE(first && second);
    std::map<std::pair<Notice, uintptr_t>, int> acted;
    uint32_t reports = 0;
    const auto post_report = [&] { PostToMainWindow(Notice::FtpTransferProgress, reports++); };
    const auto hand_back_from = [&](platform::HostWindow& host) {
      for (uint32_t count = 1; const auto message = host.NextMessage(std::chrono::milliseconds::zero()); ++count) {
        if (count % kHandedBackPerPosting == 0 && reports + 1 < kOwed + kPostedWhileHandingBack) post_report();
        if (qtxOnMessage(message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam)) !=
            NOTICE_ALREADY_HANDED_BACK) {
          ++acted[{static_cast<Notice>(message->id), message->wparam}];
        }
      }
    };
    ASSERT_EQ(qtxSetMainWindowHandle(first->Handle()), Result::Ok);
    PostToMainWindow(Notice::BackupDone);
    while (reports + 1 < kOwed) post_report();
    if (destroyed) first.reset();
    ASSERT_EQ(qtxSetMainWindowHandle(second->Handle()), Result::Ok);
    if (first) hand_back_from(*first);
    hand_back_from(*second);

    // The oldest reports go first.
    const uint32_t lost = destroyed ? kOwed - kRoom : 0;
    EXPECT_EQ((acted[{Notice::BackupDone, 0}]), 1);
    for (uint32_t report = 0; report < reports; ++report) {
      EXPECT_EQ((acted[{Notice::FtpTransferProgress, report}]), report < lost ? 0 : 1) << report;
    }
    EXPECT_EQ(acted.size(), 1 + reports);
    constexpr int kReason = static_cast<int>(teERROR_CODE::CompletionListFull);
    EXPECT_EQ(PopErrors(), destroyed ? std::vector{kReason} : std::vector<int>{});
    EXPECT_EQ(failed_checks.Take(), 0);
  }
}

// A front end may take a notice out of its window, make the window anew, and hand the notice back only after naming
// the new one, which gets a copy of it too. That copy is a second one, below the room as above it, and also where the
// one in hand is itself a second copy.
TEST_F(MessageHandBack, ActsOnceOnACopyTakenOutOfAWindowThatIsThenDestroyed) {
  constexpr uint32_t kBeyondTheRoom = 1001;  // As the front end's guide says.
  uint32_t reports = 0;
  for (const uint32_t owed : {1u, kBeyondTheRoom}) {
    for (const bool first_copy_in_hand : {true, false}) {
      SCOPED_TRACE(testing::Message() << owed << " owed, " << (first_copy_in_hand ? "first" : "second") << " copy");
      auto old_window = platform::HostWindow::Create();
      const auto new_window = platform::HostWindow::Create();
      ASSERT_TRUE(old_window && new_window);
      std::map<std::pair<uint32_t, uintptr_t>, int> acted;
      const auto hand_back = [&](const platform::Message& message) {
        if (qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam)) !=
            NOTICE_ALREADY_HANDED_BACK) {
          ++acted[{message.id, message.wparam}];
        }
      };
      ASSERT_EQ(qtxSetMainWindowHandle(old_window->Handle()), Result::Ok);
      PostToMainWindow(Notice::BackupDone, owed);
      for (uint32_t more = 1; more < owed; ++more) PostToMainWindow(Notice::FtpTransferProgress, reports++);
      if (!first_copy_in_hand) {
        // The old window holds two copies of each, and hands back the first of the end.
        ASSERT_EQ(qtxSetMainWindowHandle(nullptr), Result::Ok);
        ASSERT_EQ(qtxSetMainWindowHandle(old_window->Handle()), Result::Ok);
        const auto first = old_window->NextMessage(std::chrono::milliseconds::zero());
        ASSERT_TRUE(first && static_cast<Notice>(first->id) == Notice::BackupDone);
        hand_back(*first);
      }
      std::optional<platform::Message> in_hand;
      while (!in_hand) {
        const auto message = old_window->NextMessage(std::chrono::milliseconds::zero());
        ASSERT_TRUE(message);
        if (static_cast<Notice>(message->id) == Notice::BackupDone) {
          in_hand = message;
        } else {
          hand_back(*message);
        }
      }
      old_window.reset();
      ASSERT_EQ(qtxSetMainWindowHandle(new_window->Handle()), Result::Ok);
      hand_back(*in_hand);
      while (const auto message = new_window->NextMessage(std::chrono::milliseconds::zero())) hand_back(*message);

      EXPECT_EQ((acted[{static_cast<uint32_t>(Notice::BackupDone), owed}]), 1);
      for (const auto& [notice, times] : acted) EXPECT_LE(times, 1) << notice.first << ", " << notice.second;
      PopErrors();
      EXPECT_EQ(failed_checks.Take(), 0);
    }
  }
}

// Of more notices than the library keeps room for, one that was not kept goes with the window that it waits in, and the
// error queue tells so when the next window is named, also where the front end has handed back a message of the system
// meanwhile, as it may hand back every message of its window. Where all fit, nothing is told.
TEST_F(MessageHandBack, TellsOfNoticesLostWithAWindowAfterAMessageOfTheSystem) {
  constexpr uint32_t kRoom = 1000;  // As the front end's guide says.
  constexpr int kReason = static_cast<int>(teERROR_CODE::CompletionListFull);
  uint32_t reports = 0;
  // The reason is queued once in a run, so the loss comes last.
  for (const uint32_t owed : {kRoom, kRoom + 1}) {
    SCOPED_TRACE(testing::Message() << owed << " owed");
    auto gone = platform::HostWindow::Create();
    const auto next = platform::HostWindow::Create();
    ASSERT_TRUE(gone && next);
    ASSERT_EQ(qtxSetMainWindowHandle(gone->Handle()), Result::Ok);
    for (uint32_t count = 0; count < owed; ++count) PostToMainWindow(Notice::FtpTransferProgress, reports++);
    EXPECT_EQ(qtxOnMessage(kSomeWindowMessage, 1, 2), 0);
    gone.reset();
    ASSERT_EQ(qtxSetMainWindowHandle(next->Handle()), Result::Ok);
    EXPECT_EQ(PopErrors(), owed > kRoom ? std::vector{kReason} : std::vector<int>{});
    while (const auto message = next->NextMessage(std::chrono::milliseconds::zero())) {
      qtxOnMessage(message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam));
    }
    EXPECT_EQ(failed_checks.Take(), 0);
  }
}

// A front end names a new window while the old one lives, has every notice back from the new one, and destroys the old
// one with the copies that wait in it, again and again. Those copies take no room from what is owed later: a
// command's end still comes in a window made anew, and nothing is lost.
TEST_F(MessageHandBack, KeepsRoomAfterManyOldWindowsWentWithCopiesOfWhatCameBack) {
  constexpr uint32_t kRounds = 40;
  constexpr uint32_t kOwedEachRound = 50;  // Together far more than the room of a thousand that the guide names.
  auto main_window = platform::HostWindow::Create();
  ASSERT_TRUE(main_window);
  ASSERT_EQ(qtxSetMainWindowHandle(main_window->Handle()), Result::Ok);
  std::map<std::pair<uint32_t, uintptr_t>, int> acted;
  const auto hand_back_from = [&](platform::HostWindow& host) {
    while (const auto message = host.NextMessage(std::chrono::milliseconds::zero())) {
      if (qtxOnMessage(message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam)) !=
          NOTICE_ALREADY_HANDED_BACK) {
        ++acted[{message->id, message->wparam}];
      }
    }
  };
  uint32_t posted = 0;
  for (uint32_t round = 0; round < kRounds; ++round) {
    for (uint32_t count = 0; count < kOwedEachRound; ++count) PostToMainWindow(Notice::FtpTransferCancelled, posted++);
    auto old_window = std::exchange(main_window, platform::HostWindow::Create());
    ASSERT_TRUE(main_window);
    ASSERT_EQ(qtxSetMainWindowHandle(main_window->Handle()), Result::Ok);
    hand_back_from(*main_window);
  }
  PostToMainWindow(Notice::BackupDone);
  main_window = platform::HostWindow::Create();
  ASSERT_TRUE(main_window);
  ASSERT_EQ(qtxSetMainWindowHandle(main_window->Handle()), Result::Ok);
  hand_back_from(*main_window);

  EXPECT_EQ((acted[{static_cast<uint32_t>(Notice::BackupDone), 0}]), 1);
  uint32_t once = 0;
  for (uint32_t notice = 0; notice < posted; ++notice) {
    once += acted[{static_cast<uint32_t>(Notice::FtpTransferCancelled), notice}] == 1 ? 1 : 0;
  }
  EXPECT_EQ(once, posted);
  EXPECT_EQ(acted.size(), posted + 1);
  EXPECT_THAT(PopErrors(), IsEmpty());
  EXPECT_EQ(failed_checks.Take(), 0);
}

}  // namespace

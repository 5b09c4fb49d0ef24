/*
 * Plays the front end of the library: it owns the main window, takes notices out of it and hands
 * them back through qtxOnMessage. RunUntil, Await and RunPending drive that loop one notice at a
 * time through HandBackNotice, and HandBack records what the library accepted. The window changes
 * replace or rename the main window while notices are under way, keeping old windows and held
 * notices until they are handed back or CloseOldWindows clears them.
 */
#include "tests/support/FrontEnd/FrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/support/FrontEnd/FrontEndWindow.h"

FrontEnd::FrontEnd() : window_(CreateFrontEndWindow(library_)) {
  EXPECT_EQ(Call("qtxInitializeCorvane"), 0);
  EXPECT_EQ(Call("qtxInitializeCorvaneForPCApp"), 0);
  EXPECT_EQ(Call("qtxSetMainWindowHandle", window_->Handle()), 0);
}

void FrontEnd::RecreateWindow(std::optional<Notice> lost) {
  // What is taken here is never handed back.
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  // Takes messages up to and including the first `lost` one and drops them all. With no `lost` the
  // loop is skipped, and the window is replaced at once.
  while (lost && std::chrono::steady_clock::now() < give_up) {
    const auto message = window_->NextMessage(std::chrono::milliseconds(5));
    if (message && static_cast<Notice>(message->id) == *lost) lost.reset();
  }
  EXPECT_FALSE(lost) << "The notice never came.";
  window_.reset();
  window_ = CreateFrontEndWindow(library_);
  EXPECT_EQ(Call("qtxSetMainWindowHandle", window_->Handle()), 0);
}

bool FrontEnd::ChangeWindowAt(Notice notice, size_t occurrence, WindowChange change,
                              const std::function<void()>& meanwhile) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  std::optional<platform::Message> waiting;
  while (!waiting && std::chrono::steady_clock::now() < give_up) {
    const auto message = window_->NextMessage(std::chrono::milliseconds(5));
    if (!message) continue;
    // Occurrences count from 1 over everything accepted so far: for 2, one such notice must have
    // been handed back already. If that many have gone by before the call, nothing matches and the
    // wait ends in false.
    if (static_cast<Notice>(message->id) == notice && Notices(notice).size() + 1 == occurrence) {
      waiting = message;
    } else {
      HandBack(*message);
    }
  }
  if (!waiting) return false;
  // Runs while the notice is out of its window but not yet handed back.
  if (meanwhile) meanwhile();
  // Held for HandBackNotice to deliver after the change. With MadeAnew the notice is lost along
  // with its window.
  if (change != WindowChange::MadeAnew) held_.push_back(*waiting);
  ChangeWindow(change);
  return true;
}

void FrontEnd::ChangeWindow(WindowChange change) {
  const auto name = [&](platform::WindowHandle window) { EXPECT_EQ(Call("qtxSetMainWindowHandle", window), 0); };
  const auto name_another = [&] {
    // The old window is kept alive, as it may still hold notices.
    old_windows_.push_back(std::exchange(window_, CreateFrontEndWindow(library_)));
    name(window_->Handle());
  };
  switch (change) {
    case WindowChange::NewEachTime:
      name_another();
      name_another();
      break;
    case WindowChange::AwayAndBack:
      for (int time = 0; time < 2; ++time) {
        name(nullptr);
        name(window_->Handle());
      }
      break;
    case WindowChange::BackToTheFirst:
      name_another();
      // The first is the main window again, and the second lives on beside it.
      std::swap(window_, old_windows_.back());
      name(window_->Handle());
      break;
    case WindowChange::MadeAnew: RecreateWindow(); break;
  }
}

void FrontEnd::CloseOldWindows() {
  // The list is emptied before the loop, so each held notice is handed back once. Held ones go
  // first, then what the old windows still contain, and then those windows are destroyed.
  for (const platform::Message& message : std::exchange(held_, {})) HandBack(message);
  for (const auto& old_window : old_windows_) {
    while (const auto message = old_window->NextMessage(std::chrono::milliseconds::zero())) HandBack(*message);
  }
  old_windows_.clear();
}

bool FrontEnd::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  // The condition is tested before the clock, so one that already holds succeeds even with no
  // patience.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    // The short wait brings the loop back to the condition even when no notice comes.
    HandBackNotice(std::chrono::milliseconds(5));
  }
  return true;
}

void FrontEnd::RunPending() {
  // Handling one notice may always post another.
  constexpr int kMaxNotices = 16;
  // The empty timeout is zero, so this stops at the first moment nothing is waiting, or after 16
  // notices.
  for (int count = 0; count < kMaxNotices && HandBackNotice({});) ++count;
}

bool FrontEnd::HandBackNotice(std::chrono::milliseconds timeout) {
  // Taken out of its window before the change, and handed back first as a front end that finishes with it does.
  if (!held_.empty()) {
    const platform::Message message = held_.front();
    held_.erase(held_.begin());
    HandBack(message);
    return true;
  }
  // With old_windows_first set, the main window's turn comes after the old ones, at the last step.
  if (!old_windows_first) {
    if (const auto message = window_->NextMessage(std::chrono::milliseconds::zero())) {
      HandBack(*message);
      return true;
    }
  }
  // What an old window holds was posted before what waits in the main window.
  for (const auto& old_window : old_windows_) {
    if (const auto message = old_window->NextMessage(std::chrono::milliseconds::zero())) {
      HandBack(*message);
      return true;
    }
  }
  // The waiting is done on the main window alone; a notice that reaches an old window meanwhile is
  // found by the next call.
  const auto message = window_->NextMessage(timeout);
  if (!message) return false;
  HandBack(*message);
  return true;
}

void FrontEnd::HandBack(const platform::Message& message) {
  constexpr int32_t kRefused = -1;  // NOTICE_ALREADY_HANDED_BACK
  const auto wparam = static_cast<uint32_t>(message.wparam);
  // Sees every notice, including those that the library then refuses.
  if (before_hand_back) before_hand_back(message);
  if (Call("qtxOnMessage", message.id, wparam, static_cast<int32_t>(message.lparam)) == kRefused) {
    // A refused notice is counted here and left out of received_, so Notices, Has and Await do not
    // see it.
    ++refused_copies_;
    return;
  }
  received_.push_back(message);
  // Comes after the library has accepted the redraw, and can be switched off to leave a transfer
  // pending.
  if (acknowledge_redraws && static_cast<Notice>(message.id) == Notice::Redraw) Call("qtxNotifyVramTransferCompleted");
}

bool FrontEnd::Await(Notice notice, size_t total) {
  // The total counts from the beginning, not from this call: with one already received, a total of
  // 2 waits for one more.
  return RunUntil([&] { return Notices(notice).size() >= total; });
}

std::vector<std::pair<uint32_t, int32_t>> FrontEnd::Notices(Notice notice) const {
  std::vector<std::pair<uint32_t, int32_t>> parameters;
  for (const platform::Message& message : received_) {
    if (static_cast<Notice>(message.id) == notice) parameters.emplace_back(message.wparam, message.lparam);
  }
  return parameters;
}

bool FrontEnd::Has(Notice notice) const {
  return std::ranges::count(received_, static_cast<uint32_t>(notice), &platform::Message::id) != 0;
}

std::unique_ptr<platform::HostCanvas> FrontEnd::CreateCanvas(platform::PixelSize size) const {
  return CreateFrontEndCanvas(library_, size);
}

#include "tests/support/FrontEnd/FrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/FrontEnd/FrontEndWindow.h"

FrontEnd::FrontEnd() : window_(CreateFrontEndWindow(library_)) {
  EXPECT_EQ(Call("qtxInitializeCorvane"), 0);
  EXPECT_EQ(Call("qtxInitializeCorvaneForPCApp"), 0);
  EXPECT_EQ(Call("qtxSetMainWindowHandle", window_->Handle()), 0);
}

void FrontEnd::RecreateWindow(std::optional<Notice> lost) {
  // What is taken here is never handed back.
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (lost && std::chrono::steady_clock::now() < give_up) {
    const auto message = window_->NextMessage(std::chrono::milliseconds(5));
    if (message && static_cast<Notice>(message->id) == *lost) lost.reset();
  }
  EXPECT_FALSE(lost) << "The notice never came.";
  window_.reset();
  window_ = CreateFrontEndWindow(library_);
  EXPECT_EQ(Call("qtxSetMainWindowHandle", window_->Handle()), 0);
}

bool FrontEnd::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    HandBackNotice(std::chrono::milliseconds(5));
  }
  return true;
}

void FrontEnd::RunPending() {
  // Handling one notice may always post another.
  constexpr int kMaxNotices = 16;
  for (int count = 0; count < kMaxNotices && HandBackNotice({});) ++count;
}

bool FrontEnd::HandBackNotice(std::chrono::milliseconds timeout) {
  const auto message = window_->NextMessage(timeout);
  if (!message) return false;
  received_.push_back(*message);
  Call("qtxOnMessage", message->id, static_cast<uint32_t>(message->wparam), static_cast<int32_t>(message->lparam));
  if (acknowledge_redraws && static_cast<Notice>(message->id) == Notice::Redraw) Call("qtxNotifyVramTransferCompleted");
  return true;
}

bool FrontEnd::Await(Notice notice, size_t total) {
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

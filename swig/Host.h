// The main window and its message loop, in the plain types that cross an export. A host on Linux gives `Handle()` to
// qtxSetMainWindowHandle, and hands each message that it takes back through qtxOnMessage.

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "Platform/HostWindow.h"

// The arguments of qtxOnMessage.
struct HostMessage {
  uint32_t id = 0;
  uint32_t wparam = 0;
  int32_t lparam = 0;
};

// The thread that creates it is the GUI thread, and alone may use and dispose of it.
class HostWindow {
 public:
  // Null when the system refused a window.
  void* Handle() const { return window_ ? window_->Handle() : nullptr; }

  // Takes the oldest posted message, and runs the library's timers while it waits for one. False when the time has
  // passed without a message; 0 only polls.
  bool NextMessage(HostMessage& message, uint32_t timeout_ms) {
    if (!window_) return false;
    const auto next = window_->NextMessage(std::chrono::milliseconds(timeout_ms));
    if (!next) return false;
    message = {next->id, static_cast<uint32_t>(next->wparam), static_cast<int32_t>(next->lparam)};
    return true;
  }

 private:
  std::unique_ptr<platform::HostWindow> window_ = platform::HostWindow::Create();
};

// A main window and its message loop, for a host that has none of its own: the tests, and any program on Linux.

#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "Platform/MainWindow.h"

namespace platform {

// An invisible window. The thread that creates it is the GUI thread, and alone may use and destroy it. Its waiting
// messages end with it.
class HostWindow {
 public:
  // Null when the system refuses a window.
  static std::unique_ptr<HostWindow> Create();
  virtual ~HostWindow() = default;

  // What MainWindow::SetHandle() takes.
  virtual WindowHandle Handle() const = 0;

  // Takes the oldest posted message and, while it is the main window, calls the timers that fall due while it waits for
  // one. Nothing when `timeout` of real time has passed without a message; 0 only polls.
  virtual std::optional<Message> NextMessage(std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform

// The front end's main window as the library sees it: where notices are posted, and what drives the timers of the GUI
// thread. HostWindow.h is the other end.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "Platform/Replaceable.h"

namespace platform {

// An HWND on Windows; on Linux, what HostWindow::Handle() gives.
using WindowHandle = void*;

struct Message {
  uint32_t id = 0;  // 0x400 to 0xBFFF; the others are the system's.
  uintptr_t wparam = 0;
  intptr_t lparam = 0;

  bool operator==(const Message&) const = default;
};

using TimerCallback = std::function<void(uint32_t timer_id)>;

// Handle(), Post() and Exists() are safe on any thread; the rest belongs to the GUI thread, which owns the window.
class MainWindow {
 public:
  static MainWindow& System();
  virtual ~MainWindow() = default;

  // Names the window; null means none. The running timers move on to the window named, and wait while there is none.
  virtual void SetHandle(WindowHandle window) = 0;
  virtual WindowHandle Handle() = 0;

  // Queues a message behind those already posted, without waiting. False when there is no window, it has been
  // destroyed, or its queue is full.
  virtual bool Post(const Message& message) = 0;

  // Whether the window, the main one or another, is still there. False once it has been destroyed with the messages
  // that waited in it. Safe on any thread.
  virtual bool Exists(WindowHandle window) = 0;

  // Takes the oldest waiting message with this id out of the queue, if there is one. A request to quit the message
  // loop is never lost.
  virtual void Withdraw(uint32_t message_id) = 0;

  // Has the message loop call `callback` every `period` (at least 10 ms), whenever no message is waiting; missed
  // periods are not made up. Restarts a running timer of the same id. False when there is no window.
  virtual bool StartTimer(uint32_t timer_id, std::chrono::milliseconds period, TimerCallback callback) = 0;

  // The callback is not called again, even if it is already due. A callback may stop or restart its own timer.
  virtual void StopTimer(uint32_t timer_id) = 0;
};

inline MainWindow& GetMainWindow() { return Current<MainWindow>(); }

}  // namespace platform

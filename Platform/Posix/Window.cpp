// Here a window is a message queue, and the loop of the main window also runs the timers. A handle is a number that is
// never used again, not an address, so a thread that posts to a destroyed window only fails.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "Platform/HostWindow.h"
#include "Platform/MainWindow.h"
#include "Platform/TimerTable.h"

namespace platform {
namespace {

// As on Windows; a host that has stopped reading must not use up the memory.
constexpr size_t kQueueCapacity = 10'000;

struct Window {
  std::deque<Message> messages;
};

// All the windows of the process, under one lock.
struct Desktop {
  Window* Find(WindowHandle handle) {
    const auto entry = windows.find(handle);
    return entry == windows.end() ? nullptr : &entry->second;
  }

  // The timers belong to the main window, whichever window that is, so only its loop runs them.
  TimerTable& TimersRunBy(WindowHandle loop) { return loop == main_window ? timers : no_timers; }

  std::mutex mutex;
  std::condition_variable posted;
  std::map<WindowHandle, Window> windows;
  uintptr_t windows_created = 0;
  WindowHandle main_window = nullptr;
  TimerTable timers;
  TimerTable no_timers;  // Always empty: what other windows run.
};

// The timers call into the library, so they go when it is unloaded, whereas the desktop outlives it for the threads
// that may still post.
struct DropTimersAtUnload {
  ~DropTimersAtUnload() {
    Desktop& desktop = Immortal<Desktop>();
    const std::lock_guard lock(desktop.mutex);
    desktop.timers = {};
  }
} drop_timers_at_unload;

// The loop really waits, so it keeps real time whatever clock a test has set.
TimePoint RealNow() { return Clock::System().Now(); }

class PosixHostWindow final : public HostWindow {
 public:
  PosixHostWindow() {
    const std::lock_guard lock(desktop_.mutex);
    handle_ = reinterpret_cast<WindowHandle>(++desktop_.windows_created);
    desktop_.windows.try_emplace(handle_);
  }

  ~PosixHostWindow() override {
    const std::lock_guard lock(desktop_.mutex);
    desktop_.windows.erase(handle_);
  }

  WindowHandle Handle() const override { return handle_; }

  std::optional<Message> NextMessage(std::chrono::milliseconds timeout) override {
    const TimePoint deadline = RealNow() + timeout;
    std::unique_lock lock(desktop_.mutex);
    Window& window = desktop_.windows.at(handle_);
    while (window.messages.empty()) {
      TimerTable& timers = desktop_.TimersRunBy(handle_);
      if (const auto call = timers.TakeDue(RealNow())) {
        lock.unlock();
        call();
        lock.lock();
      } else {
        desktop_.posted.wait_until(lock, std::min(deadline, timers.NextDue().value_or(deadline)));
      }
      if (window.messages.empty() && RealNow() >= deadline) return std::nullopt;
    }
    const Message message = window.messages.front();
    window.messages.pop_front();
    return message;
  }

 private:
  Desktop& desktop_ = Immortal<Desktop>();
  WindowHandle handle_ = nullptr;
};

class PosixMainWindow final : public MainWindow {
 public:
  void SetHandle(WindowHandle window) override {
    const std::lock_guard lock(desktop_.mutex);
    desktop_.main_window = window;
  }

  WindowHandle Handle() override {
    const std::lock_guard lock(desktop_.mutex);
    return desktop_.main_window;
  }

  bool Post(const Message& message) override {
    const std::lock_guard lock(desktop_.mutex);
    Window* const window = desktop_.Find(desktop_.main_window);
    if (!window || window->messages.size() >= kQueueCapacity) return false;
    window->messages.push_back(message);
    desktop_.posted.notify_all();
    return true;
  }

  bool Exists(WindowHandle window) override {
    const std::lock_guard lock(desktop_.mutex);
    return desktop_.Find(window) != nullptr;
  }

  void Withdraw(uint32_t message_id) override {
    const std::lock_guard lock(desktop_.mutex);
    Window* const window = desktop_.Find(desktop_.main_window);
    if (!window) return;
    const auto oldest = std::ranges::find(window->messages, message_id, &Message::id);
    if (oldest != window->messages.end()) window->messages.erase(oldest);
  }

  bool StartTimer(uint32_t timer_id, std::chrono::milliseconds period, TimerCallback callback) override {
    const std::lock_guard lock(desktop_.mutex);
    desktop_.timers.Stop(timer_id);
    if (!desktop_.Find(desktop_.main_window)) return false;
    desktop_.timers.Start(timer_id, period, std::move(callback), RealNow());
    return true;
  }

  void StopTimer(uint32_t timer_id) override {
    const std::lock_guard lock(desktop_.mutex);
    desktop_.timers.Stop(timer_id);
  }

 private:
  Desktop& desktop_ = Immortal<Desktop>();
};

}  // namespace

std::unique_ptr<HostWindow> HostWindow::Create() { return std::make_unique<PosixHostWindow>(); }

MainWindow& MainWindow::System() { return Immortal<PosixMainWindow>(); }

}  // namespace platform

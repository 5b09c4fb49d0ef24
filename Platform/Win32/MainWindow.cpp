#include "Platform/MainWindow.h"

#include <atomic>
#include <map>
#include <utility>

#include "Platform/Module.h"
#include "Platform/Win32/Api.h"

namespace platform {
namespace {

class Win32MainWindow final : public MainWindow {
 public:
  void SetHandle(WindowHandle handle) override {
    const HWND window = static_cast<HWND>(handle);
    if (window_.exchange(window) == window) return;
    // A front end that makes its window anew has lost the timers of the old one with it.
    for (auto& [timer_id, timer] : timers_) Place(timer_id, timer, window);
  }

  WindowHandle Handle() override { return window_; }

  bool Post(const Message& message) override {
    // To Windows a null window means the calling thread.
    const HWND window = window_;
    return window && PostMessageA(window, message.id, message.wparam, message.lparam);
  }

  bool Exists(WindowHandle window) override { return window && IsWindow(static_cast<HWND>(window)); }

  void Withdraw(uint32_t message_id) override {
    const HWND window = window_;
    MSG taken;
    if (!window || !PeekMessageA(&taken, window, message_id, message_id, PM_REMOVE)) return;
    // WM_QUIT passes every filter.
    if (taken.message == WM_QUIT) PostQuitMessage(static_cast<int>(taken.wParam));
  }

  bool StartTimer(uint32_t timer_id, std::chrono::milliseconds period, TimerCallback callback) override {
    StopTimer(timer_id);
    Timer timer = {nullptr, period, std::move(callback)};
    if (!Place(timer_id, timer, window_)) return false;
    // The front end's window now holds the address of OnTimer, and may outlive an unload.
    PinModule();
    timers_.insert_or_assign(timer_id, std::move(timer));
    return true;
  }

  void StopTimer(uint32_t timer_id) override {
    if (const auto stopped = timers_.extract(timer_id)) Place(timer_id, stopped.mapped(), nullptr);
  }

 private:
  struct Timer {
    HWND window;  // Null while there is no main window to run it.
    std::chrono::milliseconds period;
    TimerCallback callback;
  };

  // Moves the timer to this window, or to none. False when the window refuses it.
  static bool Place(uint32_t timer_id, Timer& timer, HWND window) {
    // To Windows a null window means the thread's timers, which are the front end's.
    if (timer.window) KillTimer(timer.window, timer_id);
    timer.window = window && SetTimer(window, timer_id, ToTimeout(timer.period), OnTimer) ? window : nullptr;
    return timer.window != nullptr;
  }

  static void CALLBACK OnTimer(HWND window, UINT, UINT_PTR timer_id, DWORD) {
    const auto& timers = Immortal<Win32MainWindow>().timers_;
    const auto timer = timers.find(timer_id);
    // KillTimer leaves a tick that is already queued, also when the timer has moved on to another window.
    if (timer == timers.end() || timer->second.window != window) return;
    // A copy, since the callback may stop its own timer.
    const TimerCallback callback = timer->second.callback;
    callback(timer_id);
  }

  std::atomic<HWND> window_{nullptr};
  std::map<uint32_t, Timer> timers_;
};

}  // namespace

MainWindow& MainWindow::System() { return Immortal<Win32MainWindow>(); }

}  // namespace platform

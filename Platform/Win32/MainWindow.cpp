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
  void SetHandle(WindowHandle window) override { window_ = static_cast<HWND>(window); }
  WindowHandle Handle() override { return window_; }

  bool Post(const Message& message) override {
    // To Windows a null window means the calling thread.
    const HWND window = window_;
    return window && PostMessageA(window, message.id, message.wparam, message.lparam);
  }

  void Withdraw(uint32_t message_id) override {
    const HWND window = window_;
    MSG taken;
    if (!window || !PeekMessageA(&taken, window, message_id, message_id, PM_REMOVE)) return;
    // WM_QUIT passes every filter.
    if (taken.message == WM_QUIT) PostQuitMessage(static_cast<int>(taken.wParam));
  }

  bool StartTimer(uint32_t timer_id, std::chrono::milliseconds period, TimerCallback callback) override {
    StopTimer(timer_id);
    const HWND window = window_;
    if (!window || !SetTimer(window, timer_id, ToTimeout(period), OnTimer)) return false;
    // The front end's window now holds the address of OnTimer, and may outlive an unload.
    PinModule();
    timers_[timer_id] = {window, std::move(callback)};
    return true;
  }

  void StopTimer(uint32_t timer_id) override {
    if (const auto stopped = timers_.extract(timer_id)) KillTimer(stopped.mapped().window, timer_id);
  }

 private:
  struct Timer {
    HWND window;
    TimerCallback callback;
  };

  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer_id, DWORD) {
    const auto& timers = Immortal<Win32MainWindow>().timers_;
    const auto timer = timers.find(timer_id);
    // KillTimer leaves a tick that is already queued.
    if (timer == timers.end()) return;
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

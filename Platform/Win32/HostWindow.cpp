#include "Platform/HostWindow.h"

#include "Platform/Clock.h"
#include "Platform/Win32/Api.h"

namespace platform {
namespace {

class MessageOnlyWindow final : public HostWindow {
 public:
  explicit MessageOnlyWindow(HWND window) : window_(window) {}
  ~MessageOnlyWindow() override { DestroyWindow(window_); }

  WindowHandle Handle() const override { return window_; }

  std::optional<Message> NextMessage(std::chrono::milliseconds timeout) override {
    Clock& clock = Clock::System();
    const TimePoint deadline = clock.Now() + timeout;
    for (;;) {
      MSG taken;
      const bool took = PeekMessageA(&taken, window_, 0, 0, PM_REMOVE);
      if (took && taken.message >= WM_USER) return Message{taken.message, taken.wParam, taken.lParam};
      if (took) DispatchMessageA(&taken);
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock.Now());
      if (left.count() <= 0) return std::nullopt;
      // The wait ends only for what arrives after the last peek, so the queue has to be empty first.
      if (!took) MsgWaitForMultipleObjects(0, nullptr, FALSE, ToTimeout(left), QS_ALLINPUT);
    }
  }

 private:
  const HWND window_;
};

}  // namespace

std::unique_ptr<HostWindow> HostWindow::Create() {
  // A built-in class will do: posted messages never reach the window procedure.
  const HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return window ? std::make_unique<MessageOnlyWindow>(window) : nullptr;
}

}  // namespace platform

/*
 * Lets a test on Linux use the window that the loaded library exports as if it were a local
 * HostWindow. The wrapper owns one library window and one message object, which NextMessage has
 * filled and then copies into a platform::Message.
 */
#include "tests/support/FrontEndWindow.h"

namespace {

class ExportedWindow final : public platform::HostWindow {
 public:
  explicit ExportedWindow(const SharedLibrary& library) : library_(library) {}

  ~ExportedWindow() override {
    library_.Call<void>("delete_HostMessage", message_);
    library_.Call<void>("delete_HostWindow", window_);
  }

  platform::WindowHandle Handle() const override { return library_.Call<void*>("HostWindow_Handle", window_); }

  std::optional<platform::Message> NextMessage(std::chrono::milliseconds timeout) override {
    // Fixes the parameter at 32 bits, since Call takes its function type from the arguments.
    const auto timeout_ms = static_cast<uint32_t>(timeout.count());
    if (!library_.Call<uint32_t>("HostWindow_NextMessage", window_, message_, timeout_ms)) return std::nullopt;
    return platform::Message{library_.Call<uint32_t>("HostMessage_id_get", message_),
                             library_.Call<uint32_t>("HostMessage_wparam_get", message_),
                             library_.Call<int32_t>("HostMessage_lparam_get", message_)};
  }

 private:
  // Must precede the two pointers, whose initialisers call through it.
  const SharedLibrary& library_;
  void* const window_ = library_.Call<void*>("new_HostWindow");
  void* const message_ = library_.Call<void*>("new_HostMessage");
};

}  // namespace

std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary& library) {
  return std::make_unique<ExportedWindow>(library);
}

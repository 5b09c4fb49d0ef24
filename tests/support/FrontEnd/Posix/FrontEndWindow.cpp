/*
 * Gives the front end its window and canvas on Linux by driving objects that the loaded library
 * exports. Each wrapper creates its objects on construction, forwards its virtual calls by
 * exported name, and returns the objects through the delete exports. Their pointers belong to the
 * library's own copy of the platform layer, so they are only handed back to it and never
 * dereferenced here.
 */
#include "tests/support/FrontEnd/FrontEndWindow.h"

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
    // Call builds the function type from its arguments, so the cast makes this parameter 32 bits
    // wide. A timeout of -1 would wrap to 4294967295.
    const auto timeout_ms = static_cast<uint32_t>(timeout.count());
    if (!library_.Call<uint32_t>("HostWindow_NextMessage", window_, message_, timeout_ms)) return std::nullopt;
    // The one message object serves every call, so its fields are copied out before the next call
    // reuses it.
    return platform::Message{library_.Call<uint32_t>("HostMessage_id_get", message_),
                             library_.Call<uint32_t>("HostMessage_wparam_get", message_),
                             library_.Call<int32_t>("HostMessage_lparam_get", message_)};
  }

 private:
  // Stays first: members are initialised in declaration order, and the two below call through it.
  const SharedLibrary& library_;
  void* const window_ = library_.Call<void*>("new_HostWindow");
  void* const message_ = library_.Call<void*>("new_HostMessage");
};

class ExportedCanvas final : public platform::HostCanvas {
 public:
  ExportedCanvas(const SharedLibrary& library, platform::PixelSize size)
      : library_(library), canvas_(library.Call<void*>("new_HostCanvas", size.width, size.height)) {}

  ~ExportedCanvas() override { library_.Call<void>("delete_HostCanvas", canvas_); }

  platform::CanvasHandle Handle() override { return library_.Call<void*>("HostCanvas_Handle", canvas_); }

  // The export gives black outside the canvas.
  std::optional<platform::Color> PixelAt(int32_t x, int32_t y) const override {
    const auto rgb = library_.Call<uint32_t>("HostCanvas_GetPixel", canvas_, x, y);
    // Red sits in bits 16 to 23, so 0x1C1E22 gives 28, 30, 34.
    return platform::Color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }

 private:
  const SharedLibrary& library_;
  void* const canvas_;
};

}  // namespace

std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary& library) {
  return std::make_unique<ExportedWindow>(library);
}

std::unique_ptr<platform::HostCanvas> CreateFrontEndCanvas(const SharedLibrary& library, platform::PixelSize size) {
  return std::make_unique<ExportedCanvas>(library, size);
}

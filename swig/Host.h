// The main window with its message loop, and a canvas, in the plain types that cross an export. A host on Linux gives
// the window's `Handle()` to qtxSetMainWindowHandle, and hands each message that it takes back through qtxOnMessage.

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "Platform/HostCanvas.h"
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

  // Takes the oldest posted message and, while it is the main window, runs the library's timers as it waits for one.
  // False when the time has passed without a message; 0 only polls.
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

// A bitmap in memory, black at first. Its `Handle()` stands for a device context in qtxOnDraw and qtxOnDrawOverview.
class HostCanvas {
 public:
  HostCanvas(int32_t width, int32_t height) : canvas_(platform::HostCanvas::Create({width, height})) {}

  // Null unless both sides are from 1 to 16,384.
  void* Handle() const { return canvas_ ? canvas_->Handle() : nullptr; }

  // As 0xRRGGBB, counted from the top left corner; 0 outside the canvas.
  uint32_t GetPixel(int32_t x, int32_t y) const {
    const auto color = canvas_ ? canvas_->PixelAt(x, y) : std::nullopt;
    return color ? color->red << 16 | color->green << 8 | color->blue : 0;
  }

 private:
  std::unique_ptr<platform::HostCanvas> canvas_;
};

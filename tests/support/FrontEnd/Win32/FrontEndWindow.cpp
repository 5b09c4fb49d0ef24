/*
 * Uses the system's own window and canvas through the platform layer, so the library goes unused.
 */
#include "tests/support/FrontEnd/FrontEndWindow.h"

std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary&) {
  return platform::HostWindow::Create();
}

std::unique_ptr<platform::HostCanvas> CreateFrontEndCanvas(const SharedLibrary&, platform::PixelSize size) {
  return platform::HostCanvas::Create(size);
}

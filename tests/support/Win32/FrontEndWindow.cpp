/*
 * Makes a plain host window; the library argument plays no part.
 */
#include "tests/support/FrontEndWindow.h"

std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary&) {
  return platform::HostWindow::Create();
}

// The main window and message loop of a front end that has loaded the control library: a real window on Windows, and
// on Linux the one that the library exports.

#pragma once

#include <memory>

#include "Platform/HostWindow.h"
#include "tests/support/SharedLibrary.h"

// The library must outlive the window.
std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary& library);

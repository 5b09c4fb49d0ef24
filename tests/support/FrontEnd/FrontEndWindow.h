// The main window, message loop and canvas of a front end that has loaded the control library: the system's own on
// Windows, and on Linux those that the library exports.

#pragma once

#include <memory>

#include "Platform/HostCanvas.h"
#include "Platform/HostWindow.h"
#include "tests/support/FrontEnd/SharedLibrary.h"

// The library must outlive both.
std::unique_ptr<platform::HostWindow> CreateFrontEndWindow(const SharedLibrary& library);
std::unique_ptr<platform::HostCanvas> CreateFrontEndCanvas(const SharedLibrary& library, platform::PixelSize size);

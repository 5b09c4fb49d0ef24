// Plays the front end against the built control library: it knows only the exports, and runs a real message loop.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Common/Notice.h"
#include "Platform/HostCanvas.h"
#include "Platform/HostWindow.h"
#include "tests/support/FrontEnd/SharedLibrary.h"

// Loads and initialises the library, and unloads it again without stopping anything first.
class FrontEnd {
 public:
  // Real time after which a wait gives up. Generous, because only a failing test waits that long.
  static constexpr std::chrono::seconds kPatience{60};

  FrontEnd();

  template <typename Returned = int32_t, typename... Arguments>
  Returned Call(const std::string& name, Arguments... arguments) const {
    return library_.Call<Returned>(name, arguments...);
  }

  // Hands every notice back until `done` holds. False when patience runs out.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience);

  // Hands back the notices that are waiting, and runs the timers that are due.
  void RunPending();

  // Runs until this many of the notice have been received in all.
  [[nodiscard]] bool Await(Notice notice, size_t total = 1);

  // The wParam and lParam of each such notice received so far.
  std::vector<std::pair<uint32_t, int32_t>> Notices(Notice notice) const;
  bool Has(Notice notice) const;
  const std::vector<platform::Message>& received() const { return received_; }
  void ForgetNotices() { received_.clear(); }

  // It must not outlive the front end.
  std::unique_ptr<platform::HostCanvas> CreateCanvas(platform::PixelSize size) const;

  platform::WindowHandle Window() const { return window_->Handle(); }

  // As the front end does when it makes its window anew: the notices that wait in the old one go with it, and then the
  // new one is named. With `lost`, that notice first has to reach the old window.
  void RecreateWindow(std::optional<Notice> lost = std::nullopt);

  bool acknowledge_redraws = true;

 private:
  // False when none came in that time.
  bool HandBackNotice(std::chrono::milliseconds timeout);

  SharedLibrary library_{"Corvane"};
  std::unique_ptr<platform::HostWindow> window_;
  std::vector<platform::Message> received_;
};

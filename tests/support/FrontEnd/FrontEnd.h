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

  // The ways in which a front end names another main window, as a list of the handles named in turn (W the window of
  // the moment). Old windows that live on hand back what they hold, ahead of the main window.
  enum class WindowChange {
    NewEachTime,     // W2, W3
    AwayAndBack,     // 0, W, 0, W
    BackToTheFirst,  // W2, W
    MadeAnew,        // W destroyed with what waits in it, then W2
  };

  // Hands back notices until the `occurrence`th of `notice` has been received, and changes the window while that one
  // waits in the old window: it is handed back from there later, unless the old window is destroyed. `meanwhile` runs
  // after the notice has arrived and before the change, as what the user does while the front end is busy. False when
  // the notice never came.
  [[nodiscard]] bool ChangeWindowAt(Notice notice, size_t occurrence, WindowChange change,
                                    const std::function<void()>& meanwhile = {});

  // Hands back what the old windows that live on still hold, and then destroys them.
  void CloseOldWindows();

  // The copies that qtxOnMessage refused, since another had come back first. Notices() holds only those acted on.
  size_t refused_copies() const { return refused_copies_; }

  bool acknowledge_redraws = true;
  // Whether old windows that live on hand back what they hold ahead of the main window, or after it.
  bool old_windows_first = true;

  // Called with each notice just before it is handed back, as a click that the front end handles ahead of it would be.
  std::function<void(const platform::Message&)> before_hand_back;

 private:
  // False when none came in that time.
  bool HandBackNotice(std::chrono::milliseconds timeout);

  SharedLibrary library_{"Corvane"};
  // The notice that the front end acts on unless qtxOnMessage refuses it.
  void HandBack(const platform::Message& message);
  void ChangeWindow(WindowChange change);

  std::unique_ptr<platform::HostWindow> window_;
  std::vector<std::unique_ptr<platform::HostWindow>> old_windows_;
  std::vector<platform::Message> held_;  // Taken from a window that lives on, and not yet handed back.
  std::vector<platform::Message> received_;
  size_t refused_copies_ = 0;
};

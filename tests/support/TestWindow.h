// Plays the front end's main window: receives what the library posts, and runs its window timers.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/HostWindow.h"
#include "Platform/MainWindow.h"

// Is the main window while it exists; one at a time. Messages pass through a real host window, and are received only
// inside the Run functions. Timers follow the platform's clock: under a TestClock, an idle loop skips to the next one.
//
// A message id is a number or an enumerator.
class TestWindow {
 public:
  using Handler = std::function<void(const platform::Message&)>;

  // Real time after which a Run function gives up. Generous, because only a failing test waits that long.
  static constexpr std::chrono::seconds kPatience{30};

  // Each message is recorded, then given to `handler`.
  explicit TestWindow(Handler handler = {});
  ~TestWindow();

  platform::WindowHandle Handle() const { return host_->Handle(); }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // Receives messages until none is waiting. Does not wait, and calls no timer.
  void RunPending();

  // Runs messages and timers until `done` holds. False when patience runs out.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience);

  // Runs until one more message with this id has been handled, and returns it. Nothing when patience runs out.
  template <class Id>
  [[nodiscard]] std::optional<platform::Message> RunUntilMessage(Id id) {
    return RunUntilId(static_cast<uint32_t>(id));
  }

  // Runs messages and timers while the platform's clock moves on by `duration`.
  void RunFor(std::chrono::milliseconds duration);

  // The messages received so far, oldest first: all of them, or those with one id.
  const std::vector<platform::Message>& Received() const { return received_; }
  template <class Id>
  std::vector<platform::Message> Received(Id id) const {
    return ReceivedWithId(static_cast<uint32_t>(id));
  }
  void ForgetReceived() { received_.clear(); }

  bool IsTimerRunning(uint32_t timer_id) const;

  // Plays a front end that makes its window anew: waits until this message has reached the window, and destroys it
  // with the messages that wait in it, unhandled. The library has yet to be told of the new one. False when patience
  // runs out.
  template <class Id>
  [[nodiscard]] bool RecreateAfter(Id lost) {
    return RecreateAfterId(static_cast<uint32_t>(lost));
  }

 private:
  class Implementation;

  std::optional<platform::Message> RunUntilId(uint32_t id);
  bool RecreateAfterId(uint32_t lost);
  std::vector<platform::Message> ReceivedWithId(uint32_t id) const;

  // Each handles one message, or for RunReady() else one due timer. False when there was none.
  bool Receive(std::chrono::milliseconds timeout);
  bool RunReady();

  std::unique_ptr<platform::HostWindow> host_;
  Implementation& window_;
  platform::ScopedOverride<platform::MainWindow> override_;
  Handler handler_;
  std::vector<platform::Message> received_;

  // Apart from `received_`, which a handler may clear.
  platform::Message latest_;
  uint64_t receipts_ = 0;
};

// Operations that take more than one exchange with the sensor. A control function starts one; notices and a window
// timer move it on; it ends with a notice to the front end. At most one is current, and all of it runs on the GUI
// thread.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "Common/ErrorDef.h"
#include "Common/Notice.h"
#include "Common/Result.h"

class AsyncCommandObserver;

// A notice as the front end hands it back.
struct NoticeMessage {
  Notice notice;
  uint32_t wparam;
  int32_t lparam;
};

// Commands that never run together may share an id.
enum class TimerId : uint16_t {
  WhiteBalance = 3,
  AutoBrightness = 4,
  AutoFocus = 5,
  MoveFocus = 6,
  InitializeCamera = 8,
  ConfirmBank = 9,
  Restore = 10,
  Tuning = 11,   // Also the polling for an image's result.
  General = 12,  // Connecting, FTP, backup and the regression of the simulator log.
  ToUpdateMode = 14,
  Update = 15,
};

// How often most commands ask the sensor for its progress.
inline constexpr std::chrono::milliseconds kPollPeriod{100};

class AsyncCommandProcesserBase {
 public:
  AsyncCommandProcesserBase() = default;
  AsyncCommandProcesserBase(const AsyncCommandProcesserBase&) = delete;
  AsyncCommandProcesserBase& operator=(const AsyncCommandProcesserBase&) = delete;
  virtual ~AsyncCommandProcesserBase() = default;

  bool running() const { return running_; }

  // Whether a step of the latest run has found the link lost.
  bool disconnected() const { return disconnected_; }

  // Both hold for all later runs. At first a command has the default observer, and lets the monitoring cycle run.
  void SetObserver(AsyncCommandObserver& observer) { observer_ = &observer; }
  void SetPauseMonitoring(bool pause) { pause_monitoring_ = pause; }

 protected:
  // Starts the work. After a result other than Ok the runner finishes the command, unless it has done so itself.
  virtual Result Begin() = 0;

  // Ends the run and tells the observer. It is also called for an abort and a lost link, so this is where a command
  // lets go of what it holds. An override calls this one last.
  virtual void Finish();

  // Puts the command at rest without telling the observer: before each run, and when a new connection drops it.
  virtual void Reset();

  // Refuses, unless overridden.
  virtual Result Cancel();

  // A notice that the command expects goes to OnMessage, and no further.
  virtual bool IsExpectedMessage(const NoticeMessage& message) const;
  virtual void OnMessage(const NoticeMessage& message);

  virtual void OnTimer();

  // The command's one timer, which repeats until it is stopped or the command ends. Starting it while it runs, or
  // stopping it while it does not, only records an error.
  void StartTimer(TimerId id, std::chrono::milliseconds period = kPollPeriod);
  void StopTimer();
  bool IsTimerActive() const { return timer_.has_value(); }

  // Judges the code of a step, and queues it for the front end. A lost link is closed and noted in disconnected(); the
  // controller draws the consequences once the step has returned.
  Result CheckCommandResult(teERROR_CODE code);

  // The same without queuing, for a command that hands the code over in its own notice.
  Result CheckError(teERROR_CODE code);

  // For Begin: judges the code of the request that starts the sensor's work and, unless it failed, starts the timer.
  Result StartPolling(teERROR_CODE start, TimerId id);

  void FinishWith(Notice notice, NoticeParameter wparam = 0, NoticeParameter lparam = 0);

  // Queues a CommandStep that moves this run on. A step reaches OnMessage only while the run waits for one with that
  // wParam: a step that an ended command left queued, this one's or another's, is none of this run's.
  void PostStep(NoticeParameter step = 0);

  // CheckCommandResult and, when the step has failed, FinishWith; which it then tells.
  [[nodiscard]] bool FinishIfFailed(teERROR_CODE code, Notice failure, NoticeParameter wparam = 0);

  // For a command whose failure notice leads to the disconnect routine anyway.
  void ForgetDisconnection() { disconnected_ = false; }

 private:
  friend class AsyncCommandRunner;

  AsyncCommandObserver& observer() const;
  void KillTimer();
  // False for a step that this run is not waiting for.
  bool TakeStep(uint32_t step);

  bool running_ = false;
  bool disconnected_ = false;
  bool pause_monitoring_ = false;
  std::optional<TimerId> timer_;
  AsyncCommandObserver* observer_ = nullptr;
  uint32_t steps_posted_ = 0;  // And not yet taken.
  uint32_t awaited_step_ = 0;
};

// Holds the current command, and routes notices and timer ticks to it. Control functions go through CorvaneImpl, which
// also acts on a lost link. A step that calls back into the runner is recorded as an error, but not stopped.
class AsyncCommandRunner {
 public:
  // Null when there is none.
  AsyncCommandProcesserBase* current() const { return current_; }

  // NotAllowed while a command is current; otherwise what Begin gave. A command that ends within Begin never becomes
  // current.
  Result Start(AsyncCommandProcesserBase& command);

  // Each of these does nothing when no command is current.
  Result Cancel();
  void Finish(bool disconnected);
  void Clear();

  // Each tells whether the current command took it.
  bool DispatchMessage(const NoticeMessage& message);
  bool DispatchTimer(TimerId id);

 private:
  class Operation;

  AsyncCommandProcesserBase* current_ = nullptr;
  bool busy_ = false;
};

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

#include <utility>

#include "Common/RecordError.h"
#include "Common/TerminalCommon.h"
#include "Platform/MainWindow.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"

namespace {

void ProcesserTimerProc(uint32_t id) {
  // The message loop calls this directly, so no export's wrapper stands between it and the front end.
  try {
    Controller().OnProcesserTimer(static_cast<TimerId>(NarrowU32ToU16(id)));
  } catch (const std::exception&) {
    RecordError(true);
  }
}

}  // namespace

void AsyncCommandProcesserBase::Finish() {
  KillTimer();
  running_ = false;
  observer().OnFinished(disconnected_);
}

void AsyncCommandProcesserBase::Reset() {
  KillTimer();
  running_ = disconnected_ = false;
  steps_posted_ = 0;
}

Result AsyncCommandProcesserBase::Cancel() {
  RecordError(true);
  return Result::NotAllowed;
}

bool AsyncCommandProcesserBase::IsExpectedMessage(const NoticeMessage&) const { return false; }

void AsyncCommandProcesserBase::OnMessage(const NoticeMessage&) { RecordError(true); }

void AsyncCommandProcesserBase::OnTimer() { RecordError(true); }

void AsyncCommandProcesserBase::StartTimer(TimerId id, std::chrono::milliseconds period) {
  if (RecordError(IsTimerActive())) return;
  timer_ = id;
  platform::GetMainWindow().StartTimer(static_cast<uint32_t>(id), period, ProcesserTimerProc);
}

void AsyncCommandProcesserBase::StopTimer() {
  RecordError(!IsTimerActive());
  KillTimer();
}

Result AsyncCommandProcesserBase::CheckCommandResult(teERROR_CODE code) {
  return observer().HandleError(code, disconnected_);
}

Result AsyncCommandProcesserBase::CheckError(teERROR_CODE code) { return observer().CheckError(code, disconnected_); }

Result AsyncCommandProcesserBase::StartPolling(teERROR_CODE start, TimerId id) {
  const Result result = CheckCommandResult(start);
  if (!Failed(result)) StartTimer(id);
  return result;
}

void AsyncCommandProcesserBase::FinishWith(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  PostToMainWindow(notice, wparam, lparam);
  Finish();
}

bool AsyncCommandProcesserBase::FinishIfFailed(teERROR_CODE code, Notice failure, NoticeParameter wparam) {
  if (!Failed(CheckCommandResult(code))) return false;
  FinishWith(failure, wparam);
  return true;
}

void AsyncCommandProcesserBase::PostStep(NoticeParameter step) {
  ++steps_posted_;
  awaited_step_ = step.bits();
  PostToMainWindow(Notice::CommandStep, step);
}

AsyncCommandObserver& AsyncCommandProcesserBase::observer() const {
  return observer_ ? *observer_ : Controller().Observer<AsyncCommandObserver>();
}

void AsyncCommandProcesserBase::KillTimer() {
  if (timer_) platform::GetMainWindow().StopTimer(static_cast<uint32_t>(*timer_));
  timer_.reset();
}

// Notices come back in the order of posting, so a step of an ended command comes ahead of any that this run posts. With
// the wParam of this run's step it does what that step would do, and the step itself, coming later, is then passed
// over.
bool AsyncCommandProcesserBase::TakeStep(uint32_t step) {
  if (steps_posted_ == 0 || step != awaited_step_) return false;
  --steps_posted_;
  return true;
}

// Brackets a call into a command, and lets go of a command that has ended in it.
class AsyncCommandRunner::Operation {
 public:
  explicit Operation(AsyncCommandRunner& runner) : runner_(runner) { RecordError(std::exchange(runner_.busy_, true)); }

  ~Operation() {
    runner_.busy_ = false;
    if (runner_.current_ && !runner_.current_->running()) runner_.current_ = nullptr;
  }

 private:
  AsyncCommandRunner& runner_;
};

Result AsyncCommandRunner::Start(AsyncCommandProcesserBase& command) {
  const Operation operation(*this);
  if (RecordError(current_ || command.running())) return Result::NotAllowed;

  command.Reset();
  command.running_ = true;
  const Result result = command.Begin();
  if (!command.running()) return result;
  if (Failed(result)) {
    command.Finish();
  } else {
    command.observer().OnStarted(command.pause_monitoring_);
    current_ = &command;
  }
  return result;
}

Result AsyncCommandRunner::Cancel() {
  if (!current_) return Result::Ok;
  const Operation operation(*this);
  return current_->Cancel();
}

void AsyncCommandRunner::Finish(bool disconnected) {
  // The observer of a command that is just finishing may itself find the link lost, and so come back here.
  if (!current_ || !current_->running()) return;
  const Operation operation(*this);
  current_->disconnected_ = disconnected;
  current_->Finish();
}

void AsyncCommandRunner::Clear() {
  if (!current_) return;
  const Operation operation(*this);
  current_->Reset();
}

bool AsyncCommandRunner::DispatchMessage(const NoticeMessage& message) {
  if (!current_) return false;
  const Operation operation(*this);
  if (RecordError(!current_->running()) || !current_->IsExpectedMessage(message)) return false;
  if (message.notice == Notice::CommandStep && !current_->TakeStep(message.wparam)) return false;
  current_->OnMessage(message);
  return true;
}

bool AsyncCommandRunner::DispatchTimer(TimerId id) {
  if (!current_) return false;
  const Operation operation(*this);
  if (RecordError(!current_->running()) || current_->timer_ != id) return false;
  current_->OnTimer();
  return true;
}

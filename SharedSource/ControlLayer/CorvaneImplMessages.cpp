// The controller's end of the message loop: where each notice and timer tick goes, and how commands start and end.

#include <utility>

#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"

bool CorvaneImpl::OnMessage(const NoticeMessage& message) {
  if (PassOverAbandonedStep(message)) return true;
  switch (message.notice) {
    case Notice::ConnectStepDone: OnConnectStepDone(message); return true;
    case Notice::ConnectStepFailed: PostConnectFailure(message.wparam, message.lparam); return true;
    case Notice::TcpOpened: link_open_ = true; break;
    case Notice::TcpClosed: OnLinkClosed(); break;
    case Notice::Connected:
      if (connected_notices_owed_) --connected_notices_owed_;
      connecting_ = false;
      break;
    case Notice::ConnectFailed:
    case Notice::AutoConnectCancelled: connecting_ = false; break;
    default: break;
  }
  return OnWindowMessage(message);
}

bool CorvaneImpl::OnWindowMessage(const NoticeMessage& message) {
  const AsyncCommandProcesserBase* const command = runner_.current();
  if (runner_.DispatchMessage(message)) {
    CheckLinkAfter(*command);
    return true;
  }

  switch (message.notice) {
    case Notice::MonitorTick: return OnMonitorTick();
    case Notice::ReplyArrived: OnReplyArrived(message); return true;
    case Notice::RegisterError:
      ErrorManager::Push(static_cast<teERROR_CODE>(message.wparam));
      if (message.lparam == static_cast<int32_t>(teCOMMAND_CODE::GetVisionSensorData)) OnMonitorReplyLost();
      return true;
    case Notice::UpdateStatusPoll: OnUpdatePoll(); return true;
    default: return false;
  }
}

void CorvaneImpl::OnLinkClosed() {
  link_open_ = false;
  if (std::exchange(stop_requested_, false)) PostToMainWindow(Notice::StopCompleted);

  // The user may have gone on to a simulator before the notice of the last real connection has come round.
  if (simulated_ && state_.IsActive()) return;

  const bool was_established = state_.established();
  OnDisconnected(Announce::Yes);
  if (was_established) ErrorManager::Push(teERROR_CODE::ConnectionEnded);
}

void CorvaneImpl::OnProcesserTimer(TimerId id) {
  const AsyncCommandProcesserBase* const command = runner_.current();
  if (runner_.DispatchTimer(id)) CheckLinkAfter(*command);
}

Result CorvaneImpl::StartAsyncProcess(AsyncCommandProcesserBase& command) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // Once the sensor's mode is known, the connection clears the runner before it enters the state, and would end the
  // command without a word.
  if (RecordError(connecting_ && !state_.IsActive())) return Result::NotAllowed;
  const Result result = runner_.Start(command);
  CheckLinkAfter(command);
  return result;
}

Result CorvaneImpl::StartConnecting(AsyncCommandProcesserBase& command) {
  const Result result = StartAsyncProcess(command);
  if (!Failed(result)) BeginConnecting();
  return result;
}

Result CorvaneImpl::StartAsyncProcessIn(OperationState state, AsyncCommandProcesserBase& command) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  const OperationState present = state_.GetState();
  if (const Result result = ChangeState(state); Failed(result)) return result;

  // Not before now, or a failed change would leave it to hit the next command.
  Observer<AsyncCommandObserver>().SetStateAfterFinish(present);
  return StartAsyncProcess(command);
}

Result CorvaneImpl::CancelAsyncProcess(AsyncCommandProcesserBase& command) {
  if (!IsCurrent(command)) return Result::Ok;
  const Result result = runner_.Cancel();
  CheckLinkAfter(command);
  return result;
}

void CorvaneImpl::FinishAsyncProcess() {
  const AsyncCommandProcesserBase* const command = runner_.current();
  if (!command) return;
  runner_.Finish(false);
  CheckLinkAfter(*command);
}

// Only after a call into the command: the mark of an earlier run says nothing about this connection.
void CorvaneImpl::CheckLinkAfter(const AsyncCommandProcesserBase& command) {
  if (command.disconnected()) OnDisconnected(Announce::Yes);
}

#include "SharedSource/ControlLayer/Commands/UpdateProcessers.h"

#include <algorithm>
#include <chrono>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/ShortCyclicTimer.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/LibraryIF/UpdateLibIF.h"

using std::chrono::milliseconds;

namespace {

constexpr milliseconds kModeChangeTime{10'000};
constexpr milliseconds kRestartTime{25'000};
constexpr milliseconds kStepTimeLimit{120'000};

// The part of the progress figure that one step covers.
struct ProgressRange {
  int64_t At(int64_t done, int64_t total = kProgressDone) const {
    return first + std::min(done, total) * (last - first) / total;
  }
  int64_t At(milliseconds elapsed, milliseconds total) const { return At(elapsed.count(), total.count()); }

  int first;
  int last;
};

constexpr ProgressRange kChangingMode = {0, kProgressDone};
constexpr ProgressRange kSending = {0, 8};
constexpr ProgressRange kWriting = {kSending.last, 54};
constexpr ProgressRange kRestarting = {kWriting.last, kProgressDone};

// The sensor restarts with its stored address, and must then still be found at the fixed target.
teERROR_CODE StoreAddressInUse() {
  teERROR_CODE code = Sensor().GetNetworkSetting(NetworkSelector::Stored);
  const tsNETWORK_SETTING stored = CommData_NetworkSetting;
  if (Succeeded(code)) code = Sensor().GetNetworkSetting(NetworkSelector::InUse);
  return Failed(code) || SameBytes(stored, CommData_NetworkSetting) ? code : Sensor().SetNetworkSetting();
}

}  // namespace

Result ToUpdateSensorModeProcesser::Begin() {
  start_tick_ = ShortCyclicTimer::GetTick();
  if (GUIData_ConnectInfo.type == ConnectionType::FixedTarget) {
    if (const Result result = CheckCommandResult(StoreAddressInUse()); Failed(result)) return result;
  }

  const teERROR_CODE code = Sensor().VsaStateTransition(SensorMode::Update, 0, SensorSubState::EnterUpdate);
  if (Failed(CheckCommandResult(code))) return MapSensorErrorToResult(code);
  Controller().Disconnect(Announce::No);
  StartTimer(TimerId::ToUpdateMode);
  return Result::Ok;
}

void ToUpdateSensorModeProcesser::OnTimer() {
  StopTimer();
  PostToMainWindow(Notice::ToUpdateModeStep);
}

bool ToUpdateSensorModeProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::ToUpdateModeStep;
}

void ToUpdateSensorModeProcesser::OnMessage(const NoticeMessage&) {
  const milliseconds elapsed = ShortCyclicTimer::ElapsedSince(start_tick_);
  PostToMainWindow(Notice::ToUpdateModeProgress, kChangingMode.At(elapsed, kModeChangeTime));
  if (elapsed < kModeChangeTime) return StartTimer(TimerId::Update);
  FinishWith(Notice::ToUpdateModeDone);
}

Result UpdateSensorProcesser::Begin() {
  if (UpdateLibIF_HasCheckedFile()) {
    EnterStep(Notice::UpdateCheckModeStep);
  } else {
    FinishWith(Notice::UpdateFailed, teERROR_CODE::InvalidUpdateFile);
  }
  return Result::Ok;
}

void UpdateSensorProcesser::Finish() {
  UpdateLibIF_AbandonTransfer();
  AsyncCommandProcesserBase::Finish();
}

void UpdateSensorProcesser::Reset() {
  UpdateLibIF_AbandonTransfer();
  AsyncCommandProcesserBase::Reset();
}

void UpdateSensorProcesser::OnTimer() {
  StopTimer();
  PostToMainWindow(step_);
}

// The notice of another step can only be left over from a run that was aborted.
bool UpdateSensorProcesser::IsExpectedMessage(const NoticeMessage& message) const { return message.notice == step_; }

void UpdateSensorProcesser::OnMessage(const NoticeMessage& message) {
  switch (message.notice) {
    case Notice::UpdateCheckModeStep: return AwaitUpdateMode();
    case Notice::UpdateSendBlockStep: return SendBlock();
    case Notice::UpdateAwaitWriteStep: return AwaitWriting();
    case Notice::UpdateAwaitRestartStep: return AwaitRestart();
    default: RecordError(true);
  }
}

void UpdateSensorProcesser::AwaitUpdateMode() {
  bool in_update_mode = false;
  if (FailsWith(Controller().CheckUpdateStatus(in_update_mode))) return;
  if (!in_update_mode) return RepeatUnlessTimedOut();
  if (!FailsWith(UpdateLibIF_StartTransfer())) EnterStep(Notice::UpdateSendBlockStep);
}

void UpdateSensorProcesser::SendBlock() {
  uint32_t percent = 0;
  bool more = false;
  if (FailsWith(UpdateLibIF_SendNextBlock(percent, more))) return;
  PostToMainWindow(Notice::UpdateProgress, kSending.At(percent));
  if (more) return StartTimer(TimerId::Update);
  EnterStep(Notice::UpdateAwaitWriteStep);
}

void UpdateSensorProcesser::AwaitWriting() {
  uint32_t percent = 0;
  bool more = false;
  if (FailsWith(UpdateLibIF_GetSensorProgress(more, percent))) return;
  PostToMainWindow(Notice::UpdateProgress, kWriting.At(percent));
  if (more) return RepeatUnlessTimedOut();

  if (FailsWith(Sensor().VsaStateTransition(SensorMode::Update, 0, SensorSubState::Normal))) return;
  Controller().Disconnect(Announce::No);
  EnterStep(Notice::UpdateAwaitRestartStep);
}

void UpdateSensorProcesser::AwaitRestart() {
  const milliseconds elapsed = ShortCyclicTimer::ElapsedSince(step_tick_);
  PostToMainWindow(Notice::UpdateProgress, kRestarting.At(elapsed, kRestartTime));
  if (elapsed < kRestartTime) return StartTimer(TimerId::Update);
  FinishWith(Notice::UpdateDone);
}

void UpdateSensorProcesser::EnterStep(Notice step) {
  step_ = step;
  step_tick_ = ShortCyclicTimer::GetTick();
  PostToMainWindow(step);
}

void UpdateSensorProcesser::RepeatUnlessTimedOut() {
  if (ShortCyclicTimer::ElapsedSince(step_tick_) < kStepTimeLimit) return StartTimer(TimerId::Update);
  FinishWith(Notice::UpdateFailed, teERROR_CODE::TimedOut);
}

bool UpdateSensorProcesser::FailsWith(teERROR_CODE code) { return FinishIfFailed(code, Notice::UpdateFailed, code); }

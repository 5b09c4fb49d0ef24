// The monitoring cycle, which MonitorCycle.h describes.

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "Common/Bytes.h"
#include "Platform/Clock.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/DisplayWatch.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/ShortCyclicTimer.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

// Keeps the PC's view of the sensor fresh with a cycle that feeds itself. StartCycle sends an
// asynchronous request, its reply reaches OnMonitorReply, and that arms a timer whose tick makes
// the reply's buffer halves current, sends the next request and then asks for a redraw. After a
// successful reply the timer is armed only once the main window has acknowledged the last redraw,
// so a slow display slows the cycle down. The steps share monitor_.progress, which StopCycle
// resets. In the Update state the same timer polls the update status instead.
constexpr teCOMMAND_CODE kMonitorCommand = teCOMMAND_CODE::GetVisionSensorData;
constexpr std::chrono::milliseconds kUpdatePollPeriod{5000};
constexpr std::chrono::milliseconds kCompletionPollPeriod{1};
constexpr uint8_t kLeastSeriousPcLevel = 3;

uint8_t FlagsOf(const tsASYNC_COMPLETION& completion) { return completion.value & MonitorMask::All; }

// Nothing when the request was dropped with the connection, or its completion for lack of room.
std::optional<tsASYNC_COMPLETION> AwaitMonitorCompletion() {
  // This waits for another thread, so no replacement of the clock may speed it up.
  while (TcpCommTask_IsRequestPending(kMonitorCommand)) platform::Clock::System().Sleep(kCompletionPollPeriod);
  return TcpCommTask_TakeCompletion(kMonitorCommand);
}

// A lower level is more serious: 1 to 3 count, while 0 and levels from 4 up do not. OnMonitorReply
// uses this to choose which errors to report without an established connection.
bool IsSerious(teERROR_CODE code) {
  if (Succeeded(code)) return false;
  const uint8_t level = GetErrorLevel(code);
  return level != 0 && level <= kLeastSeriousPcLevel;
}

bool IsRunningImageHidden(const StateManager& state) {
  return state.Allows(StateSet::Run) && !GUIData_SystemInfo.running_image_display;
}

void BlankLiveImage() {
  tuIMAGE_SET& image = CommData_MonitorData.image.Current();
  if (CommData_IsColorSensor()) {
    Clear(image.sImageSetColor);
  } else {
    Clear(image.sImageSetMono);
  }
  // Set last, because the clear above has just wiped the area of a mono image.
  image.sImageSetMono.sArea = kWholeImageArea;
}

}  // namespace

// Only a start can return an error. Those met while stopping go to ErrorManager.
teERROR_CODE CorvaneImpl::SetMonitoring(bool on) {
  if (on) return StartCycle();
  StopCycle();
  return teERROR_CODE::None;
}

teERROR_CODE CorvaneImpl::StartCycle() {
  if (state_.GetState() == OperationState::Update) {
    ScheduleUpdatePoll();
    return teERROR_CODE::None;
  }

  // A second reply would be written into the halves that the first is about to make current.
  MonitorProgress& progress = monitor_.progress;
  // The caller gets None here too, so None does not prove that a request has been sent.
  if (monitor_.paused || progress.request_outstanding) return teERROR_CODE::None;

  // CheckRunningChange compares the reply with these. If 7 is remembered here and the reply
  // carries 8, the bank settings are read again.
  RememberSettingCounters();
  monitor_.request_tick = ShortCyclicTimer::GetTick();
  progress.reply_flags = 0;
  // A tick still armed belongs to the cycle that this request replaces.
  if (std::exchange(progress.next_cycle_armed, false)) ShortCyclicTimer::Disarm();

  uint8_t no_flags = 0;
  const teERROR_CODE code = Sensor().GetVisionSensorData(Timing::Async, false, MonitoredKinds(), no_flags);
  progress.request_outstanding = Succeeded(code);
  return code;
}

void CorvaneImpl::StopCycle() {
  ShortCyclicTimer::Disarm();
  // Reset before the wait, so that a notice of this reply that is still queued finds no request
  // outstanding.
  const MonitorProgress progress = std::exchange(monitor_.progress, {});
  if (!progress.request_outstanding) {
    // The reply has come but perhaps not its tick. If the tick has used it already, the flags are
    // 0.
    if (progress.reply_had_data) ApplyOvertakenReply(progress.reply_flags);
    return;
  }

  // Blocks until the request is no longer pending, so that no late reply can write into the halves
  // after the stop.
  const auto completion = AwaitMonitorCompletion();
  if (!completion) return;
  if (completion->status == teERROR_CODE::None) ApplyOvertakenReply(FlagsOf(*completion));
  ErrorManager::Push(completion->status);
}

// No tick will look at the counters of this reply.
void CorvaneImpl::ApplyOvertakenReply(uint8_t flags) {
  // The flip comes first, so that the counters compared below are those of this reply. StartCycle
  // will remember them as known, and only the two due marks then keep the change from being lost.
  ApplyDataChange(flags);
  const tsSETTING_CHANGE_INFO& now = SettingChangeInfo();
  const tsSETTING_CHANGE_INFO& known = monitor_.counters;
  monitor_.bank_read_due |= now.dwActiveSettingChangeCounter != known.dwActiveSettingChangeCounter;
  monitor_.system_read_due |= now.byProfinetSystemSettingChangeCounter != known.byProfinetSystemSettingChangeCounter;
}

// True only for the call that really paused. A nested caller gets false and must leave resuming to
// the outer one.
bool CorvaneImpl::PauseMonitoring() {
  if (monitor_.paused) return false;
  SetMonitoring(false);
  monitor_.paused = true;
  return true;
}

teERROR_CODE CorvaneImpl::ResumeMonitoring(bool link_lost) {
  // Cleared even when the link is lost, or StartCycle would refuse to run on the next connection.
  monitor_.paused = false;
  return link_lost || !state_.established() ? teERROR_CODE::None : SetMonitoring(true);
}

void CorvaneImpl::RememberSettingCounters() { monitor_.counters = SettingChangeInfo(); }

uint8_t CorvaneImpl::MonitoredKinds() const {
  return state_.GetDataMask() | (IsRunningImageHidden(state_) ? MonitorMask::Image | MonitorMask::Summary : 0);
}

// Leaves new data in the idle halves. The caller has to flip them with ApplyDataChange or add the
// flags to those of a reply not yet applied.
teERROR_CODE CorvaneImpl::RequestSensorData(Refresh what, uint8_t& flags) {
  uint8_t kinds = MonitoredKinds();
  if (what == Refresh::StateOnly) kinds = IsRunningImageHidden(state_) ? MonitorMask::Image | MonitorMask::Summary : 0;

  const teERROR_CODE code = Sensor().GetVisionSensorData(Timing::Sync, what != Refresh::Changes, kinds, flags);
  // Nothing has been stored otherwise, and a flip would bring back old data.
  if (code != teERROR_CODE::None) flags = 0;
  return code;
}

bool CorvaneImpl::ApplyDataChange(uint8_t flags) {
  const DisplayWatch watch;
  // This has to be a copy: after the flip, Current() refers to the other half.
  const tsVISIONSENSOR_STATE before = CommData_MonitorData.state.Current();
  TcpCommTask_FlipMonitorBuffers(flags);
  ErrorManager::CompareErrorBits(CommData_MonitorData.state.Current(), before);

  // The last picture must not be shown with the result of another part.
  const bool result_without_image = (flags & MonitorMask::RunningInfo) && !(flags & MonitorMask::Image);
  if (result_without_image && IsRunningImageHidden(state_)) BlankLiveImage();
  return watch.CallsForRedraw();
}

teERROR_CODE CorvaneImpl::RefreshSensorData(Refresh what) {
  std::optional<MonitoringPause> pause;
  if (what != Refresh::StateOnly) pause.emplace();

  uint8_t flags = 0;
  const teERROR_CODE code = RequestSensorData(what, flags);
  ApplyDataChange(flags);
  return pause ? pause->Resume(code) : code;
}

teERROR_CODE CorvaneImpl::RefreshSensorDataAndSettings() {
  // Taken before the pause, because stopping the cycle can itself apply a reply with a newer
  // counter, and that change has to be noticed too.
  const uint32_t counter = SettingChangeInfo().dwActiveSettingChangeCounter;
  MonitoringPause pause;
  teERROR_CODE code = RefreshSensorData(Refresh::Everything);
  if (Succeeded(code) && SettingChangeInfo().dwActiveSettingChangeCounter != counter) code = ReloadBankSettings();
  if (Succeeded(code)) code = CheckSystemSettingCounter();
  return pause.Resume(code);
}

void CorvaneImpl::OnReplyArrived(const NoticeMessage& message) {
  if (const auto completion = TcpCommTask_TakeCompletion(message.wparam)) {
    LiveSettings_OnCompletion(*completion);
    OnMonitorReply(completion->status, completion->command, FlagsOf(*completion));
  } else {
    // Stopping the cycle takes a monitoring completion ahead of its notice.
    RecordError(message.lparam != static_cast<int32_t>(kMonitorCommand));
  }
}

// The link has found no room for the completion, or the simulator has refused the request.
void CorvaneImpl::OnMonitorReplyLost() {
  // A request still pending will bring its own reply, so the error is not about its loss.
  // Otherwise a completion is made up if none can be taken, since the cycle would wait for ever
  // with request_outstanding set.
  if (!monitor_.progress.request_outstanding || TcpCommTask_IsRequestPending(kMonitorCommand)) return;
  const tsASYNC_COMPLETION completion = TcpCommTask_TakeCompletion(kMonitorCommand)
                                            .value_or(tsASYNC_COMPLETION{.status = teERROR_CODE::CompletionListFull});
  OnMonitorReply(completion.status, kMonitorCommand, FlagsOf(completion));
}

void CorvaneImpl::OnMonitorReply(teERROR_CODE code, teCOMMAND_CODE command, uint8_t flags) {
  MonitorProgress& progress = monitor_.progress;
  // The command is tested first, so that a reply to another command leaves the outstanding mark
  // alone.
  const bool awaited = command == kMonitorCommand && std::exchange(progress.request_outstanding, false);
  if (!state_.established() && !IsSerious(code)) return;

  Report(code);
  // Report may have ended the connection, so the state is asked again.
  if (!awaited || !state_.established()) return;

  progress.previous_redraw_due = progress.redraw_due;
  progress.reply_flags = Succeeded(code) ? flags : 0;
  progress.reply_had_data = code == teERROR_CODE::None;
  progress.redraw_due = progress.reply_had_data && (flags & (MonitorMask::Image | MonitorMask::RunningInfo)) != 0;
  // A success waits for the display. A failure has set reply_flags to 0, which
  // MayContinueMonitoring always refuses, so the retry is scheduled directly.
  if (Succeeded(code)) {
    ContinueMonitoring();
  } else if (!monitor_.paused) {
    ScheduleNextCycle();
  }
}

// Asked both when a reply comes and when a redraw is acknowledged, so whichever is later arms the
// timer. StartCycle zeroes reply_flags, so a value other than 0 also shows that the reply is in.
bool CorvaneImpl::MayContinueMonitoring() const {
  const MonitorProgress& progress = monitor_.progress;
  return !monitor_.paused && !progress.next_cycle_armed && progress.reply_flags != 0 && progress.display_acknowledged &&
         GUIData_AnimationState == kNoAnimation;
}

void CorvaneImpl::ContinueMonitoring() {
  if (MayContinueMonitoring()) ScheduleNextCycle();
}

void CorvaneImpl::ScheduleNextCycle() {
  MonitorProgress& progress = monitor_.progress;
  const ReplyTime reply = {ShortCyclicTimer::ElapsedSince(monitor_.request_tick), progress.redraw_due,
                           progress.previous_redraw_due};
  ShortCyclicTimer::Arm(monitor_.reply_times.Add(reply), Notice::MonitorTick);
  progress.next_cycle_armed = true;
}

bool CorvaneImpl::OnMonitorTick() {
  MonitorProgress& progress = monitor_.progress;
  // A tick that was taken back after its notice had been posted finds nothing armed and is
  // ignored.
  if (!std::exchange(progress.next_cycle_armed, false)) return false;
  progress.banks_reread = false;

  // A result is not shown with settings that it does not belong to.
  const bool settings_fit = CheckRunningChange();
  if (!state_.IsActive()) return true;

  bool failed = !settings_fit;
  if (settings_fit && progress.reply_had_data) {
    // The flags are emptied as they are used, or a later StopCycle would flip the same halves back
    // to the old data.
    progress.redraw_due |= ApplyDataChange(std::exchange(progress.reply_flags, 0));
    failed = Failed(Report(CheckSystemSettingCounter()));
  }
  // Sent before drawing, so that the sensor can work meanwhile. The reply goes to the idle halves
  // and leaves the picture being drawn alone.
  if (state_.IsActive()) Report(StartCycle());
  if (!state_.IsActive()) return true;

  if (settings_fit && progress.redraw_due) NotifyRedraw();
  return failed;
}

void CorvaneImpl::NotifyRedraw() {
  if (!monitor_.image_held) DrawCore_Draw();
  // Cleared even while the image is held, so the main window has to acknowledge each notice or the
  // cycle stalls.
  monitor_.progress.display_acknowledged = false;
  PostToMainWindow(Notice::Redraw, CommData_MonitorData.state.Current().byWaitForTrigger);
}

void CorvaneImpl::AcknowledgeRedraw() {
  // Only the first acknowledgement of a redraw has an effect.
  if (!std::exchange(monitor_.progress.display_acknowledged, true)) ContinueMonitoring();
}

void CorvaneImpl::HoldImage(bool hold) {
  // Releasing the hold makes up for the draws skipped meanwhile. Releasing twice draws once.
  if (std::exchange(monitor_.image_held, hold) && !hold) NotifyRedraw();
}

void CorvaneImpl::OnMainWindowChanged() {
  if (!state_.IsActive() || monitor_.paused) return;
  // Disarming also takes back a notice that has reached the new window already, so that only one comes.
  if (state_.GetState() == OperationState::Update) {
    ShortCyclicTimer::Disarm();
    return ScheduleUpdatePoll();
  }
  // A Redraw or a reply that is awaited comes as an owed notice, which has been posted again.
  if (monitor_.progress.next_cycle_armed) {
    ShortCyclicTimer::Disarm();
    ShortCyclicTimer::Arm(ShortCyclicTimer::kTick, Notice::MonitorTick);
  }
}

void CorvaneImpl::ScheduleUpdatePoll() {
  // Counted from the start of the last poll: if 1200 ms have gone by, the timer is set to 3800 ms.
  ShortCyclicTimer::Arm(kUpdatePollPeriod - ShortCyclicTimer::ElapsedSince(monitor_.request_tick),
                        Notice::UpdateStatusPoll);
}

void CorvaneImpl::OnUpdatePoll() {
  if (state_.GetState() != OperationState::Update) return;
  monitor_.request_tick = ShortCyclicTimer::GetTick();
  bool in_update_mode = false;
  // The mode itself is not used here, and CheckUpdateStatus pushes any error.
  CheckUpdateStatus(in_update_mode);
  ScheduleUpdatePoll();
}

/*
 * Holds the one controller object, tells which sensor versions it serves, gathers its state for
 * the system log, and turns the code of a failed step into a Result. A lost link is the case with
 * consequences: HandleError asks for the link to be closed, then either runs the disconnect
 * routine or leaves that to its caller.
 */
#include "SharedSource/ControlLayer/CorvaneImpl.h"

#include <algorithm>

#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/Commands/ConnectTcpProcesser.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"
#include "SharedSource/LibraryIF/SysLog.h"

namespace {

constexpr tsSETTING_VERSION kServedVersions[] = {{1, 1, 0, {}}, {1, 2, 0, {}}};

// constinit has the compiler reject any member that needs initialization at run time, so the
// object is ready before dynamic initialization begins.
constinit CorvaneImpl controller;

// Apart from the controller, so that it takes no room in the library's file.
tuIMAGE_SET work_image;

SysLogMonitoring GetMonitorSnapshot(const MonitorCycle& monitor) {
  const MonitorProgress& progress = monitor.progress;
  return {.image_held = monitor.image_held,
          .paused = monitor.paused,
          .bank_settings_stale = monitor.bank_settings_stale,
          .active_setting_counter = monitor.counters.dwActiveSettingChangeCounter,
          .any_setting_counter = monitor.counters.dwAnySettingChangeCounter,
          .request_tick = monitor.request_tick,
          .reply_flags = progress.reply_flags,
          .reply_had_data = progress.reply_had_data,
          .redraw_due = progress.redraw_due,
          .previous_redraw_due = progress.previous_redraw_due,
          .banks_reread = progress.banks_reread,
          .display_acknowledged = progress.display_acknowledged,
          .request_outstanding = progress.request_outstanding};
}

}  // namespace

CorvaneImpl& Controller() { return controller; }

CorvaneImpl* SelectImplBySensorId(const tsSETTING_VERSION& version) {
  const auto is_it = [&](const tsSETTING_VERSION& served) { return SameVersion(served, version); };
  // Every served version shares this one controller, so callers can use the pointer as a plain yes
  // or no; null makes a connection fail with SensorNotServed.
  return std::ranges::any_of(kServedVersions, is_it) ? &controller : nullptr;
}

tuIMAGE_SET& CorvaneImpl::WorkImage() { return work_image; }

void CorvaneImpl::Initialize() { state_.Reset(OperationState::NotConnected); }

SysLogControllerState CorvaneImpl::GetSysLogState() const {
  SysLogControllerState logged;
  logged.source = simulated_ ? SysLogSource::Simulator : SysLogSource::Sensor;
  logged.monitoring = GetMonitorSnapshot(monitor_);
  logged.operation_state = {static_cast<uint32_t>(state_.GetState()), static_cast<uint32_t>(state_.previous()),
                            state_.mode_flags(), state_.established()};
  // DrawControl is not const, so this const function reaches it through the global object instead
  // of `this`.
  controller.DrawControl().GetSnapshot(logged.draw_control);
  controller.DrawControl().GetDragSnapshot(logged.draw_control);
  logged.connect_status = ConnectTcpProcesser::GetStatus();
  return logged;
}

Result CorvaneImpl::HandleError(teERROR_CODE code, bool* disconnected) {
  if (RecordError(code == teERROR_CODE::None)) return Result::Ok;
  // With the link still up nothing is closed, and the caller's connection goes on.
  if (!IsLinkLost(code)) return code == teERROR_CODE::ConnectFailed ? Result::NotConnected : Result::Refused;

  TcpCommTask_RequestDisconnect();
  // CompleteManualConnection takes this way: its failure then goes through PostConnectFailure,
  // which runs the routine without LinkLost and, given reason 0, does not ask for the link to be
  // closed a second time.
  if (disconnected) {
    *disconnected = true;
  } else {
    // LinkLost is posted only if the connection had been established.
    OnDisconnected(Announce::Yes);
  }
  return Result::NotConnected;
}

// The one controller behind the control functions: it owns the operation state, the current asynchronous command and
// the monitoring cycle, and offers the services that several topics share. For the GUI thread only.
//
// A function that gives a teERROR_CODE leaves it to the caller to Report it. One that gives a Result has done so.

#pragma once

#include <cstdint>

#include "Common/ErrorDef.h"
#include "Common/Records/Images.h"
#include "Common/Records/Version.h"
#include "Common/Result.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/ControlLayer/MonitorCycle.h"
#include "SharedSource/ControlLayer/StateManager.h"

class VsaDrawCtrl;
struct SysLogControllerState;

// Whether the end of an established connection is announced with LinkLost.
enum class Announce : bool { No, Yes };

enum class Refresh {
  Changes,     // What is new since the last request.
  Everything,  // Every kind that the state shows, new or not.
  StateOnly,   // Leaves the cycle alone, so it is only for when that does not run.
};

class CorvaneImpl {
 public:
  // The parts of the controller. Defined in CorvaneImpl.cpp.

  const StateManager& state() const { return state_; }
  const MonitorCycle& monitor() const { return monitor_; }

  // The one object of a command class or an observer class, built on first use.
  template <typename Processer>
  Processer& Command() {
    static Processer command;
    return command;
  }
  template <typename ObserverClass>
  ObserverClass& Observer() {
    return Command<ObserverClass>();
  }

  // Defined beside the drawing API, so that nothing else needs the drawing control's header.
  VsaDrawCtrl& DrawControl();

  // Room for one image that is on its way to or from a file.
  tuIMAGE_SET& WorkImage();

  void Initialize();
  bool IsInitialized() const { return state_.GetState() != OperationState::Uninitialized; }

  // Copies plain members only, so any thread may call it.
  SysLogControllerState GetSysLogState() const;

  // Maps the code of a failed step. A lost link is closed, and the disconnect routine runs at once; but a caller that
  // passes `disconnected` has that set instead, and runs the routine itself.
  Result HandleError(teERROR_CODE code, bool* disconnected = nullptr);

  // Notices, timers and asynchronous commands. Defined in CorvaneImplMessages.cpp.

  // Whether the library took a step on it.
  bool OnMessage(const NoticeMessage& message);
  void OnProcesserTimer(TimerId id);

  bool IsCommandRunning() const { return runner_.current() != nullptr; }
  bool IsCurrent(const AsyncCommandProcesserBase& command) const { return runner_.current() == &command; }

  // NotAllowed while another command is current, or while a connection is in the making and not yet in its state;
  // otherwise what the command's Begin gave. Check that none is current before you change the command's fields: it may
  // be this very one.
  Result StartAsyncProcess(AsyncCommandProcesserBase& command);

  // The same for a command of the default observer that runs in another state. The present state returns afterwards.
  Result StartAsyncProcessIn(OperationState state, AsyncCommandProcesserBase& command);

  // Ok when the command is not current; otherwise what its Cancel gave.
  Result CancelAsyncProcess(AsyncCommandProcesserBase& command);

  // Ends the current command, if there is one, without a notice.
  void FinishAsyncProcess();

  // Whether the TCP link is open, going by the notices that have come back so far.
  bool IsLinkOpen() const { return link_open_; }

  // Has StopCompleted posted when the link closes.
  void RequestStop() { stop_requested_ = true; }

  // Operation states. Defined in CorvaneImplStates.cpp.

  // Tells the sensor, and reads what the new state shows. Refused when there is no way from the present state.
  Result ChangeState(OperationState to, TransitionOption option = TransitionOption::Normal);
  Result SetFreeRun(bool on);

  // The monitoring cycle. Defined in CorvaneImplMonitoring.cpp.

  // Starts a cycle unless paused, or stops the cycle and waits for a reply that is on its way.
  teERROR_CODE SetMonitoring(bool on);

  // For a pause that outlasts a function; within one, use MonitoringPause. Pausing gives false when the cycle is paused
  // already, and then the caller must not resume it. A new connection ends any pause.
  bool PauseMonitoring();
  teERROR_CODE ResumeMonitoring(bool link_lost = false);

  // Asks for the kinds that the state shows, and waits. The cycle must be paused; `flags` are for ApplyDataChange.
  teERROR_CODE RequestSensorData(Refresh what, uint8_t& flags);

  // Makes the kinds in this MonitorMask current, and queues the sensor's new errors. True when a redraw is called for.
  bool ApplyDataChange(uint8_t flags);

  // Pauses the cycle, requests and applies the data, and resumes. The second also reads whichever settings have
  // changed.
  teERROR_CODE RefreshSensorData(Refresh what);
  teERROR_CODE RefreshSensorDataAndSettings();

  // Renders the picture unless it is held, and posts Redraw. The cycle then waits for AcknowledgeRedraw.
  void NotifyRedraw();
  void AcknowledgeRedraw();
  void HoldImage(bool hold);

  // Arms the next cycle if nothing stands in its way any more.
  void ContinueMonitoring();

  // Takes again the step that the cycle waits for its timer or the front end to take: the window that had that notice
  // may be gone.
  void OnMainWindowChanged();

  // Following the sensor's settings. Defined in CorvaneImplSettings.cpp.

  // Reads the system setting and the running bank with its outlines and list entry; the cycle must be paused. Gives
  // SettingChangedDuringRead when they would not stand still for three tries.
  teERROR_CODE ReloadBankSettings() { return ReloadBankSettings(nullptr); }

  // Leaves that to the next tick of the cycle, for a caller that knows the model's bank to be out of date.
  void ReloadBankSettingsLater() { monitor_.bank_read_due = true; }

  // Reads the running bank alone, after another has passed through CommData_CurrentBank. Should that fail, the cycle
  // goes on trying.
  teERROR_CODE ReadRunningBank();

  // Reads the system setting if its counter has moved.
  teERROR_CODE CheckSystemSettingCounter();

  // The outline of every tool of the running bank.
  teERROR_CODE ReadVsaOutlines();

  // Those and the outline bitmap, if the bank has a master image.
  teERROR_CODE ReadOutlines();

  // Each reads entries of CommData_BankList, and masks their thumbnails for display.
  teERROR_CODE ReadBankList();
  teERROR_CODE ReadBankListEntry(int bank);

  // Has the sensor store its system setting or go back to the stored one, which is then read, and waits. To change the
  // setting and store it, use SystemSettingChange.
  Result ConfirmSystemSetting(ConfirmMode mode);

  // Has the sensor store these banks in its flash, and waits with the cycle paused.
  Result StoreBanks(uint32_t bank_mask);

  // Asks whether the sensor is in update mode, and queues the code of a failure, which leaves the answer as it was.
  teERROR_CODE CheckUpdateStatus(bool& in_update_mode);

  // Zeroes the sensor mirror.
  void ClearSensorData();

  // Each selects another tool, and posts that, unless the active one exists: in the running bank, or in a cached one.
  void ValidateActiveVsa();
  void ValidateTempBankActiveVsa(int bank);

  // Connecting and disconnecting. Defined in CorvaneImplConnection.cpp.

  // What every connection begins with, once CommData_SystemInfo is known: no command, error, monitoring data or cached
  // bank is left over from the last one, and the sizes that depend on the model are set.
  void PrepareConnection();

  // Enters the connection's first state. Monitoring replies and a lost link count only once it is established.
  void EnterConnectedState(OperationState state);

  // Ends the drawing control's edits too: the model now holds what the connection has read, and no edit that was open
  // before it goes on.
  void EstablishConnection();

  // Posts Connected with the index of the state. Until the front end has handed it back, the connection has not been
  // made as far as it knows.
  void PostConnected(NoticeParameter warning = 0);
  bool IsConnectedNoticeOwed() const { return connected_notices_owed_ != 0; }

  // A connection is in the making from the call that starts it until the front end has handed back how it ended:
  // Connected, ConnectFailed or AutoConnectCancelled. Every way of connecting is refused meanwhile, since the steps,
  // the link and the notice that are on their way are that connection's. StartConnecting starts a command that
  // connects, and gives what its start gave; BeginConnecting is for the simulator, which connects within the call; and
  // EndConnectingWithoutNotice for an automatic connection that the user declines.
  Result StartConnecting(AsyncCommandProcesserBase& command);
  void BeginConnecting() { connecting_ = true; }
  void EndConnectingWithoutNotice() { connecting_ = false; }
  bool IsConnecting() const { return connecting_; }

  // The disconnect routine, for a link that is closed or closing.
  void OnDisconnected(Announce announce);

  // Closes the link for a command that goes on without it. The search results stay too.
  void Disconnect(Announce announce);

  // Closes the link or the simulator at the user's wish.
  void CloseConnection();

  // Ends a connection that is not yet established, and the command that is making it, as a failed step would. The last
  // word of a reading that has ended already is still on its way, and is then passed over.
  void AbandonConnection();

  // Deletes the simulator, if there is one, so that Sensor() is the real one.
  void ResetCommLib();

 private:
  bool OnWindowMessage(const NoticeMessage& message);
  void OnLinkClosed();
  void CheckLinkAfter(const AsyncCommandProcesserBase& command);

  Result SendModeCommand(const ModeCommand& command);
  teERROR_CODE ReadDataOfNewState(StateChange& change, bool& redraw);

  uint8_t MonitoredKinds() const;
  teERROR_CODE StartCycle();
  void StopCycle();
  void ApplyOvertakenReply(uint8_t flags);
  bool MayContinueMonitoring() const;
  void ScheduleNextCycle();
  void ScheduleUpdatePoll();
  void OnReplyArrived(const NoticeMessage& message);
  void OnMonitorReply(teERROR_CODE code, teCOMMAND_CODE command, uint8_t flags);
  void OnMonitorReplyLost();
  bool OnMonitorTick();
  void OnUpdatePoll();
  void RememberSettingCounters();

  bool CheckRunningChange();
  teERROR_CODE ReloadBankSettings(uint8_t* pending_flags);
  teERROR_CODE TryReloadBankSettings(uint8_t* pending_flags);

  void OnConnectStepDone(const NoticeMessage& message);
  // True for a step of a connection that has been abandoned since it was posted, which is then done with.
  bool PassOverAbandonedStep(const NoticeMessage& message);
  void OnManualConnectionChecked(uint16_t mode);
  void OnConnectionChecked(uint16_t mode);
  // The code that ended it, or None when the connection stands.
  teERROR_CODE CompleteManualConnection(uint16_t mode, bool& disconnected);
  teERROR_CODE EnterStateOfMode(uint16_t mode);
  teERROR_CODE ReadConnectedSensor(uint16_t mode);
  void FinishConnection(uint16_t mode);
  void CompleteAutoConnection();
  // Ends the connection, queues `cause` for the front end to read, and posts ConnectFailed with `code`.
  void PostConnectFailure(uint32_t reason, int32_t code, teERROR_CODE cause = teERROR_CODE::None);
  void EndMonitoring(Announce announce);
  void ForgetConnection();

  StateManager state_;
  AsyncCommandRunner runner_;
  MonitorCycle monitor_;
  bool link_open_ = false;
  bool stop_requested_ = false;
  bool simulated_ = false;  // For the system log, which cannot ask an object that may be deleted.
  uint32_t connected_notices_owed_ = 0;
  uint32_t abandoned_steps_owed_ = 0;
  bool connecting_ = false;
};

CorvaneImpl& Controller();

// The controller that serves sensors of this communication version, or null.
CorvaneImpl* SelectImplBySensorId(const tsSETTING_VERSION& version);

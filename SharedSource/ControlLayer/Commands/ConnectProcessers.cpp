/*
 * Brings up a connection in two commands. One opens the TCP link and asks the sensor for its mode
 * and system information; the other reads the settings, the running bank, its outlines and the
 * bank list, one part for each CommandStep notice. A short timer before each notice spaces the
 * parts. At the end the sensor's change counters are compared with those taken at the start, and
 * the reading begins again if the active setting has changed meanwhile.
 */
#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"

#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

namespace {

constexpr std::chrono::milliseconds kStepDelay{1};

// From this many restarts on, the front end is told why connecting takes so long.
constexpr uint32_t kRestartsBeforeWarning = 4;

teERROR_CODE KeepPacketLog() {
  // Cleared first, so that a failed read leaves the copy empty instead of holding an earlier
  // connection's log.
  Clear(CommData_PacketLogAtConnection);
  uint16_t entries = 0;
  const teERROR_CODE code = Sensor().GetPacketLog(entries);
  if (code == teERROR_CODE::None) Copy(CommData_PacketLogAtConnection, CommData_PacketLog);
  return code;
}

}  // namespace

void PostConnectStepFailed(ConnectFailure reason, bool close_link, teERROR_CODE code) {
  // The reason and the flag share one value, so no reason may use the flag's bit.
  PostToMainWindow(Notice::ConnectStepFailed, static_cast<uint32_t>(reason) | (close_link ? kCloseLinkFlag : 0), code);
}

void ConnectProcesserBase::Finish() {
  ForgetDisconnection();
  AsyncCommandProcesserBase::Finish();
}

Result ConnectProcesserBase::CheckConnectStep(teERROR_CODE code) {
  const Result result = CheckError(code);
  if (Failed(result)) {
    // Posted before Finish, which forgets the disconnection that decides whether the link is still
    // to be closed. After a failure the run is over, so callers must return at once.
    PostConnectStepFailed(ConnectFailure::Unspecified, !disconnected(), code);
    Finish();
  }
  return result;
}

Result ConnectingCameraProcesser::Begin() {
  TcpCommTask_RequestConnect(target_);
  return Result::Ok;
}

bool ConnectingCameraProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::TcpOpened || message.notice == Notice::TcpOpenFailed;
}

void ConnectingCameraProcesser::OnMessage(const NoticeMessage& message) {
  if (message.notice == Notice::TcpOpenFailed) {
    return FinishWith(Notice::ConnectStepFailed, ConnectFailure::Unspecified);
  }

  uint8_t mode = SensorMode::Count;
  if (Failed(CheckConnectStep(Sensor().GetSensorMode(ModeSelector::FixedAddress, mode)))) return;
  if (Failed(CheckConnectStep(Sensor().GetSystemInfo()))) return;
  FinishWith(Notice::ConnectStepDone, mode, ConnectSource::Manual);
}

Result ConnectedProcesser::Begin() {
  restarts_ = 0;
  teERROR_CODE code = KeepPacketLog();
  // The counters are taken before the first setting is read, so that a change during the reading
  // shows in the last step.
  if (Succeeded(code)) code = Sensor().GetSettingChangeInfo(change_info_);
  const Result result = CheckConnectStep(code);
  if (!Failed(result)) Schedule(Step::SystemSetting);
  return result;
}

void ConnectedProcesser::Finish() {
  // Withdraws the warning only if it was given: 3 restarts post nothing, 4 or more do. This also
  // happens when a failed step ends the run.
  if (std::exchange(restarts_, 0) >= kRestartsBeforeWarning) PostToMainWindow(Notice::BankSettingsNoLongerStale);
  ConnectProcesserBase::Finish();
}

void ConnectedProcesser::OnTimer() {
  StopTimer();
  PostStep(step_);
}

bool ConnectedProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::CommandStep;
}

void ConnectedProcesser::OnMessage(const NoticeMessage& message) {
  const auto step = static_cast<Step>(message.wparam);
  if (Failed(CheckConnectStep(Read(step)))) return;
  if (step == Step::Check) return CheckSettingsStoodStill();
  Schedule(After(step));
}

void ConnectedProcesser::Schedule(Step step) {
  step_ = step;
  StartTimer(TimerId::General, kStepDelay);
}

teERROR_CODE ConnectedProcesser::Read(Step step) const {
  switch (step) {
    case Step::SystemSetting: return Sensor().GetVisionsensorSystemSetting();
    case Step::NetworkSetting: {
      const bool automatic_address =
          connection_.kind == AutoConnectKind::StoredInfo && GUIData_ConnectInfo.type == ConnectionType::Automatic;
      return Sensor().GetNetworkSetting(automatic_address ? NetworkSelector::Stored : NetworkSelector::InUse);
    }
    // A restart uses the counters fetched by the last check, so it reads the bank that is active
    // by then.
    case Step::Bank: return Sensor().GetBankSetting(change_info_.byActiveBankNo);
    case Step::Outlines: {
      const teERROR_CODE code = Sensor().GetOutlineInfo(true, 0);
      return code == teERROR_CODE::None ? Sensor().GetOutlineInfoBinary() : code;
    }
    case Step::BankList: return Controller().ReadBankList();
    case Step::Check: return Controller().RefreshSensorData(Refresh::StateOnly);
  }
  RecordError(true);
  return teERROR_CODE::Internal;
}

ConnectedProcesser::Step ConnectedProcesser::After(Step step) {
  switch (step) {
    case Step::SystemSetting: return Step::NetworkSetting;
    case Step::NetworkSetting: return Step::Bank;
    // Decided after the bank has been read; without a master image the outlines are passed over.
    case Step::Bank: return HasMasterImage() ? Step::Outlines : Step::BankList;
    case Step::Outlines: return Step::BankList;
    default: return Step::Check;
  }
}

void ConnectedProcesser::CheckSettingsStoodStill() {
  // Copied because the next call overwrites change_info_, which then serves as the baseline for
  // another round. If the active counter went from 7 to 8, the reading restarts and is next
  // compared with 8.
  const tsSETTING_CHANGE_INFO before = change_info_;
  if (Failed(CheckConnectStep(Sensor().GetSettingChangeInfo(change_info_)))) return;
  // A change of this counter alone needs only the system setting again, not a restart.
  if (change_info_.byProfinetSystemSettingChangeCounter != before.byProfinetSystemSettingChangeCounter &&
      Failed(CheckConnectStep(Sensor().GetVisionsensorSystemSetting()))) {
    return;
  }

  if (change_info_.dwActiveSettingChangeCounter != before.dwActiveSettingChangeCounter) {
    // The equality posts the warning once, at the fourth restart, however many follow.
    if (++restarts_ == kRestartsBeforeWarning) PostToMainWindow(Notice::BankSettingsStale);
    return Schedule(Step::SystemSetting);
  }
  // Finish goes first, so that a warning is withdrawn before the front end hears that the reading
  // is done.
  Finish();
  PostToMainWindow(Notice::ConnectStepDone, 0, ConnectSource::ReadingFinished);
}

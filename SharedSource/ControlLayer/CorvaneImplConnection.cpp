// What follows once a connect command has opened the link and read the sensor's mode, and the end of a connection.

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

constexpr uint32_t kSensorNotServed = static_cast<uint32_t>(ConnectFailure::SensorNotServed) | kCloseLinkFlag;
constexpr uint32_t kAbandoned = static_cast<uint32_t>(ConnectFailure::Unspecified) | kCloseLinkFlag;
constexpr uint8_t kKindsAtConnection =
    MonitorMask::Image | MonitorMask::State | MonitorMask::RunningInfo | MonitorMask::Summary;

// The lParam of Connected: what else on the sensor relies on the address that we have just replaced.
enum class AddressWarning { None = 0, NetworkFeatureInUse = 1, ProfinetInUse = 2 };

AddressWarning WarningFor(const AutoConnection& connection) {
  const bool in_use = VersionInfo_IsUsedAndSupported(VersionGate::FieldNetwork) ||
                      VersionInfo_IsUsedAndSupported(VersionGate::FtpClient);
  if (!connection.address_assigned || !in_use) return AddressWarning::None;
  const bool profinet = CommData_SystemSetting.sFieldNetwork.byProtocol == FieldNetworkProtocol::Profinet;
  return profinet ? AddressWarning::ProfinetInUse : AddressWarning::NetworkFeatureInUse;
}

void FailAutoConnection(teERROR_CODE code) { PostConnectStepFailed(ConnectFailure::Unspecified, true, code); }

}  // namespace

void CorvaneImpl::OnConnectStepDone(const NoticeMessage& message) {
  const auto mode = static_cast<uint16_t>(message.wparam);
  switch (static_cast<ConnectSource>(message.lparam)) {
    case ConnectSource::Manual: return OnManualConnectionChecked(mode);
    case ConnectSource::Automatic: return OnConnectionChecked(mode);
    case ConnectSource::ReadingFinished: return CompleteAutoConnection();
  }
}

bool CorvaneImpl::PassOverAbandonedStep(const NoticeMessage& message) {
  const bool last_word_of_reading = message.notice == Notice::ConnectStepFailed ||
                                    (message.notice == Notice::ConnectStepDone &&
                                     static_cast<ConnectSource>(message.lparam) == ConnectSource::ReadingFinished);
  if (!last_word_of_reading || abandoned_steps_owed_ == 0) return false;
  --abandoned_steps_owed_;
  return true;
}

void CorvaneImpl::PrepareConnection() {
  runner_.Clear();
  // Not connected_notices_owed_: a Connected of the last connection may still be on its way, ahead of this one's. A
  // window that goes has its notices posted again to the next.
  monitor_.progress = {};
  StopCycle();
  monitor_ = {};

  // The errors that stand on the new sensor then count as newly raised.
  ErrorManager::Clear();
  Clear(CommData_MonitorData.state.Current().adwErrorBits);

  CommData_SetImageSizesForSensor();
  const bool small_regions = VersionInfo_IsSupportedBySensor(VersionGate::AreaVsaMinSize);
  MinAreaRegionSize = small_regions ? kSmallMinRegionSize : kDefaultMinAreaRegionSize;
  MinMaskRegionSize = small_regions ? kSmallMinRegionSize : kDefaultMinMaskRegionSize;
  Clear(GUIData_BankCache);
}

void CorvaneImpl::EnterConnectedState(OperationState state) {
  state_.Reset(state);
  simulated_ = Sensor().IsSimulator();
}

teERROR_CODE CorvaneImpl::EnterStateOfMode(uint16_t mode) {
  if (mode == SensorMode::Run || mode == SensorMode::Update) {
    EnterConnectedState(mode == SensorMode::Run ? OperationState::Run : OperationState::Update);
    return teERROR_CODE::None;
  }
  if (mode < SensorMode::Setting || mode > SensorMode::LastSetting) return teERROR_CODE::UnknownSensorMode;

  const teERROR_CODE code = Sensor().VsaStateTransition(SensorMode::Setting, 0, SensorSubState::Normal);
  if (Succeeded(code)) EnterConnectedState(OperationState::Base);
  return code;
}

void CorvaneImpl::OnManualConnectionChecked(uint16_t mode) {
  if (!SelectImplBySensorId(CommData_SystemInfo.sCommVersion)) return PostConnectFailure(kSensorNotServed, 0);
  bool disconnected = false;
  const teERROR_CODE code = CompleteManualConnection(mode, disconnected);
  if (Failed(code)) PostConnectFailure(disconnected ? 0 : kCloseLinkFlag, 0, code);
}

teERROR_CODE CorvaneImpl::CompleteManualConnection(uint16_t mode, bool& disconnected) {
  PrepareConnection();
  teERROR_CODE code = ReadConnectedSensor(mode);
  if (Succeeded(code)) code = StartCycle();
  if (Failed(code)) {
    HandleError(code, &disconnected);
    return code;
  }

  EstablishConnection();
  NotifyRedraw();
  PostConnected(AddressWarning::None);
  ValidateActiveVsa();
  return teERROR_CODE::None;
}

teERROR_CODE CorvaneImpl::ReadConnectedSensor(uint16_t mode) {
  uint8_t flags = 0;
  teERROR_CODE code = EnterStateOfMode(mode);
  if (Succeeded(code)) code = Sensor().GetVisionsensorSystemSetting();
  if (Succeeded(code)) code = Sensor().GetNetworkSetting(NetworkSelector::Stored);
  if (Succeeded(code)) code = Sensor().GetVisionSensorData(Timing::Sync, false, kKindsAtConnection, flags);
  if (Failed(code)) return code;

  if (code == teERROR_CODE::None) ApplyDataChange(flags);
  RememberSettingCounters();
  if (RecordError(!IsValidBankIndex(RunningBankNumber()))) return teERROR_CODE::Internal;

  code = Sensor().GetBankSetting(RunningBankNumber());
  if (Succeeded(code)) code = ReadOutlines();
  return Failed(code) ? code : ReadBankList();
}

void CorvaneImpl::OnConnectionChecked(uint16_t mode) {
  const bool model_known = mode == SensorMode::Update || CommData_SystemInfo.dwAvilableInfo == kModelDataAvailable;
  if (!model_known || !SelectImplBySensorId(CommData_SystemInfo.sCommVersion)) {
    return PostConnectFailure(kSensorNotServed, 0);
  }
  FinishConnection(mode);
}

void CorvaneImpl::FinishConnection(uint16_t mode) {
  PrepareConnection();
  if (const teERROR_CODE code = EnterStateOfMode(mode); Failed(code)) {
    return FailAutoConnection(code == teERROR_CODE::UnknownSensorMode ? teERROR_CODE::None : code);
  }
  if (state_.GetState() == OperationState::Update) return CompleteAutoConnection();
  StartAsyncProcess(Command<ConnectedProcesser>());
}

void CorvaneImpl::CompleteAutoConnection() {
  // The link may have ended while the notice was on its way.
  if (!state_.IsActive()) return FailAutoConnection(teERROR_CODE::NotConnected);

  const AutoConnection& connection = Command<ConnectedProcesser>().connection();
  const bool updating = state_.GetState() == OperationState::Update;
  if (const teERROR_CODE code = StartCycle(); Failed(code)) return FailAutoConnection(code);
  if (!updating) {
    GUIData_SystemInfo.active_vsa = GUIData_StoredSystemInfo.active_vsa;
    NotifyRedraw();
    ValidateActiveVsa();
  }
  if (connection.kind != AutoConnectKind::StoredInfo) {
    const teERROR_CODE code = StoreConnectionInfo(ConnectionType::FixedTarget, &connection.target);
    if (Failed(code)) return FailAutoConnection(code);
  }

  EstablishConnection();
  PostConnected(WarningFor(connection));
}

void CorvaneImpl::EstablishConnection() {
  state_.Establish();
  DrawControl().FollowBankSwitch(RunningBankNumber());
}

void CorvaneImpl::PostConnected(NoticeParameter warning) {
  ++connected_notices_owed_;
  PostToMainWindow(Notice::Connected, StateToIndex(state_.GetState()), warning);
}

void CorvaneImpl::AbandonConnection() {
  // Unless the reading is current, it has ended, and how it ended, or how its completion failed, is still to come.
  if (!IsCurrent(Command<ConnectedProcesser>())) ++abandoned_steps_owed_;
  // The link is about to close, so the command has nothing to tidy up on the sensor.
  runner_.Finish(true);
  PostConnectFailure(kAbandoned, static_cast<int32_t>(teERROR_CODE::Cancelled));
}

void CorvaneImpl::PostConnectFailure(uint32_t reason, int32_t code, teERROR_CODE cause) {
  if (reason & kCloseLinkFlag) TcpCommTask_RequestDisconnect();
  OnDisconnected(Announce::No);
  // Not before, since the disconnect routine forgets the sensor's errors.
  ErrorManager::Push(cause);
  PostToMainWindow(Notice::ConnectFailed, reason & ~kCloseLinkFlag, code);
}

void CorvaneImpl::OnDisconnected(Announce announce) {
  EndMonitoring(announce);
  // A command that runs without an established connection is making one, or has closed it on purpose.
  if (state_.established()) runner_.Finish(true);
  ForgetConnection();
  ResetCommLib();
  Clear(GUIData_SearchResult);
  Clear(GUIData_BootpResult);
}

void CorvaneImpl::Disconnect(Announce announce) {
  TcpCommTask_RequestDisconnect();
  EndMonitoring(announce);
  ForgetConnection();
}

void CorvaneImpl::CloseConnection() {
  TcpCommTask_RequestDisconnect();
  OnDisconnected(Announce::No);
}

void CorvaneImpl::ResetCommLib() {
  simulated_ = false;
  CommLibIF_SetSimulator(nullptr);
}

void CorvaneImpl::EndMonitoring(Announce announce) {
  if (monitor_.bank_settings_stale) PostToMainWindow(Notice::BankSettingsNoLongerStale);
  if (announce == Announce::Yes && state_.established()) PostToMainWindow(Notice::LinkLost);

  // Forgotten first, since no reply is worth waiting for any more.
  monitor_ = {.paused = monitor_.paused};
  StopCycle();
  // Only the sensor raises what this forgets, so once for each connection is enough. The routine runs again when the
  // link's end comes round, and by then the queue may hold why the connection failed.
  if (state_.IsActive()) ErrorManager::Clear();
}

void CorvaneImpl::ForgetConnection() {
  state_.Reset(OperationState::NotConnected);
  LiveSettings_Forget();
  GUIData_MasterSnapshotBank.reset();
  ClearRegisteredImages();
  ClearTuningCopies(POS_VSA_INDEX);
  CloseTuningRunOnSimulator();
}

#include "SharedSource/ControlLayer/Commands/ConnectTcpProcesser.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/Commands/NetworkProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Link/BootpServerTask.h"
#include "SharedSource/DataIO/Link/ConnectComTask.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kConnectDelay = 2s;
constexpr auto kRetryPause = 5s;
constexpr auto kConnectWindow = 60s;
constexpr auto kSearchTime = 1250ms;
constexpr auto kAssignTimeout = 5250ms;

constexpr uint32_t kSearches = 4;
constexpr uint32_t kLongSearches = 8;
constexpr uint32_t kAddressSettingAttempts = 2;
constexpr uint32_t kModePolls = 1200;

// A second sensor is enough to know that we cannot choose.
constexpr size_t kSensorsSought = 2;

// By phase.
constexpr ConnectFailure kNotReachedReasons[] = {ConnectFailure::AddressNotTaken, ConnectFailure::TargetNotReached,
                                                 ConnectFailure::DelayedTargetNotReached,
                                                 ConnectFailure::OtherTargetNotReached};

const tsCAMERA_SEARCH_RSP& FoundSensor() { return GUIData_SearchResult.sensors.front(); }

teERROR_CODE StartSearch() {
  GUIData_SearchResult.count = 0;
  return ConnectComTask_StartSearch(kSensorsSought, SearchScope::Wire, kSearchTime);
}

}  // namespace

bool ConnectTcpProcesser::Confirm() {
  if (status_.state != State::Asking && status_.state != State::AskingAboutProfinet) {
    PostConnectStepFailed(ConnectFailure::Unspecified, !disconnected(), teERROR_CODE::Internal);
    return false;
  }
  GoTo(State::Confirmed);
  return true;
}

SysLogConnectStatus ConnectTcpProcesser::GetStatus() {
  return {static_cast<uint32_t>(status_.phase), static_cast<uint32_t>(status_.state), status_.retries,
          status_.bootp_done, status_.search_done};
}

Result ConnectTcpProcesser::Begin() {
  status_ = {};
  progress_ = {};
  CorvaneImpl& controller = Controller();
  if (controller.IsLinkOpen() || controller.state().IsActive()) controller.Disconnect(Announce::No);

  // A simulator would answer in the sensor's place.
  controller.ResetCommLib();
  if (controller.IsLinkOpen()) {
    status_.state = State::ClosingOldLink;
  } else {
    Start();
  }
  return Result::Ok;
}

void ConnectTcpProcesser::Finish() {
  CancelNetworkTasks();
  ConnectProcesserBase::Finish();
}

Result ConnectTcpProcesser::Cancel() {
  progress_.cancel_requested = true;
  return Result::Ok;
}

// A task's notice in any other state is the late one of an aborted command.
bool ConnectTcpProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  using enum State;
  const State state = status_.state;
  const bool side_by_side =
      state == SearchingAndAssigning || state == StoppingAfterFind || state == StoppingAfterFailure;
  switch (message.notice) {
    case Notice::CommandStep:
    case Notice::TcpOpened:
    case Notice::TcpOpenFailed: return true;
    case Notice::TcpClosed: return state == ClosingOldLink;
    case Notice::PingEnded: return state == PingingAddress || state == Confirmed;
    case Notice::UdpSearchEnded: return state == SearchingAtAddress || side_by_side;
    case Notice::BootpAssignEnded: return side_by_side;
    case Notice::UdpSetAddressEnded: return state == SettingAddress;
    default: return false;
  }
}

void ConnectTcpProcesser::OnMessage(const NoticeMessage& message) {
  switch (message.notice) {
    case Notice::CommandStep: return RunStep(static_cast<State>(message.wparam));
    case Notice::TcpOpened: return OnLinkOpened();
    case Notice::TcpOpenFailed: return OnLinkNotOpened();
    case Notice::TcpClosed: return Start();
    case Notice::PingEnded: return OnPingEnded(CodeOf(message));
    case Notice::UdpSearchEnded: return OnSearchEnded(CodeOf(message));
    case Notice::BootpAssignEnded: return OnAssignmentEnded(CodeOf(message));
    case Notice::UdpSetAddressEnded: return OnAddressSettingEnded(CodeOf(message));
    default: RecordError(true);
  }
}

void ConnectTcpProcesser::OnTimer() {
  if (status_.state == State::CheckingSensor) return GoTo(State::CheckingSensor);
  StopTimer();
  if (status_.state == State::Delaying) return Connect(order_.target);
  TcpCommTask_RequestConnect(progress_.peer);
}

void ConnectTcpProcesser::Start() {
  Controller().ClearSensorData();
  status_.state = State::Connecting;
  switch (order_.kind) {
    case AutoConnectKind::StoredInfo:
      if (GUIData_ConnectInfo.type == ConnectionType::Automatic) {
        status_.phase = Phase::AutomaticAddress;
        return GoTo(State::PingingAddress);
      }
      status_.phase = Phase::Target;
      return Connect({GUIData_ConnectInfo.address, GUIData_ConnectInfo.port});
    case AutoConnectKind::Target: status_.phase = Phase::Target; return Connect(order_.target);
    case AutoConnectKind::DelayedTarget: status_.phase = Phase::DelayedTarget; return GoTo(State::Delaying);
    case AutoConnectKind::OtherTarget: status_.phase = Phase::OtherTarget; return Connect(order_.target);
  }
}

void ConnectTcpProcesser::GoTo(State state) {
  status_.state = state;
  PostStep(state);
}

void ConnectTcpProcesser::RunStep(State state) {
  const tsNETWORK_ADDR& address = GUIData_ConnectInfo.automatic_address;
  switch (state) {
    case State::Delaying: return StartTimer(TimerId::General, kConnectDelay);
    case State::PausingBeforeRetry: return StartTimer(TimerId::General, kRetryPause);
    case State::PingingAddress: return PingAutomaticAddress();
    case State::SearchingAtAddress: Check(StartSearch()); return;
    case State::SearchingAndAssigning: return StartSearchAndAssignment();
    case State::SettingAddress: return SetAddress();
    case State::ConnectingToAddress: return Connect({address, progress_.port});
    case State::CheckingSensor: return CheckSensor();
    case State::Asking:
    case State::AskingAboutProfinet:
      return PostToMainWindow(Notice::AutoConnectNeedsConfirmation, state == State::AskingAboutProfinet);
    case State::Confirmed:
      if (progress_.sensor_at_address) return GoTo(State::ConnectingToAddress);
      // Another device may have taken the address while the user was thinking.
      Check(StartTracedPing(address, kAddressInUseTimeout));
      return;
    default: RecordError(true);
  }
}

void ConnectTcpProcesser::Connect(const tsCONNECT_TARGET& target) {
  progress_.peer = target;
  progress_.connect_window.emplace(kConnectWindow);
  TcpCommTask_RequestConnect(target);
}

void ConnectTcpProcesser::PingAutomaticAddress() {
  const auto address = ConnectLib_GetAutoAssignIp(kNoAddress.abyAddr, order_.pc);
  if (!address) return Fail(teERROR_CODE::InvalidNetworkParameter);
  GUIData_ConnectInfo.automatic_address = *address;
  Check(StartTracedPing(*address, kAddressInUseTimeout));
}

void ConnectTcpProcesser::StartSearchAndAssignment() {
  status_.retries = 0;
  if (!Check(StartSearch())) return;

  constexpr tsMAC_ADDRESS kAnySensor = {};
  progress_.port = kDefaultSensorPort;
  TraceAddressSetting(NewSetting(), kAnySensor);
  progress_.stored_code = BootpServerTask_StartAssign(NewSetting(), kAnySensor, kAssignTimeout);
  if (Failed(progress_.stored_code)) StopTasks(State::StoppingAfterFailure);
}

void ConnectTcpProcesser::SetAddress() {
  const tsMAC_ADDRESS& mac = progress_.address_assigned ? progress_.answered_mac : FoundSensor().sMacAddress;
  progress_.port = progress_.address_assigned ? kDefaultSensorPort : FoundSensor().sNetwork.wPortNo;
  TraceAddressSetting(NewSetting(), mac);
  Check(ConnectComTask_StartSetIp(NewSetting(), mac));
}

void ConnectTcpProcesser::CheckSensor() {
  const bool automatic = status_.phase == Phase::AutomaticAddress;
  uint8_t mode = SensorMode::Count;
  teERROR_CODE code =
      Sensor().GetSensorMode(automatic ? ModeSelector::AutomaticAddress : ModeSelector::FixedAddress, mode);
  if (Succeeded(code) && mode != SensorMode::Starting) code = Sensor().GetSystemInfo();
  if (code == teERROR_CODE::SensorInUse) progress_.reason = ConnectFailure::SensorInUse;
  if (!Check(code)) return;

  if (mode != SensorMode::Starting) {
    Controller().Command<ConnectedProcesser>().SetConnection({order_.kind, order_.target, progress_.address_assigned});
    FinishWith(Notice::ConnectStepDone, mode, ConnectSource::Automatic);
  } else if (++status_.retries == kModePolls) {
    Fail(ConnectFailure::SensorNotReady);
  } else if (!IsTimerActive()) {
    StartTimer(TimerId::General);
  }
}

void ConnectTcpProcesser::OnLinkOpened() {
  if (progress_.cancel_requested) {
    Controller().Disconnect(Announce::No);
    return FinishWith(Notice::AutoConnectCancelled);
  }
  PostToMainWindow(Notice::AutoConnectLinkOpened);
  status_.retries = 0;
  GoTo(State::CheckingSensor);
}

void ConnectTcpProcesser::OnLinkNotOpened() {
  if (progress_.cancel_requested) return FinishWith(Notice::AutoConnectCancelled);
  if (progress_.connect_window && !progress_.connect_window->HasPassed()) return GoTo(State::PausingBeforeRetry);
  const ConnectFailure reason = kNotReachedReasons[static_cast<size_t>(status_.phase)];
  FinishWith(Notice::ConnectStepFailed, order_.long_search ? ConnectFailure::LongSearchFailed : reason);
}

void ConnectTcpProcesser::OnPingEnded(teERROR_CODE code) {
  const bool first = status_.state == State::PingingAddress;
  if (MeansNoAnswer(code)) return GoTo(first ? State::SearchingAndAssigning : State::SettingAddress);
  if (code != teERROR_CODE::None) return Fail(code);
  if (first) return GoTo(State::SearchingAtAddress);
  Fail(ConnectFailure::Conflict);
}

void ConnectTcpProcesser::OnSearchEnded(teERROR_CODE code) {
  ConnectTrace.discovery_result = static_cast<uint32_t>(code);

  // The count stays 0, since this is no search that the front end has asked for.
  const SensorList sensors = ConnectComTask_GetSensors();
  std::ranges::copy(sensors, GUIData_SearchResult.sensors.begin());
  switch (status_.state) {
    case State::SearchingAtAddress: return OnSearchAtAddressEnded(sensors.size());
    case State::SearchingAndAssigning: return OnSearchBesideAssignmentEnded(code, sensors.size());
    case State::StoppingAfterFind: return GoTo(State::SettingAddress);
    default: return Fail();
  }
}

void ConnectTcpProcesser::OnSearchAtAddressEnded(size_t count) {
  if (count == 0) return Fail(ConnectFailure::NoSensorFound);
  if (count > 1 || !SameBytes(FoundSensor().sNetwork.abyIp, GUIData_ConnectInfo.automatic_address.abyAddr)) {
    return Fail(ConnectFailure::Conflict);
  }
  progress_.port = FoundSensor().sNetwork.wPortNo;
  progress_.sensor_at_address = true;
  GoTo(AskingOr(State::ConnectingToAddress));
}

void ConnectTcpProcesser::OnSearchBesideAssignmentEnded(teERROR_CODE code, size_t count) {
  const uint32_t searches = order_.long_search ? kLongSearches : kSearches;
  if (count == 0 && code == teERROR_CODE::TimedOut && ++status_.retries < searches) {
    code = StartSearch();
    if (Succeeded(code)) return;
    progress_.stored_code = code;
    return status_.bootp_done ? Fail() : StopTasks(State::StoppingAfterFailure);
  }

  status_.search_done = true;
  if (count == 0) {
    StoreUnlessSilence(code);
    if (status_.bootp_done) Fail();
  } else if (count == 1) {
    status_.retries = 0;
    status_.bootp_done ? GoTo(AskingOr(State::SettingAddress)) : StopTasks(State::StoppingAfterFind);
  } else {
    progress_.reason = ConnectFailure::Conflict;
    status_.bootp_done ? Fail() : StopTasks(State::StoppingAfterFailure);
  }
}

void ConnectTcpProcesser::OnAssignmentEnded(teERROR_CODE code) {
  ConnectTrace.bootp_result = static_cast<uint32_t>(code);
  const SensorList answered = BootpServerTask_GetSensors();
  const bool assigned = code == teERROR_CODE::None && !answered.empty();
  if (assigned) {
    progress_.address_assigned = true;
    progress_.answered_mac = answered.front().sMacAddress;
    // The searches in vain must not use up the attempts of the address setting.
    status_.retries = 0;
  }

  switch (status_.state) {
    case State::SearchingAndAssigning:
      status_.bootp_done = true;
      if (assigned) return status_.search_done ? GoTo(State::SettingAddress) : StopTasks(State::StoppingAfterFind);
      StoreUnlessSilence(code);
      if (status_.search_done) Fail();
      return;
    case State::StoppingAfterFind: return GoTo(AskingOr(State::SettingAddress));
    default:
      if (!assigned) return Fail();
      // One sensor has the address now, whatever the search made of it.
      progress_.reason = ConnectFailure::Unspecified;
      return GoTo(State::SettingAddress);
  }
}

void ConnectTcpProcesser::OnAddressSettingEnded(teERROR_CODE code) {
  ConnectTrace.discovery_result = static_cast<uint32_t>(code);
  if (code == teERROR_CODE::None) return GoTo(State::ConnectingToAddress);
  if (++status_.retries < kAddressSettingAttempts) return GoTo(State::SettingAddress);
  Fail(ConnectFailure::AddressNotTaken, code);
}

ConnectTcpProcesser::State ConnectTcpProcesser::AskingOr(State next) const {
  const uint8_t protocol = FoundSensor().byFieldNetworkProtocol;
  if (progress_.address_assigned || (protocol == FieldNetworkProtocol::None && !FoundSensor().byFtpEnable)) return next;
  return protocol == FieldNetworkProtocol::Profinet ? State::AskingAboutProfinet : State::Asking;
}

tsNETWORK_SETTING ConnectTcpProcesser::NewSetting() const {
  tsNETWORK_SETTING setting = order_.pc;
  Copy(setting.abyIp, GUIData_ConnectInfo.automatic_address.abyAddr);
  Clear(setting.abyDefaultGateway);
  setting.wPortNo = progress_.port;
  return setting;
}

void ConnectTcpProcesser::StopTasks(State waiting) {
  CancelNetworkTasks();
  status_.state = waiting;
}

// Another program may hold the BOOTP port, and the search can still find a sensor then.
void ConnectTcpProcesser::StoreUnlessSilence(teERROR_CODE code) {
  if (Failed(code) && !MeansNoAnswer(code) && code != teERROR_CODE::SocketNotBound) progress_.stored_code = code;
}

bool ConnectTcpProcesser::Check(teERROR_CODE code) {
  if (!Failed(CheckError(code))) return true;
  Fail(code);
  return false;
}

void ConnectTcpProcesser::Fail(teERROR_CODE code) {
  ConnectFailure reason = progress_.reason;
  if (Failed(progress_.stored_code)) {
    code = progress_.stored_code;
  } else if (status_.state == State::SearchingAndAssigning && status_.search_done && status_.bootp_done &&
             reason == ConnectFailure::Unspecified) {
    reason = ConnectFailure::NoSensorFound;
  }
  PostConnectStepFailed(order_.long_search ? ConnectFailure::LongSearchFailed : reason, !disconnected(), code);
  Finish();
}

void ConnectTcpProcesser::Fail(ConnectFailure reason, teERROR_CODE code) {
  progress_.reason = reason;
  Fail(code);
}

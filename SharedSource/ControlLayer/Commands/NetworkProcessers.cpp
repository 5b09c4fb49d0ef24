/*
 * Starts a discovery or BOOTP task in Begin, names the notice to wait for with Expect, and turns
 * the code in that notice into the command's ending in OnMessage. The search chains several tasks,
 * one after the other. The setting check judges by rules first and pings only if these leave the
 * question open. Whatever the ending, Finish cancels both tasks, so a new command does not find
 * one still busy.
 */
#include "SharedSource/ControlLayer/Commands/NetworkProcessers.h"

#include <algorithm>
#include <bit>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/DataIO/Link/BootpServerTask.h"
#include "SharedSource/DataIO/Link/ConnectComTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

namespace {

constexpr int kSearchRounds = 2;
constexpr std::chrono::milliseconds kSearchRoundTime{1500};
constexpr std::chrono::milliseconds kAssignTimeout{6000};

// In a table row, any one bit of flags selects the row.
struct Finding {
  uint32_t flags;
  NetworkVerdict verdict;
  NetworkReason reason;
};

// The first that applies is reported. Subnets that differ are no matter when both sides have a gateway.
constexpr Finding kFindings[] = {
    {NetworkFlag::BadAddress, NetworkVerdict::Fault, NetworkReason::BadAddress},
    {NetworkFlag::MaskOutOfRange, NetworkVerdict::Fault, NetworkReason::MaskOutOfRange},
    {NetworkFlag::MaskNotContiguous, NetworkVerdict::Fault, NetworkReason::MaskNotContiguous},
    {NetworkFlag::PortReserved | NetworkFlag::PortZero, NetworkVerdict::Fault, NetworkReason::BadPort},
    {NetworkFlag::GatewayIsAddress, NetworkVerdict::Fault, NetworkReason::GatewayIsAddress},
    {NetworkFlag::SensorHasNoGateway, NetworkVerdict::Remark, NetworkReason::SensorHasNoGateway},
    {NetworkFlag::SensorGatewayOutside, NetworkVerdict::Remark, NetworkReason::SensorGatewayOutside},
    {NetworkFlag::PcHasNoGateway, NetworkVerdict::Remark, NetworkReason::PcHasNoGateway},
    {NetworkFlag::PcGatewayOutside, NetworkVerdict::Remark, NetworkReason::PcGatewayOutside},
};

Finding Judge(const NetworkCheck& check) {
  const uint32_t flags = ConnectLib_CheckNetworkSetting(check.pc, check.sensor, check.gateway_test);
  // Equal addresses are looked at only when no fault flag is set, so a malformed setting is
  // reported with its own reason. Otherwise the row order decides: with different addresses,
  // PortZero and SensorHasNoGateway together give Fault and BadPort, because that row comes first.
  if (!(flags & NetworkFlag::AnyFault) && SameBytes(check.sensor.abyIp, check.pc.abyIp)) {
    return {flags, NetworkVerdict::Fault, NetworkReason::AddressInUse};
  }
  const auto finding = std::ranges::find_if(kFindings, [&](const Finding& row) { return (row.flags & flags) != 0; });
  return finding != std::end(kFindings) ? *finding : Finding{flags, NetworkVerdict::Sound, NetworkReason::None};
}

// The address of the stored network setting counts in any state, the automatic one only during an
// active automatic connection.
bool IsOwnAddress(AddressBytes address) {
  const bool automatic = Controller().state().IsActive() && GUIData_ConnectInfo.type == ConnectionType::Automatic;
  return ConnectLib_IsSameAddress(address, CommData_NetworkSetting.abyIp) ||
         (automatic && ConnectLib_IsSameAddress(address, GUIData_ConnectInfo.automatic_address.abyAddr));
}

// A later answer replaces an earlier one, and a full list takes no new sensor.
template <size_t kCapacity>
void Merge(FoundSensors<kCapacity>& found, const SensorList& more) {
  SensorList all(found.sensors.begin(), found.sensors.begin() + found.count);
  for (const tsCAMERA_SEARCH_RSP& sensor : more) ListSensor(all, sensor);
  // The merged list may outgrow the array. With a capacity of 8, a list of 9 is cut to its first
  // 8.
  found.count = static_cast<uint16_t>(std::min(all.size(), kCapacity));
  std::copy_n(all.begin(), found.count, found.sensors.begin());
}

}  // namespace

teERROR_CODE StartTracedPing(const tsNETWORK_ADDR& address, std::chrono::milliseconds timeout) {
  ConnectTrace.ping_target = address;
  return ConnectComTask_StartPing(address, timeout);
}

void TraceAddressSetting(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac) {
  Copy(ConnectTrace.requested_setting.abyIP, setting.abyIp);
  Copy(ConnectTrace.requested_setting.abyMask, setting.abySubnetMask);
  Copy(ConnectTrace.requested_setting.abyGateway, setting.abyDefaultGateway);
  // std::bit_cast compiles only while both types have the same size.
  ConnectTrace.requested_mac = std::bit_cast<tsMAC_ADDR>(mac);
}

void CancelNetworkTasks() {
  ConnectComTask_Cancel();
  BootpServerTask_Cancel();
}

void NetworkProcesserBase::Finish() {
  CancelNetworkTasks();
  AsyncCommandProcesserBase::Finish();
}

Result SearchCameraProcesser::Begin() {
  rounds_ended_ = 0;
  // The BOOTP list is not emptied here: it keeps the sensors of the previous search until the
  // listening has ended.
  GUIData_SearchResult.count = 0;
  return CheckCommandResult(StartNextStep());
}

void SearchCameraProcesser::OnMessage(const NoticeMessage& message) {
  // A round that nobody answers is a normal outcome and must not end the search.
  if (!MeansNoAnswer(CodeOf(message)) && FinishIfFailed(CodeOf(message), Notice::SearchFailed)) return;
  if (message.notice == Notice::BootpListenEnded) {
    GUIData_BootpResult.count = 0;
    Merge(GUIData_BootpResult, BootpServerTask_GetSensors());
    return FinishWith(Notice::SearchDone);
  }
  Merge(GUIData_SearchResult, ConnectComTask_GetSensors());
  ++rounds_ended_;
  // The command is already running, so a step that cannot start has to be reported by a notice and
  // not by a return value.
  if (Failed(CheckCommandResult(StartNextStep()))) FinishWith(Notice::SearchFailed);
}

teERROR_CODE SearchCameraProcesser::StartNextStep() {
  // With 0 or 1 rounds ended another broadcast starts, with 2 the listening does. The rounds are
  // given 2 x 1500 = 3000 ms in all.
  if (rounds_ended_ < kSearchRounds) {
    Expect(Notice::UdpSearchEnded);
    return ConnectComTask_StartSearch(kMaxSearchResults, SearchScope::Subnet, kSearchRoundTime);
  }
  Expect(Notice::BootpListenEnded);
  return BootpServerTask_StartListen();
}

void CheckTargetExistProcesser::SetTarget(const tsNETWORK_ADDR& address, std::chrono::milliseconds timeout) {
  address_ = address;
  timeout_ = timeout;
}

Result CheckTargetExistProcesser::Begin() {
  Expect(Notice::PingEnded);
  return CheckCommandResult(StartTracedPing(address_, timeout_));
}

void CheckTargetExistProcesser::OnMessage(const NoticeMessage& message) {
  const teERROR_CODE code = CodeOf(message);
  // Every code but None counts as no answer, and goes along so that the receiver can tell silence
  // from a failed ping.
  FinishWith(code == teERROR_CODE::None ? Notice::TargetAnswered : Notice::TargetDidNotAnswer, code);
}

Result CheckNetworkParameterProcesser::Begin() {
  const Finding finding = Judge(check_);
  verdict_ = finding.verdict;
  reason_ = finding.reason;
  // A faulty setting needs no ping. A sensor's own address must not get one, since the sensor
  // itself would answer and the address would be reported as in use.
  if (verdict_ == NetworkVerdict::Fault || (check_.own_address_allowed && IsOwnAddress(check_.sensor.abyIp))) {
    FinishWith(Notice::NetworkCheckDone, verdict_, reason_);
    return Result::Ok;
  }
  Expect(Notice::PingEnded);
  return CheckCommandResult(StartTracedPing(ConnectLib_CopyAddress(check_.sensor.abyIp), kAddressInUseTimeout));
}

void CheckNetworkParameterProcesser::OnMessage(const NoticeMessage& message) {
  const teERROR_CODE code = CodeOf(message);
  // Silence is the good outcome here: the address is free, and the verdict from Begin stands,
  // which may be a Remark. An answer replaces that verdict with a Fault.
  if (MeansNoAnswer(code)) return FinishWith(Notice::NetworkCheckDone, verdict_, reason_);
  if (FinishIfFailed(code, Notice::NetworkCheckFailed)) return;
  FinishWith(Notice::NetworkCheckDone, NetworkVerdict::Fault, NetworkReason::AddressInUse);
}

void SetNetworkBootpProcesser::SetAssignment(const tsMAC_ADDRESS& mac, const tsNETWORK_SETTING& setting) {
  mac_ = mac;
  setting_ = setting;
}

Result SetNetworkBootpProcesser::Begin() {
  TraceAddressSetting(setting_, mac_);
  Expect(Notice::BootpAssignEnded);
  return CheckError(BootpServerTask_StartAssign(setting_, mac_, kAssignTimeout));
}

// Unlike in the search, a missing answer is a failure here.
void SetNetworkBootpProcesser::OnMessage(const NoticeMessage& message) {
  FinishWith(CodeOf(message) == teERROR_CODE::None ? Notice::BootpSettingDone : Notice::BootpSettingFailed);
}

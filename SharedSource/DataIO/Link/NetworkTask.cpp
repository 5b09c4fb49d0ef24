#include "SharedSource/DataIO/Link/NetworkTask.h"

#include <algorithm>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"

using platform::SocketStatus;

void ListSensor(SensorList& list, const tsCAMERA_SEARCH_RSP& sensor) {
  const auto listed = std::ranges::find_if(
      list, [&](const tsCAMERA_SEARCH_RSP& other) { return SameBytes(other.sMacAddress, sensor.sMacAddress); });
  if (listed == list.end()) {
    list.push_back(sensor);
  } else {
    *listed = sensor;
  }
}

bool NetworkTask::Start() {
  return thread_.Start([this] { ThreadMain(); });
}

teERROR_CODE NetworkTask::Initialize(const tsNETWORK_SETTING& pc) {
  if (ConnectLib_CheckNetworkSetting(pc) & NetworkFlag::AnyFault) return teERROR_CODE::InvalidNetworkParameter;
  if (busy_) return teERROR_CODE::NetworkTaskBusy;
  pc_ = pc;
  return teERROR_CODE::None;
}

bool NetworkTask::IsSoundSetting(const tsNETWORK_SETTING& sensor) const {
  const uint32_t flags = ConnectLib_CheckNetworkSetting(pc_.value_or(tsNETWORK_SETTING{}), sensor, GatewayTest::Apply);
  return (flags & NetworkFlag::AnyFault) == 0;
}

teERROR_CODE NetworkTask::Request(Notice notice, Count count, Operation operation) {
  const auto lock = thread_.Lock();
  if (!pc_ || busy_) return teERROR_CODE::NetworkTaskBusy;
  requested_ = Job{notice, count, std::move(operation), *pc_};
  busy_ = true;
  thread_.Signal();
  return teERROR_CODE::None;
}

bool NetworkTask::Cancel() {
  const auto lock = thread_.Lock();
  cancel_ = busy_.load();
  return busy_;
}

SensorList NetworkTask::Sensors() {
  const auto lock = thread_.Lock();
  return sensors_;
}

void NetworkTask::ThreadMain() {
  auto lock = thread_.Lock();
  while (thread_.Wait(lock, [this] { return requested_.has_value(); })) {
    const Job job = *std::exchange(requested_, std::nullopt);
    lock.unlock();
    Run run = {job.pc, cancel_, thread_.stopping()};
    const teERROR_CODE code = job.operation(run);
    lock.lock();

    // A library that is being unloaded could not take the notice back.
    if (thread_.stopping()) break;
    sensors_ = std::move(run.sensors);
    cancel_ = busy_ = false;
    PostToMainWindow(job.notice, code, job.count == Count::Yes ? sensors_.size() : 0);
  }

  // The task is never destroyed, so what it holds on the heap would outlast the library.
  requested_.reset();
  sensors_ = SensorList();
}

teERROR_CODE BroadcastSocket::Open(const tsNETWORK_SETTING& pc, uint16_t port) {
  socket_ = platform::GetSockets().OpenUdp();
  if (!socket_) return teERROR_CODE::SocketNotCreated;
  if (!socket_->AllowBroadcast()) return teERROR_CODE::SocketOptionFailed;
  const bool bound = ConnectLib_BindWithRetry(*socket_, ConnectLib_CopyAddress(pc.abyIp), port);
  return bound ? teERROR_CODE::None : teERROR_CODE::SocketNotBound;
}

bool BroadcastSocket::Send(std::span<const uint8_t> datagram, const tsNETWORK_ADDR& address, uint16_t port) {
  return ConnectLib_SendToWithRetry(*socket_, datagram, address, port);
}

std::optional<std::span<const uint8_t>> BroadcastSocket::Receive() {
  platform::SocketTransfer received = {ConnectLib_WaitReadable(*socket_)};
  platform::Endpoint sender;
  if (received.status == SocketStatus::Ok) received = socket_->ReceiveFrom(buffer_, sender);
  if (received.status != SocketStatus::Ok && received.status != SocketStatus::Pending) return std::nullopt;
  return std::span(buffer_, received.bytes <= kMaxDatagramSize ? received.bytes : 0);
}

std::chrono::milliseconds TimeLimit::Left() const {
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(end_ - platform::GetClock().Now()), {});
}

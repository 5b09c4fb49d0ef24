#include "SharedSource/DataIO/Link/BootpServerTask.h"

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Link/BootpServicePort.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

using namespace BootpServicePort;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds kListenTime{7000};

class BootpTask : public NetworkTask {};
NetworkTask& Task() { return platform::Immortal<BootpTask>(); }

// The front end should have let an operation end before it unloads the library.
struct UnloadCheck {
  ~UnloadCheck() { RecordError(Task().busy()); }
};

// Nothing unless this is a plain BOOTP request of one of our own sensors.
std::optional<tsCAMERA_SEARCH_RSP> IdentifySensor(std::span<const uint8_t> datagram) {
  RequestInfo request;
  if (ReadBootRequest(request, datagram) != Code::Ok || request.type != MessageType::Bootp || !request.identity ||
      !ConnectLibUtility_IsOwnSensor(request.hardware_address, request.identity->model)) {
    return std::nullopt;
  }
  tsCAMERA_SEARCH_RSP sensor = {.sMacAddress = request.hardware_address};
  request.identity->model.copy(sensor.sModelName.acModelName, sizeof(sensor.sModelName.acModelName));
  return sensor;
}

teERROR_CODE Listen(NetworkTask::Run& run) {
  BroadcastSocket socket;
  if (const teERROR_CODE code = socket.Open(run.pc, kServerPort); Failed(code)) return code;
  for (const TimeLimit limit(kListenTime); !run.cancelled();) {
    if (run.sensors.size() == kMaxBootpResults || limit.HasPassed()) return teERROR_CODE::None;
    const auto datagram = socket.Receive();
    if (!datagram) return teERROR_CODE::NoAnswer;
    if (const auto sensor = IdentifySensor(*datagram)) ListSensor(run.sensors, *sensor);
  }
  return teERROR_CODE::Cancelled;
}

teERROR_CODE Assign(NetworkTask::Run& run, const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac,
                    milliseconds timeout) {
  const ServerSetting server = {.address = ConnectLib_CopyAddress(run.pc.abyIp),
                                .mask = ConnectLib_CopyAddress(run.pc.abySubnetMask)};
  const ReplySettingInput client = {.address = ConnectLib_CopyAddress(setting.abyIp),
                                    .mask = ConnectLib_CopyAddress(setting.abySubnetMask),
                                    .gateway = ConnectLib_CopyAddress(setting.abyDefaultGateway)};
  const bool any_sensor = SameBytes(mac, tsMAC_ADDRESS{});

  BroadcastSocket socket;
  if (const teERROR_CODE code = socket.Open(run.pc, kServerPort); Failed(code)) return code;
  for (const TimeLimit limit(timeout); !run.cancelled();) {
    if (limit.HasPassed()) return teERROR_CODE::TimedOut;
    const auto request = socket.Receive();
    if (!request) return teERROR_CODE::NoAnswer;
    const auto sensor = IdentifySensor(*request);
    if (!sensor || !(any_sensor || SameBytes(sensor->sMacAddress, mac))) continue;

    const ReplyResult reply = WriteBootReply(server, *request, client);
    if (reply.error.code == Code::OptionsTooLong) return teERROR_CODE::Internal;
    if (reply.bytes.empty() || !socket.Send(reply.bytes, reply.target.address, reply.target.port)) continue;
    run.sensors = {*sensor};
    return teERROR_CODE::None;
  }
  return teERROR_CODE::Cancelled;
}

}  // namespace

void BootpServerTask_Start() {
  Task().Start();
  static const UnloadCheck unload_check;
}

teERROR_CODE BootpServerTask_Initialize(const tsNETWORK_SETTING& pc) { return Task().Initialize(pc); }

teERROR_CODE BootpServerTask_StartListen() {
  return Task().Request(Notice::BootpListenEnded, NetworkTask::Count::Yes, Listen);
}

teERROR_CODE BootpServerTask_StartAssign(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac,
                                         milliseconds timeout) {
  if (!Task().IsSoundSetting(setting)) return teERROR_CODE::InvalidNetworkParameter;
  return Task().Request(Notice::BootpAssignEnded, NetworkTask::Count::No,
                        [=](NetworkTask::Run& run) { return Assign(run, setting, mac, timeout); });
}

SensorList BootpServerTask_GetSensors() { return Task().Sensors(); }

teERROR_CODE BootpServerTask_Cancel() {
  Task().Cancel();
  return Task().initialized() ? teERROR_CODE::None : teERROR_CODE::NetworkTaskBusy;
}

#include "SharedSource/DataIO/Link/ConnectComTask.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/DataIO/Link/Win32Ping.h"

using std::chrono::milliseconds;

namespace {

constexpr milliseconds kSetIpTimeout{1000};

// Short enough not to hold up the unloading of the library.
constexpr milliseconds kSleepSlice{100};

class DiscoveryTask : public NetworkTask {};
NetworkTask& Task() { return platform::Immortal<DiscoveryTask>(); }

// For the GUI thread, and released when the library is unloaded. A ping takes a copy along.
PingLibrary ping_library;

teERROR_CODE Ping(const NetworkTask::Run& run, const PingLibrary& library, const tsNETWORK_ADDR& address,
                  milliseconds timeout) {
  const TimeLimit limit(timeout);
  const teERROR_CODE code =
      Win32Ping_Ping(library, ConnectLib_CopyAddress(run.pc.abyIp), address, timeout, run.stopping);
  // A caller that pings until a sensor is up must not spin.
  while (code == teERROR_CODE::NoAnswer && !limit.HasPassed() && !run.stopping) {
    platform::GetClock().Sleep(std::min(limit.Left(), kSleepSlice));
  }
  return code;
}

teERROR_CODE Broadcast(BroadcastSocket& socket, const tsNETWORK_SETTING& pc, SearchScope scope,
                       std::span<const uint8_t> request) {
  if (const teERROR_CODE code = socket.Open(pc, 0); Failed(code)) return code;
  const uint32_t subnet_broadcast =
      ConnectLib_AddressToNumber(pc.abyIp) | ~ConnectLib_AddressToNumber(pc.abySubnetMask);
  const tsNETWORK_ADDR address =
      scope == SearchScope::Subnet ? ConnectLib_NumberToAddress(subnet_broadcast) : kBroadcastAddress;
  return socket.Send(request, address, kDefaultSensorPort) ? teERROR_CODE::None : teERROR_CODE::DatagramNotSent;
}

teERROR_CODE Search(NetworkTask::Run& run, size_t maximum, SearchScope scope, milliseconds timeout) {
  BroadcastSocket socket;
  if (const teERROR_CODE code = Broadcast(socket, run.pc, scope, BytesOf(MakeSearchRequest(scope))); Failed(code)) {
    return code;
  }
  for (const TimeLimit limit(timeout); !run.cancelled();) {
    if (run.sensors.size() == maximum) return teERROR_CODE::None;
    if (limit.HasPassed()) return teERROR_CODE::TimedOut;
    const auto datagram = socket.Receive();
    if (!datagram) return teERROR_CODE::NoAnswer;
    if (const auto sensor = ReadSearchReply(*datagram)) ListSensor(run.sensors, *sensor);
  }
  return teERROR_CODE::Cancelled;
}

teERROR_CODE SetIp(const NetworkTask::Run& run, const tsNETWORK_SETTING_BROADCAST& wanted) {
  BroadcastSocket socket;
  if (const teERROR_CODE code = Broadcast(socket, run.pc, SearchScope::Wire, MakeAddressRequest(wanted));
      Failed(code)) {
    return code;
  }
  for (const TimeLimit limit(kSetIpTimeout); !run.cancelled();) {
    const auto datagram = socket.Receive();
    if (!datagram) return teERROR_CODE::NoAnswer;
    if (const auto status = ReadAddressReply(*datagram, wanted)) return static_cast<teERROR_CODE>(*status);
    if (limit.HasPassed()) return teERROR_CODE::TimedOut;
  }
  return teERROR_CODE::Cancelled;
}

}  // namespace

void ConnectComTask_Start() {
  if (!Task().Start()) return;
  ping_library = Win32Ping_Load(u"Iphlpapi.dll");
  if (!ping_library) ping_library = Win32Ping_Load(u"Icmp.dll");
  RecordError(!ping_library);
}

teERROR_CODE ConnectComTask_Initialize(const tsNETWORK_SETTING& pc) { return Task().Initialize(pc); }

teERROR_CODE ConnectComTask_StartPing(const tsNETWORK_ADDR& address, milliseconds timeout) {
  return Task().Request(Notice::PingEnded, NetworkTask::Count::No, [=, library = ping_library](NetworkTask::Run& run) {
    return Ping(run, library, address, timeout);
  });
}

teERROR_CODE ConnectComTask_StartSearch(size_t maximum, SearchScope scope, milliseconds timeout) {
  return Task().Request(Notice::UdpSearchEnded, NetworkTask::Count::Yes,
                        [=](NetworkTask::Run& run) { return Search(run, maximum, scope, timeout); });
}

SensorList ConnectComTask_GetSensors() { return Task().Sensors(); }

teERROR_CODE ConnectComTask_StartSetIp(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac) {
  if (!Task().IsSoundSetting(setting)) return teERROR_CODE::InvalidNetworkParameter;
  return Task().Request(Notice::UdpSetAddressEnded, NetworkTask::Count::No, [=](NetworkTask::Run& run) {
    return SetIp(run, {mac, setting});
  });
}

teERROR_CODE ConnectComTask_Cancel() { return Task().Cancel() ? teERROR_CODE::None : teERROR_CODE::NetworkTaskBusy; }

#include "SharedSource/DataIO/Link/ConnectLib.h"

#include <algorithm>
#include <bit>

#include "SharedSource/DataIO/Link/AddressRules.h"
#include "SharedSource/DataIO/Link/BootpServerTask.h"
#include "SharedSource/DataIO/Link/ConnectComTask.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"

using namespace BootpServicePort;

namespace {

constexpr uint32_t kLoopbackNetwork = 127;

// The smallest subnet, 255.255.255.248, that the PC's own setting may have.
constexpr int kMinPcHostBits = 3;

struct Subnet {
  explicit Subnet(const tsNETWORK_SETTING& setting)
      : address(ConnectLib_AddressToNumber(setting.abyIp)),
        mask(ConnectLib_AddressToNumber(setting.abySubnetMask)),
        gateway(ConnectLib_AddressToNumber(setting.abyDefaultGateway)) {}

  bool operator==(const Subnet&) const = default;

  uint32_t Network() const { return address & mask; }

  uint32_t GatewayFlags(uint32_t missing, uint32_t outside) const {
    if (gateway == 0) return missing;
    return (gateway & mask) == Network() ? 0 : outside;
  }

  uint32_t address;
  uint32_t mask;
  uint32_t gateway;
};

uint32_t FindAddressFault(const Subnet& subnet, int min_host_bits) {
  if (!ConnectLib_IsUnicastAddress(subnet.address)) return NetworkFlag::BadAddress;
  if (subnet.mask == 0 || subnet.mask == UINT32_MAX) return NetworkFlag::MaskOutOfRange;
  if (!IsValidSubnetMask(subnet.mask)) return NetworkFlag::MaskNotContiguous;
  if (std::countr_zero(subnet.mask) < min_host_bits) return NetworkFlag::MaskOutOfRange;
  return IsNetworkOrBroadcastAddress(subnet.address, subnet.mask) ? NetworkFlag::BadAddress : 0;
}

}  // namespace

teERROR_CODE ConnectLib_InitConnectionInfo(const tsNETWORK_SETTING& pc) {
  ConnectComTask_Start();
  BootpServerTask_Start();
  teERROR_CODE code = ConnectComTask_Initialize(pc);
  if (Succeeded(code)) code = BootpServerTask_Initialize(pc);
  if (Succeeded(code)) TcpCommTask_SetPcAddress(ConnectLib_CopyAddress(pc.abyIp));
  return code;
}

uint32_t ConnectLib_CheckNetworkSetting(const tsNETWORK_SETTING& setting) {
  return FindAddressFault(Subnet(setting), kMinPcHostBits);
}

uint32_t ConnectLib_CheckNetworkSetting(const tsNETWORK_SETTING& pc, const tsNETWORK_SETTING& sensor,
                                        GatewayTest gateway_test) {
  const Subnet subnet(sensor);
  if (const uint32_t fault = FindAddressFault(subnet, 0)) return fault;
  if (sensor.wPortNo == 0) return NetworkFlag::PortZero;
  if (sensor.wPortNo == kFieldNetworkPort) return NetworkFlag::PortReserved;
  if (gateway_test == GatewayTest::Apply && subnet.gateway == subnet.address) return NetworkFlag::GatewayIsAddress;
  return ConnectLib_CheckSubnetRelation(pc, sensor);
}

uint32_t ConnectLib_CheckSubnetRelation(const tsNETWORK_SETTING& pc, const tsNETWORK_SETTING& sensor) {
  const Subnet here(pc), there(sensor);
  if (here.Network() == there.Network()) return 0;
  return NetworkFlag::SubnetsDiffer | here.GatewayFlags(NetworkFlag::PcHasNoGateway, NetworkFlag::PcGatewayOutside) |
         there.GatewayFlags(NetworkFlag::SensorHasNoGateway, NetworkFlag::SensorGatewayOutside);
}

std::optional<tsNETWORK_ADDR> ConnectLib_GetAutoAssignIp(AddressBytes excluded, const tsNETWORK_SETTING& setting) {
  const Subnet subnet(setting);
  if (!IsValidSubnetMask(subnet.mask) || IsNetworkOrBroadcastAddress(subnet.address, subnet.mask)) return std::nullopt;
  for (const int step : {1, -1}) {
    for (uint32_t candidate = subnet.address + step; !IsNetworkOrBroadcastAddress(candidate, subnet.mask);
         candidate += step) {
      if (candidate != ConnectLib_AddressToNumber(excluded)) return ConnectLib_NumberToAddress(candidate);
    }
  }
  return std::nullopt;
}

uint32_t ConnectLib_AddressToNumber(AddressBytes address) {
  uint32_t number = 0;
  for (const uint8_t part : address) number = number << 8 | part;
  return number;
}

tsNETWORK_ADDR ConnectLib_NumberToAddress(uint32_t number) {
  const auto part = [number](int shift) { return static_cast<uint8_t>(number >> shift); };
  return {{part(24), part(16), part(8), part(0)}};
}

tsNETWORK_ADDR ConnectLib_CopyAddress(AddressBytes address) {
  return {{address[0], address[1], address[2], address[3]}};
}

bool ConnectLib_IsSameAddress(AddressBytes first, AddressBytes second) { return std::ranges::equal(first, second); }

bool ConnectLib_HaveSameAddresses(const tsNETWORK_SETTING& first, const tsNETWORK_SETTING& second) {
  return Subnet(first) == Subnet(second);
}

bool ConnectLib_IsUnicastAddress(uint32_t address) {
  return address != 0 && address >> 24 != kLoopbackNetwork && !IsClassDOrEAddress(address);
}

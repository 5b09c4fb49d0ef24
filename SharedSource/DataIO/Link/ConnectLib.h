// The PC's own network setting, the checks that every network setting must pass, and address arithmetic.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Common/ErrorDef.h"
#include "Common/Records/Network.h"

// An IPv4 address or mask in dotted order, as the records hold it.
using AddressBytes = std::span<const uint8_t, 4>;

// The sensor's field network listens here.
inline constexpr uint16_t kFieldNetworkPort = 44818;

inline constexpr tsNETWORK_ADDR kNoAddress = {};
inline constexpr tsNETWORK_ADDR kBroadcastAddress = {{255, 255, 255, 255}};
inline constexpr tsNETWORK_ADDR kLoopbackAddress = {{127, 0, 0, 1}};

// What the checks find. They stop at the first fault; the other flags tell how two sound settings relate.
namespace NetworkFlag {
inline constexpr uint32_t BadAddress = 0x1;
inline constexpr uint32_t MaskOutOfRange = 0x2;
inline constexpr uint32_t MaskNotContiguous = 0x4;
inline constexpr uint32_t PortReserved = 0x8;
inline constexpr uint32_t PortZero = 0x10;
inline constexpr uint32_t GatewayIsAddress = 0x20;
inline constexpr uint32_t AnyFault = 0xFFFF;

inline constexpr uint32_t SubnetsDiffer = 0x10000;  // The following four come only with this one.
inline constexpr uint32_t SensorHasNoGateway = 0x20000;
inline constexpr uint32_t SensorGatewayOutside = 0x40000;
inline constexpr uint32_t PcHasNoGateway = 0x80000;
inline constexpr uint32_t PcGatewayOutside = 0x100000;
}  // namespace NetworkFlag

enum class GatewayTest { Apply, Skip };

// Starts the discovery and BOOTP tasks, and makes this the PC's setting for them and for the TCP link.
// InvalidNetworkParameter when it has a fault; NetworkTaskBusy while a task is at work.
teERROR_CODE ConnectLib_InitConnectionInfo(const tsNETWORK_SETTING& pc);

// The NetworkFlags of a setting by itself: only its address and mask count.
uint32_t ConnectLib_CheckNetworkSetting(const tsNETWORK_SETTING& setting);

// The NetworkFlags of a sensor's setting, and of its relation to the PC's.
uint32_t ConnectLib_CheckNetworkSetting(const tsNETWORK_SETTING& pc, const tsNETWORK_SETTING& sensor,
                                        GatewayTest gateway_test);

// Only the flags of the relation.
uint32_t ConnectLib_CheckSubnetRelation(const tsNETWORK_SETTING& pc, const tsNETWORK_SETTING& sensor);

// The nearest host address above the setting's own, or else below it, that is not `excluded`. Nothing when the subnet
// has none, or the setting's address is no host address.
std::optional<tsNETWORK_ADDR> ConnectLib_GetAutoAssignIp(AddressBytes excluded, const tsNETWORK_SETTING& setting);

// An address as a number whose highest byte is the first, and back.
uint32_t ConnectLib_AddressToNumber(AddressBytes address);
tsNETWORK_ADDR ConnectLib_NumberToAddress(uint32_t number);

tsNETWORK_ADDR ConnectLib_CopyAddress(AddressBytes address);
bool ConnectLib_IsSameAddress(AddressBytes first, AddressBytes second);

// Address, mask and gateway.
bool ConnectLib_HaveSameAddresses(const tsNETWORK_SETTING& first, const tsNETWORK_SETTING& second);

// Not 0.0.0.0, loopback, multicast or reserved.
bool ConnectLib_IsUnicastAddress(uint32_t address);

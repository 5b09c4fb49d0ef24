// What makes an IPv4 address or mask usable, for the BOOTP server and for the checks of a network setting alike. Each
// is given as a number whose highest byte is the first.

#pragma once

#include <bit>
#include <cstdint>

namespace BootpServicePort {

// A run of ones and then a run of zeros, neither empty.
constexpr bool IsValidSubnetMask(uint32_t mask) { return mask != UINT32_MAX && std::has_single_bit(~mask + 1); }

// Multicast or reserved.
constexpr bool IsClassDOrEAddress(uint32_t address) {
  constexpr uint32_t kFirstMulticastNetwork = 224;
  return address >> 24 >= kFirstMulticastNetwork;
}

// The first or the last of its subnet.
constexpr bool IsNetworkOrBroadcastAddress(uint32_t address, uint32_t mask) {
  const uint32_t host = address & ~mask;
  return host == 0 || host == ~mask;
}

}  // namespace BootpServicePort

// The datagrams by which sensors are found and given an address. Each is a command frame's header and, without a data
// head, one record.

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "Common/Records/Network.h"
#include "SharedSource/DataIO/Link/CommandFrame.h"

enum class SearchScope {
  Wire,    // By 255.255.255.255, which also reaches a sensor whose address is of another subnet.
  Subnet,  // By the broadcast address of the PC's subnet.
};

tsCOMMAND_FRAME_HEADER MakeSearchRequest(SearchScope scope);

// Nothing unless this is a search reply, and from one of our own sensors.
std::optional<tsCAMERA_SEARCH_RSP> ReadSearchReply(std::span<const uint8_t> datagram);

using AddressRequest = std::array<uint8_t, sizeof(tsCOMMAND_FRAME_HEADER) + sizeof(tsNETWORK_SETTING_BROADCAST)>;
AddressRequest MakeAddressRequest(const tsNETWORK_SETTING_BROADCAST& wanted);

// The sensor's status. Nothing unless this is the reply to that very request.
std::optional<uint16_t> ReadAddressReply(std::span<const uint8_t> datagram, const tsNETWORK_SETTING_BROADCAST& wanted);

// Which sensor to connect to, which sensors were found, and what the last attempts came to.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Network.h"

inline constexpr size_t kMaxSearchResults = 16;
inline constexpr size_t kMaxBootpResults = 8;

enum class ConnectionType : uint8_t {
  Automatic = 0,  // The library chooses the sensor's address and assigns it.
  FixedTarget = 1,
};

// The system log holds these bytes.
struct tsCONNECT_INFO {
  ConnectionType type;
  bool setting_enabled;  // A fixed target has been stored.
  tsNETWORK_ADDR address;
  uint16_t port;
  tsNETWORK_ADDR automatic_address;  // The one that the automatic connection chose; never saved.
};
static_assert(sizeof(tsCONNECT_INFO) == 12);

template <size_t kCapacity>
struct FoundSensors {
  uint16_t count;
  std::array<tsCAMERA_SEARCH_RSP, kCapacity> sensors;
};

// Kept only for the system log, which holds these bytes.
struct NetworkTrace {
  uint32_t discovery_result;
  uint32_t bootp_result;
  tsNET_SETTING requested_setting;  // The last address setting asked for by UDP or BOOTP...
  tsMAC_ADDR requested_mac;         // ...and the sensor that it was meant for.
  uint8_t reserved[2];
  tsNETWORK_ADDR ping_target;
};
static_assert(sizeof(NetworkTrace) == 32);

extern tsCONNECT_INFO GUIData_ConnectInfo;

// The answers to all the rounds of a search.
extern FoundSensors<kMaxSearchResults> GUIData_SearchResult;

// The sensors heard asking for an address.
extern FoundSensors<kMaxBootpResults> GUIData_BootpResult;

extern NetworkTrace ConnectTrace;

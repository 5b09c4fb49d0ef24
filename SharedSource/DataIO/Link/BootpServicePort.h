// The message layer of the BOOTP server: it reads a request, builds the reply and says where that must go. It does no
// input or output, and keeps no state.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Records/Network.h"

namespace BootpServicePort {

inline constexpr uint16_t kServerPort = 67;
inline constexpr uint16_t kClientPort = 68;

enum class Code : int32_t {
  Ok = 0,

  // The caller's settings are at fault.
  NameTooLong = -102,
  InvalidSetting = -103,
  OptionsTooLong = -1003,

  // The request is.
  TypeNotServed = -1101,
  TooShort = -1102,
  NotARequest = -1104,
  BadHardwareLength = -1105,
  TooManyHops = -1106,
  BadClientAddress = -1107,
  BadRelayAddress = -1108,
  ForOtherServer = -1110,
  BadOption = -1111,
  MisshapenOption = -1112,
};

// From 1 on, the values of the DHCP message type option.
enum class MessageType : int32_t {
  None = -1,
  Bootp = 0,
  Discover = 1,
  Offer = 2,
  Request = 3,
  Decline = 4,
  Ack = 5,
  Nak = 6,
  Release = 7,
  Inform = 8,
  ForceRenew = 9,
};

// What a device of our maker says of itself in the vendor option, after the identity text that the build names.
struct MakerIdentity {
  std::string model;
  std::optional<uint32_t> value;
};

struct RequestInfo {
  MessageType type = MessageType::None;
  tsMAC_ADDRESS hardware_address = {};
  std::optional<MakerIdentity> identity;
};

// A request without the maker's identity is no failure.
Code ReadBootRequest(RequestInfo& info, std::span<const uint8_t> message);

// A host name has at most 63 characters.
struct ServerSetting {
  std::string_view host_name;
  tsNETWORK_ADDR address = {};
  tsNETWORK_ADDR mask = {};
};

// What the client is to be given. Apart from the address, whatever is zero or empty is left out of the reply.
struct ReplySettingInput {
  tsNETWORK_ADDR address = {};
  tsNETWORK_ADDR mask = {};
  tsNETWORK_ADDR gateway = {};
  tsNETWORK_ADDR dns[2] = {};
  std::string_view host_name;
};

struct ErrorInfo {
  Code code = Code::Ok;
  std::string_view text;  // Only for InvalidSetting and OptionsTooLong.
};

struct ReplyTarget {
  MessageType kind = MessageType::None;
  uint16_t port = 0;
  tsNETWORK_ADDR address = {};
};

// Without bytes after a failure, and for a DHCP decline or release, which need no reply.
struct ReplyResult {
  ErrorInfo error;
  ReplyTarget target;
  std::vector<uint8_t> bytes;
};

// A BOOTP request gets a reply of 300 bytes; a DHCP request an offer, an acknowledgement or a refusal of 548.
ReplyResult WriteBootReply(const ServerSetting& server, std::span<const uint8_t> request,
                           const ReplySettingInput& client);

}  // namespace BootpServicePort

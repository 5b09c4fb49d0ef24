// The layout of BOOTP and DHCP messages (RFC 951, 2131 and 2132), and the reading of their options.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/Records/Network.h"

namespace BootpServicePort {

inline constexpr uint8_t kBootRequest = 1;
inline constexpr uint8_t kBootReply = 2;

// The options follow it.
struct MessageHeader {
  uint8_t op;
  uint8_t htype;
  uint8_t hlen;
  uint8_t hops;
  uint8_t xid[4];
  uint8_t secs[2];
  uint8_t flags[2];
  tsNETWORK_ADDR ciaddr;
  tsNETWORK_ADDR yiaddr;
  tsNETWORK_ADDR siaddr;
  tsNETWORK_ADDR giaddr;
  tsMAC_ADDRESS chaddr;
  uint8_t chaddr_rest[10];
  char sname[64];
  char file[128];
};
static_assert(sizeof(MessageHeader) == 236);

inline constexpr uint8_t kMagicCookie[] = {0x63, 0x82, 0x53, 0x63};

enum class OptionCode : uint8_t {
  Pad = 0,
  SubnetMask = 1,
  Router = 3,
  DomainNameServer = 6,
  HostName = 12,
  VendorSpecific = 43,
  RequestedAddress = 50,
  LeaseTime = 51,
  Overload = 52,
  MessageType = 53,
  ServerIdentifier = 54,
  MaxMessageSize = 57,
  RenewalTime = 58,
  RebindingTime = 59,
  ClientIdentifier = 61,
  End = 255,
};

// The bits of the overload option: which fields of the header hold options in place of text.
inline constexpr uint8_t kOverloadFile = 1;
inline constexpr uint8_t kOverloadSname = 2;

struct Option {
  OptionCode code;
  std::span<const uint8_t> value;
};

// Walks the options of a message. It stops at the end option, and where the cookie or the end option is missing.
class OptionCursor {
 public:
  explicit OptionCursor(std::span<const uint8_t> message);

  // False when there is none left.
  bool NextOption(Option& option);

  // Whether the walk has stopped at an option that runs past the message.
  bool malformed() const { return malformed_; }

 private:
  std::span<const uint8_t> rest_;
  bool malformed_ = false;
};

// The first occurrence of an option. Its value lies in the message.
struct OptionSlot {
  // Of the wrong length, or given twice.
  bool IsMisshapen() const { return bad_length || duplicate; }
  bool IsFaulty() const { return IsMisshapen() || bad_value; }

  bool present = false;
  std::span<const uint8_t> value;
  bool bad_length = false;
  bool bad_value = false;
  bool duplicate = false;
};

// What decides on the reply to a request.
struct RequestSummary {
  MessageHeader header = {};
  bool malformed = false;
  OptionSlot overload;
  OptionSlot message_type;
  OptionSlot requested_address;
  OptionSlot client_identifier;
  OptionSlot server_identifier;
  OptionSlot max_message_size;
};

// False when the message is shorter than a header.
[[nodiscard]] bool ParseRequest(RequestSummary& summary, std::span<const uint8_t> message);

}  // namespace BootpServicePort

// Deciding whether a request is answered, and building the reply.

#include <algorithm>
#include <utility>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/DataIO/Link/AddressRules.h"
#include "SharedSource/DataIO/Link/BootpMessage.h"
#include "SharedSource/DataIO/Link/BootpServicePort.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"

namespace BootpServicePort {
namespace {

constexpr size_t kBootpReplySize = 300;
constexpr size_t kDhcpReplySize = 548;
constexpr size_t kMaxNameLength = sizeof(MessageHeader::sname) - 1;
constexpr uint8_t kMaxHops = 16;
constexpr uint8_t kBroadcastFlag = 0x80;
constexpr uint8_t kForever[] = {0xFF, 0xFF, 0xFF, 0xFF};

uint32_t Number(const tsNETWORK_ADDR& address) { return ConnectLib_AddressToNumber(address.abyAddr); }
bool IsSet(const tsNETWORK_ADDR& address) { return Number(address) != 0; }
bool IsUnicast(const tsNETWORK_ADDR& address) { return ConnectLib_IsUnicastAddress(Number(address)); }
bool Holds(const OptionSlot& slot, const tsNETWORK_ADDR& address) {
  return std::ranges::equal(slot.value, address.abyAddr);
}

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsSameAddressName(std::string_view first, std::string_view second) {
  return std::ranges::equal(first, second, {}, ToUpper, ToUpper);
}

bool IsValidHostName(std::string_view name) {
  const auto is_allowed = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; };
  return std::ranges::all_of(name, is_allowed, ToUpper) && !name.starts_with('-') && !name.ends_with('-');
}

// Of an address in a request. Only the server's own subnet is known well enough to rule out its first and last.
bool IsUsableAddress(const tsNETWORK_ADDR& address, const ServerSetting& server) {
  const uint32_t number = Number(address), mask = Number(server.mask);
  if (number == 0) return true;
  if (IsClassDOrEAddress(number)) return false;
  return (number & mask) != (Number(server.address) & mask) || !IsNetworkOrBroadcastAddress(number, mask);
}

ErrorInfo CheckServerSetting(const ServerSetting& server) {
  if (server.host_name.size() > kMaxNameLength) return {Code::NameTooLong};
  if (!IsUnicast(server.address)) return {Code::InvalidSetting, "Unsupported IP Address Type."};
  if (!IsValidSubnetMask(Number(server.mask))) return {Code::InvalidSetting, "Invalid Subnet Mask."};
  return {};
}

// Of several faults the last one is named.
ErrorInfo CheckReplySetting(const ReplySettingInput& client) {
  if (client.host_name.size() > kMaxNameLength) return {Code::NameTooLong};
  const auto is_bad = [](const tsNETWORK_ADDR& address) { return IsSet(address) && !IsUnicast(address); };
  const std::pair<bool, std::string_view> checks[] = {
      {!IsUnicast(client.address), "invalid client ip address"},
      {IsSet(client.mask) && !IsValidSubnetMask(Number(client.mask)), "invalid subnet mask."},
      {is_bad(client.gateway), "invalid gateway address."},
      {std::ranges::any_of(client.dns, is_bad), "invalid dns address."},
      {!IsValidHostName(client.host_name), "invalid client host name."},
  };
  ErrorInfo error;
  for (const auto& [failed, text] : checks) {
    if (failed) error = {Code::InvalidSetting, text};
  }
  return error;
}

Code CheckAddresses(const MessageHeader& header, const ServerSetting& server) {
  if (!IsUsableAddress(header.ciaddr, server)) return Code::BadClientAddress;
  return IsUsableAddress(header.giaddr, server) ? Code::Ok : Code::BadRelayAddress;
}

Code CheckBootpRequest(const RequestSummary& request, const ServerSetting& server) {
  const MessageHeader& header = request.header;
  if (header.hlen != sizeof(tsMAC_ADDRESS)) return Code::BadHardwareLength;
  if (header.hops > kMaxHops) return Code::TooManyHops;
  if (const Code code = CheckAddresses(header, server); code != Code::Ok) return code;
  if (request.overload.IsFaulty()) return Code::BadOption;

  const bool holds_options = request.overload.present && (request.overload.value[0] & kOverloadSname);
  const std::string_view name = holds_options ? std::string_view() : TextOf(header.sname);
  return name.empty() || IsSameAddressName(name, server.host_name) ? Code::Ok : Code::ForOtherServer;
}

bool IdentifiesHardware(std::span<const uint8_t> identifier, const MessageHeader& header) {
  return identifier[0] == header.htype && std::ranges::equal(identifier.subspan(1), BytesOf(header.chaddr));
}

Code CheckDhcpRequest(const RequestSummary& request, const ServerSetting& server) {
  using enum MessageType;
  if (request.malformed) return Code::BadOption;
  if (request.message_type.IsMisshapen()) return Code::MisshapenOption;
  const MessageType type{request.message_type.value[0]};
  if (type != Discover && type != Request && type != Decline && type != Release) return Code::TypeNotServed;

  for (const OptionSlot* slot : {&request.overload, &request.requested_address, &request.client_identifier,
                                 &request.server_identifier, &request.max_message_size}) {
    if (slot->IsMisshapen()) return Code::MisshapenOption;
  }
  if (request.overload.IsFaulty()) return Code::BadOption;
  if (request.server_identifier.present && !Holds(request.server_identifier, server.address)) return Code::BadOption;
  if (request.header.hlen != sizeof(tsMAC_ADDRESS)) return Code::BadHardwareLength;
  if (request.client_identifier.present && !IdentifiesHardware(request.client_identifier.value, request.header)) {
    return Code::BadOption;
  }
  return request.header.hops > kMaxHops ? Code::TooManyHops : Code::Ok;
}

ReplyTarget ChooseTarget(MessageType kind, const MessageHeader& request) {
  // BOOTP prefers the client's own address to the relay, and DHCP the other way round. A refused address is no use.
  const bool to_client =
      IsSet(request.ciaddr) && (kind == MessageType::Bootp || (kind != MessageType::Nak && !IsSet(request.giaddr)));
  if (to_client) return {kind, kClientPort, request.ciaddr};
  if (IsSet(request.giaddr)) return {kind, kServerPort, request.giaddr};
  return {kind, kClientPort, kBroadcastAddress};
}

MessageHeader MakeHeader(const ReplyTarget& target, MessageHeader header, const ServerSetting& server,
                         const ReplySettingInput& client) {
  using enum MessageType;
  const MessageType kind = target.kind;
  header.op = kBootReply;
  if (kind != Bootp) {
    header.hops = 0;
    Clear(header.secs);
  }
  if (kind == Nak && target.port == kServerPort) header.flags[0] |= kBroadcastFlag;
  if (kind == Offer || kind == Nak) Clear(header.ciaddr);
  header.yiaddr = kind == Nak ? tsNETWORK_ADDR{} : client.address;
  header.siaddr = kind == Bootp || kind == Offer ? server.address : tsNETWORK_ADDR{};
  Clear(header.sname);
  server.host_name.copy(header.sname, kMaxNameLength);
  Clear(header.file);
  return header;
}

void Append(std::vector<uint8_t>& bytes, std::span<const uint8_t> more) {
  for (const uint8_t byte : more) bytes.push_back(byte);
}

// An option without a value is left out.
void WriteOption(std::vector<uint8_t>& reply, OptionCode code, std::span<const uint8_t> value) {
  if (value.empty()) return;
  reply.push_back(static_cast<uint8_t>(code));
  reply.push_back(static_cast<uint8_t>(value.size()));
  Append(reply, value);
}

std::vector<uint8_t> ListOf(std::initializer_list<tsNETWORK_ADDR> addresses) {
  std::vector<uint8_t> bytes;
  for (const tsNETWORK_ADDR& address : addresses) {
    if (IsSet(address)) Append(bytes, address.abyAddr);
  }
  return bytes;
}

void WriteSettingOptions(std::vector<uint8_t>& reply, const ReplySettingInput& client) {
  WriteOption(reply, OptionCode::SubnetMask, ListOf({client.mask}));
  WriteOption(reply, OptionCode::Router, ListOf({client.gateway}));
  WriteOption(reply, OptionCode::DomainNameServer, ListOf({client.dns[0], client.dns[1]}));
  WriteOption(reply, OptionCode::HostName, std::vector<uint8_t>(client.host_name.begin(), client.host_name.end()));
  for (const OptionCode time : {OptionCode::LeaseTime, OptionCode::RenewalTime, OptionCode::RebindingTime}) {
    WriteOption(reply, time, kForever);
  }
}

ReplyResult BuildReply(MessageType kind, const MessageHeader& request, const ServerSetting& server,
                       const ReplySettingInput& client) {
  const ReplyTarget target = ChooseTarget(kind, request);
  if (target.port == kServerPort && SameBytes(target.address, server.address)) return {{Code::BadRelayAddress}};

  std::vector<uint8_t> reply;
  Append(reply, BytesOf(MakeHeader(target, request, server, client)));
  Append(reply, kMagicCookie);
  if (kind != MessageType::Bootp) {
    WriteOption(reply, OptionCode::MessageType, BytesOf(static_cast<uint8_t>(kind)));
    WriteOption(reply, OptionCode::ServerIdentifier, server.address.abyAddr);
  }
  if (kind != MessageType::Nak) WriteSettingOptions(reply, client);
  reply.push_back(static_cast<uint8_t>(OptionCode::End));

  const size_t size = kind == MessageType::Bootp ? kBootpReplySize : kDhcpReplySize;
  if (reply.size() > size) return {{Code::OptionsTooLong, "Too long reply options."}};
  reply.resize(size);
  return {{}, target, std::move(reply)};
}

ReplyResult BuildBootpReply(const RequestSummary& request, const ServerSetting& server,
                            const ReplySettingInput& client) {
  if (const Code code = CheckBootpRequest(request, server); code != Code::Ok) return {{code}};
  return BuildReply(MessageType::Bootp, request.header, server, client);
}

ReplyResult BuildDhcpReply(const RequestSummary& request, const ServerSetting& server,
                           const ReplySettingInput& client) {
  using enum MessageType;
  if (const Code code = CheckDhcpRequest(request, server); code != Code::Ok) return {{code}};
  const MessageType type{request.message_type.value[0]};
  if (type == Decline || type == Release) return {};
  if (const Code code = CheckAddresses(request.header, server); code != Code::Ok) return {{code}};

  const bool wants_another = request.requested_address.present && !Holds(request.requested_address, client.address);
  return BuildReply(type == Discover ? Offer : wants_another ? Nak : Ack, request.header, server, client);
}

}  // namespace

ReplyResult WriteBootReply(const ServerSetting& server, std::span<const uint8_t> request,
                           const ReplySettingInput& client) {
  for (const ErrorInfo& error : {CheckServerSetting(server), CheckReplySetting(client)}) {
    if (error.code != Code::Ok) return {error};
  }
  RequestSummary summary;
  if (!ParseRequest(summary, request)) return {{Code::TooShort}};
  if (summary.header.op != kBootRequest) return {{Code::NotARequest}};
  return summary.message_type.present ? BuildDhcpReply(summary, server, client)
                                      : BuildBootpReply(summary, server, client);
}

}  // namespace BootpServicePort

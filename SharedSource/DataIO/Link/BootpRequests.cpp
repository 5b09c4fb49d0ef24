// Reading who asks for an address.

#include <algorithm>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Link/BootpMessage.h"
#include "SharedSource/DataIO/Link/BootpServicePort.h"

namespace BootpServicePort {
namespace {

constexpr std::string_view kIdentityText = CORVANE_BOOTP_IDENTITY;
static_assert(kIdentityText.size() == 8, "The sensors send eight bytes.");

constexpr size_t kMaxModelLength = 127;

// Stands between the model's name and a 32-bit value, if there is one.
constexpr std::string_view kValueMark("\0\1", 2);

constexpr MessageType kClientMessages[] = {MessageType::Discover, MessageType::Request, MessageType::Decline,
                                           MessageType::Release,  MessageType::Inform,  MessageType::ForceRenew};

std::optional<MakerIdentity> ParseIdentity(std::span<const uint8_t> value) {
  std::string_view text(reinterpret_cast<const char*>(value.data()), value.size());
  if (!text.starts_with(kIdentityText)) return std::nullopt;
  text.remove_prefix(kIdentityText.size());

  const size_t length = std::ranges::find_if(text, [](char c) { return c < ' ' || c > '~'; }) - text.begin();
  MakerIdentity identity = {std::string(text.substr(0, std::min(length, kMaxModelLength)))};
  const std::string_view tail = text.substr(length);
  if (tail.empty()) return identity;

  uint32_t number = 0;
  if (!tail.starts_with(kValueMark) || tail.size() != kValueMark.size() + sizeof(number) ||
      !ReadRecord(number, value.last(sizeof(number)))) {
    return std::nullopt;
  }
  identity.value = number;
  return identity;
}

std::optional<MakerIdentity> ReadMakerIdentity(std::span<const uint8_t> message) {
  OptionCursor cursor(message);
  for (Option option; cursor.NextOption(option);) {
    if (option.code != OptionCode::VendorSpecific) continue;
    if (auto identity = ParseIdentity(option.value)) return identity;
  }
  return std::nullopt;
}

}  // namespace

Code ReadBootRequest(RequestInfo& info, std::span<const uint8_t> message) {
  info = {};
  RequestSummary request;
  if (!ParseRequest(request, message)) return Code::TooShort;
  if (request.header.op != kBootRequest) return Code::NotARequest;
  if (request.header.hlen != sizeof(tsMAC_ADDRESS)) return Code::BadHardwareLength;
  info.hardware_address = request.header.chaddr;

  MessageType type = MessageType::Bootp;
  if (request.message_type.present) {
    if (request.message_type.IsMisshapen()) return Code::MisshapenOption;
    type = MessageType{request.message_type.value[0]};
    if (std::ranges::count(kClientMessages, type) == 0) return Code::TypeNotServed;
  }
  info.type = type;
  info.identity = ReadMakerIdentity(message);
  return Code::Ok;
}

}  // namespace BootpServicePort

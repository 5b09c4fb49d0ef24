#include "SharedSource/DataIO/Link/DiscoveryDatagrams.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/DataIO/Link/ConnectLibUtility.h"

namespace {

// Over TCP this number is another command.
constexpr auto kSearchCommand = static_cast<teCOMMAND_CODE>(2);

// The parameter byte that tells the sensor that the request went to 255.255.255.255.
constexpr size_t kWholeWireByte = 0;

// The parameter word that tells a reply from a request, which other PCs broadcast too.
constexpr size_t kReplyMarkWord = 6;
constexpr uint16_t kReplyMark = 0x0100;

template <class Body>
struct Reply {
  tsCOMMAND_FRAME_HEADER header;
  Body body;
};

template <class Body>
std::optional<Reply<Body>> ReadReply(std::span<const uint8_t> datagram, teCOMMAND_CODE command) {
  Reply<Body> reply;
  const tsCOMMAND_FRAME_HEADER& header = reply.header;
  const bool matches = datagram.size() == kPayloadOffset + sizeof(Body) && ReadRecord(reply.header, datagram) &&
                       ReadRecord(reply.body, datagram, kPayloadOffset) && header.magic == kFrameMagic &&
                       header.command == command && header.payload_length == sizeof(Body) &&
                       header.parameters.Word(kReplyMarkWord) == kReplyMark;
  return matches ? std::optional(reply) : std::nullopt;
}

bool IsSameSetting(const tsNETWORK_SETTING& first, const tsNETWORK_SETTING& second) {
  return first.byEnable == second.byEnable && ConnectLib_HaveSameAddresses(first, second) &&
         first.wPortNo == second.wPortNo;
}

}  // namespace

tsCOMMAND_FRAME_HEADER MakeSearchRequest(SearchScope scope) {
  tsCOMMAND_FRAME_HEADER header = {.command = kSearchCommand};
  header.parameters.SetByte(kWholeWireByte, scope == SearchScope::Wire);
  return header;
}

std::optional<tsCAMERA_SEARCH_RSP> ReadSearchReply(std::span<const uint8_t> datagram) {
  const auto reply = ReadReply<tsCAMERA_SEARCH_RSP>(datagram, kSearchCommand);
  if (!reply || !ConnectLibUtility_IsOwnSensor(reply->body.sMacAddress, TextOf(reply->body.sModelName.acModelName))) {
    return std::nullopt;
  }
  return reply->body;
}

AddressRequest MakeAddressRequest(const tsNETWORK_SETTING_BROADCAST& wanted) {
  tsCOMMAND_FRAME_HEADER header = {.command = teCOMMAND_CODE::SetNetworkSetting, .payload_length = sizeof(wanted)};
  header.parameters.SetByte(kWholeWireByte, true);
  AddressRequest datagram;
  std::ranges::copy(BytesOf(header), datagram.begin());
  std::ranges::copy(BytesOf(wanted), datagram.begin() + kPayloadOffset);
  return datagram;
}

std::optional<uint16_t> ReadAddressReply(std::span<const uint8_t> datagram, const tsNETWORK_SETTING_BROADCAST& wanted) {
  const auto reply = ReadReply<tsNETWORK_SETTING_BROADCAST>(datagram, teCOMMAND_CODE::SetNetworkSetting);
  if (!reply || !SameBytes(reply->body.sMacAddress, wanted.sMacAddress) ||
      !IsSameSetting(reply->body.sNetwork, wanted.sNetwork)) {
    return std::nullopt;
  }
  return reply->header.status;
}

// Gives the readers of BOOTP requests, search replies and address-setting replies any datagram. They must stay inside
// it and accept only what has the right size, and a BOOTP reply must be a whole message for the same transaction.

#include <algorithm>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Link/BootpMessage.h"
#include "SharedSource/DataIO/Link/BootpServicePort.h"
#include "SharedSource/DataIO/Link/DiscoveryDatagrams.h"
#include "tests/support/Require.h"

using namespace BootpServicePort;

namespace {

void FuzzBootp(std::span<const uint8_t> request) {
  RequestInfo info;
  const Code read = ReadBootRequest(info, request);
  Require(!info.identity || (read == Code::Ok && info.identity->model.size() < 128));

  const tsNETWORK_ADDR mask = {{255, 255, 255, 0}};
  const ReplyResult reply = WriteBootReply({"pc", {{192, 168, 0, 10}}, mask}, request, {{{192, 168, 0, 11}}, mask});
  if (reply.bytes.empty()) return;
  RequestSummary asked, answered;
  Require(read == Code::Ok && ParseRequest(asked, request) && ParseRequest(answered, reply.bytes));
  Require(reply.bytes.size() == (info.type == MessageType::Bootp ? 300 : 548) && !answered.malformed);
  Require(SameBytes(asked.header.xid, answered.header.xid) && SameBytes(asked.header.chaddr, answered.header.chaddr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span datagram(data, size);
  Require(!ReadSearchReply(datagram) || size == 234);
  Require(!ReadAddressReply(datagram, {}) || size == 86);
  FuzzBootp(datagram);

  // Behind a sound header, so that short inputs reach the options too.
  std::vector<uint8_t> request(sizeof(MessageHeader) + sizeof(kMagicCookie) + size);
  std::ranges::copy(BytesOf(MessageHeader{.op = kBootRequest, .htype = 1, .hlen = 6}), request.begin());
  std::ranges::copy(datagram, std::ranges::copy(kMagicCookie, request.begin() + sizeof(MessageHeader)).out);
  FuzzBootp(request);
  return 0;
}

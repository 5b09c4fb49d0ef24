/*
 * Checks how a BOOTP or DHCP request is read and answered. Asking() builds a request from options
 * and a few overwritten header bytes; ReadBootRequest() then judges the request alone, while
 * WriteBootReply() also holds it against the server's and the client's setting. The replies are
 * compared byte by byte, as are the address and port they should go to. The tables name no rows,
 * so a failure is traced by its row number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SharedSource/DataIO/Link/BootpServicePort.h"
#include "tests/support/Sensor/BootRequest.h"

using namespace BootpServicePort;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

constexpr MacBytes kMac = {0x02, 0x5A, 0x55, 7, 8, 9};
constexpr ServerSetting kServer = {"Pc", {{192, 168, 0, 10}}, {{255, 255, 255, 0}}};
constexpr ReplySettingInput kClient = {{{192, 168, 0, 11}}, {{255, 255, 255, 0}}, {{192, 168, 0, 1}}};

// Byte offsets in the fixed BOOTP header of 236 bytes. Options start at 240, after the four-byte
// magic cookie.
constexpr size_t kHops = 3, kCiaddr = 12, kGiaddr = 24, kSname = 44;
const Datagram kDiscover = {53, 1, 1}, kWantsAnother = {53, 1, 3, 50, 4, 192, 168, 0, 99};

// The bytes go in last, so a row can spoil a header field that BootRequest() has already filled.
Datagram Asking(const Datagram& options = {}, size_t offset = 0, const Datagram& bytes = {}) {
  Datagram request = BootRequest(kMac, options);
  raw::Overwrite(request, offset, bytes);
  return request;
}

TEST(Bootp, FindsTheMakersIdentity) {
  // A null model means that no identity may be found, while "" is an identity with nothing after
  // the prefix. The number follows a NUL, the bytes 1 and 4, and is stored low byte first: 4, 3,
  // 2, 1 reads as 0x01020304. With one byte missing the whole identity is dropped, yet the request
  // still reads as Ok.
  const struct {
    Datagram options;
    const char* model;
    std::optional<uint32_t> value;
  } cases[] = {
      {VendorOption("VORMATE ZU-500"), "ZU-500"},
      {VendorOption("VORMATE "), ""},
      {VendorOption("VORMATE ZU\0\1\4\3\2\1"sv), "ZU", 0x01020304},
      {VendorOption("VORMATE ZU\0\1\4\3\2"sv), nullptr},
      {VendorOption("VORMATE ZU\x80"), nullptr},
      {VendorOption("Vormate ZU"), nullptr},
      {VendorOption("other", VendorOption("VORMATE ZU")), "ZU"},
      {{0, 0, 43, 200, 'V'}, nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    RequestInfo info;
    ASSERT_EQ(ReadBootRequest(info, Asking(test.options)), Code::Ok);
    EXPECT_EQ(info.type, MessageType::Bootp);
    EXPECT_THAT(info.hardware_address.abyNicSpecific, ElementsAre(7, 8, 9));
    ASSERT_EQ(info.identity.has_value(), test.model != nullptr);
    // Reading an empty optional below would be undefined.
    if (!test.model) continue;
    EXPECT_EQ(info.identity->model, test.model);
    EXPECT_EQ(info.identity->value, test.value);
  }
}

TEST(Bootp, RepliesWithTheSettingAndAnEndlessLease) {
  // The reply is laid out like a request with other options: mask, router, then lease, renewal and
  // rebinding times of 0xFFFFFFFF, which stands for no end. Offset 16 takes the client's address
  // and, right after it, the server's.
  Datagram expected = Asking({1,   4,   255, 255, 255, 0,   3,   4,   192, 168, 0, 1,   51,  4,   255,
                              255, 255, 255, 58,  4,   255, 255, 255, 255, 59,  4, 255, 255, 255, 255},
                             16, {192, 168, 0, 11, 192, 168, 0, 10});
  expected[0] = 2;
  raw::Overwrite(expected, kSname, {'P', 'c'});
  // The 'f' at the start of the boot file field must not come back.
  EXPECT_THAT(WriteBootReply(kServer, Asking({}, 108, {'f'}), kClient).bytes, ElementsAreArray(expected));

  const Datagram relayed = Asking(kWantsAnother, kGiaddr, {10, 0, 0, 1});
  expected = Asking({53, 1, 6, 54, 4, 192, 168, 0, 10}, kGiaddr, {10, 0, 0, 1});
  expected[0] = 2;
  // The broadcast flag, which the request did not set: the relay has to broadcast a Nak, because
  // the client has no valid address.
  expected[10] = 0x80;
  raw::Overwrite(expected, kSname, {'P', 'c'});
  expected.resize(548);
  EXPECT_THAT(WriteBootReply(kServer, relayed, kClient).bytes, ElementsAreArray(expected));
}

// From hops to siaddr, and the options up to the client's mask. A relay is tested above.
TEST(Bootp, FillsTheHeaderOfEachKindOfReplyByItsOwnRule) {
  // In order: hops 3, transaction 1 2 3 4, seconds 5, the broadcast flag and ciaddr. A BOOTP reply
  // echoes them; an Offer clears hops, seconds and ciaddr; an Ack clears hops and seconds but
  // keeps ciaddr, and leaves out the server address.
  const Datagram hops_to_ciaddr = {3, 1, 2, 3, 4, 0, 5, 0x80, 0, 192, 168, 0, 20};
  const Datagram client = {192, 168, 0, 11}, server = {192, 168, 0, 10}, none = {0, 0, 0, 0};
  const Datagram mask_option = {1, 4, 255, 255, 255, 0};
  const auto dhcp_options = [&](uint8_t type) { return raw::Join({{53, 1, type, 54, 4}, server, mask_option}); };
  const struct {
    Datagram options;
    size_t size;
    Datagram fields;
    Datagram first_options;
  } cases[] = {
      {{}, 300, raw::Join({hops_to_ciaddr, client, server}), mask_option},
      {kDiscover, 548, raw::Join({{0, 1, 2, 3, 4, 0, 0, 0x80, 0}, none, client, server}), dhcp_options(2)},
      {{53, 1, 3}, 548, raw::Join({{0, 1, 2, 3, 4, 0, 0, 0x80, 0, 192, 168, 0, 20}, client, none}), dhcp_options(5)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    const Datagram reply = WriteBootReply(kServer, Asking(test.options, kHops, hops_to_ciaddr), kClient).bytes;
    ASSERT_EQ(reply.size(), test.size);
    EXPECT_EQ(reply[0], 2);
    EXPECT_THAT(raw::Slice(reply, kHops, test.fields.size()), ElementsAreArray(test.fields));
    EXPECT_THAT(raw::Slice(reply, 240, test.first_options.size()), ElementsAreArray(test.first_options));
  }
}

TEST(Bootp, SendsEachKindOfReplyWhereItsClientListens) {
  using enum MessageType;
  const Datagram everyone = {255, 255, 255, 255}, client = {192, 168, 0, 20}, relay = {10, 0, 0, 1};
  // Written from ciaddr at 12, so the last four bytes land on giaddr at 24.
  const Datagram both = {192, 168, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 1};
  // Plain BOOTP prefers the client's own address to the relay, an Offer prefers the relay, and a
  // Nak is broadcast even when ciaddr is filled. A release (7) gets no reply, which is not an
  // error.
  const struct {
    Datagram request;
    MessageType kind;
    Datagram address;
    uint16_t port;
  } cases[] = {
      {Asking(), Bootp, everyone, 68},
      {Asking({}, kCiaddr, both), Bootp, client, 68},
      {Asking({}, kGiaddr, relay), Bootp, relay, 67},
      {Asking(kDiscover, kCiaddr, both), Offer, relay, 67},
      {Asking({53, 1, 3, 50, 4, 192, 168, 0, 11}, kCiaddr, client), Ack, client, 68},
      {Asking(kWantsAnother, kCiaddr, client), Nak, everyone, 68},
      {Asking({53, 1, 7}), None, {0, 0, 0, 0}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    const ReplyResult reply = WriteBootReply(kServer, test.request, kClient);
    EXPECT_EQ(reply.error.code, Code::Ok);
    EXPECT_EQ(reply.target.kind, test.kind);
    EXPECT_THAT(reply.target.address.abyAddr, ElementsAreArray(test.address));
    EXPECT_EQ(reply.target.port, test.port);
  }
}

TEST(Bootp, RefusesAFaultyRequest) {
  // A fault found in reading gives the same code in the reply; the faults with read 0 show only
  // against the setting or in the further checks of the reply. The server name ignores case, and
  // with option 52 at 2 that field holds options, so 'x' is no longer a name.
  const struct {
    Datagram request;
    int read;
    int reply;
  } cases[] = {
      {raw::Slice(Asking(), 0, 235), -1102, -1102},
      {raw::Slice(Asking(), 0, 236), 0, 0},
      {Asking({}, 0, {2}), -1104, -1104},
      {Asking({}, 2, {8}), -1105, -1105},
      {Asking({}, kHops, {17}), 0, -1106},
      {Asking({}, kCiaddr, {192, 168, 0, 255}), 0, -1107},
      {Asking({}, kGiaddr, {224, 0, 0, 1}), 0, -1108},
      {Asking({}, kGiaddr, {192, 168, 0, 10}), 0, -1108},
      {Asking({}, kSname, {'x'}), 0, -1110},
      {Asking({}, kSname, {'p', 'C'}), 0, 0},
      {Asking({52, 1, 2}, kSname, {'x'}), 0, 0},
      {Asking({52, 1, 4}), 0, -1111},
      {Asking({53, 1, 8}), 0, -1101},
      {Asking({53, 1, 2}), -1101, -1101},
      {Asking({53, 0}), -1112, -1112},
      {Asking({53, 1, 1, 53, 1, 1}), -1112, -1112},
      {Asking({53, 1, 1, 61, 0}), 0, -1112},
      {Asking({53, 1, 1, 57, 2, 0x01, 0xF4}), 0, 0},
      {Asking({53, 1, 1, 12, 200}), 0, -1111},
      {Asking({53, 1, 1, 54, 4, 192, 168, 0, 9}), 0, -1111},
      {Asking({53, 1, 1, 61, 7, 1, 0x02, 0x5A, 0x55, 7, 8, 9}), 0, 0},
      {Asking({53, 1, 1, 61, 7, 1, 0x02, 0x5A, 0x55, 7, 8, 0}), 0, -1111},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    RequestInfo info;
    EXPECT_EQ(static_cast<int>(ReadBootRequest(info, test.request)), test.read);
    const ReplyResult reply = WriteBootReply(kServer, test.request, kClient);
    EXPECT_EQ(static_cast<int>(reply.error.code), test.reply);
    EXPECT_EQ(reply.bytes.empty(), test.reply != 0);
  }
}

TEST(Bootp, RefusesASettingThatIsFaultyOrDoesNotFit) {
  // A BOOTP reply has 300 - 240 = 60 bytes for options: five of 6 bytes, 10 for two DNS servers, 2
  // + 17 for the name and 1 for the end mark. One more letter is too much there, but not in a DHCP
  // reply of 548.
  ReplySettingInput client = kClient;
  client.dns[0] = client.dns[1] = {{8, 8, 8, 8}};
  client.host_name = "seventeen-letters";
  EXPECT_EQ(WriteBootReply(kServer, Asking(), client).error.code, Code::Ok);
  client.host_name = "eighteen-letters-1";
  EXPECT_EQ(WriteBootReply(kServer, Asking(), client).error.code, Code::OptionsTooLong);
  EXPECT_EQ(WriteBootReply(kServer, Asking(kDiscover), client).error.code, Code::Ok);

  for (const char* name : {"-a", "a-", "a_b"}) {
    client.host_name = name;
    EXPECT_EQ(WriteBootReply(kServer, Asking(), client).error.text, "invalid client host name.");
  }
  // The address is a multicast one and just as faulty, so this also pins that DNS is checked
  // first.
  client = {.address = {{224, 0, 0, 1}}, .dns = {{{127, 0, 0, 1}}}};
  EXPECT_EQ(WriteBootReply(kServer, Asking(), client).error.text, "invalid dns address.");
  EXPECT_EQ(WriteBootReply({.address = kServer.address}, Asking(), kClient).error.text, "Invalid Subnet Mask.");
}

}  // namespace

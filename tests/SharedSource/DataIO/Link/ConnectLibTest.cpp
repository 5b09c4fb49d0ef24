/*
 * Checks the network helpers: judging address settings, picking a free address, recognising a
 * sensor and moving datagrams. The setting checks return bit flags, first for the PC alone and
 * then for a sensor in relation to the PC. The datagram tests use real loopback sockets, except
 * for the last, which fakes a socket that runs out of buffers and a clock that makes the retry's
 * pause measurable.
 */
#include "SharedSource/DataIO/Link/ConnectLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "SharedSource/DataIO/Link/ConnectLibUtility.h"
#include "tests/support/TestClock.h"

namespace {

using platform::SocketStatus;
using Address = std::array<uint8_t, 4>;

constexpr Address kClassC = {255, 255, 255, 0};

tsNETWORK_SETTING Setting(Address address, Address mask, Address gateway = {}, uint16_t port = 63000) {
  tsNETWORK_SETTING setting = {.wPortNo = port};
  std::ranges::copy(address, setting.abyIp);
  std::ranges::copy(mask, setting.abySubnetMask);
  std::ranges::copy(gateway, setting.abyDefaultGateway);
  return setting;
}

TEST(NetworkCheck, FindsTheFirstFaultOfThePcsSetting) {
  const struct {
    Address address, mask;
    uint32_t flags;
  } cases[] = {
      {{192, 168, 0, 10}, kClassC, 0},
      {{223, 0, 0, 9}, {255, 255, 255, 248}, 0},
      {{192, 168, 0, 10}, {255, 255, 255, 252}, 0x2},
      {{192, 168, 0, 10}, {255, 255, 255, 254}, 0x2},
      {{192, 168, 0, 10}, {255, 255, 255, 255}, 0x2},
      {{192, 168, 0, 10}, {}, 0x2},
      {{192, 168, 0, 10}, {255, 255, 255, 253}, 0x4},
      {{192, 168, 0, 10}, {255, 0, 255, 0}, 0x4},
      {{127, 0, 0, 1}, {}, 0x1},
      {{224, 0, 0, 1}, kClassC, 0x1},
      {{}, kClassC, 0x1},
      {{192, 168, 0, 0}, kClassC, 0x1},
      {{192, 168, 0, 255}, kClassC, 0x1},
  };
  for (const auto& [address, mask, flags] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::pair(address, mask)));
    // The gateway equals the address and the port is 0, both faults in a sensor's setting but not
    // in the PC's.
    EXPECT_EQ(ConnectLib_CheckNetworkSetting(Setting(address, mask, address, 0)), flags);
    if (flags != 0) {
      EXPECT_EQ(ConnectLib_InitConnectionInfo(Setting(address, mask)), teERROR_CODE{168});
    }
  }
}

TEST(NetworkCheck, RelatesASensorsSettingToThePcs) {
  const auto check = [](const tsNETWORK_SETTING& sensor, Address pc_gateway = {},
                        GatewayTest test = GatewayTest::Apply) {
    return ConnectLib_CheckNetworkSetting(Setting({192, 168, 0, 10}, kClassC, pc_gateway), sensor, test);
  };
  const Address far = {10, 0, 0, 5}, wide = {255, 0, 0, 0};
  // A mask of 252 is refused for the PC but accepted for a sensor.
  EXPECT_EQ(check(Setting({192, 168, 0, 1}, {255, 255, 255, 252})), 0u);
  // 0x10000 says that the networks differ. Only then do gateways matter: missing ones add 0x20000
  // and 0x80000, ones outside their own network 0x40000 and 0x100000.
  EXPECT_EQ(check(Setting(far, wide)), 0xB0000u);
  EXPECT_EQ(check(Setting(far, wide, {10, 0, 0, 1}), {192, 168, 0, 1}), 0x10000u);
  EXPECT_EQ(check(Setting(far, wide, {11, 0, 0, 1}), {192, 168, 1, 1}), 0x150000u);
  // A fault within the sensor's own setting is returned alone, without the bits above. Of these
  // the port comes before the gateway, as the last two rows show.
  EXPECT_EQ(check(Setting(far, wide, far)), 0x20u);
  EXPECT_EQ(check(Setting(far, wide, far), {}, GatewayTest::Skip), 0x90000u);
  EXPECT_EQ(check(Setting(far, wide, far, 44818)), 0x8u);
  EXPECT_EQ(check(Setting(far, wide, far, 0)), 0x10u);
}

TEST(AutomaticAddress, IsTheNearestFreeHostAboveOrElseBelow) {
  // The search goes up from the own host number and turns down only when nothing is left above:
  // from 254 the next is the broadcast address 255, so the answer is 253. With mask 252 the hosts
  // are 1 and 2, one its own and one excluded, so there is none. A mask that is no run of ones,
  // like 1, gives none either.
  const struct {
    uint8_t own, mask, excluded;
    int expected;
  } cases[] = {{10, 0, 0, 11},  {10, 0, 11, 12},  {254, 0, 0, 253}, {253, 0, 254, 252}, {254, 0, 253, 252},
               {1, 252, 2, -1}, {10, 254, 0, -1}, {10, 255, 0, -1}, {255, 0, 0, -1},    {10, 1, 0, -1}};
  for (const auto& [own, mask, excluded, expected] : cases) {
    const auto address =
        ConnectLib_GetAutoAssignIp(Address{192, 168, 0, excluded}, Setting({192, 168, 0, own}, {255, 255, 255, mask}));
    EXPECT_EQ(address ? ConnectLib_AddressToNumber(address->abyAddr) : 0, expected < 0 ? 0 : 0xC0A80000 + expected)
        << int{own} << " " << int{mask};
  }
}

TEST(OwnSensor, NeedsBothPrefixes) {
  EXPECT_TRUE(ConnectLibUtility_IsOwnSensor({{0x02, 0x5A, 0x55}, {1, 2, 3}}, "ZU-500"));
  EXPECT_FALSE(ConnectLibUtility_IsOwnSensor({{0x02, 0x5A, 0x54}}, "ZU-500"));
  EXPECT_FALSE(ConnectLibUtility_IsOwnSensor({{0x02, 0x5A, 0x55}}, "Z"));
}

TEST(Datagram, ArrivesWithItsSenderAndIsCutToTheBuffer) {
  // Under Wine a UDP socket takes its port on all addresses and sends from this one, so parallel runs differ by port.
  const tsNETWORK_ADDR address = {{127, 0, 0, 1}};
  // Each run takes an even port and the odd one above it, from 63002 to 65001, so two runs overlap
  // only if they draw the same pair.
  const uint16_t port = 63002 + 2 * (std::random_device()() % 1000), sender_port = port + 1;
  const auto sender = platform::GetSockets().OpenUdp(), receiver = platform::GetSockets().OpenUdp();
  ASSERT_TRUE(ConnectLib_BindWithRetry(*sender, address, sender_port));
  ASSERT_TRUE(ConnectLib_BindWithRetry(*receiver, address, port));
  // The port is taken, and a second socket may not share it.
  EXPECT_FALSE(ConnectLib_BindWithRetry(*platform::GetSockets().OpenUdp(), address, port));
  EXPECT_EQ(ConnectLib_WaitReadable(*receiver), SocketStatus::Pending);

  ASSERT_TRUE(ConnectLib_SendToWithRetry(*sender, Address{1, 2, 3, 4}, address, port));
  ASSERT_EQ(ConnectLib_WaitReadable(*receiver), SocketStatus::Ok);
  // One byte shorter than the datagram, whose fourth byte is lost.
  std::vector<uint8_t> bytes(3);
  platform::Endpoint from;
  EXPECT_EQ(receiver->ReceiveFrom(bytes, from).bytes, 3u);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(from, ConnectLib_MakeEndpoint(address, sender_port));
}

TEST(Datagram, IsSentOnceMoreWhenTheSystemIsShortOfBuffers) {
  struct ShortOfBuffers final : platform::UdpSocket {
    platform::SocketTransfer SendTo(std::span<const uint8_t> bytes, const platform::Endpoint&) override {
      if (shortages-- > 0) return {SocketStatus::NoBuffers};
      return {SocketStatus::Ok, bytes.size()};
    }
    SocketStatus Bind(const platform::Endpoint&) override { return {}; }
    SocketStatus BindToAdapter(const platform::Endpoint&) override { return {}; }
    SocketStatus Wait(platform::SocketEvent, std::chrono::milliseconds) override { return {}; }
    bool AllowBroadcast() override { return {}; }
    platform::SocketTransfer ReceiveFrom(std::span<uint8_t>, platform::Endpoint&) override { return {}; }

    // A call tries twice. The first uses up two shortages and fails; the second meets the third
    // and then succeeds. That makes one pause per call, 400 milliseconds for both.
    int shortages = 3;
  } socket;
  TestClock clock;
  EXPECT_FALSE(ConnectLib_SendToWithRetry(socket, Address{}, {}, 1));
  EXPECT_TRUE(ConnectLib_SendToWithRetry(socket, Address{}, {}, 1));
  EXPECT_EQ(clock.Elapsed().count(), 400);
}

}  // namespace

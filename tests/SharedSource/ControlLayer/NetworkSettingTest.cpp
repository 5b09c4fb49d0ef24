/*
 * Checks that the model takes over a network setting only when the sensor accepts it, and that
 * comparing leaves the model as it was. These tests run on a connected, scripted sensor whose
 * state they read and change directly. The gateway check is a calculation on its arguments alone,
 * so it has no fixture.
 */
#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/NetworkApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"

using testing::ElementsAre;

namespace {

constexpr tsNET_SETTING kSetting = {{10, 0, 0, 5}, {255, 0, 0, 0}, {10, 0, 0, 1}};

class NetworkSetting : public ConnectedTest {
 protected:
  // The start value of -1 makes a call that never writes its answer fail a check for either 0 or
  // 1.
  static int32_t Compare(int32_t enable, const tsNET_SETTING& setting, uint16_t port) {
    int32_t same = -1;
    qtxCompareCameraNetwork(enable, setting, port, &same);
    return same;
  }
};

TEST_F(NetworkSetting, IsKeptOnlyWhenTheSensorTakesIt) {
  ASSERT_EQ(qtxSaveCameraNetwork(kSetting, 5000), Result::Ok);
  EXPECT_THAT(sensor.State()->network.abyDefaultGateway, ElementsAre(10, 0, 0, 1));
  EXPECT_EQ(Compare(1, kSetting, 5000), 1);
  EXPECT_EQ(Compare(1, kSetting, 63000), 0);
  EXPECT_EQ(Compare(2, kSetting, 5000), 0);
  EXPECT_EQ(Compare(1, {{10, 0, 0, 5}, {255, 0, 0, 0}, {}}, 5000), 0);

  // The refusal is scripted for two requests, so it meets both the save and the initialisation
  // below, and the second initialisation succeeds.
  sensor.Once(teCOMMAND_CODE::SetNetworkSetting, script::Refuse(17), 2);
  EXPECT_EQ(qtxSaveCameraNetwork({{10, 0, 0, 6}, {255, 0, 0, 0}, {}}), Result::Refused);
  EXPECT_EQ(qtxInitializeCameraNetwork(), Result::Refused);
  EXPECT_EQ(Compare(1, kSetting, 5000), 1);

  ASSERT_EQ(qtxInitializeCameraNetwork(), Result::Ok);
  EXPECT_EQ(sensor.State()->network.byEnable, 0);
  EXPECT_EQ(Compare(0, {}, 63000), 1);

  qtxDisconnect();
  // Both calls lack a connection, but the address is examined first, so the loopback address gives
  // InvalidArgument.
  EXPECT_EQ(qtxSaveCameraNetwork({{127, 0, 0, 1}, {255, 0, 0, 0}, {}}), Result::InvalidArgument);
  EXPECT_EQ(qtxSaveCameraNetwork(kSetting), Result::NotConnected);
}

TEST_F(NetworkSetting, IsComparedWithTheOneInUseWithoutChangingTheModel) {
  const tsNETWORK_SETTING before = CommData_NetworkSetting;
  tsNETWORK_SETTING in_use = before;
  int32_t same = -1;
  in_use.wPortNo = 5000;
  sensor.State()->network_in_use = in_use;
  EXPECT_EQ(qtxCompareCameraNetworkMemory(&same), Result::Ok);
  EXPECT_EQ(same, 1);

  ++sensor.State()->network_in_use->abyIp[3];
  EXPECT_EQ(qtxCompareCameraNetworkMemory(&same), Result::Ok);
  EXPECT_EQ(same, 0);
  EXPECT_TRUE(SameBytes(CommData_NetworkSetting, before));
}

TEST(ProfinetGateway, MustLieInTheSubnet) {
  const auto outside = [](const tsNET_SETTING& setting) {
    int32_t result = -1;
    qtxCheckNetworkParameterForProfinet(setting, &result);
    return result;
  };
  EXPECT_EQ(outside(kSetting), 0);
  EXPECT_EQ(outside({{192, 168, 0, 10}, {255, 255, 255, 0}, {}}), 0);
  EXPECT_EQ(outside({{192, 168, 0, 10}, {255, 255, 255, 0}, {192, 168, 1, 1}}), 1);
}

}  // namespace

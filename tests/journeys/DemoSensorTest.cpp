// The simulated sensor that the demo starts from takes what a sensor takes, and shows what a sensor shows, through the
// exports of the built library.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Bytes.h"
#include "Common/Records/Bank.h"
#include "Common/Result.h"
#include "Common/StringUtility.h"
#include "tests/journeys/SampleSession.h"

namespace {

using Object = void*;

const char* EXPORT_CALL KeepString(const char* text) {
  static std::string kept;
  kept = text;
  return kept.c_str();
}

class DemoSensor : public testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    ASSERT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), GetParam()), teERROR_CODE::None);
    session.Call<void>("SWIGRegisterStringCallback_Corvane", &KeepString);
    session.Connect(u"blank.zua");
  }

  void TearDown() override {
    session.ExpectNoErrors();
    session.Do("qtxDisconnect");
  }

  // Loaded, and deleted again when the test ends.
  Object Accessor(const std::string& type) {
    const Object accessor = session.Call<Object>("new_" + type);
    session.Call<void>("AccessorBase_Load", accessor);
    return owned_.emplace_back(type, accessor).second;
  }

  ~DemoSensor() override {
    for (const auto& [type, object] : owned_) session.Call<void>("delete_" + type, object);
  }

  const tsVISIONSENSOR_VERSION model = samples::Model(GetParam());
  SampleSession session;

 private:
  std::vector<std::pair<std::string, Object>> owned_;
};

// The simulator holds a live level in its running bank, as a sensor does, so every later picture setting, which
// carries the level, changes nothing else there; a whole bank sent afterwards holds the level too.
TEST_P(DemoSensor, TakesTheFirstAMiddleAndTheLastBrightnessStep) {
  session.Do("qtxChangeBank", 0);
  const Object shooting = Accessor("ShootingConditionAccessor");
  const uint32_t last = session.Call("ShootingConditionAccessor_GetMaxBrightLevel", shooting);
  EXPECT_EQ(last, BRIGHTNESS_TABLE_MAX_NUM);
  EXPECT_EQ(session.Call("ShootingConditionAccessor_GetMaxBrightLevelDC", shooting), BRIGHTNESS_TABLE_MAX_NUM);

  // Without a camera the simulator changes nothing but the focus through a picture setting, so the conditions are
  // those that the bank holds.
  EXPECT_GE(session.Call<int16_t>("ShootingConditionAccessor_GetBrightLevel", shooting), BRIGHTNESS_MIN);
  const auto light = session.Call<uint32_t>("ShootingConditionAccessor_GetLightState", shooting);
  const auto mode = session.Call<uint32_t>("ShootingConditionAccessor_GetBrightnessMode", shooting);
  const auto lighting = session.Call<uint32_t>("ShootingConditionAccessor_GetLightingMode", shooting);

  const tsOUTPUT_PATTERNS patterns = {};
  for (const uint32_t step : {uint32_t{BRIGHTNESS_MIN}, last / 2, last}) {
    SCOPED_TRACE(step);
    session.Do("qtxSetBrightLevel", step);
    session.RunPending();
    session.Do("qtxSetShootingCondition", step, light, mode);
    session.Do("qtxSetLightingMode", lighting);
    session.Call<void>("AccessorBase_Load", shooting);
    EXPECT_EQ(session.Call<int16_t>("ShootingConditionAccessor_GetBrightLevel", shooting), static_cast<int16_t>(step));
  }
  session.Do("qtxSetOutputPattern", &patterns, /*trigger_error=*/0u, /*send=*/1u);
  session.Do("qtxSetLightingMode", lighting);
}

TEST_P(DemoSensor, ShowsItsVersionsSerialNumberAndMacAddress) {
  const Object info = Accessor("CameraSystemInfoAccessor");
  const std::pair<const char*, std::string_view> texts[] = {
      {"GetModelName", TextOf(model.sProof.sCameraSpec.sModelName.acModelName)},
      {"GetVersion", TextOf(model.acAplVersion)},
      {"GetBootVersion", TextOf(model.acBootVersion)},
      {"GetFpgaVersion", TextOf(model.acFpgaVersion)},
      {"GetUpdateVersion", TextOf(model.acUpdateVersion)},
      {"GetJiguVersion", TextOf(model.acJiguVersion)},
      {"GetSerialNo", TextOf(model.sProof.acSerialNo)},
  };
  for (const auto& [getter, expected] : texts) {
    EXPECT_FALSE(expected.empty()) << getter;
    EXPECT_EQ(session.Call<const char*>(std::string("CameraSystemInfoAccessor_") + getter, info), expected) << getter;
  }

  const auto* mac = session.Call<const uint8_t*>("CameraSystemInfoAccessor_GetMacAddress", info);
  const auto shown = std::span(mac, sizeof(tsMAC_ADDRESS));
  EXPECT_TRUE(std::ranges::equal(shown, BytesOf(model.sProof.sMacAddress)));
  EXPECT_FALSE(std::ranges::all_of(shown, [](uint8_t byte) { return byte == 0; }));
  session.Call<void>("delete_tsMAC_ADDRESS", mac);
}

TEST_P(DemoSensor, TakesEveryFocusPositionThatItOffers) {
  session.Do("qtxChangeBank", 0);
  const Object shooting = Accessor("ShootingConditionAccessor");
  EXPECT_EQ(session.Call("ShootingConditionAccessor_GetAutoFocus", shooting), 1);
  const auto farthest = session.Call<uint32_t>("ShootingConditionAccessor_GetMaxFocusPosition", shooting);
  EXPECT_GT(farthest, 0u);
  for (const uint32_t position : {0u, farthest}) {
    SCOPED_TRACE(position);
    session.Do("qtxSetFocus", position);
    session.Do("qtxMoveFocus", position, /*wait=*/0u);
  }
  EXPECT_EQ(session.Call("qtxSetFocus", farthest + 1), static_cast<int32_t>(Result::InvalidArgument));
}

INSTANTIATE_TEST_SUITE_P(, DemoSensor, testing::Values(CameraKind::Mono, CameraKind::Color),
                         [](const auto& kind) { return kind.param == CameraKind::Mono ? "Mono" : "Color"; });

}  // namespace

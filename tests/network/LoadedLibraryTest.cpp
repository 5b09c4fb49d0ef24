// Finding a sensor through the exports of the built library, and unloading it in the middle of that.

#include <chrono>
#include <optional>
#include <thread>

#include "Common/Records/Values.h"
#include "tests/network/FarSide.h"
#include "tests/support/FrontEnd/FrontEnd.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

namespace {

// On Windows the library stays until the process ends, and so the end of the process is part of each test.
class LoadedLibrary : public testing::Test {
 protected:
  LoadedLibrary() { EXPECT_EQ(front_end->Call("qtxInitConnectionInfo__SWIG_0", &kPc), 0); }

  // A thread that had outlived its code would wake up from these datagrams, or else at the end of its pass.
  void Unload() {
    front_end.reset();
    far_side.Play({.boot_requests = {SensorBootRequest(SensorMac(1))}});
    std::this_thread::sleep_for(600ms);
  }

  FarSide far_side;
  std::optional<FrontEnd> front_end{std::in_place};
};

TEST_F(LoadedLibrary, ChecksAnAddressGivesItToANewSensorAndConnects) {
  TestSensor sensor(CameraKind::Mono, kQuietAddress);
  sensor.State()->model.dwAvilableInfo = kModelDataAvailable;
  constexpr tsNET_SETTING kWanted = {{192, 168, 0, 11}, {255, 255, 255, 0}, {}};
  for (const uint32_t port : {44818, 63000}) {
    ASSERT_EQ(front_end->Call("qtxCheckNetworkParameter__SWIG_0", 1, &kWanted, port, 0, &kPc, 0), 0);
  }
  ASSERT_TRUE(front_end->Await(Notice::NetworkCheckDone, 2));
  EXPECT_THAT(front_end->Notices(Notice::NetworkCheckDone), ElementsAre(Pair(2, 9), Pair(0, 0)));

  far_side.Play({.boot_requests = {SensorBootRequest(SensorMac(1))}});
  ASSERT_EQ(front_end->Call("qtxAutoConnect__SWIG_0", 0, nullptr, &kPc), 0);
  ASSERT_TRUE(front_end->Await(Notice::Connected));
  EXPECT_TRUE(sensor.IsConnected());
}

TEST_F(LoadedLibrary, UnloadsDuringASearchWithAnAssignmentBesideIt) {
  ASSERT_EQ(front_end->Call("qtxAutoConnect__SWIG_0", 4, nullptr, &kPc), 0);
  ASSERT_TRUE(front_end->RunUntil([&] { return !far_side.heard().searches.empty(); }));
  Unload();
}

TEST_F(LoadedLibrary, UnloadsWhileItListensForBootp) {
  ASSERT_EQ(front_end->Call("qtxSearchCamera"), 0);
  ASSERT_TRUE(front_end->Await(Notice::UdpSearchEnded, 2));
  std::this_thread::sleep_for(100ms);
  Unload();
}

// To wait for this time-out would be to hang.
TEST_F(LoadedLibrary, UnloadsDuringAPing) {
  ASSERT_EQ(front_end->Call("qtxCheckTargetExist", &kQuietAddress, UINT32_MAX - 1), 0);
  EXPECT_FALSE(front_end->RunUntil([&] { return front_end->Has(Notice::PingEnded); }, 200ms));
  Unload();
}

}  // namespace

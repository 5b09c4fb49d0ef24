// Fixtures that play the front end within the test's own process: the library is initialised, every notice is handed
// back through qtxOnMessage while the window runs, and a test sensor waits for the connection.
//
// Time is real. Under a TestClock the commands' timers take no time, and the monitoring cycle moves only with the
// clock.

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "Common/ErrorDef.h"
#include "Common/Notice.h"
#include "Common/Result.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/Sensor/TestSensor.h"
#include "tests/support/TestWindow.h"

inline void PrintTo(Result result, std::ostream* out) { *out << "Result " << static_cast<int32_t>(result); }
inline void PrintTo(teERROR_CODE code, std::ostream* out) { *out << "code " << static_cast<int32_t>(code); }

// A notice's wParam and lParam.
using NoticeParameters = std::pair<uint32_t, int32_t>;

// Initialised, but not connected.
class ControlTest : public testing::Test {
 protected:
  explicit ControlTest(uint8_t camera_kind = CameraKind::Mono);
  ~ControlTest() override;

  // Connects to the sensor, and runs until that has succeeded or failed.
  [[nodiscard]] bool Connect();

  // Puts a blank simulator of the sensor's model in its place.
  [[nodiscard]] bool ConnectBlankSimulator();

  // Runs until one more of these notices has been handled, and tells which. Nothing when patience runs out.
  [[nodiscard]] std::optional<Notice> AwaitAnyOf(std::initializer_list<Notice> notices);
  [[nodiscard]] bool Await(Notice notice) { return AwaitAnyOf({notice}).has_value(); }

  // Runs until the library has sent this many more monitoring requests.
  [[nodiscard]] bool RunCycles(int count = 2);

  // Runs until the link has closed, and the library has been told.
  [[nodiscard]] bool AwaitLinkClosed();

  // Forgets the notices, requests and failed checks so far.
  void Forget();

  // Those of each such notice received so far, oldest first.
  std::vector<NoticeParameters> Notices(Notice notice) const;

  // The commands that the sensor has received, apart from the monitoring requests.
  std::vector<int> CommandsSent() const;

  // Each empties its queue, in the order in which the front end would read it.
  static std::vector<int> PopErrors();
  static std::vector<int> PopLinkErrors();

  // The front end's index of the operation state; nothing while not connected.
  static std::optional<uint32_t> StateIndex();

  // Clear it to play a front end that is slow to paint.
  bool acknowledge_redraws = true;

  RecordedErrors failed_checks;
  TestWindow window;
  TestSensor sensor;
};

// Connected and monitoring, in the base state unless PrepareSensor says otherwise, with the connection's own notices
// and requests forgotten.
class ConnectedTest : public ControlTest {
 protected:
  using ControlTest::ControlTest;

  // Gives the sensor its tools and settings before the library reads them.
  virtual void PrepareSensor(SensorState&) {}

  void SetUp() override;
};

/*
 * Plays the front end for the library. The constructor routes each window message into
 * qtxOnMessage, and the waiting methods run the window until their condition holds or patience
 * runs out. The window keeps the notices received and the sensor the requests; waits and queries
 * read these two records, and Forget empties them between the steps of a test.
 */
#include "tests/support/Control/ControlTest.h"

#include <algorithm>

#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorApi.h"
#include "SharedSource/ControlLayer/LibraryApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr teCOMMAND_CODE kMonitorCommand = teCOMMAND_CODE::GetVisionSensorData;

// Stops at the first None or failed pop. `code` starts uninitialised, so the result must be tested
// before it.
std::vector<int> PopAll(Result (*pop)(teERROR_CODE*)) {
  std::vector<int> codes;
  for (teERROR_CODE code; pop(&code) == Result::Ok && code != teERROR_CODE::None;) {
    codes.push_back(static_cast<int>(code));
  }
  return codes;
}

}  // namespace

ControlTest::ControlTest(uint8_t camera_kind) : sensor(camera_kind) {
  qtxInitializeCorvane();
  qtxInitializeCorvaneForPCApp();
  window.SetHandler([this](const platform::Message& message) {
    qtxOnMessage(message.id, static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam));
    // Comes after qtxOnMessage, so the library has handled the redraw before it hears that the
    // picture was taken.
    if (acknowledge_redraws && static_cast<Notice>(message.id) == Notice::Redraw) qtxNotifyVramTransferCompleted();
  });
}

// The link's thread must have posted its last notice before the window goes.
ControlTest::~ControlTest() {
  qtxDisconnect();
  if (!Controller().IsLinkOpen()) return;
  sensor.DropConnection();
  EXPECT_TRUE(AwaitLinkClosed());
}

bool ControlTest::Connect() {
  // Waiting for either outcome lets a refused connection return at once instead of using up the
  // patience.
  return qtxConnect(sensor.Address()) == Result::Ok &&
         AwaitAnyOf({Notice::Connected, Notice::ConnectFailed}) == Notice::Connected;
}

bool ControlTest::ConnectBlankSimulator() {
  CommData_SystemInfo = sensor.State()->model;
  if (Failed(CommLibIF_ConnectSimulator(CommData_SystemInfo))) return false;
  // The controller is taken through its steps by direct calls, so this returns without running the
  // window.
  Controller().PrepareConnection();
  Controller().EnterConnectedState(OperationState::Base);
  Controller().EstablishConnection();
  return true;
}

std::optional<Notice> ControlTest::AwaitAnyOf(std::initializer_list<Notice> notices) {
  // Only notices from here on count: with 5 received, the search begins at index 5. The first
  // match wins, and a second one that arrived with it is passed over by the next call too.
  size_t seen = window.Received().size();
  std::optional<Notice> found;
  const bool arrived = window.RunUntil([&] {
    while (!found && seen < window.Received().size()) {
      const auto notice = static_cast<Notice>(window.Received()[seen++].id);
      if (std::ranges::count(notices, notice) != 0) found = notice;
    }
    return found.has_value();
  });
  return arrived ? found : std::nullopt;
}

bool ControlTest::RunCycles(int count) {
  // A target, not a difference: after 7 requests, a count of 2 runs until the sensor has had 9.
  const int total = sensor.Count(kMonitorCommand) + count;
  return window.RunUntil([&] { return sensor.Count(kMonitorCommand) >= total; });
}

bool ControlTest::AwaitLinkClosed() {
  return window.RunUntil([] { return !Controller().IsLinkOpen(); });
}

void ControlTest::Forget() {
  window.ForgetReceived();
  sensor.ForgetRequests();
  failed_checks.Take();
}

std::vector<NoticeParameters> ControlTest::Notices(Notice notice) const {
  std::vector<NoticeParameters> parameters;
  for (const platform::Message& message : window.Received(notice)) {
    parameters.emplace_back(static_cast<uint32_t>(message.wparam), static_cast<int32_t>(message.lparam));
  }
  return parameters;
}

std::vector<int> ControlTest::CommandsSent() const {
  std::vector<int> commands = sensor.Commands();
  // Erases from a local copy; the sensor's own record stays whole.
  std::erase(commands, static_cast<int>(kMonitorCommand));
  return commands;
}

std::vector<int> ControlTest::PopErrors() { return PopAll(qtxPopError); }

std::vector<int> ControlTest::PopLinkErrors() { return PopAll(qtxPopDisconnectedError); }

std::optional<uint32_t> ControlTest::StateIndex() {
  uint32_t active = 0;
  uint32_t index = 0;
  qtxGetCameraState(&active, &index);
  // Index 0 is a state like the others, so only `active` can tell that there is none.
  return active ? std::optional(index) : std::nullopt;
}

void ConnectedTest::SetUp() {
  PrepareSensor(*sensor.State());
  // The unacknowledged picture holds the cycle after its first reply, however long all this takes. So nothing more is
  // sent until the test runs the window.
  const bool acknowledge = std::exchange(acknowledge_redraws, false);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(window.RunUntil([] { return !Controller().monitor().progress.request_outstanding; }));
  // Handles what is still queued, so that Forget removes those notices too and none turns up in
  // the test.
  window.RunPending();
  Forget();
  acknowledge_redraws = acknowledge;
  // Gives the acknowledgement that the handler withheld. It comes after Forget, so the requests it
  // sets off belong to the test. A test that cleared the flag starts with the cycle still held.
  if (acknowledge) qtxNotifyVramTransferCompleted();
}

// A sensor for tests: a real TCP server, on port 63000 of a loopback address that no other test has. It serves one
// connection at a time on a thread of its own, logs every request, and can be scripted to refuse, stall or misbehave.
//
//   TestSensor sensor(CameraKind::Color);
//   sensor.State()->AddTool(1, VsaType::Shape);
//   sensor.Once(teCOMMAND_CODE::SwitchBank, script::Refuse(17));

#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Sockets.h"
#include "tests/support/Sensor/SensorState.h"

// A command, by its number or its name.
struct SensorCommand {
  SensorCommand(int number) : code(number) {}
  SensorCommand(teCOMMAND_CODE name) : code(static_cast<int>(name)) {}

  int code;
};

// Answers in place of SensorState::Answer, which it may call. It runs on the sensor's thread with the sensor's lock
// held, so it must not call the TestSensor.
using SensorScript = std::function<SensorReply(SensorState&, const SensorRequest&)>;

namespace script {

// Answers with this status, and carries out nothing.
SensorScript Refuse(uint16_t status);

// These carry the command out, and then change the reply or how it goes out.
SensorScript Edit(std::function<void(SensorReply&)> edit);
SensorScript Deliver(Delivery delivery);

}  // namespace script

class TestSensor {
 public:
  // Holds the sensor's lock, so don't keep it across a call into the library.
  class LockedState {
   public:
    SensorState* operator->() const { return &state_; }
    SensorState& operator*() const { return state_; }

   private:
    friend class TestSensor;
    LockedState(std::mutex& mutex, SensorState& state) : lock_(mutex), state_(state) {}

    std::unique_lock<std::mutex> lock_;
    SensorState& state_;
  };

  // An address is only for a test that has a network namespace of its own.
  explicit TestSensor(uint8_t camera_kind = CameraKind::Mono, std::optional<tsNETWORK_ADDR> address = {});
  ~TestSensor();

  tsNETWORK_ADDR Address() const { return address_; }
  tsCONNECT_TARGET Target() const { return {address_, kDefaultSensorPort}; }

  LockedState State() { return {mutex_, *state_}; }

  // Scripts given with Once() are used up in their order; then comes the one of Always(), which {} takes away.
  void Once(SensorCommand command, const SensorScript& script, int times = 1);
  void Always(SensorCommand command, SensorScript script);

  // Lets one stalled reply go: the one that is held, or else the next.
  void Release();

  // Closes the open connection, as a pulled cable would in the end, and returns when it is closed.
  void DropConnection();

  // While the sensor does not listen, connecting to it is refused.
  void SetListening(bool listening);

  // The requests so far, oldest first.
  std::vector<SensorRequest> Requests() const;
  std::vector<SensorRequest> Requests(SensorCommand command) const;
  std::vector<int> Commands() const;
  int Count(SensorCommand command) const;
  void ForgetRequests();

  bool IsConnected() const;
  int ConnectionCount() const;

  // These block without running the message loop, and give false after 30 s.
  [[nodiscard]] bool WaitForRequests(SensorCommand command, int count = 1);
  [[nodiscard]] bool WaitForDisconnection();

 private:
  void Run();
  std::unique_ptr<platform::TcpSocket> Accept();
  bool ServeRequest(platform::TcpSocket& socket);
  SensorReply Answer(const SensorRequest& request);
  bool SendReply(platform::TcpSocket& socket, int command, const SensorReply& reply);
  bool AwaitRelease(platform::TcpSocket& socket);
  bool Send(platform::TcpSocket& socket, std::span<const uint8_t> bytes);
  bool Receive(platform::TcpSocket& socket, std::span<uint8_t> bytes);
  bool Listen();
  bool WaitUntil(const std::function<bool()>& done);
  int CountLocked(SensorCommand command) const;

  tsNETWORK_ADDR address_ = {};
  std::unique_ptr<platform::TcpSocket> address_claim_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<platform::TcpSocket> listener_;
  const std::unique_ptr<SensorState> state_;
  std::map<int, std::deque<SensorScript>> once_;
  std::map<int, SensorScript> always_;
  std::vector<SensorRequest> requests_;
  int releases_ = 0;
  int connections_ = 0;
  bool connected_ = false;

  std::atomic<bool> dropping_ = false;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

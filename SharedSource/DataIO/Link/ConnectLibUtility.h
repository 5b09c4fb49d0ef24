// What the link's tasks share: their worker thread, the retry rule of socket calls, and the test for our own sensors.

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "Common/Records/Network.h"
#include "Platform/Sockets.h"

// A task's thread with the lock that guards the task's state and the event that wakes it. The thread runs until the
// library is unloaded, so its owner must be platform::Immortal().
class TaskThread {
 public:
  // Starts `body` on the first call, and tells whether this was it. The body returns soon after stopping() holds.
  bool Start(std::function<void()> body);

  [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  // Gives up the lock until `has_work` holds. False when the thread has to stop instead.
  template <class Predicate>
  [[nodiscard]] bool Wait(std::unique_lock<std::mutex>& lock, Predicate has_work) {
    event_.wait(lock, [&] { return stopping_ || has_work(); });
    return !stopping_;
  }

  // Call it after changing, under the lock, what the thread waits for.
  void Signal() { event_.notify_one(); }

  const std::atomic<bool>& stopping() const { return stopping_; }

  void StopAndJoin();

 private:
  std::mutex mutex_;
  std::condition_variable event_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// How long the system gets to recover when it is short of buffers.
inline constexpr std::chrono::milliseconds kNoBuffersPause{200};

platform::Endpoint ConnectLib_MakeEndpoint(const tsNETWORK_ADDR& address, uint16_t port);

// Each tries once more, after the pause, when the system is short of buffers. A UDP socket is bound so that it also
// hears its adapter's broadcasts. Sending succeeds only when the whole datagram has gone out.
bool ConnectLib_BindWithRetry(platform::TcpSocket& socket, const tsNETWORK_ADDR& address, uint16_t port);
bool ConnectLib_BindWithRetry(platform::UdpSocket& socket, const tsNETWORK_ADDR& address, uint16_t port);
bool ConnectLib_SendToWithRetry(platform::UdpSocket& socket, std::span<const uint8_t> datagram,
                                const tsNETWORK_ADDR& address, uint16_t port);

// One pass of a UDP task: Ok when a datagram waits, Pending after 250 ms without one.
platform::SocketStatus ConnectLib_WaitReadable(platform::UdpSocket& socket);

// Whether a device has the MAC prefix and the model prefix that the library was built for.
bool ConnectLibUtility_IsOwnSensor(const tsMAC_ADDRESS& mac, std::string_view model_name);

// What the discovery task and the BOOTP task have in common: a thread that runs one operation at a time and ends each
// with one notice, and the broadcast socket on which an operation works.

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Common/ErrorDef.h"
#include "Common/Notice.h"
#include "Common/Records/Network.h"
#include "Platform/Clock.h"
#include "SharedSource/DataIO/Link/ConnectLibUtility.h"

using SensorList = std::vector<tsCAMERA_SEARCH_RSP>;

// Overwrites the record that has the same MAC address, or else appends this one.
void ListSensor(SensorList& list, const tsCAMERA_SEARCH_RSP& sensor);

// Whether the code of an operation's notice only says that nothing answered.
constexpr bool MeansNoAnswer(teERROR_CODE code) {
  return code == teERROR_CODE::NoAnswer || code == teERROR_CODE::DatagramNotSent || code == teERROR_CODE::TimedOut;
}

// Must be platform::Immortal(). Its functions are for the GUI thread.
class NetworkTask {
 public:
  // What an operation has to work with on the task's thread.
  struct Run {
    bool cancelled() const { return cancel || stopping; }

    const tsNETWORK_SETTING pc;
    const std::atomic<bool>& cancel;
    const std::atomic<bool>& stopping;  // The library is being unloaded.

    // Handed over only at the end, so that the GUI thread may do as it likes with its own lists meanwhile.
    SensorList sensors;
  };
  using Operation = std::function<teERROR_CODE(Run&)>;

  // Whether the lParam of an operation's notice is the number of its sensors, or 0.
  enum class Count : bool { No, Yes };

  // Starts the thread on the first call, and tells whether this was it.
  bool Start();

  // InvalidNetworkParameter for a faulty setting, NetworkTaskBusy during an operation.
  teERROR_CODE Initialize(const tsNETWORK_SETTING& pc);

  // Whether this may be given to a sensor. It need not lie in the PC's subnet.
  bool IsSoundSetting(const tsNETWORK_SETTING& sensor) const;

  // NetworkTaskBusy before Initialize and during another operation. The task is idle again before it posts `notice`
  // with the operation's code.
  teERROR_CODE Request(Notice notice, Count count, Operation operation);

  // Tells whether there was an operation to cancel.
  bool Cancel();

  // Those of the last operation that has ended.
  SensorList Sensors();

  bool initialized() const { return pc_.has_value(); }
  bool busy() const { return busy_; }

 private:
  struct Job {
    Notice notice;
    Count count;
    Operation operation;
    tsNETWORK_SETTING pc;
  };

  void ThreadMain();

  std::optional<tsNETWORK_SETTING> pc_;

  // Changed only under the thread's lock.
  TaskThread thread_;
  std::optional<Job> requested_;
  SensorList sensors_;
  std::atomic<bool> busy_ = false;
  std::atomic<bool> cancel_ = false;
};

// A UDP socket on the PC's adapter that may send broadcasts, and hears them.
class BroadcastSocket {
 public:
  // Port 0 lets the system choose. Fails with SocketNotCreated, SocketOptionFailed or SocketNotBound.
  teERROR_CODE Open(const tsNETWORK_SETTING& pc, uint16_t port);

  bool Send(std::span<const uint8_t> datagram, const tsNETWORK_ADDR& address, uint16_t port);

  // Waits for one pass at most. Empty when no datagram has come, or one that is too long to be meant for us; nothing
  // when the socket has failed. The bytes last until the next call.
  std::optional<std::span<const uint8_t>> Receive();

 private:
  static constexpr size_t kMaxDatagramSize = 1024;

  std::unique_ptr<platform::UdpSocket> socket_;
  uint8_t buffer_[kMaxDatagramSize + 1];
};

// The time limit of an operation, counted from construction.
class TimeLimit {
 public:
  explicit TimeLimit(std::chrono::milliseconds length) : end_(platform::GetClock().Now() + length) {}

  // Never negative.
  std::chrono::milliseconds Left() const;
  bool HasPassed() const { return Left().count() == 0; }

 private:
  platform::TimePoint end_;
};

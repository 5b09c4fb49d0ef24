// The ICMP echo. Windows offers it through a system library that is loaded by name, so that we start even where it is
// missing. Linux needs no library, but the right to open raw sockets.

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "Platform/Replaceable.h"

namespace platform {

struct EchoRequest {
  std::array<uint8_t, 4> source = {};  // Old versions of Windows choose their own.
  std::array<uint8_t, 4> destination = {};
  std::span<const uint8_t> data;
  uint8_t time_to_live = 0;
  std::chrono::milliseconds timeout{};
};

enum class EchoOutcome {
  Replied,  // With the request's data.
  TimedOut,
  NoReply,  // Something else came of it: other data, or word that the destination is out of reach.
  NotSent,
  NoHandle,  // The system does not let us try.
};

// Releases the system's library when it is destroyed. For one thread at a time.
class EchoLibrary {
 public:
  virtual ~EchoLibrary() = default;

  // Sends one echo, and waits for its outcome in real time. On Linux it gives up soon after `stop` holds.
  virtual EchoOutcome Send(const EchoRequest& request, const std::atomic<bool>& stop) = 0;
};

class Echo {
 public:
  static Echo& System();
  virtual ~Echo() = default;

  // Null when the system has no library of this name with the echo functions in it. Linux takes any name.
  virtual std::unique_ptr<EchoLibrary> Load(std::u16string_view name) = 0;
};

inline Echo& GetEcho() { return Current<Echo>(); }

}  // namespace platform

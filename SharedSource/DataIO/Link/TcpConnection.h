// One TCP connection to a sensor, and the exchange of one request for its response, with the time limits and the retry.

#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <span>

#include "Platform/Sockets.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"

// Its calls block, on the platform's clock, and fail soon after `abandon` is set.
class TcpConnection {
 public:
  TcpConnection(FrameBuffer frame, const std::atomic<bool>& abandon) : frame_(frame), abandon_(abandon) {}

  [[nodiscard]] bool Open(const tsNETWORK_ADDR& pc_address, const tsCONNECT_TARGET& target);

  // Sends the request, at most twice, and stores the response.
  tsSYNC_RESULT Exchange(const tsCOMMAND_REQUEST& request);

  // Whether an exchange has failed, which leaves the stream in no state to go on.
  bool broken() const { return broken_; }

 private:
  enum class Outcome { Ok, Bad, TimedOut };

  Outcome Await(platform::SocketEvent event, std::chrono::seconds limit);
  Outcome SendAll(std::span<const uint8_t> bytes);
  Outcome ReceiveAll(std::span<uint8_t> bytes);
  Outcome ReceiveFrame(const tsCOMMAND_REQUEST& request, tsSYNC_RESULT& result);

  const FrameBuffer frame_;  // The response overwrites the request.
  const std::atomic<bool>& abandon_;
  std::unique_ptr<platform::TcpSocket> socket_;
  bool broken_ = false;
};

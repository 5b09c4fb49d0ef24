// TCP and UDP over IPv4. No call blocks except Wait(), so a worker can keep its own time limits and notice a request to
// stop between two waits.

#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "Platform/Replaceable.h"

namespace platform {

struct Endpoint {
  std::array<uint8_t, 4> address = {};  // In dotted order.
  uint16_t port = 0;

  bool operator==(const Endpoint&) const = default;
};

enum class SocketStatus {
  Ok,
  Pending,    // Not now: wait, and try again.
  NoBuffers,  // The system is short of memory, which often passes.
  Failed,
};

struct SocketTransfer {
  SocketStatus status = SocketStatus::Failed;
  size_t bytes = 0;
};

enum class SocketEvent { Readable, Writable };

// Closes when it is destroyed. For one thread at a time.
class Socket {
 public:
  virtual ~Socket() = default;

  // Port 0 lets the system choose.
  virtual SocketStatus Bind(const Endpoint& local) = 0;

  // Ok when the event has come, Pending when `timeout` of real time has passed. An error on the socket gives Ok or
  // Failed; after Ok the next call reports it.
  virtual SocketStatus Wait(SocketEvent event, std::chrono::milliseconds timeout) = 0;
};

class TcpSocket : public Socket {
 public:
  // When it is Pending, wait until the socket is writable and then ask ConnectResult().
  virtual SocketStatus Connect(const Endpoint& peer) = 0;
  virtual SocketStatus ConnectResult() = 0;

  // Either may move fewer bytes than it is offered. Receiving 0 bytes with Ok means that the peer has closed.
  virtual SocketTransfer Send(std::span<const uint8_t> bytes) = 0;
  virtual SocketTransfer Receive(std::span<uint8_t> bytes) = 0;

  // Binds and listens. The socket is then readable while a connection waits; Accept() gives null when none does.
  virtual SocketStatus Listen(const Endpoint& local) = 0;
  virtual std::unique_ptr<TcpSocket> Accept() = 0;
};

class UdpSocket : public Socket {
 public:
  virtual bool AllowBroadcast() = 0;

  // Like Bind(), and the socket also hears the broadcasts that reach the adapter with this address.
  virtual SocketStatus BindToAdapter(const Endpoint& local) = 0;

  // One datagram each. What does not fit into `bytes` is lost.
  virtual SocketTransfer SendTo(std::span<const uint8_t> bytes, const Endpoint& peer) = 0;
  virtual SocketTransfer ReceiveFrom(std::span<uint8_t> bytes, Endpoint& sender) = 0;
};

// Safe on any thread. Each gives null when the system refuses a socket.
class Sockets {
 public:
  static Sockets& System();
  virtual ~Sockets() = default;

  virtual std::unique_ptr<TcpSocket> OpenTcp() = 0;
  virtual std::unique_ptr<UdpSocket> OpenUdp() = 0;
};

inline Sockets& GetSockets() { return Current<Sockets>(); }

}  // namespace platform

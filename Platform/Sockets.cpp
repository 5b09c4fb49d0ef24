/*
 * Puts the socket interfaces onto the system's calls, leaving what differs between platforms to
 * the functions in native. SystemSockets opens a handle, Own() turns it into an object or null,
 * and that object closes it when destroyed. Results of binding, connecting and moving data pass
 * through StatusOf() or TransferOf(), and a Pending one sends the caller to Wait().
 */
#include "Platform/Sockets.h"

#include <algorithm>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include "Platform/Win32/SocketApi.h"
#else
#include "Platform/Posix/SocketApi.h"
#endif

namespace platform {
namespace {

// The address bytes already stand in network order and are copied as they are. Only the port is
// converted: 80 is stored as the bytes 0, 80.
sockaddr_in ToNative(const Endpoint& endpoint) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(endpoint.port);
  std::memcpy(&address.sin_addr, endpoint.address.data(), endpoint.address.size());
  return address;
}

Endpoint FromNative(const sockaddr_in& address) {
  Endpoint endpoint = {.port = ntohs(address.sin_port)};
  std::memcpy(endpoint.address.data(), &address.sin_addr, endpoint.address.size());
  return endpoint;
}

const sockaddr* Generic(const sockaddr_in& address) { return reinterpret_cast<const sockaddr*>(&address); }
const char* Chars(std::span<const uint8_t> bytes) { return reinterpret_cast<const char*>(bytes.data()); }

// Needs the result straight from the call, because on Linux the reason lies in errno, which a
// later call could overwrite.
SocketStatus StatusOf(int result) { return result == 0 ? SocketStatus::Ok : native::LastStatus(); }

SocketTransfer TransferOf(ptrdiff_t count) {
  if (count < 0) return {native::LastStatus()};
  return {SocketStatus::Ok, static_cast<size_t>(count)};
}

template <class Interface>
class SystemSocket : public Interface {
 public:
  explicit SystemSocket(native::Handle handle) : handle_(handle) {}
  SystemSocket(const SystemSocket&) = delete;
  SystemSocket& operator=(const SystemSocket&) = delete;
  ~SystemSocket() override { native::Close(handle_); }

  SocketStatus Bind(const Endpoint& local) override { return BindNative(ToNative(local)); }

  SocketStatus Wait(SocketEvent event, std::chrono::milliseconds timeout) override {
    // A negative time would make poll() wait without end, and a count above INT_MAX would not
    // survive the cast. So -5 becomes 0, which only checks the state.
    const int ready = native::Poll(handle_, event, static_cast<int>(std::clamp<int64_t>(timeout.count(), 0, INT_MAX)));
    // On Linux a signal that interrupts the wait comes out as Pending, perhaps before the timeout
    // has passed.
    if (ready < 0) return native::LastStatus();
    return ready > 0 ? SocketStatus::Ok : SocketStatus::Pending;
  }

 protected:
  SocketStatus BindNative(const sockaddr_in& local) { return StatusOf(bind(handle_, Generic(local), sizeof(local))); }

  bool SwitchOn(int level, int option) {
    const int on = 1;
    return setsockopt(handle_, level, option, reinterpret_cast<const char*>(&on), sizeof(on)) == 0;
  }

  const native::Handle handle_;
};

template <class Implementation>
std::unique_ptr<Implementation> Own(native::Handle handle) {
  return handle == native::kNoSocket ? nullptr : std::make_unique<Implementation>(handle);
}

class SystemTcpSocket final : public SystemSocket<TcpSocket> {
 public:
  // The end of a frame must not wait for more data, since the peer answers only a whole frame.
  explicit SystemTcpSocket(native::Handle handle) : SystemSocket(handle) { SwitchOn(IPPROTO_TCP, TCP_NODELAY); }

  SocketStatus Connect(const Endpoint& peer) override {
    const sockaddr_in address = ToNative(peer);
    return StatusOf(connect(handle_, Generic(address), sizeof(address)));
  }

  // Reading SO_ERROR also clears it, so a failure is reported once and a second call may say Ok.
  // It is 0 while the connection is still being made, too, hence the wait for writability first.
  SocketStatus ConnectResult() override {
    int error = 0;
    socklen_t size = sizeof(error);
    const bool known = getsockopt(handle_, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0;
    return known && error == 0 ? SocketStatus::Ok : SocketStatus::Failed;
  }

  SocketTransfer Send(std::span<const uint8_t> bytes) override {
    return TransferOf(send(handle_, Chars(bytes), bytes.size(), native::kSendFlags));
  }

  SocketTransfer Receive(std::span<uint8_t> bytes) override {
    return TransferOf(recv(handle_, reinterpret_cast<char*>(bytes.data()), bytes.size(), 0));
  }

  SocketStatus Listen(const Endpoint& local) override {
    // The option only affects a bind that comes after it.
    native::PrepareToListen(handle_);
    const SocketStatus bound = Bind(local);
    return bound == SocketStatus::Ok ? StatusOf(listen(handle_, SOMAXCONN)) : bound;
  }

  // Null stands for a failed accept as well as for no waiting connection.
  std::unique_ptr<TcpSocket> Accept() override { return Own<SystemTcpSocket>(native::Accept(handle_)); }
};

class SystemUdpSocket final : public SystemSocket<UdpSocket> {
 public:
  using SystemSocket::SystemSocket;

  bool AllowBroadcast() override { return SwitchOn(SOL_SOCKET, SO_BROADCAST); }

  SocketStatus BindToAdapter(const Endpoint& local) override {
    sockaddr_in address = ToNative(local);
    // On Linux this may change the address to any address, so it has to run before the bind; the
    // port stays.
    native::PrepareToHearBroadcasts(handle_, address);
    return BindNative(address);
  }

  SocketTransfer SendTo(std::span<const uint8_t> bytes, const Endpoint& peer) override {
    const sockaddr_in address = ToNative(peer);
    return TransferOf(sendto(handle_, Chars(bytes), bytes.size(), 0, Generic(address), sizeof(address)));
  }

  SocketTransfer ReceiveFrom(std::span<uint8_t> bytes, Endpoint& sender) override {
    sockaddr_in address = {};
    const SocketTransfer transfer = TransferOf(native::ReceiveDatagram(handle_, bytes, address));
    // After a failure no address was filled in, so the caller's sender keeps its old value.
    if (transfer.status == SocketStatus::Ok) sender = FromNative(address);
    return transfer;
  }
};

class SystemSockets final : public Sockets {
 public:
  SystemSockets() { native::StartSockets(); }

  std::unique_ptr<TcpSocket> OpenTcp() override { return Own<SystemTcpSocket>(native::Open(SOCK_STREAM)); }
  std::unique_ptr<UdpSocket> OpenUdp() override { return Own<SystemUdpSocket>(native::Open(SOCK_DGRAM)); }
};

}  // namespace

Sockets& Sockets::System() { return Immortal<SystemSockets>(); }

}  // namespace platform

// Where Linux's sockets differ from Windows's. Sockets.cpp has all that they share.

#pragma once

#include <ifaddrs.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "Platform/Sockets.h"

namespace platform::native {

using Handle = int;
inline constexpr Handle kNoSocket = -1;

// Writing to a connection that the peer has closed must fail, and not end the process.
inline constexpr int kSendFlags = MSG_NOSIGNAL;

inline void StartSockets() {}
inline Handle Open(int type) { return socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }
inline Handle Accept(Handle listener) { return accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); }
inline void Close(Handle handle) { close(handle); }

inline SocketStatus LastStatus() {
  if (errno == EAGAIN || errno == EINPROGRESS || errno == EINTR) return SocketStatus::Pending;
  return errno == ENOBUFS ? SocketStatus::NoBuffers : SocketStatus::Failed;
}

inline int Poll(Handle handle, SocketEvent event, int milliseconds) {
  pollfd entry = {.fd = handle, .events = static_cast<short>(event == SocketEvent::Readable ? POLLIN : POLLOUT)};
  return poll(&entry, 1, milliseconds);
}

inline ssize_t ReceiveDatagram(Handle handle, std::span<uint8_t> bytes, sockaddr_in& sender) {
  socklen_t size = sizeof(sender);
  return recvfrom(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
}

// Otherwise the port stays taken for a minute after its last connection.
inline void PrepareToListen(Handle handle) {
  const int on = 1;
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
}

// A socket that is bound to one address hears no broadcasts here, so it is tied to the adapter and takes any address.
inline void PrepareToHearBroadcasts(Handle handle, sockaddr_in& local) {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return;
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> adapters(first, freeifaddrs);
  for (const ifaddrs* adapter = first; adapter; adapter = adapter->ifa_next) {
    if (!adapter->ifa_addr || adapter->ifa_addr->sa_family != AF_INET) continue;
    if (reinterpret_cast<const sockaddr_in*>(adapter->ifa_addr)->sin_addr.s_addr != local.sin_addr.s_addr) continue;
    if (setsockopt(handle, SOL_SOCKET, SO_BINDTODEVICE, adapter->ifa_name, std::strlen(adapter->ifa_name)) == 0) {
      local.sin_addr.s_addr = INADDR_ANY;
    }
    return;
  }
}

}  // namespace platform::native

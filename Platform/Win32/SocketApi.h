// Where Windows's sockets differ from Linux's. Sockets.cpp has all that they share.

#pragma once

#include "Platform/Sockets.h"
#include "Platform/Win32/Api.h"

// Api.h has to choose the lean Windows headers first.
#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform::native {

using Handle = SOCKET;
inline constexpr Handle kNoSocket = INVALID_SOCKET;
inline constexpr int kSendFlags = 0;

// Never undone: the threads that use sockets last as long as the process.
inline void StartSockets() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}

inline void Close(Handle handle) { closesocket(handle); }

inline Handle WithoutBlocking(Handle handle) {
  u_long on = 1;
  if (handle == kNoSocket || ioctlsocket(handle, FIONBIO, &on) == 0) return handle;
  Close(handle);
  return kNoSocket;
}

inline Handle Open(int type) { return WithoutBlocking(socket(AF_INET, type, 0)); }
inline Handle Accept(Handle listener) { return WithoutBlocking(accept(listener, nullptr, nullptr)); }

inline SocketStatus LastStatus() {
  const int error = WSAGetLastError();
  if (error == WSAEWOULDBLOCK) return SocketStatus::Pending;
  return error == WSAENOBUFS ? SocketStatus::NoBuffers : SocketStatus::Failed;
}

// A failed connect shows only among the exceptions.
inline int Poll(Handle handle, SocketEvent event, int milliseconds) {
  fd_set wanted = {.fd_count = 1, .fd_array = {handle}};
  fd_set failed = wanted;
  timeval timeout = {.tv_sec = milliseconds / 1000, .tv_usec = milliseconds % 1000 * 1000};
  if (event == SocketEvent::Readable) return select(0, &wanted, nullptr, nullptr, &timeout);
  return select(0, nullptr, &wanted, &failed, &timeout);
}

// Windows reports a datagram that is too long as an error, although it has filled the buffer.
inline int ReceiveDatagram(Handle handle, std::span<uint8_t> bytes, sockaddr_in& sender) {
  int size = sizeof(sender);
  const int capacity = static_cast<int>(bytes.size());
  const int count =
      recvfrom(handle, reinterpret_cast<char*>(bytes.data()), capacity, 0, reinterpret_cast<sockaddr*>(&sender), &size);
  if (count >= 0) return count;
  const int error = WSAGetLastError();

  // Only says that an earlier datagram found nobody listening; the socket is as good as before.
  if (error == WSAECONNRESET) WSASetLastError(WSAEWOULDBLOCK);
  return error == WSAEMSGSIZE ? capacity : count;
}

// Windows does both of these by itself.
inline void PrepareToListen(Handle) {}
inline void PrepareToHearBroadcasts(Handle, sockaddr_in&) {}

}  // namespace platform::native

#include "Platform/Echo.h"

#include <netinet/ip_icmp.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <vector>

#include "Platform/Posix/SocketApi.h"

namespace platform {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{100};

std::vector<uint8_t> MakePacket(uint32_t token, std::span<const uint8_t> data) {
  icmphdr header = {.type = ICMP_ECHO};
  std::memcpy(&header.un.echo, &token, sizeof(token));
  std::vector<uint8_t> packet(sizeof(header) + data.size());
  std::memcpy(packet.data(), &header, sizeof(header));
  std::ranges::copy(data, packet.begin() + sizeof(header));

  uint32_t sum = 0;
  for (size_t index = 0; index < packet.size(); ++index) sum += packet[index] << (index % 2 == 0 ? 8 : 0);
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  header.checksum = htons(static_cast<uint16_t>(~sum));
  std::memcpy(packet.data(), &header, sizeof(header));
  return packet;
}

// A raw socket gets every ICMP packet of its peer, IP header included. Nothing when this one does not answer ours.
std::optional<EchoOutcome> Judge(std::span<const uint8_t> packet, uint32_t token, std::span<const uint8_t> data) {
  if (packet.empty()) return std::nullopt;
  const size_t ip_header_size = (packet[0] & 0xF) * 4;
  icmphdr header;
  if (packet.size() < ip_header_size + sizeof(header)) return std::nullopt;
  std::memcpy(&header, packet.data() + ip_header_size, sizeof(header));
  if (header.type != ICMP_ECHOREPLY || std::bit_cast<uint32_t>(header.un.echo) != token) return std::nullopt;

  const auto echoed = packet.subspan(ip_header_size + sizeof(header));
  const bool same = echoed.size() >= data.size() && std::ranges::equal(echoed.first(data.size()), data);
  return same ? EchoOutcome::Replied : EchoOutcome::NoReply;
}

class EchoSocket {
 public:
  EchoSocket() = default;
  EchoSocket(const EchoSocket&) = delete;
  EchoSocket& operator=(const EchoSocket&) = delete;
  ~EchoSocket() {
    if (is_open()) native::Close(handle_);
  }

  bool is_open() const { return handle_ != native::kNoSocket; }

  // Leaves the reason for a failure in errno.
  bool Send(const EchoRequest& request) {
    const std::vector<uint8_t> packet = MakePacket(token_, request.data);
    return SetOption(IP_TTL, request.time_to_live) && SetOption(IP_RECVERR, 1) && Attach(bind, request.source) &&
           Attach(connect, request.destination) && send(handle_, packet.data(), packet.size(), 0) >= 0;
  }

  EchoOutcome AwaitReply(const EchoRequest& request, const std::atomic<bool>& stop) {
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      native::Poll(handle_, SocketEvent::Readable, static_cast<int>(std::clamp(left, {}, kWaitSlice).count()));

      std::array<uint8_t, 1024> buffer;
      const ssize_t size = recv(handle_, buffer.data(), buffer.size(), 0);
      if (size < 0 && native::LastStatus() != SocketStatus::Pending) return EchoOutcome::NoReply;
      if (const auto outcome = Judge(std::span(buffer).first(std::max<ssize_t>(size, 0)), token_, request.data)) {
        return *outcome;
      }
      if (stop || left.count() <= 0) return EchoOutcome::TimedOut;
    }
  }

 private:
  bool SetOption(int option, int value) { return setsockopt(handle_, IPPROTO_IP, option, &value, sizeof(value)) == 0; }

  bool Attach(int (*call)(int, const sockaddr*, socklen_t), const std::array<uint8_t, 4>& address) {
    const sockaddr_in native = {.sin_family = AF_INET, .sin_addr = std::bit_cast<in_addr>(address)};
    return call(handle_, reinterpret_cast<const sockaddr*>(&native), sizeof(native)) == 0;
  }

  const native::Handle handle_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);

  // Identifier and sequence number, which tell our reply from a late one and from those of other programs.
  const uint32_t token_ = std::random_device()();
};

class SystemEchoLibrary final : public EchoLibrary {
 public:
  EchoOutcome Send(const EchoRequest& request, const std::atomic<bool>& stop) override {
    EchoSocket socket;
    if (!socket.is_open()) return EchoOutcome::NoHandle;
    if (socket.Send(request)) return socket.AwaitReply(request, stop);
    return errno == ENETUNREACH || errno == EHOSTUNREACH ? EchoOutcome::NoReply : EchoOutcome::NotSent;
  }
};

class SystemEcho final : public Echo {
 public:
  std::unique_ptr<EchoLibrary> Load(std::u16string_view) override { return std::make_unique<SystemEchoLibrary>(); }
};

}  // namespace

Echo& Echo::System() { return Immortal<SystemEcho>(); }

}  // namespace platform

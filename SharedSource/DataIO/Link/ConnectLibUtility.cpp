#include "SharedSource/DataIO/Link/ConnectLibUtility.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "Platform/Clock.h"
#include "Platform/Module.h"

using platform::SocketStatus;

namespace {

// Both come from the build's settings.
constexpr std::array<uint8_t, 3> kMacPrefix = {CORVANE_MAC_PREFIX};
constexpr std::string_view kModelPrefix = CORVANE_MODEL_PREFIX;

constexpr std::chrono::milliseconds kDatagramWait{250};

class JoinAtUnload {
 public:
  ~JoinAtUnload() {
    for (TaskThread* thread : threads_) thread->StopAndJoin();
  }

  void Add(TaskThread& thread) { threads_.push_back(&thread); }

 private:
  std::vector<TaskThread*> threads_;
};

template <class Call>
bool SucceedsWithRetry(Call call) {
  const SocketStatus status = call();
  if (status != SocketStatus::NoBuffers) return status == SocketStatus::Ok;
  platform::GetClock().Sleep(kNoBuffersPause);
  return call() == SocketStatus::Ok;
}

}  // namespace

bool TaskThread::Start(std::function<void()> body) {
  if (thread_.joinable()) return false;
  platform::PinModule();
  thread_ = std::thread(std::move(body));
  if (platform::MustJoinThreadsAtUnload()) {
    // Built after the statics that the threads use, and so destroyed before them.
    static JoinAtUnload at_unload;
    at_unload.Add(*this);
  }
  return true;
}

void TaskThread::StopAndJoin() {
  {
    const auto lock = Lock();
    stopping_ = true;
  }
  Signal();
  if (thread_.joinable()) thread_.join();
}

platform::Endpoint ConnectLib_MakeEndpoint(const tsNETWORK_ADDR& address, uint16_t port) {
  return {std::to_array(address.abyAddr), port};
}

bool ConnectLib_BindWithRetry(platform::TcpSocket& socket, const tsNETWORK_ADDR& address, uint16_t port) {
  return SucceedsWithRetry([&] { return socket.Bind(ConnectLib_MakeEndpoint(address, port)); });
}

bool ConnectLib_BindWithRetry(platform::UdpSocket& socket, const tsNETWORK_ADDR& address, uint16_t port) {
  return SucceedsWithRetry([&] { return socket.BindToAdapter(ConnectLib_MakeEndpoint(address, port)); });
}

bool ConnectLib_SendToWithRetry(platform::UdpSocket& socket, std::span<const uint8_t> datagram,
                                const tsNETWORK_ADDR& address, uint16_t port) {
  return SucceedsWithRetry([&] {
    const auto [status, bytes] = socket.SendTo(datagram, ConnectLib_MakeEndpoint(address, port));
    return status == SocketStatus::Ok && bytes != datagram.size() ? SocketStatus::Failed : status;
  });
}

SocketStatus ConnectLib_WaitReadable(platform::UdpSocket& socket) {
  return socket.Wait(platform::SocketEvent::Readable, kDatagramWait);
}

bool ConnectLibUtility_IsOwnSensor(const tsMAC_ADDRESS& mac, std::string_view model_name) {
  return std::ranges::equal(mac.abyOui, kMacPrefix) && model_name.starts_with(kModelPrefix);
}

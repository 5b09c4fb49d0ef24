// A command through the whole link, against a bare exchange of the same bytes on a blocking socket. Both talk to the
// same kind of server, which only sends a prepared reply. Fails if a request allocates.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "benchmarks/Compare.h"
#include "tests/support/Require.h"

namespace {

using Frame = std::vector<uint8_t>;

constexpr int kRounds = 3000;
// Used for the request and for the header of the prepared replies, so that the two agree.
constexpr uint8_t kMonitoredKinds = MonitorMask::All & ~MonitorMask::Histogram;

// Counts for the whole process, server threads included, hence atomic.
std::atomic<int> allocations;

// With Nagle's algorithm on, a small write may wait for the acknowledgement of an earlier one, and
// the times would show that wait.
int WithoutDelay(int connection) {
  const int on = 1;
  setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  return connection;
}

// Room for the header comes first, then each block as a tsSTRUCT_SIZE followed by `size` zero
// bytes. The header is filled in last, when the payload length is known.
Frame MakeReply(teCOMMAND_CODE command, std::initializer_list<std::pair<teCOMM_DATA_ID, int32_t>> blocks) {
  Frame frame(kPayloadOffset);
  for (const auto& [id, size] : blocks) {
    const size_t offset = frame.size();
    frame.resize(offset + sizeof(tsSTRUCT_SIZE) + size);
    std::ranges::copy(BytesOf(tsSTRUCT_SIZE{static_cast<uint16_t>(id), 1, size}), frame.begin() + offset);
  }
  tsCOMMAND_FRAME_HEADER header = {.command = command,
                                   .payload_length = static_cast<uint32_t>(frame.size() - kPayloadOffset)};
  header.parameters.SetByte(0, kMonitoredKinds);
  std::ranges::copy(BytesOf(header), frame.begin());
  return frame;
}

const Frame kShortReply = MakeReply(teCOMMAND_CODE::SendTrigger, {});
const Frame kColorReply =
    MakeReply(teCOMMAND_CODE::GetVisionSensorData, {{teCOMM_DATA_ID::SensorState, sizeof(tsVISIONSENSOR_STATE)},
                                                    {teCOMM_DATA_ID::ImageSet, sizeof(tsIMAGE_SET_COLOR)},
                                                    {teCOMM_DATA_ID::RunningInfo, sizeof(tsVSA_RUNNING_INFO)},
                                                    {teCOMM_DATA_ID::Summary, sizeof(tsSUMMARY)}});

const Frame& ReplyTo(teCOMMAND_CODE command) {
  return command == teCOMMAND_CODE::SendTrigger ? kShortReply : kColorReply;
}

// Serves one connection until the client closes it, when recv returns less than a header. Requests
// must be a bare header: a payload would be read as the next request.
void Serve(int listener) {
  const int connection = WithoutDelay(accept(listener, nullptr, nullptr));
  tsCOMMAND_FRAME_HEADER request;
  while (recv(connection, &request, sizeof(request), MSG_WAITALL) == sizeof(request)) {
    const Frame& reply = ReplyTo(request.command);
    // MSG_NOSIGNAL turns a connection closed by the client into an error instead of a SIGPIPE that
    // ends the process.
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
  }
  close(connection);
}

}  // namespace

// Replaces the global operator, so that allocations made inside the link are counted too.
void* operator new(size_t size) {
  ++allocations;
  return std::malloc(size);
}
// Both forms must release with free, to match the malloc above.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int main() {
  // The port is left at 0, so the system picks a free one. getsockname then writes it into
  // `server`, where both clients find it.
  sockaddr_in server = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof(server);
  auto* const address = reinterpret_cast<sockaddr*>(&server);
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  Require(bind(listener, address, size) == 0 && listen(listener, 2) == 0 && getsockname(listener, address, &size) == 0,
          "a port");
  // One thread for the bare connection and one for the link's; it does not matter which accepts
  // which.
  const std::jthread servers[] = {std::jthread(Serve, listener), std::jthread(Serve, listener)};

  const int bare = WithoutDelay(socket(AF_INET, SOCK_STREAM, 0));
  Require(connect(bare, address, size) == 0, "a connection");
  Frame received(kMaxFrameSize);
  const auto exchange_bare = [&](teCOMMAND_CODE command) {
    const tsCOMMAND_FRAME_HEADER request = {.command = command};
    send(bare, &request, sizeof(request), 0);
    // MSG_WAITALL gathers a reply that arrives in several pieces. Anything short of the full size
    // counts as a failure.
    Require(recv(bare, received.data(), ReplyTo(command).size(), MSG_WAITALL) == std::ssize(ReplyTo(command)),
            "a reply");
  };

  TcpCommTask_Start();
  // The port in `server` is in network order.
  TcpCommTask_RequestConnect({{{127, 0, 0, 1}}, ntohs(server.sin_port)});
  while (!TcpCommTask_IsConnected()) std::this_thread::yield();
  CommLib_Base& sensor = CommLibIF_GetCurrent();
  const auto trigger = [&] { Require(sensor.SendTrigger() == teERROR_CODE::None, "a reply"); };
  const auto monitor = [&] {
    uint8_t present = 0;
    Require(sensor.GetVisionSensorData(Timing::Sync, false, kMonitoredKinds, present) == teERROR_CODE::None, "a frame");
    // The flip belongs to the timed work, and takes `present` as the call left it.
    TcpCommTask_FlipMonitorBuffers(present);
  };

  Compare("link-round-trip", kRounds, trigger, [&] { exchange_bare(teCOMMAND_CODE::SendTrigger); });
  Compare("link-colour-frame", kRounds, monitor, [&] { exchange_bare(teCOMMAND_CODE::GetVisionSensorData); });

  // Counting starts only here: Compare allocates for its own times, and its rounds have already
  // let the link set up whatever it keeps.
  allocations = 0;
  // `received[0]` merely lends a byte that outlives the asynchronous call.
  sensor.GetVisionSensorData(Timing::Async, false, kMonitoredKinds, received[0]);
  while (!TcpCommTask_TakeCompletion(teCOMMAND_CODE::GetVisionSensorData)) std::this_thread::yield();
  trigger();
  monitor();
  Require(allocations == 0, "no allocation in a request");

  // Both connections must end before main returns. The servers leave their loops only then, and
  // the destructors of the jthreads wait for them.
  TcpCommTask_RequestDisconnect();
  close(bare);
}

/*
 * Plays the other end of the wire: a thread sends the scripted boot requests, answers searches and
 * address settings, and records what it hears. Tests swap the script with Play and read the record
 * with heard, and one mutex guards both against the thread. The datagrams are put together byte by
 * byte at fixed offsets, so a changed layout has to be followed here.
 */
#include "tests/network/FarSide.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "SharedSource/ControlLayer/ConnectionApi.h"

using namespace std::chrono_literals;
using platform::SocketStatus;

namespace {

constexpr std::array<uint8_t, 4> kEveryone = {255, 255, 255, 255};
constexpr size_t kCommandOffset = 2;
constexpr uint8_t kSearchCommand = 2;

// Under Wine the server opens the file, and it is the server's namespace that counts.
class Isolation final : public testing::Environment {
  void SetUp() override {
    std::ifstream file("/proc/self/net/dev");
    const std::string adapters(std::istreambuf_iterator<char>(file), {});
    if (adapters.find("corvane-far:") != std::string::npos) return;
    std::cerr << "These tests broadcast and ping. Start them through tests/network/run-isolated.\n";
    std::exit(EXIT_FAILURE);
  }
};

// GoogleTest takes ownership of the object. Registering it during static initialisation gets SetUp
// to run before the first test.
[[maybe_unused]] const auto* const isolation = testing::AddGlobalTestEnvironment(new Isolation);

// It hears only what has really crossed the wire.
std::unique_ptr<platform::UdpSocket> OpenFarSocket(uint16_t port) {
  auto socket = platform::Sockets::System().OpenUdp();
  if (!socket->AllowBroadcast() ||
      socket->BindToAdapter({std::to_array(kQuietAddress.abyAddr), port}) != SocketStatus::Ok) {
    throw std::runtime_error("The far side cannot open its socket.");
  }
  return socket;
}

Datagram Receive(platform::UdpSocket& socket, platform::Endpoint& sender) {
  Datagram datagram(1500);
  // Shrinks the buffer to what was read. Run takes an empty result to mean that nothing was
  // waiting.
  datagram.resize(socket.ReceiveFrom(datagram, sender).bytes);
  return datagram;
}

}  // namespace

Datagram SearchReply(const MacBytes& mac, const tsNETWORK_ADDR& address, uint8_t protocol, uint8_t ftp) {
  Datagram reply(234);
  raw::Overwrite(reply, 0, {0x4B, 0x11, kSearchCommand, 0, 202});
  raw::Overwrite(reply, 20, {0, 1});
  raw::Overwrite(reply, 32 + 32, {'Z', 'U', '-', '5', '0', '0'});
  raw::Overwrite(reply, 32 + 148, {mac.begin(), mac.end()});
  // Also writes zeros where the address belongs, so the address has to be written afterwards.
  raw::Overwrite(reply, 32 + 154, {1, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0x18, 0xF6});
  raw::Overwrite(reply, 32 + 155, {std::begin(address.abyAddr), std::end(address.abyAddr)});
  raw::Overwrite(reply, 32 + 186, {protocol, ftp});
  return reply;
}

Datagram AddressReply(Datagram request, uint8_t status) {
  // Bytes 20 to 24 are replaced, with the status at 24; the rest stays an echo of the request.
  raw::Overwrite(request, 20, {0, 1, 0, 0, status});
  return request;
}

Datagram SensorBootRequest(const MacBytes& mac, const Datagram& more_options) {
  return BootRequest(mac, VendorOption("VORMATE ZU-500", more_options));
}

// The thread starts at once, so whatever Run uses must be declared ahead of thread_.
FarSide::FarSide()
    : command_socket_(OpenFarSocket(63000)), bootp_socket_(OpenFarSocket(68)), thread_(&FarSide::Run, this) {}

FarSide::~FarSide() {
  stopping_ = true;
  thread_.join();
}

void FarSide::Play(Behaviour behaviour) {
  const std::lock_guard lock(mutex_);
  behaviour_ = std::move(behaviour);
  heard_ = {};
}

FarSide::Heard FarSide::heard() const {
  const std::lock_guard lock(mutex_);
  return heard_;
}

void FarSide::Run() {
  for (int pass = 0; !stopping_; ++pass) {
    // Waits before taking the lock, so that Play and heard are not held up by it.
    command_socket_->Wait(platform::SocketEvent::Readable, 10ms);
    const std::lock_guard lock(mutex_);
    platform::Endpoint sender;
    if (const Datagram reply = Receive(*bootp_socket_, sender); !reply.empty()) heard_.boot_replies.push_back(reply);
    // This second Receive overwrites sender, so the answer goes to the port the command came from.
    if (const Datagram request = Receive(*command_socket_, sender); !request.empty()) Answer(request, sender.port);
    // On a quiet wire ten passes of 10 ms make about 100 ms between rounds, so a listener that
    // starts late still hears the requests.
    if (pass % 10 != 0) continue;
    for (const Datagram& request : behaviour_.boot_requests) bootp_socket_->SendTo(request, {kEveryone, 67});
  }
}

// By broadcast, as a sensor must whose address is of another subnet.
void FarSide::Answer(const Datagram& request, uint16_t port) {
  if (request.at(kCommandOffset) == kSearchCommand) {
    heard_.searches.push_back(request);
    for (const Datagram& reply : behaviour_.search_replies) command_socket_->SendTo(reply, {kEveryone, port});
  } else {
    heard_.address_settings.push_back(request);
    command_socket_->SendTo(behaviour_.answer_address_setting(request), {kEveryone, port});
  }
}

NetworkTest::NetworkTest() { EXPECT_EQ(qtxInitConnectionInfo(&kPc), Result::Ok); }

NoticeParameters NetworkTest::Next(Notice notice) {
  // Earlier notices of the same kind may still be listed, so the last one is taken.
  return Await(notice) ? Notices(notice).back() : NoticeParameters(-1, -1);
}

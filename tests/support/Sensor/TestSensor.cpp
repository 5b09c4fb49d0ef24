/*
 * Plays the sensor's side of the protocol on one background thread: it accepts a connection, reads
 * a frame, picks an answer from a script or the SensorState, and sends it whole or spoiled, until
 * a step reports that the connection is over. The test's thread shares the log, scripts, state and
 * listener with it under mutex_, and waits on changed_ for news of them. The flags stopping_ and
 * dropping_ are atomic because the socket loops poll them without the lock.
 */
#include "tests/support/Sensor/TestSensor.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

using platform::SocketEvent;
using platform::SocketStatus;
using platform::TcpSocket;
using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 30s;
// Bounds each wait on a socket, and so how late the sensor's thread notices stopping_ or
// dropping_.
constexpr auto kWaitSlice = 10ms;

// Whoever holds this port of an address owns the address, also while the sensor does not listen. It is a TCP port
// because Wine binds a UDP socket to all addresses, whichever it is given.
constexpr uint16_t kClaimPort = 62999;

// Eight bytes of start, the parameter bytes from offset 8, and eight bytes of end from offset 24.
constexpr size_t kHeaderSize = 32;
// ServeRequest() hangs up on a longer payload; a HugeLength reply announces one byte more than
// this.
constexpr uint32_t kMaxPayload = 511968;
constexpr uint8_t kMagic[] = {0x4B, 0x11};

tsNETWORK_ADDR RandomLoopbackAddress() {
  std::random_device random;
  // Gives 1 to 254, so no part is ever 0 or 255.
  const auto part = [&] { return static_cast<uint8_t>(1 + random() % 254); };
  return {{127, part(), part(), part()}};
}

// The faults overwrite fields that are already filled in, so each spoils one field and leaves the
// rest of the frame sound.
std::vector<uint8_t> MakeFrame(int command, const SensorReply& reply) {
  SensorParameters start, end;
  std::ranges::copy(kMagic, start.bytes.begin());
  start.SetByte(2, command);
  start.SetDword(1, reply.payload.size());
  end.SetWord(0, reply.status);
  if (reply.delivery == Delivery::BadMagic) start.SetByte(0, 0);
  if (reply.delivery == Delivery::WrongCommand) start.SetByte(2, command + 1);
  if (reply.delivery == Delivery::HugeLength) start.SetDword(1, kMaxPayload + 1);

  std::vector<uint8_t> frame(kHeaderSize + reply.payload.size());
  std::copy_n(start.bytes.begin(), 8, frame.begin());
  std::ranges::copy(reply.bytes, frame.begin() + 8);
  std::copy_n(end.bytes.begin(), 8, frame.begin() + 24);
  std::ranges::copy(reply.payload, frame.begin() + kHeaderSize);
  return frame;
}

}  // namespace

SensorScript script::Refuse(uint16_t status) {
  return [status](SensorState&, const SensorRequest& request) {
    SensorReply reply;
    reply.bytes = request.bytes;
    reply.status = status;
    return reply;
  };
}

SensorScript script::Edit(std::function<void(SensorReply&)> edit) {
  // The state answers first, so the command has taken effect whatever the edit does to the reply.
  return [edit = std::move(edit)](SensorState& state, const SensorRequest& request) {
    SensorReply reply = state.Answer(request);
    edit(reply);
    return reply;
  };
}

SensorScript script::Deliver(Delivery delivery) {
  return Edit([delivery](SensorReply& reply) { reply.delivery = delivery; });
}

TestSensor::TestSensor(uint8_t camera_kind, std::optional<tsNETWORK_ADDR> address)
    : state_(std::make_unique<SensorState>(camera_kind)) {
  // An address counts only when both its claim port and the sensor port could be opened; otherwise
  // the next round replaces the claim and draws again. An address given by the caller is simply
  // tried again. No lock is needed, as the thread does not run yet.
  for (int attempt = 0; !listener_; ++attempt) {
    if (attempt == 100) throw std::runtime_error("No address is free for the test sensor.");
    address_ = address.value_or(RandomLoopbackAddress());
    address_claim_ = platform::Sockets::System().OpenTcp();
    if (address_claim_->Listen({std::to_array(address_.abyAddr), kClaimPort}) == SocketStatus::Ok) Listen();
  }
  thread_ = std::thread(&TestSensor::Run, this);
}

TestSensor::~TestSensor() {
  // The thread uses the other members, so it has to end before they are destroyed.
  stopping_ = true;
  thread_.join();
}

void TestSensor::Once(SensorCommand command, const SensorScript& script, int times) {
  const std::lock_guard lock(mutex_);
  std::fill_n(std::back_inserter(once_[command.code]), times, script);
}

void TestSensor::Always(SensorCommand command, SensorScript script) {
  const std::lock_guard lock(mutex_);
  // An empty script may be stored here; Answer() then falls back to the state.
  always_[command.code] = std::move(script);
}

void TestSensor::Release() {
  const std::lock_guard lock(mutex_);
  // Nobody is notified, because AwaitRelease() polls the count.
  ++releases_;
}

void TestSensor::DropConnection() {
  dropping_ = true;
  // Run() clears the flag only after its socket has been destroyed; this waits for that, or for
  // kPatience at most.
  WaitUntil([this] { return !dropping_; });
}

void TestSensor::SetListening(bool listening) {
  std::unique_lock lock(mutex_);
  if (listening) {
    if (!listener_ && !Listen()) throw std::runtime_error("The test sensor cannot listen again.");
    return;
  }
  // The port stays open until the sensor's thread has let go of it too.
  const std::weak_ptr<TcpSocket> listener = std::exchange(listener_, nullptr);
  // Waiting gives up the mutex, which Accept() needs before it can drop its copy and notify. If
  // the sensor was not listening, the pointer has expired already and this returns at once.
  changed_.wait(lock, [&] { return listener.expired(); });
}

std::vector<SensorRequest> TestSensor::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<SensorRequest> TestSensor::Requests(SensorCommand command) const {
  std::vector<SensorRequest> requests = Requests();
  std::erase_if(requests, [&](const SensorRequest& request) { return request.command != command.code; });
  return requests;
}

std::vector<int> TestSensor::Commands() const {
  const std::lock_guard lock(mutex_);
  std::vector<int> commands;
  std::ranges::transform(requests_, std::back_inserter(commands), &SensorRequest::command);
  return commands;
}

int TestSensor::Count(SensorCommand command) const {
  const std::lock_guard lock(mutex_);
  return CountLocked(command);
}

void TestSensor::ForgetRequests() {
  const std::lock_guard lock(mutex_);
  requests_.clear();
}

bool TestSensor::IsConnected() const {
  const std::lock_guard lock(mutex_);
  return connected_;
}

int TestSensor::ConnectionCount() const {
  const std::lock_guard lock(mutex_);
  return connections_;
}

bool TestSensor::WaitForRequests(SensorCommand command, int count) {
  // Counts from the start or the last ForgetRequests(), not from this call: if two are logged
  // already, waiting for two returns at once.
  return WaitUntil([&] { return CountLocked(command) >= count; });
}

bool TestSensor::WaitForDisconnection() {
  return WaitUntil([this] { return !connected_; });
}

void TestSensor::Run() {
  while (!stopping_) {
    // A connection that is made but not yet accepted has to be dropped as well.
    bool dropped = dropping_;
    if (const auto socket = Accept()) {
      while (ServeRequest(*socket)) {
      }
      dropped = dropping_;
    }
    // The socket went out of scope above, so whoever sees connected_ turn false finds the
    // connection closed.
    const std::lock_guard lock(mutex_);
    connected_ = false;
    // A drop that came in during an Accept() without a result stays set, so that the next round
    // can still close a connection made just before it.
    if (dropped) dropping_ = false;
    changed_.notify_all();
  }
}

std::unique_ptr<TcpSocket> TestSensor::Accept() {
  std::unique_lock lock(mutex_);
  // This copy keeps the listener alive during the wait, which runs unlocked so that the test's
  // thread is not held up.
  std::shared_ptr<TcpSocket> listener = listener_;
  lock.unlock();
  if (listener) {
    listener->Wait(SocketEvent::Readable, kWaitSlice);
  } else {
    std::this_thread::sleep_for(kWaitSlice);
  }
  lock.lock();
  auto socket = listener ? listener->Accept() : nullptr;
  // Has to come before the notification, since SetListening(false) waits for the last reference to
  // go.
  listener.reset();
  connected_ = socket != nullptr;
  connections_ += connected_;
  changed_.notify_all();
  return socket;
}

bool TestSensor::ServeRequest(TcpSocket& socket) {
  std::array<uint8_t, kHeaderSize> header;
  if (!Receive(socket, header)) return false;
  SensorParameters start;
  std::copy_n(header.begin(), 8, start.bytes.begin());
  // The length is checked before the payload is allocated.
  if (!std::equal(std::begin(kMagic), std::end(kMagic), header.begin()) || start.Dword(1) > kMaxPayload) return false;

  SensorRequest request;
  request.command = start.Byte(2);
  std::copy_n(header.begin() + 8, request.bytes.size(), request.bytes.begin());
  request.payload.resize(start.Dword(1));
  // A request is logged and answered only once its payload is complete; an empty payload counts as
  // received at once.
  return Receive(socket, request.payload) && SendReply(socket, request.command, Answer(request));
}

SensorReply TestSensor::Answer(const SensorRequest& request) {
  const std::lock_guard lock(mutex_);
  requests_.push_back(request);
  // A waiter needs the mutex to go on, so it finds the command carried out, though the reply may
  // not have been sent.
  changed_.notify_all();
  // A copy, so that the script stays for later requests; one from Once() takes precedence and is
  // moved out of its queue.
  SensorScript script = always_[request.command];
  if (auto& once = once_[request.command]; !once.empty()) {
    script = std::move(once.front());
    once.pop_front();
  }
  return script ? script(*state_, request) : state_->Answer(request);
}

// The result tells whether the connection goes on; false makes Run() close it.
bool TestSensor::SendReply(TcpSocket& socket, int command, const SensorReply& reply) {
  const std::vector<uint8_t> bytes = MakeFrame(command, reply);
  std::span<const uint8_t> frame = bytes;
  switch (reply.delivery) {
    case Delivery::Normal: return Send(socket, frame);
    case Delivery::Stall: return AwaitRelease(socket) && Send(socket, frame);
    case Delivery::BadMagic:
    case Delivery::HugeLength: return Send(socket, frame.first(kHeaderSize));
    case Delivery::WrongCommand: return Send(socket, frame);
    case Delivery::CloseBefore: return false;
    // A frame without payload is cut inside the header, after 16 of 32 bytes; one with 100 bytes
    // of payload after 66 of 132.
    case Delivery::CloseMidFrame: Send(socket, frame.first(frame.size() / 2)); return false;
    case Delivery::CloseAfter: Send(socket, frame); return false;
    case Delivery::Dribble:
      // The pieces grow, so that the header and the first head are cut several times and an image still gets through.
      for (size_t piece = 1; !frame.empty(); piece += piece / 2 + 1) {
        const size_t count = std::min(piece, frame.size());
        if (!Send(socket, frame.first(count))) return false;
        frame = frame.subspan(count);
        std::this_thread::sleep_for(1ms);
      }
      return true;
  }
  return false;
}

bool TestSensor::AwaitRelease(TcpSocket& socket) {
  // The PC sends nothing while it waits, so a readable socket means that it has given up.
  while (!stopping_ && !dropping_ && socket.Wait(SocketEvent::Readable, 1ms) == SocketStatus::Pending) {
    const std::lock_guard lock(mutex_);
    if (releases_ == 0) continue;
    // Each release frees one reply, and one given ahead of time waits here for the next stall.
    --releases_;
    return true;
  }
  return false;
}

bool TestSensor::Send(TcpSocket& socket, std::span<const uint8_t> bytes) {
  while (!bytes.empty() && !stopping_ && !dropping_) {
    const auto [status, count] = socket.Send(bytes);
    if (status == SocketStatus::Failed) return false;
    if (status == SocketStatus::Pending) socket.Wait(SocketEvent::Writable, kWaitSlice);
    // A send may take only part of the bytes; the rest goes in the next round.
    bytes = bytes.subspan(count);
  }
  return bytes.empty();
}

bool TestSensor::Receive(TcpSocket& socket, std::span<uint8_t> bytes) {
  while (!bytes.empty() && !stopping_ && !dropping_) {
    if (socket.Wait(SocketEvent::Readable, kWaitSlice) == SocketStatus::Pending) continue;
    const auto [status, count] = socket.Receive(bytes);
    // Readable without any bytes means that the peer has closed or the socket has failed.
    if (status != SocketStatus::Pending && count == 0) return false;
    bytes = bytes.subspan(count);
  }
  return bytes.empty();
}

// Needs the mutex once the thread runs. On failure listener_ stays as it was.
bool TestSensor::Listen() {
  auto socket = platform::Sockets::System().OpenTcp();
  if (socket->Listen({std::to_array(address_.abyAddr), kDefaultSensorPort}) != SocketStatus::Ok) return false;
  listener_ = std::move(socket);
  return true;
}

bool TestSensor::WaitUntil(const std::function<bool()>& done) {
  std::unique_lock lock(mutex_);
  // The condition is tested under the lock and before the first wait, so a change that came
  // earlier is not missed.
  return changed_.wait_for(lock, kPatience, done);
}

int TestSensor::CountLocked(SensorCommand command) const {
  return static_cast<int>(std::ranges::count(requests_, command.code, &SensorRequest::command));
}

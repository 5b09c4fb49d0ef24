#include "SharedSource/DataIO/Link/TcpConnection.h"

#include "Common/Bytes.h"
#include "Platform/Clock.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "SharedSource/DataIO/Link/ConnectLibUtility.h"

using platform::SocketEvent;
using platform::SocketStatus;

namespace {

constexpr std::chrono::seconds kConnectLimit{15};

// For a pause in the stream, not for a whole frame.
constexpr std::chrono::seconds kSilenceLimit{60};

// How often a wait looks at the clock and at the request to give up.
constexpr std::chrono::milliseconds kWaitSlice{50};

constexpr int kMaxAttempts = 2;

}  // namespace

bool TcpConnection::Open(const tsNETWORK_ADDR& pc_address, const tsCONNECT_TARGET& target) {
  socket_ = platform::GetSockets().OpenTcp();
  if (!socket_ || !ConnectLib_BindWithRetry(*socket_, pc_address, 0)) return false;
  const SocketStatus status = socket_->Connect(ConnectLib_MakeEndpoint(target.sAddr, target.wPortNo));
  if (status != SocketStatus::Pending) return status == SocketStatus::Ok;
  return Await(SocketEvent::Writable, kConnectLimit) == Outcome::Ok && socket_->ConnectResult() == SocketStatus::Ok;
}

tsSYNC_RESULT TcpConnection::Exchange(const tsCOMMAND_REQUEST& request) {
  teERROR_CODE failure = teERROR_CODE::SendFailed;
  Outcome outcome = Outcome::Bad;
  for (int attempt = 0; attempt < kMaxAttempts && outcome == Outcome::Bad; ++attempt) {
    failure = teERROR_CODE::SendFailed;
    const auto length = CmdHandler_BuildRequestFrame(frame_, request);
    if (!length) break;
    outcome = SendAll(frame_.first(*length));
    if (outcome != Outcome::Ok) continue;

    failure = teERROR_CODE::ReceiveFailed;
    tsSYNC_RESULT result;
    outcome = ReceiveFrame(request, result);
    if (outcome == Outcome::Ok) return result;
  }
  broken_ = true;
  return {failure};
}

TcpConnection::Outcome TcpConnection::Await(SocketEvent event, std::chrono::seconds limit) {
  const platform::TimePoint start = platform::GetClock().Now();
  do {
    const SocketStatus status = socket_->Wait(event, kWaitSlice);
    if (status != SocketStatus::Pending) return status == SocketStatus::Ok ? Outcome::Ok : Outcome::Bad;
  } while (!abandon_ && platform::GetClock().Now() - start < limit);
  return Outcome::TimedOut;
}

TcpConnection::Outcome TcpConnection::SendAll(std::span<const uint8_t> bytes) {
  platform::TimePoint last_progress = platform::GetClock().Now();
  while (!bytes.empty()) {
    const auto [status, count] = socket_->Send(bytes);
    if (status == SocketStatus::Pending) {
      if (const Outcome waited = Await(SocketEvent::Writable, kSilenceLimit); waited != Outcome::Ok) return waited;
    } else if (status == SocketStatus::NoBuffers) {
      if (abandon_ || platform::GetClock().Now() - last_progress >= kSilenceLimit) return Outcome::TimedOut;
      platform::GetClock().Sleep(kNoBuffersPause);
    } else {
      if (count == 0) return Outcome::Bad;
      bytes = bytes.subspan(count);
      last_progress = platform::GetClock().Now();
    }
  }
  return Outcome::Ok;
}

TcpConnection::Outcome TcpConnection::ReceiveAll(std::span<uint8_t> bytes) {
  while (!bytes.empty()) {
    if (abandon_) return Outcome::TimedOut;
    const auto [status, count] = socket_->Receive(bytes);
    if (status == SocketStatus::Pending) {
      if (const Outcome waited = Await(SocketEvent::Readable, kSilenceLimit); waited != Outcome::Ok) return waited;
    } else {
      if (count == 0) return Outcome::Bad;
      bytes = bytes.subspan(count);
    }
  }
  return Outcome::Ok;
}

TcpConnection::Outcome TcpConnection::ReceiveFrame(const tsCOMMAND_REQUEST& request, tsSYNC_RESULT& result) {
  tsCOMMAND_FRAME_HEADER header;
  if (const Outcome outcome = ReceiveAll(WritableBytesOf(header)); outcome != Outcome::Ok) return outcome;
  if (header.magic != kFrameMagic || header.payload_length > kMaxPayloadSize) return Outcome::Bad;
  const auto payload = frame_.subspan(kPayloadOffset, header.payload_length);
  if (const Outcome outcome = ReceiveAll(payload); outcome != Outcome::Ok) return outcome;
  // Only now, so that the resend finds the stream at the start of a frame, not in the data of another command's.
  if (header.command != request.command) return Outcome::Bad;

  result = {static_cast<teERROR_CODE>(header.status), header.parameters};
  if (result.status != teERROR_CODE::None) return Outcome::Ok;
  return CmdHandler_DispatchResponse(request, result.parameters, payload) ? Outcome::Ok : Outcome::Bad;
}

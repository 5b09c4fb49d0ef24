#include "SharedSource/DataIO/Link/Win32Ping.h"

#include <array>

#include "Common/RecordError.h"

namespace {

constexpr uint8_t kEchoData[] = {'a', 'b', 'c', 'd', 'e', 'f'};
constexpr uint8_t kTimeToLive = 255;

}  // namespace

PingLibrary Win32Ping_Load(std::u16string_view name) {
  PingLibrary library = platform::GetEcho().Load(name);
  RecordError(!library);
  return library;
}

teERROR_CODE Win32Ping_Ping(const PingLibrary& library, const tsNETWORK_ADDR& source, const tsNETWORK_ADDR& destination,
                            std::chrono::milliseconds timeout, const std::atomic<bool>& stop) {
  if (!library) return teERROR_CODE::EchoUnavailable;
  const platform::EchoRequest request = {std::to_array(source.abyAddr), std::to_array(destination.abyAddr), kEchoData,
                                         kTimeToLive, timeout};
  switch (library->Send(request, stop)) {
    case platform::EchoOutcome::Replied: return teERROR_CODE::None;
    case platform::EchoOutcome::TimedOut: return teERROR_CODE::TimedOut;
    case platform::EchoOutcome::NoReply: return teERROR_CODE::NoAnswer;
    case platform::EchoOutcome::NoHandle: return teERROR_CODE::SocketNotCreated;
    case platform::EchoOutcome::NotSent: break;
  }
  RecordError(true);
  return teERROR_CODE::DatagramNotSent;
}

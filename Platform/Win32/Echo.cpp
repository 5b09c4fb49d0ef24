/*
 * Sends ICMP echo requests through a system DLL that is loaded at run time. Load wraps the module
 * in a library object and hands it out only if FindFunctions resolved what is needed. Send then
 * opens an ICMP handle for the one request, waits for the answer and reduces the error code or the
 * reply to an EchoOutcome. The library object owns the module, so its function pointers are good
 * only while it lives.
 */
#include "Platform/Echo.h"

#include <algorithm>
#include <bit>

#include "Platform/Win32/Api.h"

// Each of these needs the ones before it.
// clang-format off
#include <winsock2.h>
#include <ipexport.h>
#include <icmpapi.h>
// clang-format on

namespace platform {
namespace {

// The errors and statuses that blame the request, as opposed to the network.
constexpr DWORD kRefusals[] = {
    ERROR_NOT_ENOUGH_MEMORY, ERROR_NOT_SUPPORTED, ERROR_INVALID_PARAMETER, ERROR_IO_PENDING, IP_BUF_TOO_SMALL,
    IP_BAD_OPTION,           IP_BAD_REQ,          IP_PARAM_PROBLEM,        IP_OPTION_TOO_BIG};

// The compiler's headers do not declare this one.
using SendEchoFrom = DWORD WINAPI(HANDLE icmp, HANDLE event, void* routine, void* context, IPAddr source,
                                  IPAddr destination, void* data, WORD size, IP_OPTION_INFORMATION* options,
                                  void* replies, DWORD capacity, DWORD timeout);

// Windows writes the reply structure first and the echoed data behind it, so the room for both is
// 1024 bytes together.
struct ReplyBuffer {
  ICMP_ECHO_REPLY first;
  uint8_t rest[1024 - sizeof(ICMP_ECHO_REPLY)];
};

// Takes codes from GetLastError as well as statuses out of a reply. ERROR_INVALID_PARAMETER is in
// the list and gives NotSent; IP_DEST_HOST_UNREACHABLE is not and gives NoReply.
EchoOutcome OutcomeOfFailure(DWORD status) {
  if (status == IP_REQ_TIMED_OUT) return EchoOutcome::TimedOut;
  return std::ranges::count(kRefusals, status) != 0 ? EchoOutcome::NotSent : EchoOutcome::NoReply;
}

// The reply's Data points into the caller's buffer, which must still exist here.
EchoOutcome OutcomeOfReply(const ICMP_ECHO_REPLY& reply, std::span<const uint8_t> data) {
  if (reply.Status != IP_SUCCESS) return OutcomeOfFailure(reply.Status);
  // The size is compared first, since std::equal reads data.size() bytes from the reply. A longer
  // reply passes if it begins with the data sent.
  const bool same =
      reply.DataSize >= data.size() && std::equal(data.begin(), data.end(), static_cast<const uint8_t*>(reply.Data));
  return same ? EchoOutcome::Replied : EchoOutcome::NoReply;
}

class SystemEchoLibrary final : public EchoLibrary {
 public:
  explicit SystemEchoLibrary(HMODULE module) : module_(module) {}
  SystemEchoLibrary(const SystemEchoLibrary&) = delete;
  SystemEchoLibrary& operator=(const SystemEchoLibrary&) = delete;
  ~SystemEchoLibrary() override { FreeLibrary(module_); }

  // IcmpSendEcho2Ex is optional, so its result is ignored and Send falls back on IcmpSendEcho2.
  // IcmpParseReplies is only required to exist; nothing here calls it.
  bool FindFunctions() {
    Find(send_from_, "IcmpSendEcho2Ex");
    return Find(create_, "IcmpCreateFile") && Find(send_, "IcmpSendEcho2") && Find(close_, "IcmpCloseHandle") &&
           GetProcAddress(module_, "IcmpParseReplies");
  }

  EchoOutcome Send(const EchoRequest& request, const std::atomic<bool>&) override {
    const HANDLE handle = create_();
    if (handle == INVALID_HANDLE_VALUE) return EchoOutcome::NoHandle;

    // The bytes are taken over as they stand, and Windows expects an IPAddr in network order.
    const auto source = std::bit_cast<IPAddr>(request.source), destination = std::bit_cast<IPAddr>(request.destination);
    void* const data = const_cast<uint8_t*>(request.data.data());
    const auto size = static_cast<WORD>(request.data.size());
    const DWORD timeout = ToTimeout(request.timeout);
    IP_OPTION_INFORMATION options = {.Ttl = request.time_to_live};
    ReplyBuffer buffer = {};
    // With neither an event nor a routine the call blocks until a reply or the timeout. Only the
    // first form can choose the source address.
    const DWORD replies = send_from_ ? send_from_(handle, nullptr, nullptr, nullptr, source, destination, data, size,
                                                  &options, &buffer, sizeof(buffer), timeout)
                                     : send_(handle, nullptr, nullptr, nullptr, destination, data, size, &options,
                                             &buffer, sizeof(buffer), timeout);

    // Without a reply the buffer's status is still 0, which would read as success.
    const EchoOutcome outcome =
        replies == 0 ? OutcomeOfFailure(GetLastError()) : OutcomeOfReply(buffer.first, request.data);
    // Closed only after the outcome is known, since closing could overwrite the error that
    // GetLastError reads.
    close_(handle);
    return outcome;
  }

 private:
  template <class Function>
  bool Find(Function*& function, const char* name) const {
    function = std::bit_cast<Function*>(GetProcAddress(module_, name));
    return function != nullptr;
  }

  const HMODULE module_;
  decltype(IcmpCreateFile)* create_ = nullptr;
  decltype(IcmpSendEcho2)* send_ = nullptr;
  SendEchoFrom* send_from_ = nullptr;
  decltype(IcmpCloseHandle)* close_ = nullptr;
};

class SystemEcho final : public Echo {
 public:
  // By its full path, or a file of the same name beside the program would be taken for it.
  std::unique_ptr<EchoLibrary> Load(std::u16string_view name) override {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A length of MAX_PATH or more is the size that would have been needed, and the folder was not
    // written.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const HMODULE module = LoadLibraryW((std::wstring(folder) + L'\\' + ToWide(name)).c_str());
    if (!module) return nullptr;
    // From here the object owns the module, so a failed FindFunctions also unloads the DLL.
    auto library = std::make_unique<SystemEchoLibrary>(module);
    return library->FindFunctions() ? std::move(library) : nullptr;
  }
};

}  // namespace

Echo& Echo::System() { return Immortal<SystemEcho>(); }

}  // namespace platform

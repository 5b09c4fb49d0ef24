#include "Common/Notice.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/MainWindow.h"
#include "Platform/Replaceable.h"

namespace {

// Far more than the library ever has on its way: its steps go one at a time, and the link has 310 completions.
constexpr size_t kMaxOwed = 1000;

struct Owed {
  platform::Message message;
  bool posted_again = false;
};

// The notices that the library has posted to move its own work on, and not yet had back.
struct NoticeLedger {
  // Room for all at once, so that posting a notice never allocates.
  NoticeLedger() {
    owed.reserve(kMaxOwed);
    spares.reserve(kMaxOwed);
  }

  std::mutex mutex;
  std::vector<Owed> owed;
  // Copies that a window which lives on may still hand back, after the one posted again has come first.
  std::vector<platform::Message> spares;
  bool closed = false;  // The library is being unloaded, and nothing that is posted now will be handed back.
};

NoticeLedger& Ledger() { return platform::Immortal<NoticeLedger>(); }

// The ledger outlives the library for the threads that may still post, but what it holds goes with the library.
struct EmptyLedgerAtUnload {
  ~EmptyLedgerAtUnload() {
    NoticeLedger& ledger = Ledger();
    const std::lock_guard lock(ledger.mutex);
    // Moved from, since a plain clear would keep their memory.
    ledger.owed = std::vector<Owed>();
    ledger.spares = std::vector<platform::Message>();
    ledger.closed = true;
  }
} empty_ledger_at_unload;

platform::Message MessageOf(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  return {.id = static_cast<uint32_t>(notice), .wparam = wparam.bits(), .lparam = static_cast<int32_t>(lparam.bits())};
}

// The steps of the cycle's timer are not among them: the cycle arms its timer again in a new window.
bool MovesOwnWorkOn(Notice notice) {
  switch (notice) {
    case Notice::ConnectStepDone:
    case Notice::ConnectStepFailed:
    case Notice::BackupStep:
    case Notice::RestoreStep:
    case Notice::CopyZuaBankStep:
    case Notice::CommandStep:
    case Notice::TcpOpened:
    case Notice::TcpOpenFailed:
    case Notice::TcpClosed:
    case Notice::ReplyArrived:
    case Notice::PingEnded:
    case Notice::UdpSearchEnded:
    case Notice::BootpListenEnded:
    case Notice::UdpSetAddressEnded:
    case Notice::BootpAssignEnded:
    case Notice::RegisterError:
    case Notice::UpdateCheckModeStep:
    case Notice::UpdateSendBlockStep:
    case Notice::UpdateAwaitWriteStep:
    case Notice::ToUpdateModeStep:
    case Notice::UpdateAwaitRestartStep: return true;
    default: return false;
  }
}

template <typename Entries, typename Projection>
bool EraseFirst(Entries& entries, const platform::Message& message, Projection projection) {
  const auto found = std::ranges::find(entries, message, projection);
  if (found == entries.end()) return false;
  entries.erase(found);
  return true;
}

}  // namespace

void PostToMainWindow(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  const platform::Message message = MessageOf(notice, wparam, lparam);
  if (!MovesOwnWorkOn(notice)) {
    platform::GetMainWindow().Post(message);
    return;
  }
  // Under the lock, so that the ledger holds them in the order of the window's queue.
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  if (!ledger.closed && ledger.owed.size() < kMaxOwed) ledger.owed.push_back({message});
  platform::GetMainWindow().Post(message);
}

void PostOwedNoticesAgain() {
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  for (Owed& entry : ledger.owed) {
    entry.posted_again = true;
    platform::GetMainWindow().Post(entry.message);
  }
}

bool TakeBackNotice(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  if (!MovesOwnWorkOn(notice)) return true;
  const platform::Message message = MessageOf(notice, wparam, lparam);
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  const auto owed = std::ranges::find(ledger.owed, message, &Owed::message);
  if (owed == ledger.owed.end()) return !EraseFirst(ledger.spares, message, std::identity());
  if (owed->posted_again) {
    if (ledger.spares.size() == kMaxOwed) ledger.spares.erase(ledger.spares.begin());
    ledger.spares.push_back(message);
  }
  ledger.owed.erase(owed);
  return true;
}

#include "Common/Notice.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "Platform/MainWindow.h"
#include "Platform/Replaceable.h"

namespace {

// Far more than are ever on their way at once: the library's steps go one at a time, the link has 310 completions,
// and the front end hands each notice back as it comes.
constexpr size_t kMaxOwed = 1000;

// One posting of a notice, with the copies of it that windows hold.
struct Owed {
  platform::Message message;
  uint32_t copies_waiting = 0;  // Posted to a window, and not handed back yet. Those in a destroyed window never come.
  bool handed_back = false;     // The first copy has come back, and was acted on; any other is not.
};

// Every notice that the library has posted and not yet had back, in the order of posting. A change of window posts
// those that have not come back again, so one notice may come back several times, and from several windows.
struct NoticeLedger {
  // Room for all at once, so that posting a notice never allocates.
  NoticeLedger() { owed.reserve(kMaxOwed); }

  std::mutex mutex;
  std::vector<Owed> owed;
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
    ledger.closed = true;
  }
} empty_ledger_at_unload;

platform::Message MessageOf(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  return {.id = static_cast<uint32_t>(notice), .wparam = wparam.bits(), .lparam = static_cast<int32_t>(lparam.bits())};
}

// The cycle's timer arms itself again in a new window, and takes its notice back out of the queue when it is disarmed,
// so its notices are not kept.
bool IsKept(Notice notice) { return notice != Notice::MonitorTick && notice != Notice::UpdateStatusPoll; }

// When the ledger is full, a copy that has already been acted on makes room first: it matters only if it still comes.
// Failing that, the oldest notice makes room: a front end that keeps one back has long stopped waiting for it.
void MakeRoom(std::vector<Owed>& owed) {
  if (owed.size() < kMaxOwed) return;
  const auto spare = std::ranges::find(owed, true, &Owed::handed_back);
  owed.erase(spare != owed.end() ? spare : owed.begin());
}

void ForgetOneCopy(std::vector<Owed>& owed, std::vector<Owed>::iterator entry) {
  if (entry->copies_waiting != 0) --entry->copies_waiting;
  if (entry->copies_waiting == 0) owed.erase(entry);
}

}  // namespace

void PostToMainWindow(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  const platform::Message message = MessageOf(notice, wparam, lparam);
  if (!IsKept(notice)) {
    platform::GetMainWindow().Post(message);
    return;
  }
  // Under the lock, so that the ledger holds them in the order of the window's queue.
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  const bool posted = platform::GetMainWindow().Post(message);
  if (ledger.closed) return;
  // Kept without a window too: the next window gets it.
  MakeRoom(ledger.owed);
  ledger.owed.push_back({.message = message, .copies_waiting = posted ? 1u : 0u});
}

void PostOwedNoticesAgain() {
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  for (Owed& entry : ledger.owed) {
    if (!entry.handed_back && platform::GetMainWindow().Post(entry.message)) ++entry.copies_waiting;
  }
}

bool TakeBackNotice(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  if (!IsKept(notice)) return true;
  const platform::Message message = MessageOf(notice, wparam, lparam);
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  // Two postings of the same notice are told apart by count alone: the first copy of each is acted on.
  const auto matches = [&](bool handed_back) {
    return std::ranges::find_if(
        ledger.owed, [&](const Owed& entry) { return entry.handed_back == handed_back && entry.message == message; });
  };
  if (const auto owed = matches(false); owed != ledger.owed.end()) {
    owed->handed_back = true;
    ForgetOneCopy(ledger.owed, owed);
    return true;
  }
  const auto copy = matches(true);
  // One that the ledger never held, or made room for others, is acted on: the library did post it.
  if (copy == ledger.owed.end()) return true;
  ForgetOneCopy(ledger.owed, copy);
  return false;
}

#include "Common/Notice.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/MainWindow.h"
#include "Platform/Replaceable.h"

namespace {

// Far more than are ever on their way at once: the library's steps go one at a time, the link has 310 completions,
// and the front end hands each notice back as it comes.
constexpr size_t kMaxOwed = 1000;

// A front end keeps an old window or two alive beside its main window, if any.
constexpr size_t kMaxHolders = 8;

// The followed windows, one bit each, and one more for any window beyond them.
using WindowSet = uint16_t;
constexpr WindowSet kUntoldWindow = WindowSet{1} << kMaxHolders;

// One posting of a notice, with the copies of it that windows hold.
struct Owed {
  platform::Message message;
  uint32_t copies_waiting = 0;  // Posted to a window, and not handed back yet.
  // Posted to windows that are all destroyed since. Such a copy comes back only where the front end took it out of its
  // window before, and hands it back after naming the next.
  uint32_t copies_gone = 0;
  WindowSet windows = 0;     // Those that copies went to and that are not known to be destroyed.
  bool handed_back = false;  // The first copy has come back, and was acted on; any other is not.
};

// Every notice that the library has posted and not yet had back, in the order of posting. A change of window posts
// those that have not come back again, so one notice may come back several times, and from several windows.
struct NoticeLedger {
  // Room for all at once, so that posting a notice never allocates.
  NoticeLedger() { owed.reserve(kMaxOwed); }

  std::mutex mutex;
  std::vector<Owed> owed;
  // The windows that copies went to, as long as they are few enough to follow, each in a place of its own; a free place
  // is null. Once none of the windows that copies of a notice went to is left, none of them can come back any more.
  std::array<platform::WindowHandle, kMaxHolders> holders{};
  bool holders_untold = false;  // More windows held copies than are followed.
  // Posted, but not kept for want of room: each comes back once from the window that it waits in, or never.
  uint32_t unkept_waiting = 0;
  bool lost = false;    // A notice will never come back. The GUI thread has yet to queue the reason.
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

// A front end may hand back every message of its window, the system's own too, and none of those was posted here.
// FtpTransferCancelled has the highest number of all notices.
bool IsNoticeNumber(uint32_t id) {
  return id >= USER_MESSAGE_ID_FIRST && id <= static_cast<uint32_t>(Notice::FtpTransferCancelled);
}

// Progress, or a change in view: the next notice of its kind tells the front end as much, so that losing one harms
// least. Neither a command's end nor a step of the library's own is one of them.
bool IsReport(const platform::Message& message) {
  switch (static_cast<Notice>(message.id)) {
    case Notice::AutoBrightnessProgress:
    case Notice::AutoFocusProgress:
    case Notice::InitializeCameraProgress:
    case Notice::PictureLogProgress:
    case Notice::BackupProgress:
    case Notice::RestoreProgress:
    case Notice::CopyZuaBankProgress:
    case Notice::TuningStepProgress:
    case Notice::TuningAllProgress:
    case Notice::ZumReadProgress:
    case Notice::ZutReadProgress:
    case Notice::ZutWriteProgress:
    case Notice::RegressionAllProgress:
    case Notice::ToUpdateModeProgress:
    case Notice::UpdateProgress:
    case Notice::FtpTransferProgress:
    case Notice::ActiveVsaChanged:
    case Notice::PictureLogActiveVsaChanged:
    case Notice::RegressionActiveVsaChanged:
    case Notice::TempBankActiveVsaChanged:
    case Notice::ActiveHandleChanged:
    case Notice::SimulatorLogChanged: return true;
    default: return false;
  }
}

// The window's bit, which it keeps until it is found destroyed.
WindowSet NoteHolder(NoticeLedger& ledger, platform::WindowHandle window) {
  if (!window) return 0;
  auto place = std::ranges::find(ledger.holders, window);
  if (place == ledger.holders.end()) place = std::ranges::find(ledger.holders, platform::WindowHandle{});
  if (place == ledger.holders.end()) {
    ledger.holders_untold = true;
    return kUntoldWindow;
  }
  *place = window;
  return static_cast<WindowSet>(WindowSet{1} << (place - ledger.holders.begin()));
}

// A window that is destroyed takes its copies with it. Which window a copy comes back from is not told, so only when
// every window that copies of a notice went to is gone are they known to be gone.
void ForgetCopiesOfDestroyedWindows(NoticeLedger& ledger) {
  WindowSet destroyed = 0;
  for (size_t place = 0; place < kMaxHolders; ++place) {
    platform::WindowHandle& window = ledger.holders[place];
    if (!window || platform::GetMainWindow().Exists(window)) continue;
    window = nullptr;
    destroyed |= static_cast<WindowSet>(WindowSet{1} << place);
  }
  const bool any_waiting = ledger.unkept_waiting != 0 || std::ranges::any_of(ledger.owed, [](const Owed& entry) {
                             return entry.copies_waiting != 0;
                           });
  if (!any_waiting) {
    // Whatever windows held, they have handed it back.
    ledger.holders = {};
    ledger.holders_untold = false;
    for (Owed& entry : ledger.owed) entry.windows = 0;
    return;
  }
  for (Owed& entry : ledger.owed) {
    entry.windows &= static_cast<WindowSet>(~destroyed);
    if (entry.windows == 0) entry.copies_gone += std::exchange(entry.copies_waiting, 0);
  }
  // Which window a notice that was not kept waits in is not known.
  const bool any_followed = std::ranges::any_of(ledger.holders, [](platform::WindowHandle window) { return window; });
  if (any_followed || ledger.holders_untold) return;
  if (std::exchange(ledger.unkept_waiting, 0) != 0) ledger.lost = true;
}

// A notice that the ledger does not keep is not posted again. Its one copy comes back once, since a copy that the
// ledger does not hold is acted on, unless its window is destroyed first.
void GiveUp(NoticeLedger& ledger, uint32_t copies_waiting) {
  if (copies_waiting == 0) {
    ledger.lost = true;
  } else {
    ++ledger.unkept_waiting;
  }
}

// False when there is no room for another notice. One that has come back, and whose other copies went with destroyed
// windows, makes room first: a copy that the front end took out of such a window it hands back soon after. Failing
// that, only a notice that has not come back and has one copy at most may make room: one that has come back must stay
// to refuse its other copies, and one with two would be acted on twice. Of those, the oldest report goes first.
bool MakeRoom(NoticeLedger& ledger) {
  if (ledger.owed.size() < kMaxOwed) return true;
  ForgetCopiesOfDestroyedWindows(ledger);
  const auto gone = std::ranges::find_if(
      ledger.owed, [](const Owed& entry) { return entry.handed_back && entry.copies_waiting == 0; });
  if (gone != ledger.owed.end()) {
    ledger.owed.erase(gone);
    return true;
  }
  const auto report = std::ranges::find_if(ledger.owed, [](const Owed& entry) {
    return !entry.handed_back && entry.copies_waiting + entry.copies_gone <= 1 && IsReport(entry.message);
  });
  if (report == ledger.owed.end()) return false;
  GiveUp(ledger, report->copies_waiting);
  ledger.owed.erase(report);
  return true;
}

std::vector<Owed>::iterator Find(std::vector<Owed>& owed, const platform::Message& message, bool handed_back) {
  return std::ranges::find_if(
      owed, [&](const Owed& entry) { return entry.handed_back == handed_back && entry.message == message; });
}

// For an entry that has come back. Alike copies that are still to come need one entry between them, which leaves room
// for what is owed.
void ForgetOneCopy(std::vector<Owed>& owed, std::vector<Owed>::iterator entry) {
  if (entry->copies_waiting != 0) {
    --entry->copies_waiting;
  } else if (entry->copies_gone != 0) {
    --entry->copies_gone;
  }
  if (entry->copies_waiting == 0 && entry->copies_gone == 0) {
    owed.erase(entry);
    return;
  }
  const auto alike = std::ranges::find_if(owed, [&](const Owed& other) {
    return &other != &*entry && other.handed_back && other.message == entry->message;
  });
  if (alike == owed.end()) return;
  alike->copies_waiting += entry->copies_waiting;
  alike->copies_gone += entry->copies_gone;
  alike->windows |= entry->windows;
  owed.erase(entry);
}

}  // namespace

void PostToMainWindow(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  const platform::Message message = MessageOf(notice, wparam, lparam);
  platform::MainWindow& window = platform::GetMainWindow();
  if (!IsKept(notice)) {
    window.Post(message);
    return;
  }
  // Under the lock, so that the ledger holds them in the order of the window's queue.
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  // The GUI thread may name another window meanwhile, and the copy goes to one of the two.
  const platform::WindowHandle named = window.Handle();
  const bool posted = window.Post(message);
  const platform::WindowHandle named_since = window.Handle();
  if (ledger.closed) return;
  // Room first, for making it may free the places of destroyed windows.
  const bool kept = MakeRoom(ledger);
  const WindowSet windows = posted ? NoteHolder(ledger, named) | NoteHolder(ledger, named_since) : 0;
  // Kept without a window too: the next window gets it.
  if (kept) {
    ledger.owed.push_back({.message = message, .copies_waiting = posted ? 1u : 0u, .windows = windows});
  } else {
    GiveUp(ledger, posted ? 1u : 0u);
  }
}

void PostOwedNoticesAgain() {
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  ForgetCopiesOfDestroyedWindows(ledger);
  platform::MainWindow& window = platform::GetMainWindow();
  for (Owed& entry : ledger.owed) {
    if (entry.handed_back || !window.Post(entry.message)) continue;
    ++entry.copies_waiting;
    entry.windows |= NoteHolder(ledger, window.Handle());
  }
}

bool TakeBackNotice(Notice notice, NoticeParameter wparam, NoticeParameter lparam) {
  if (!IsKept(notice)) return true;
  const platform::Message message = MessageOf(notice, wparam, lparam);
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  // Two postings of the same notice are told apart by count alone: the first copy of each is acted on.
  if (const auto owed = Find(ledger.owed, message, false); owed != ledger.owed.end()) {
    owed->handed_back = true;
    ForgetOneCopy(ledger.owed, owed);
    return true;
  }
  if (const auto copy = Find(ledger.owed, message, true); copy != ledger.owed.end()) {
    ForgetOneCopy(ledger.owed, copy);
    return false;
  }
  // One that was not kept for want of room, or that the library never posted, is acted on: it comes only once.
  if (ledger.unkept_waiting != 0 && IsNoticeNumber(message.id)) --ledger.unkept_waiting;
  return true;
}

bool TakeNoticeLoss() {
  NoticeLedger& ledger = Ledger();
  const std::lock_guard lock(ledger.mutex);
  return std::exchange(ledger.lost, false);
}

#include "tests/support/TestWindow.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "Platform/TimerTable.h"
#include "tests/support/TestClock.h"

using platform::GetClock;
using platform::Message;
using platform::TimePoint;
using std::chrono::milliseconds;

namespace {

// How long an idle loop waits for a message before it looks at its condition and its timers again.
constexpr milliseconds kIdleWait{1};

// False when there is nothing to skip to, or no TestClock to do it with.
bool SkipTo(std::optional<TimePoint> time) {
  TestClock* const clock = TestClock::Active();
  if (!clock || !time) return false;
  clock->Advance(std::chrono::ceil<milliseconds>(*time - GetClock().Now()));
  return true;
}

}  // namespace

// The system's main window with timers that follow the replaceable clock. Immortal, because a worker thread may be
// posting when the TestWindow ends.
class TestWindow::Implementation final : public platform::MainWindow {
 public:
  void SetHandle(platform::WindowHandle window) override { System().SetHandle(window); }
  platform::WindowHandle Handle() override { return System().Handle(); }
  bool Post(const Message& message) override { return System().Post(message); }
  bool Exists(platform::WindowHandle window) override { return System().Exists(window); }
  void Withdraw(uint32_t message_id) override { System().Withdraw(message_id); }

  bool StartTimer(uint32_t timer_id, milliseconds period, platform::TimerCallback callback) override {
    if (!Handle()) return false;
    timers.Start(timer_id, period, std::move(callback), GetClock().Now());
    return true;
  }

  void StopTimer(uint32_t timer_id) override { timers.Stop(timer_id); }

  platform::TimerTable timers;
};

TestWindow::TestWindow(Handler handler)
    : host_(platform::HostWindow::Create()),
      window_(platform::Immortal<Implementation>()),
      override_(window_),
      handler_(std::move(handler)) {
  if (!host_) throw std::runtime_error("the system refused a window");
  window_.SetHandle(host_->Handle());
}

TestWindow::~TestWindow() {
  window_.SetHandle(nullptr);
  window_.timers = {};
}

void TestWindow::RunPending() {
  while (Receive(milliseconds::zero())) {
  }
}

bool TestWindow::RunUntil(const std::function<bool()>& done, milliseconds patience) {
  platform::Clock& real_clock = platform::Clock::System();
  const TimePoint give_up = real_clock.Now() + patience;
  while (!done()) {
    if (real_clock.Now() >= give_up) return false;
    if (!RunReady() && !SkipTo(window_.timers.NextDue())) Receive(kIdleWait);
  }
  return true;
}

void TestWindow::RunFor(milliseconds duration) {
  const TimePoint end = GetClock().Now() + duration;
  // Under a TestClock what falls due exactly at the end still runs; in real time the end has passed by then.
  while (GetClock().Now() <= end) {
    if (RunReady()) continue;
    if (GetClock().Now() == end) return;
    if (!SkipTo(std::min(end, window_.timers.NextDue().value_or(end)))) Receive(kIdleWait);
  }
}

bool TestWindow::IsTimerRunning(uint32_t timer_id) const { return window_.timers.IsRunning(timer_id); }

std::optional<Message> TestWindow::RunUntilId(uint32_t id) {
  const uint64_t before = receipts_;
  if (!RunUntil([&] { return receipts_ > before && latest_.id == id; })) return std::nullopt;
  return latest_;
}

bool TestWindow::RecreateAfterId(uint32_t lost) {
  platform::Clock& real_clock = platform::Clock::System();
  const TimePoint give_up = real_clock.Now() + kPatience;
  for (;;) {
    if (real_clock.Now() >= give_up) return false;
    const auto message = host_->NextMessage(kIdleWait);
    if (message && message->id == lost) break;
  }
  host_.reset();
  host_ = platform::HostWindow::Create();
  return host_ != nullptr;
}

std::vector<Message> TestWindow::ReceivedWithId(uint32_t id) const {
  std::vector<Message> matching;
  std::ranges::copy_if(received_, std::back_inserter(matching),
                       [&](const Message& message) { return message.id == id; });
  return matching;
}

bool TestWindow::Receive(milliseconds timeout) {
  const auto message = host_->NextMessage(timeout);
  if (!message) return false;
  received_.push_back(*message);
  latest_ = *message;
  ++receipts_;
  // A copy, since a handler may set another.
  if (const Handler handler = handler_) handler(*message);
  return true;
}

bool TestWindow::RunReady() {
  if (Receive(milliseconds::zero())) return true;
  const auto call = window_.timers.TakeDue(GetClock().Now());
  if (call) call();
  return call != nullptr;
}

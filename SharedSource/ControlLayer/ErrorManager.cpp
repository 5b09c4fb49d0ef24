#include "SharedSource/ControlLayer/ErrorManager.h"

#include <algorithm>
#include <span>

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"

namespace {

constinit ErrorQueue normal_queue;
constinit ErrorQueue link_lost_queue;

bool IsIgnoredTriggerError(teERROR_CODE code) {
  return code == teERROR_CODE::TriggerError && CurrentCommon().byTriggerError == 0;
}

// The caller's result or notice says all that there is to say about these.
bool IsNeverQueued(teERROR_CODE code) {
  return code == teERROR_CODE::NotConnected || code == teERROR_CODE::RequestQueueFull ||
         code == teERROR_CODE::SettingChangedDuringRead || code == teERROR_CODE::FileOfOtherModel;
}

bool HasBit(const tsVISIONSENSOR_STATE& state, teERROR_CODE code) {
  const SensorErrorBit bit(code);
  return (state.adwErrorBits[bit.word] & bit.mask) != 0;
}

}  // namespace

template <typename Test>
bool ErrorQueue::RemoveIf(Test test) {
  const size_t removed = std::ranges::remove_if(std::span(entries_).first(size_), test, &Entry::code).size();
  size_ -= removed;
  return removed != 0;
}

void ErrorQueue::Insert(teERROR_CODE code) {
  if (Succeeded(code) || ErrorManageLibIF_SetErrorFlag(code, true)) return;
  if (std::ranges::count(std::span(entries_).first(size_), code, &Entry::code) != 0) return;
  if (RecordError(size_ == kCapacity)) Pop();

  const Entry entry = {code, GetErrorLevel(code)};
  size_t place = size_++;
  for (; place > 0 && entries_[place - 1].level >= entry.level; --place) entries_[place] = entries_[place - 1];
  entries_[place] = entry;
}

teERROR_CODE ErrorQueue::Peek(ErrorLevelSet hidden) const {
  for (const Entry& entry : std::span(entries_).first(size_)) {
    if (!hidden[entry.level]) return entry.code;
  }
  return teERROR_CODE::None;
}

teERROR_CODE ErrorQueue::Pop() {
  const teERROR_CODE head = Peek();
  Remove(head);
  return head;
}

bool ErrorQueue::Remove(teERROR_CODE code) {
  return RemoveIf([code](teERROR_CODE queued) { return queued == code; });
}

void ErrorQueue::Compact() { RemoveIf(IsCameraError); }

bool ErrorManager::Push(teERROR_CODE code) {
  if (Succeeded(code) || IsIgnoredTriggerError(code)) return true;
  if (code == teERROR_CODE::TriggerError) {
    ErrorManageLibIF_SetErrorFlag(code, true);
    PostToMainWindow(Notice::TriggerError);
  } else if (!IsNeverQueued(code)) {
    QueueOf(code).Insert(code);
  }
  return false;
}

void ErrorManager::Clear() {
  ErrorManageLibIF_ClearCameraErrorFlags();
  normal_queue.Compact();
  link_lost_queue.Compact();
}

void ErrorManager::CompareErrorBits(const tsVISIONSENSOR_STATE& now, const tsVISIONSENSOR_STATE& before) {
  if (std::ranges::equal(now.adwErrorBits, before.adwErrorBits)) return;
  for (int32_t number = 1; number < CAMERA_ERROR_MAX; ++number) {
    const auto code = static_cast<teERROR_CODE>(number);
    const bool raised = HasBit(now, code);
    if (raised == HasBit(before, code)) continue;
    if (raised) {
      Push(code);
    } else if (code != teERROR_CODE::TriggerError) {
      ErrorManageLibIF_SetErrorFlag(code, false);
    }
  }
}

ErrorQueue& ErrorManager::NormalQueue() { return normal_queue; }

ErrorQueue& ErrorManager::LinkLostQueue() { return link_lost_queue; }

ErrorQueue& ErrorManager::QueueOf(teERROR_CODE code) { return IsLinkLost(code) ? link_lost_queue : normal_queue; }

bool IsLinkLost(teERROR_CODE code) { return Failed(code) && IsDisconnectionError(code); }

SensorErrorBit::SensorErrorBit(teERROR_CODE code)
    : word((static_cast<size_t>(code) - 1) / DWORD_BIT), mask(1u << (static_cast<size_t>(code) - 1) % DWORD_BIT) {}

bool IsCameraErrorRaised(teERROR_CODE code) {
  return !IsIgnoredTriggerError(code) && HasBit(CommData_MonitorData.state.Current(), code);
}

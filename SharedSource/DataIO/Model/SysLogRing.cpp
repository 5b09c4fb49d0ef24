#include "SharedSource/DataIO/Model/SysLogRing.h"

#include <mutex>

#include "Platform/Replaceable.h"

SysLogRing SysLog_Ring;

namespace {

// Not a member: on Windows a mutex has to be constructed, and the ring is to stay untouched at load. Never destroyed,
// because errors are still logged at unload.
std::mutex& RingMutex() {
  struct Mutex : std::mutex {};
  return platform::Immortal<Mutex>();
}

}  // namespace

void SysLogRing::Assign(const SysLogRecords& records, uint8_t next_slot) {
  const std::lock_guard lock(RingMutex());
  records_ = records;
  next_slot_ = next_slot < kSysLogSlotCount ? next_slot : 0;
}

void SysLogRing::Append(const tsSYSLOG_RECORD& record) {
  const std::lock_guard lock(RingMutex());
  records_[next_slot_] = record;
  next_slot_ = static_cast<uint8_t>((next_slot_ + 1) % kSysLogSlotCount);
}

void SysLogRing::CopyNewest(tsSYSLOG_RECORD& record) const {
  const std::lock_guard lock(RingMutex());
  record = next_slot_ == 0 ? records_.back() : records_[next_slot_ - 1];
}

std::unique_ptr<SysLogRecords> SysLogRing::CopyRecords() const {
  const std::lock_guard lock(RingMutex());
  return std::make_unique<SysLogRecords>(records_);
}

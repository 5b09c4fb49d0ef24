#include "SharedSource/DataIO/Model/SysLogRing.h"

#include <mutex>

SysLogRing SysLog_Ring;

namespace {

// Not a member: on Windows a new mutex is not all zero, and would take the whole ring into the library's file.
constinit std::mutex ring_mutex;

}  // namespace

void SysLogRing::Assign(const SysLogRecords& records, uint8_t next_slot) {
  const std::lock_guard lock(ring_mutex);
  records_ = records;
  next_slot_ = next_slot < kSysLogSlotCount ? next_slot : 0;
}

void SysLogRing::Append(const tsSYSLOG_RECORD& record) {
  const std::lock_guard lock(ring_mutex);
  records_[next_slot_] = record;
  next_slot_ = static_cast<uint8_t>((next_slot_ + 1) % kSysLogSlotCount);
}

void SysLogRing::CopyNewest(tsSYSLOG_RECORD& record) const {
  const std::lock_guard lock(ring_mutex);
  record = next_slot_ == 0 ? records_.back() : records_[next_slot_ - 1];
}

std::unique_ptr<SysLogRecords> SysLogRing::CopyRecords() const {
  const std::lock_guard lock(ring_mutex);
  return std::make_unique<SysLogRecords>(records_);
}

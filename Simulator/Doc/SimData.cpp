#include "Simulator/Doc/SimData.h"

#include "Common/Bytes.h"
#include "Common/RecordError.h"

const tuLOGGED_IMAGE* SimData::GetLogEntry(size_t index) const {
  if (RecordError(index >= entries_.size())) return nullptr;
  return &entries_[index];
}

bool SimData::SetLogEntry(size_t index, const tuLOGGED_IMAGE& image) {
  if (RecordError(index >= entries_.size())) return false;
  Copy(entries_[index], image);
  return true;
}

void SimData::ClearLog() { Clear(entries_); }

uint16_t SimData::GetLogCount() const {
  uint16_t count = LOG_IMAGE_MAX_NUM;
  while (count > 0 && !entries_[count - 1].sLoggedImageColor.byEnable) --count;
  return count;
}

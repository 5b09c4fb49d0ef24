/*
 * Packs the committed models from the start of `area` without gaps, and keeps a table of which
 * tool owns which bytes. A new model grows in `pending` behind the last one and enters the table
 * only on commit. The sum of the used sizes is therefore also the offset of the next model.
 */
#include "VisionAlgorithms/Pattern/ModelMemory.h"

#include <algorithm>
#include <cstring>

#include "Common/Bytes.h"
#include "Common/Records/Constants.h"

namespace {

constexpr size_t kModelGranule = 1024;

struct tsMODEL_MEMORY_ENTRY {
  bool bUsed;
  int nTool;
  size_t dwOffset;
  size_t dwSize;
};

alignas(64) uint8_t area[kModelMemorySize];
tsMODEL_MEMORY_ENTRY entries[VSA_MAX_NUM];
tsMODEL_MEMORY_ENTRY pending;

// The models leave no gaps, so this is also where they end.
size_t UsedBytes() {
  size_t total = 0;
  for (const tsMODEL_MEMORY_ENTRY& entry : entries) total += entry.bUsed ? entry.dwSize : 0;
  return total;
}

tsMODEL_MEMORY_ENTRY* EntryOf(int tool) {
  const auto found =
      std::ranges::find_if(entries, [=](const auto& entry) { return entry.bUsed && entry.nTool == tool; });
  return found == std::end(entries) ? nullptr : found;
}

}  // namespace

uint8_t* ModelMem_NextFree() { return area + UsedBytes(); }

// The offset is fixed here, so no model may be freed between this and the commit.
void ModelMem_Begin(int tool) { pending = {true, tool, UsedBytes(), 0}; }

uint8_t* ModelMem_Reserve(size_t size) {
  const size_t cursor = pending.dwOffset + pending.dwSize;
  if (size > kModelMemorySize - cursor) return nullptr;
  pending.dwSize += size;
  return area + cursor;
}

bool ModelMem_Commit() {
  const auto entry = std::ranges::find(entries, false, &tsMODEL_MEMORY_ENTRY::bUsed);
  if (entry == std::end(entries)) return false;
  const size_t padding = (kModelGranule - pending.dwSize % kModelGranule) % kModelGranule;
  // The padding always fits, because the area and all offsets are multiples of 1,024. A model of
  // 45,000 bytes gets 56 more.
  std::memset(ModelMem_Reserve(padding), 0, padding);
  *entry = pending;
  return true;
}

uint8_t* ModelMem_Find(int tool) {
  const tsMODEL_MEMORY_ENTRY* const entry = EntryOf(tool);
  return entry ? area + entry->dwOffset : nullptr;
}

VisionResult ModelMem_Free(int tool) {
  tsMODEL_MEMORY_ENTRY* const freed = EntryOf(tool);
  if (!freed) return VisionResult::NotRegistered;
  const size_t end = freed->dwOffset + freed->dwSize;
  // UsedBytes must still count the freed model here, so its entry is given up only afterwards.
  std::memmove(area + freed->dwOffset, area + end, UsedBytes() - end);
  freed->bUsed = false;
  for (tsMODEL_MEMORY_ENTRY& entry : entries) {
    // Slots are reused, so their order says nothing about the order in memory; the offset decides.
    if (entry.bUsed && entry.dwOffset >= end) entry.dwOffset -= freed->dwSize;
  }
  return VisionResult::Ok;
}

void ModelMem_Clear() { Clear(entries); }

/*
 * Serves blocks from two static buffers by raising a byte count, and frees them from the top down.
 * Each pool records its blocks in order of allocation, so dwUsed is both the sum of the recorded
 * sizes and the offset of the next block. Releasing an address and ending a scope both cut that
 * record back to an earlier count.
 */
#include "VisionAlgorithms/Core/WorkMemory.h"

#include <cstring>

namespace {

constexpr uint32_t kMaxBlocks = 2048;

struct tsWORK_BLOCK {
  uint32_t dwSize;
  uint8_t* pAddress;
};

struct tsWORK_POOL {
  uint32_t dwBlockCount;
  uint32_t dwUsed;
  tsWORK_BLOCK asBlocks[kMaxBlocks];
};

struct PoolMemory {
  std::span<uint8_t> buffer;
  size_t granule;
};

alignas(64) uint8_t large_buffer[2'097'152];
alignas(64) uint8_t small_buffer[49'152];
constexpr PoolMemory kMemory[] = {{large_buffer, 128}, {small_buffer, 64}};
tsWORK_POOL pools[2];

const PoolMemory& MemoryOf(teWORK_POOL pool) { return kMemory[static_cast<int>(pool)]; }
tsWORK_POOL& StateOf(teWORK_POOL pool) { return pools[static_cast<int>(pool)]; }

// A count that is not below the current one changes nothing, so a scope may end after its blocks
// have already been released.
void KeepFirstBlocks(tsWORK_POOL& state, uint32_t count) {
  while (state.dwBlockCount > count) state.dwUsed -= state.asBlocks[--state.dwBlockCount].dwSize;
}

}  // namespace

void WorkMem_Reset() {
  for (tsWORK_POOL& state : pools) KeepFirstBlocks(state, 0);
}

uint8_t* WorkMem_Alloc(teWORK_POOL pool, size_t size, bool clear) {
  const auto& [buffer, granule] = MemoryOf(pool);
  tsWORK_POOL& state = StateOf(pool);
  // The free bytes are a multiple of the granule, so what fits still fits when it is rounded up.
  if (size > buffer.size() - state.dwUsed || state.dwBlockCount == kMaxBlocks) return nullptr;

  // In the large pool 130 bytes take 256. A size of 0 takes no bytes but still uses up a record.
  const auto rounded = static_cast<uint32_t>((size + granule - 1) / granule * granule);
  uint8_t* const address = buffer.data() + state.dwUsed;
  if (clear) std::memset(address, 0, rounded);
  state.asBlocks[state.dwBlockCount++] = {rounded, address};
  state.dwUsed += rounded;
  return address;
}

std::span<uint8_t> WorkMem_AllocRest() {
  const auto& [buffer, granule] = MemoryOf(teWORK_POOL::Small);
  const size_t free_bytes = buffer.size() - StateOf(teWORK_POOL::Small).dwUsed;
  // The free bytes are a multiple of 64, so passing this test leaves at least 64 to hand out.
  if (free_bytes <= granule) return {};
  return WorkMem_AllocArray<uint8_t>(teWORK_POOL::Small, free_bytes - granule, true);
}

bool WorkMem_Release(teWORK_POOL pool, const void* address) {
  tsWORK_POOL& state = StateOf(pool);
  for (uint32_t index = 0; index < state.dwBlockCount; ++index) {
    if (state.asBlocks[index].pAddress != address) continue;
    KeepFirstBlocks(state, index);
    return true;
  }
  return false;
}

WorkMemScope::WorkMemScope(teWORK_POOL pool) : pool_(pool), block_count_(StateOf(pool).dwBlockCount) {}

WorkMemScope::~WorkMemScope() { KeepFirstBlocks(StateOf(pool_), block_count_); }

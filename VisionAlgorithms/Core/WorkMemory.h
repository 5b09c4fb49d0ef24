// The two static pools that serve every temporary buffer of the vision library. Each works like a stack, and nothing
// in them outlives one call into the library.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class teWORK_POOL : uint8_t {
  Large = 0,  // 2 MiB, in multiples of 128 bytes.
  Small = 1,  // 48 KiB, in multiples of 64 bytes.
};

// Empties both pools.
void WorkMem_Reset();

// A block that is aligned for any element type. Null, with nothing changed, when the pool cannot hold it.
uint8_t* WorkMem_Alloc(teWORK_POOL pool, size_t size, bool clear);

// What is left of the small pool but for its last 64 bytes, zero-filled; empty when that is nothing.
std::span<uint8_t> WorkMem_AllocRest();

// Releases the block and every block allocated after it. False, with nothing changed, for an unknown address.
bool WorkMem_Release(teWORK_POOL pool, const void* address);

// A block of `count` elements; empty when the pool cannot hold it.
template <typename T>
std::span<T> WorkMem_AllocArray(teWORK_POOL pool, size_t count, bool clear) {
  uint8_t* const block = WorkMem_Alloc(pool, count * sizeof(T), clear);
  return {reinterpret_cast<T*>(block), block ? count : 0};
}

// Releases, when it ends, whatever was allocated from the pool while it lived.
class WorkMemScope {
 public:
  explicit WorkMemScope(teWORK_POOL pool);
  WorkMemScope(const WorkMemScope&) = delete;
  WorkMemScope& operator=(const WorkMemScope&) = delete;
  ~WorkMemScope();

 private:
  teWORK_POOL pool_;
  uint32_t block_count_;
};

/*
 * Adds up the process's use from glibc's allocator statistics and from Linux's /proc, which has
 * one entry for each thread and each open descriptor.
 */
#include "tests/soak/Usage.h"

#include <malloc.h>

#include <filesystem>
#include <iterator>

#include "tests/support/FrontEnd/SharedLibrary.h"

namespace {

int64_t CountEntries(const char* folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); }

}  // namespace

Usage MeasureUsage() {
  const struct mallinfo2 heap = mallinfo2();
  // Mapped blocks are counted apart from the arenas' blocks, hence the sum.
  return {.heap_bytes = static_cast<int64_t>(heap.uordblks + heap.hblkhd),
          .resident_bytes = static_cast<int64_t>(ResidentBytes()),
          .threads = CountEntries("/proc/self/task"),
          .handles = CountEntries("/proc/self/fd")};
}

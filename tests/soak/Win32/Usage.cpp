#include "tests/soak/Usage.h"

#include <windows.h>

// Needs windows.h before it.
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include "tests/support/FrontEnd/SharedLibrary.h"
#include "tests/support/Win32/DrawingObjects.h"

namespace {

int64_t CountHeapBytes() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  GetProcessHeaps(heaps.size(), heaps.data());
  int64_t bytes = 0;
  for (const HANDLE heap : heaps) {
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return bytes;
}

int64_t CountThreads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 thread = {};
  thread.dwSize = sizeof(thread);
  int64_t count = 0;
  for (bool found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread)) {
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  CloseHandle(snapshot);
  return count;
}

// Wine's GetProcessHandleCount gives 0. Handles are multiples of 4 and the low ones are used first, so try those.
int64_t CountKernelObjects() {
  int64_t count = 0;
  DWORD flags = 0;
  for (uintptr_t handle = 4; handle <= 0x2000; handle += 4) {
    count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
  }
  return count;
}

// Now and then another thread holds one more for a moment.
int64_t CountLastingKernelObjects() {
  return std::min({CountKernelObjects(), CountKernelObjects(), CountKernelObjects()});
}

}  // namespace

Usage MeasureUsage() {
  return {.heap_bytes = CountHeapBytes(),
          .resident_bytes = static_cast<int64_t>(ResidentBytes()),
          .threads = CountThreads(),
          .handles = CountLastingKernelObjects() + CountDrawingObjects()};
}

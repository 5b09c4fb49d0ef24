// What this process holds of the things that a leak would use up.

#pragma once

#include <cstdint>

struct Usage {
  int64_t heap_bytes = 0;  // Allocated and not yet freed, by the test and by the library.
  int64_t resident_bytes = 0;
  int64_t threads = 0;
  int64_t handles = 0;  // File descriptors; on Windows, kernel and drawing objects.
};

Usage MeasureUsage();

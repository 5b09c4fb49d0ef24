// The check of the programs that run without GoogleTest: fuzzers and benchmarks.

#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

// Aborts, which a fuzzer takes for a finding, unless the condition holds.
inline void Require(bool holds, const char* what = "a check to hold",
                    std::source_location where = std::source_location::current()) {
  if (holds) return;
  std::fprintf(stderr, "%s:%u: expected %s.\n", where.file_name(), static_cast<unsigned>(where.line()), what);
  std::abort();
}

// Counts the failed internal checks that RecordError reports.

#pragma once

#include <cstdint>
#include <string>

#include "Common/RecordError.h"

// Is RecordError's sink while it exists, in place of the system log; one at a time. Hears all threads.
class RecordedErrors {
 public:
  RecordedErrors();
  RecordedErrors(const RecordedErrors&) = delete;
  RecordedErrors& operator=(const RecordedErrors&) = delete;
  ~RecordedErrors();

  // How many checks have failed since construction or the last Take().
  int Count() const;

  // The same, and starts again from 0.
  int Take();

  // Where the last one failed; empty and 0 before the first.
  std::string LastFile() const;
  uint32_t LastLine() const;

 private:
  ErrorSink previous_sink_;
};

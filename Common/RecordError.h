// The error recorder. A failed internal check never stops the library: it is recorded with its place in the source, and
// the function goes on to return a neutral value.

#pragma once

#include <source_location>

// Returns `failed`, after handing the caller's place to the sink if it is true. Any thread may call it.
bool RecordError(bool failed, std::source_location where = std::source_location::current());

// Takes the place of each failed check, on the thread where it failed.
using ErrorSink = void (*)(const std::source_location& where);

// Returns the sink that was set before. There is none at load, and with none a failed check leaves no trace.
ErrorSink SetErrorSink(ErrorSink sink);

// While it exists, the failed checks of its own thread leave no trace: for rules that are tried on a copy, whose checks
// find what the rules cannot judge rather than a fault. Scopes nest.
class UnreportedChecks {
 public:
  UnreportedChecks();
  UnreportedChecks(const UnreportedChecks&) = delete;
  UnreportedChecks& operator=(const UnreportedChecks&) = delete;
  ~UnreportedChecks();
};

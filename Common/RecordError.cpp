#include "Common/RecordError.h"

#include <atomic>

namespace {

constinit std::atomic<ErrorSink> current_sink = nullptr;
constinit thread_local int unreported_scopes = 0;

}  // namespace

bool RecordError(bool failed, std::source_location where) {
  if (!failed) return false;
  if (const ErrorSink sink = current_sink; sink && unreported_scopes == 0) sink(where);
  return true;
}

ErrorSink SetErrorSink(ErrorSink sink) { return current_sink.exchange(sink); }

UnreportedChecks::UnreportedChecks() { ++unreported_scopes; }

UnreportedChecks::~UnreportedChecks() { --unreported_scopes; }

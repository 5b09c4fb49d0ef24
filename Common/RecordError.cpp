#include "Common/RecordError.h"

#include <atomic>

namespace {

constinit std::atomic<ErrorSink> current_sink = nullptr;

}  // namespace

bool RecordError(bool failed, std::source_location where) {
  if (!failed) return false;
  if (const ErrorSink sink = current_sink) sink(where);
  return true;
}

ErrorSink SetErrorSink(ErrorSink sink) { return current_sink.exchange(sink); }

#include "tests/support/RecordedErrors.h"

#include <atomic>

namespace {

// A sink is a plain function, so what it hears is kept here and not in the object.
std::atomic<int> count;
std::atomic<const char*> last_file;
std::atomic<uint32_t> last_line;

void Hear(const std::source_location& where) {
  last_file = where.file_name();
  last_line = where.line();
  ++count;
}

}  // namespace

RecordedErrors::RecordedErrors() {
  count = 0;
  last_file = "";
  last_line = 0;
  previous_sink_ = SetErrorSink(Hear);
}

RecordedErrors::~RecordedErrors() { SetErrorSink(previous_sink_); }

int RecordedErrors::Count() const { return count; }

int RecordedErrors::Take() { return count.exchange(0); }

std::string RecordedErrors::LastFile() const { return last_file.load(); }

uint32_t RecordedErrors::LastLine() const { return last_line; }

// A test whose leak check crashes after it has passed, as LeakSanitizer's tracer now and then does on a loaded machine.
// A thread waits with a page of its stack that cannot be read, and the tracer faults when it scans that stack at exit.
// The tracer crashes so on the first CRASHING_RUNS runs, which the program counts in the file RUNS_FILE.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

namespace {

constexpr size_t kPage = 4096;

int CountThisRun(const char* file) {
  int runs = 0;
  std::ifstream(file) >> runs;
  std::ofstream(file) << ++runs;
  return runs;
}

TEST(TracerCrash, PassesAndLeavesAStackThatCannotBeRead) {
  const char* runs_file = std::getenv("RUNS_FILE");
  const char* crashing_runs = std::getenv("CRASHING_RUNS");
  ASSERT_TRUE(runs_file && crashing_runs);
  if (CountThisRun(runs_file) > std::atoi(crashing_runs)) return;
  const auto sealed = std::make_shared<std::promise<bool>>();
  std::future<bool> outcome = sealed->get_future();
  std::thread([sealed] {
    alignas(kPage) volatile char stack[3 * kPage] = {};
    auto* page = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(stack) + kPage);
    sealed->set_value(mprotect(page, kPage, PROT_NONE) == 0);
    for (;;) pause();
  }).detach();
  ASSERT_TRUE(outcome.get());
}

}  // namespace

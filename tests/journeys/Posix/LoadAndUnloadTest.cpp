// What loading and unloading the control library does to the process: loading only builds its objects, and unloading
// takes down every thread that the start-up calls began, and closes every file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <thread>

#include "Platform/Folders.h"
#include "tests/support/FrontEnd/SharedLibrary.h"

namespace {

namespace fs = std::filesystem;

struct Usage {
  long threads;
  long open_files;
  long data_entries;  // In the application-data folder, all the way down.

  bool operator==(const Usage&) const = default;
};

template <typename Iterator>
long CountEntries(const fs::path& folder) {
  return static_cast<long>(std::distance(Iterator(folder), Iterator()));
}

Usage Measure() {
  return {CountEntries<fs::directory_iterator>("/proc/self/task"),
          CountEntries<fs::directory_iterator>("/proc/self/fd"),
          CountEntries<fs::recursive_directory_iterator>(fs::path(*platform::GetFolders().ApplicationData()))};
}

TEST(LoadAndUnload, LoadingStartsNoThreadAndTouchesNoFile) {
  const Usage before = Measure();
  const SharedLibrary library("Corvane");
  EXPECT_EQ(Measure(), before);
}

TEST(LoadAndUnload, UnloadingEndsEveryThreadThatTheStartUpBegan) {
  // A thread checker starts a thread of its own along with the first one of the program.
  std::thread([] {}).join();
  const Usage before = Measure();
  std::optional<SharedLibrary> library(std::in_place, "Corvane");
  EXPECT_EQ(library->Call("qtxInitializeCorvane"), 0);
  EXPECT_EQ(library->Call("qtxInitializeCorvaneForPCApp"), 0);
  // This starts the discovery and BOOTP threads, though it gives them no adapter to use.
  EXPECT_EQ(library->Call("qtxInitConnectionInfo__SWIG_1"), 6);

  // The cyclic timer, the link, discovery and BOOTP.
  const Usage started = Measure();
  EXPECT_EQ(started.threads, before.threads + 4);
  EXPECT_EQ(started.open_files, before.open_files);
  // The system log's folders and its file.
  EXPECT_GT(started.data_entries, before.data_entries);

  library.reset();
  const Usage after = Measure();
  EXPECT_EQ(after.threads, before.threads);
  EXPECT_EQ(after.open_files, before.open_files);
}

}  // namespace

/*
 * Runs one set of tests against the system's settings store and the in-memory one, so that both
 * keep the same contract. A test writes values through the shared interface and reads them back
 * under a key of its own, which the fixture removes at the end. Covered are typed values, nested
 * keys, parallel writers and writes that fail halfway.
 */
#include "Platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <thread>

#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RawBytes.h"

namespace platform {
namespace {

using raw::Bytes;

enum class Store { System, Memory };

// The store in memory has to pass too, or the tests that rely on it would prove nothing.
class SettingsStoreTest : public testing::TestWithParam<Store> {
 protected:
  // Also runs after a test that has removed the key itself, so removing an absent key has to
  // succeed.
  ~SettingsStoreTest() override { EXPECT_TRUE(store_.RemoveKey(key_)); }

  SettingsStore& store_ = GetParam() == Store::System ? SettingsStore::System() : TestSettings();
  // All test processes share one registry.
  const std::string key_ = TempRoot().filename().string();
};

TEST_P(SettingsStoreTest, GivesBackWhatWasWrittenLast) {
  Bytes every_byte(256);
  std::iota(every_byte.begin(), every_byte.end(), 0);
  // One name is the beginning of the other, so a store that matches names by prefix would mix them
  // up.
  EXPECT_TRUE(store_.WriteDword(key_, "PortNumber", 0xFFFFFFFF));
  EXPECT_TRUE(store_.WriteDword(key_, "Port", 1));
  EXPECT_TRUE(store_.WriteDword(key_, "Port", 63000));
  EXPECT_TRUE(store_.WriteBinary(key_, "Pattern", every_byte));
  EXPECT_TRUE(store_.WriteBinary(key_, "Empty", {}));
  EXPECT_TRUE(store_.WriteText(key_, "Name", "a=b: c"));

  EXPECT_EQ(store_.ReadDword(key_, "PortNumber"), 0xFFFFFFFF);
  EXPECT_EQ(store_.ReadDword(key_, "Port"), 63000u);
  EXPECT_EQ(store_.ReadBinary(key_, "Pattern"), every_byte);
  // An empty value has to come back as present but empty, not as absent.
  EXPECT_EQ(store_.ReadBinary(key_, "Empty"), Bytes{});
  EXPECT_EQ(store_.ReadText(key_, "Name"), "a=b: c");
}

TEST_P(SettingsStoreTest, HasNothingForAMissingValueOrOneOfTheOtherType) {
  EXPECT_FALSE(store_.ReadDword(key_, "Value"));
  ASSERT_TRUE(store_.WriteDword(key_, "Value", 7));
  EXPECT_FALSE(store_.ReadDword(key_, "Other"));
  EXPECT_FALSE(store_.ReadBinary(key_, "Value"));
  EXPECT_FALSE(store_.ReadText(key_, "Value"));
  // These are the bytes of the number 7, yet the stored type still decides which read succeeds.
  ASSERT_TRUE(store_.WriteBinary(key_, "Value", Bytes{7, 0, 0, 0}));
  EXPECT_FALSE(store_.ReadDword(key_, "Value"));
  ASSERT_TRUE(store_.RemoveKey(key_));
  EXPECT_FALSE(store_.ReadBinary(key_, "Value"));
}

TEST_P(SettingsStoreTest, CreatesEveryLevelOfAKey) {
  const std::string child = key_ + "\\Doc";
  EXPECT_TRUE(store_.WriteDword(child, "Value", 5));
  EXPECT_EQ(store_.ReadDword(child, "Value"), 5u);
  EXPECT_FALSE(store_.ReadDword(key_, "Value"));
  EXPECT_TRUE(store_.RemoveKey(child));
}

TEST_P(SettingsStoreTest, WritersSideBySideLoseNothing) {
  constexpr uint32_t kValues = 24;
  constexpr uint32_t kWriters = 4;
  std::vector<std::jthread> writers;
  for (uint32_t first = 0; first < kWriters; ++first) {
    writers.emplace_back([this, first] {
      // The writers take turns: the second one writes 1, 5, 9 and so on up to 21.
      for (uint32_t i = first; i < kValues; i += kWriters) EXPECT_TRUE(store_.WriteDword(key_, std::to_string(i), i));
    });
  }
  // Destroying the threads joins them, so the reads below see finished writes.
  writers.clear();
  for (uint32_t i = 0; i < kValues; ++i) EXPECT_EQ(store_.ReadDword(key_, std::to_string(i)), i);
}

TEST_P(SettingsStoreTest, AFailingDiskLeavesTheOldValues) {
  FailingFiles files;
  for (int n = 1;; ++n) {
    ASSERT_TRUE(store_.WriteDword(key_, "Bystander", 1));
    ASSERT_TRUE(store_.WriteDword(key_, "Value", 1));
    files.FailNth(n);
    const bool written = store_.WriteDword(key_, "Value", 2);
    files.FailNone();
    EXPECT_EQ(store_.ReadDword(key_, "Value"), written ? 2u : 1u) << n;
    EXPECT_EQ(store_.ReadDword(key_, "Bystander"), 1u) << n;
    // A failure count below n means that this round's write ended before its nth operation, so no
    // failure points are left to try.
    if (files.FailureCount() < n) break;
    EXPECT_FALSE(written) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(, SettingsStoreTest, testing::Values(Store::System, Store::Memory),
                         [](const auto& test) { return test.param == Store::System ? "System" : "Memory"; });

}  // namespace
}  // namespace platform

#include "Common/RecordError.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/RecordedErrors.h"

namespace {

TEST(RecordError, AnUnreportedScopeHidesOnlyItsOwnThreadsFailedChecks) {
  const RecordedErrors failed_checks;
  {
    const UnreportedChecks outer;
    {
      const UnreportedChecks inner;
      EXPECT_TRUE(RecordError(true));
    }
    EXPECT_TRUE(RecordError(true));
    std::thread([] { RecordError(true); }).join();
    EXPECT_EQ(failed_checks.Count(), 1);
  }
  EXPECT_TRUE(RecordError(true));
  EXPECT_FALSE(RecordError(false));
  EXPECT_EQ(failed_checks.Count(), 2);
}

}  // namespace

/*
 * Checks that a timestamp is the local time with zero-padded parts, and that a clock without a
 * local time gives an error.
 */
#include "SharedSource/ControlLayer/Timestamp.h"

#include <gtest/gtest.h>

#include "tests/support/TestClock.h"

namespace {

TEST(Timestamp, IsTheLocalTimeInFifteenCharacters) {
  TestClock clock;
  std::u16string text;
  clock.SetLocalTime(platform::LocalTime{2024, 2, 3, 9, 7, 5});
  EXPECT_EQ(FormatTimestamp(text), teERROR_CODE::None);
  EXPECT_EQ(text, u"20240203_090705");

  clock.SetLocalTime(std::nullopt);
  EXPECT_EQ(FormatTimestamp(text), teERROR_CODE::Internal);
}

}  // namespace

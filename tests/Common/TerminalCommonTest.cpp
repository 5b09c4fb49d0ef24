#include "Common/TerminalCommon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RecordedErrors.h"

namespace {

TEST(Narrowing, PassesTheEndsOfTheRangeSilently) {
  RecordedErrors errors;
  EXPECT_EQ(NarrowU16ToU8(255), 255);
  EXPECT_EQ(NarrowU32ToU8(255), 255);
  EXPECT_EQ(NarrowU16ToS16(32'767), 32'767);
  EXPECT_EQ(NarrowS32ToS16(-32'768), -32'768);
  EXPECT_EQ(NarrowS16ToU16(0), 0);
  EXPECT_EQ(NarrowU32ToU16(65'535), 65'535);
  EXPECT_EQ(NarrowS32ToU32(INT32_MAX), 0x7FFFFFFFu);
  EXPECT_EQ(errors.Count(), 0);
}

TEST(Narrowing, KeepsTheLowBitsAndRecordsTheCallersLine) {
  RecordedErrors errors;
  EXPECT_EQ(NarrowU16ToU8(256), 0);
  EXPECT_EQ(NarrowU32ToU8(300), 44);
  EXPECT_EQ(NarrowU16ToS16(32'768), -32'768);
  EXPECT_EQ(NarrowS32ToS16(40'000), -25'536);
  EXPECT_EQ(NarrowS32ToS16(-32'769), 32'767);
  EXPECT_EQ(NarrowS16ToU16(-1), 65'535);
  EXPECT_EQ(NarrowU32ToU16(65'536), 0);
  EXPECT_EQ(NarrowS32ToU32(-1), 0xFFFFFFFFu);
  EXPECT_EQ(errors.LastLine(), __LINE__ - 1u);
  EXPECT_THAT(errors.LastFile(), testing::EndsWith("TerminalCommonTest.cpp"));
  EXPECT_EQ(errors.Count(), 8);
}

}  // namespace

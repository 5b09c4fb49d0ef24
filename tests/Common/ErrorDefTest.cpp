#include "Common/ErrorDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Common/RecordError.h"
#include "Common/Records/Constants.h"

namespace {

TEST(ErrorDef, NumbersEachGroupFromZeroAcrossItsHoles) {
  const struct {
    int32_t code;
    int level;
    uint32_t index;
    bool from_sensor;
  } cases[] = {{1, 5, 0, true},     {75, 5, 32, true},   {62, 6, 0, true},    {70, 6, 7, true},    {119, 4, 21, true},
               {129, 1, 0, false},  {169, 2, 8, false},  {225, 3, 0, false},  {289, 6, 0, false},  {375, 7, 22, false},
               {377, 7, 23, false}, {384, 7, 30, false}, {413, 7, 57, false}, {417, 7, 59, false}, {442, 7, 84, false}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.code);
    const teERROR_CODE code{expected.code};
    EXPECT_EQ(GetErrorLevel(code), expected.level);
    EXPECT_EQ(GetErrorIndex(code), expected.index);
    EXPECT_EQ(IsCameraError(code), expected.from_sensor);
  }
}

TEST(ErrorDef, EachGroupHoldsAsManyCodesAsItsExportedCountAndNumbersThemWithoutGaps) {
  const ErrorSink before = SetErrorSink([](const std::source_location&) {});
  std::map<ErrorGroup, uint32_t> counted;
  int total = 0;
  for (int32_t number = 1; number <= 442; ++number) {
    const teERROR_CODE code{number};
    const ErrorGroup group = GetErrorGroup(code);
    if (group == ErrorGroup::Unknown) continue;
    EXPECT_EQ(GetErrorIndex(code), counted[group]) << number;
    ++counted[group];
    ++total;
  }
  SetErrorSink(before);

  EXPECT_EQ(counted[ErrorGroup::Pc1], uint32_t{MONITOR_ERROR_1_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Pc2], uint32_t{MONITOR_ERROR_2_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Pc3], uint32_t{MONITOR_ERROR_3_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Sensor4], uint32_t{CAMERA_ERROR_4_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Sensor5], uint32_t{CAMERA_ERROR_5_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Sensor6], uint32_t{CAMERA_ERROR_6_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Pc6], uint32_t{MONITOR_ERROR_6_COUNT});
  EXPECT_EQ(counted[ErrorGroup::Pc7], uint32_t{MONITOR_ERROR_7_COUNT});
  EXPECT_EQ(total, 200);
}

TEST(ErrorDef, OnlySevenCodesMeanALostLink) {
  std::vector<int32_t> lost;
  for (int32_t number = -1; number < 500; ++number) {
    if (IsDisconnectionError(teERROR_CODE{number})) lost.push_back(number);
  }
  EXPECT_EQ(lost, (std::vector{375, 380, 381, 382, 387, 436, 438}));
}

TEST(ErrorDef, ANumberThatIsNoCodeIsRecordedAndGivesZero) {
  static int recorded;
  SetErrorSink([](const std::source_location&) { ++recorded; });
  for (const int32_t number : {INT32_MIN, -1, 0, 69, 120, 376, 443, INT32_MAX}) {
    SCOPED_TRACE(number);
    recorded = 0;
    const teERROR_CODE code{number};
    EXPECT_EQ(GetErrorLevel(code), 0);
    EXPECT_EQ(GetErrorIndex(code), 0u);
    EXPECT_FALSE(IsCameraError(code));
    EXPECT_FALSE(IsDisconnectionError(code));
    EXPECT_EQ(recorded, 4);
  }
}

}  // namespace

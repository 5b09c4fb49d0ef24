/*
 * Checks that file error codes are translated into the result and index numbers expected by the
 * front end.
 */
#include "SharedSource/ControlLayer/FileOutcomes.h"

#include <gtest/gtest.h>

namespace {

// The front end knows both forms by number.
TEST(FileOutcomes, GiveTheFrontEndsNumbersForEachFileError) {
  struct Case {
    int code;
    uint32_t result;
    uint32_t index;
  };
  // Codes that are not file errors, such as 17, 166 and 382, share the pair 6 and 11 with 431, so
  // an unknown code still gets a usable answer.
  const Case cases[] = {
      {0, 0, 0},   {394, 3, 11}, {402, 1, 9},  {404, 2, 10}, {425, 4, 4}, {426, 4, 5}, {427, 3, 1},  {428, 3, 8},
      {429, 6, 6}, {430, 5, 7},  {431, 6, 11}, {432, 6, 3},  {433, 6, 2}, {17, 6, 11}, {382, 6, 11}, {166, 6, 11},
  };
  for (const Case& c : cases) {
    const auto code = static_cast<teERROR_CODE>(c.code);
    EXPECT_EQ(static_cast<uint32_t>(MapFileErrorToResult(code)), c.result) << c.code;
    EXPECT_EQ(static_cast<uint32_t>(MapFileErrorToIndex(code)), c.index) << c.code;
  }
}

}  // namespace

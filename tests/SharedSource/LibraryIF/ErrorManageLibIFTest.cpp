/*
 * Raises and clears error flags and checks the returned state, the flag bytes and the snapshots
 * that the system log takes. One table gives a code of each group with its bit and its rules, and
 * the tests walk through it. They count on starting with no flag set.
 */
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"

#include <gtest/gtest.h>

#include "SharedSource/LibraryIF/SysLog.h"
#include "tests/support/RecordedErrors.h"

namespace {

// A code of each group, and where its bit lies in a snapshot, whose flags begin at byte 24.
constexpr struct {
  teERROR_CODE code;
  size_t snapshot_byte;
  uint8_t bit;
  bool from_sensor;
  bool clearable;
} kCases[] = {
    {teERROR_CODE{142}, 25, 0x20, false, false}, {teERROR_CODE{169}, 29, 0x01, false, false},
    {teERROR_CODE{243}, 34, 0x04, false, false}, {teERROR_CODE{119}, 40, 0x20, true, true},
    {teERROR_CODE{76}, 48, 0x02, true, true},    {teERROR_CODE{74}, 55, 0x08, true, true},
    {teERROR_CODE{289}, 56, 0x01, false, true},  {teERROR_CODE{442}, 68, 0x10, false, true},
};

uint32_t SnapshotCount() {
  static tsSYSLOG_RECORD newest;
  SysLog_Ring.CopyNewest(newest);
  return newest.counter;
}

TEST(ErrorFlags, RaisingSetsOneBitAndLogsANewErrorOfThePc) {
  SysLog_Initialize();
  ErrorFlagBytes expected{};
  for (const auto& test : kCases) {
    SCOPED_TRACE(static_cast<int>(test.code));
    const uint32_t snapshots = SnapshotCount();
    // The result is the flag's state before the call. Only the first raising of a PC error takes a
    // snapshot; the second finds the bit set and logs nothing.
    EXPECT_FALSE(ErrorManageLibIF_SetErrorFlag(test.code, true));
    EXPECT_TRUE(ErrorManageLibIF_SetErrorFlag(test.code, true));
    EXPECT_EQ(SnapshotCount() - snapshots, test.from_sensor ? 0u : 1u);
    // The flags add up over the loop. As no two cases share a byte, an assignment is enough: code
    // 142 lies in byte 25, so expected[1] becomes 0x20.
    expected[test.snapshot_byte - 24] = test.bit;
    EXPECT_EQ(ErrorManageLibIF_GetErrorFlags(), expected);
  }
}

TEST(ErrorFlags, TheSeriousErrorsOfThePcCannotBeCleared) {
  for (const auto& test : kCases) {
    SCOPED_TRACE(static_cast<int>(test.code));
    ErrorManageLibIF_SetErrorFlag(test.code, true);
    EXPECT_TRUE(ErrorManageLibIF_SetErrorFlag(test.code, false));
    // True at the second clearing shows that the first one had no effect, as must be so for codes
    // 142, 169 and 243.
    EXPECT_EQ(ErrorManageLibIF_SetErrorFlag(test.code, false), !test.clearable);
  }
}

TEST(ErrorFlags, ClearingTheSensorsLeavesThoseOfThePc) {
  ErrorFlagBytes expected{};
  for (const auto& test : kCases) {
    ErrorManageLibIF_SetErrorFlag(test.code, true);
    if (!test.from_sensor) expected[test.snapshot_byte - 24] = test.bit;
  }
  // Codes 289 and 442 could be cleared one by one, but they are not from the sensor and so must
  // outlast this call.
  ErrorManageLibIF_ClearCameraErrorFlags();
  EXPECT_EQ(ErrorManageLibIF_GetErrorFlags(), expected);
}

TEST(ErrorFlags, ANumberThatIsNoCodeIsRecordedAndRaisesNothing) {
  RecordedErrors errors;
  EXPECT_FALSE(ErrorManageLibIF_SetErrorFlag(teERROR_CODE{69}, true));
  EXPECT_EQ(errors.Take(), 1);
  EXPECT_EQ(ErrorManageLibIF_GetErrorFlags(), ErrorFlagBytes{});
}

}  // namespace

/*
 * Keeps one bit for each error code in an array with the layout of the system log's flag bytes. A
 * table gives each error group its range of bytes, and says whether the sensor raises it and
 * whether its flags can be lowered singly. Setting a flag goes through the table to one bit, while
 * clearing the camera's flags resets whole ranges.
 */
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "SharedSource/LibraryIF/SysLog.h"

namespace {

// Where a group's bits lie among the flag bytes. The system log's format fixes this, spare bytes included.
struct FlagGroup {
  ErrorGroup group;
  size_t offset;
  size_t size;
  bool from_sensor;
  bool clearable;
};

// The ranges adjoin without gaps, from byte 0 to byte 55. A code's index must stay below eight
// times its group's size, or its bit would land in the next group.
constexpr FlagGroup kFlagGroups[] = {
    {.group = ErrorGroup::Pc1, .offset = 0, .size = 4, .from_sensor = false, .clearable = false},
    {.group = ErrorGroup::Pc2, .offset = 4, .size = 4, .from_sensor = false, .clearable = false},
    {.group = ErrorGroup::Pc3, .offset = 8, .size = 6, .from_sensor = false, .clearable = false},
    {.group = ErrorGroup::Sensor4, .offset = 14, .size = 6, .from_sensor = true, .clearable = true},
    {.group = ErrorGroup::Sensor5, .offset = 20, .size = 10, .from_sensor = true, .clearable = true},
    {.group = ErrorGroup::Sensor6, .offset = 30, .size = 2, .from_sensor = true, .clearable = true},
    {.group = ErrorGroup::Pc6, .offset = 32, .size = 2, .from_sensor = false, .clearable = true},
    {.group = ErrorGroup::Pc7, .offset = 34, .size = 22, .from_sensor = false, .clearable = true},
};

// Each byte is atomic by itself, so a snapshot needs no lock, but its bytes need not all come from
// the same moment.
constinit std::array<std::atomic<uint8_t>, sizeof(ErrorFlagBytes)> flags;

}  // namespace

bool ErrorManageLibIF_SetErrorFlag(teERROR_CODE code, bool raised) {
  const auto group = std::ranges::find(kFlagGroups, GetErrorGroup(code), &FlagGroup::group);
  if (group == std::end(kFlagGroups)) return false;  // GetErrorGroup has recorded it.

  const uint32_t index = GetErrorIndex(code);
  // Index 11 of Sensor5 gives byte 20 + 1 = 21 and bit 3, which is the mask 8.
  std::atomic<uint8_t>& byte = flags[group->offset + index / BYTE_BIT];
  const auto bit = static_cast<uint8_t>(1 << (index % BYTE_BIT));
  const bool was_raised = (byte & bit) != 0;
  if (raised) {
    byte |= bit;
    // Written after the bit is set, so that the snapshot shows the new flag.
    if (!was_raised && !group->from_sensor) SysLog_Write(SysLogReason::ErrorFlagged);
  } else if (group->clearable) {
    byte &= static_cast<uint8_t>(~bit);
  }
  return was_raised;
}

void ErrorManageLibIF_ClearCameraErrorFlags() {
  for (const FlagGroup& group : kFlagGroups) {
    if (group.from_sensor) std::fill_n(&flags[group.offset], group.size, uint8_t{0});
  }
}

ErrorFlagBytes ErrorManageLibIF_GetErrorFlags() {
  ErrorFlagBytes bytes;
  std::ranges::copy(flags, bytes.begin());
  return bytes;
}

/*
 * Finds a code's group by its number in one table of ranges. The level, the index and both
 * yes-or-no tests start from that group, so each records an error for a number outside the table.
 * None, being 0, is such a number.
 */
#include "Common/ErrorDef.h"

#include <algorithm>

#include "Common/RecordError.h"

namespace {

using enum ErrorGroup;

struct CodeRange {
  int32_t first;
  int32_t last;
  ErrorGroup group;
};

// Ascending, which is also the order in which a group numbers its codes.
constexpr CodeRange kCodeRanges[] = {
    {1, 32, Sensor5},   {62, 68, Sensor6},   {70, 74, Sensor6}, {75, 76, Sensor5}, {81, 84, Sensor4},
    {97, 107, Sensor4}, {113, 119, Sensor4}, {129, 142, Pc1},   {161, 169, Pc2},   {225, 243, Pc3},
    {289, 293, Pc6},    {353, 375, Pc7},     {377, 410, Pc7},   {413, 414, Pc7},   {417, 442, Pc7},
};

constexpr teERROR_CODE kLinkLostCodes[] = {
    teERROR_CODE::SensorInUse,
    teERROR_CODE::LinkDropped,
    teERROR_CODE::SendFailed,
    teERROR_CODE::ReceiveFailed,
    teERROR_CODE::ConnectionEnded,
    teERROR_CODE::LinkBroken,
    teERROR_CODE::SimulatorRefusedSetting,
};

}  // namespace

ErrorGroup GetErrorGroup(teERROR_CODE code) {
  const auto number = static_cast<int32_t>(code);
  for (const CodeRange& range : kCodeRanges) {
    if (number >= range.first && number <= range.last) return range.group;
  }
  RecordError(true);
  return Unknown;
}

uint8_t GetErrorLevel(teERROR_CODE code) {
  switch (GetErrorGroup(code)) {
    case Pc1: return 1;
    case Pc2: return 2;
    case Pc3: return 3;
    case Sensor4: return 4;
    case Sensor5: return 5;
    // The level does not tell these two apart: 62 and 289 both have level 6 and index 0.
    case Sensor6:
    case Pc6: return 6;
    case Pc7: return 7;
    case Unknown: break;
  }
  return 0;
}

uint32_t GetErrorIndex(teERROR_CODE code) {
  const ErrorGroup group = GetErrorGroup(code);
  const auto number = static_cast<int32_t>(code);
  uint32_t lower_codes = 0;
  for (const CodeRange& range : kCodeRanges) {
    // Adds up the group's codes below this one, skipping gaps: 76 gets 32 from 1 to 32 and 1 from
    // 75 to 76, so 33.
    if (range.group == group && range.first < number) lower_codes += std::min(range.last + 1, number) - range.first;
  }
  return lower_codes;
}

bool IsCameraError(teERROR_CODE code) {
  const ErrorGroup group = GetErrorGroup(code);
  return group == Sensor4 || group == Sensor5 || group == Sensor6;
}

// Every listed code has a group, so the group test only serves to record a number that is no code.
bool IsDisconnectionError(teERROR_CODE code) {
  return GetErrorGroup(code) != Unknown && std::ranges::count(kLinkLostCodes, code) != 0;
}

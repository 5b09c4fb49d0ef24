// A bank's settings in the forms that the front end shows.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace accessors {

inline tsPOINT CenterOf(const tsRECT_AREA& area) { return {area.wCx, area.wCy}; }
inline tsSIZE SizeOf(const tsRECT_AREA& area) { return {area.wWidth, area.wHeight}; }

tsTRIGGER_SETTINGS TriggerSettingsOf(const tsTRIGGER_SETTING& trigger);

struct ExposureTimes {
  int32_t pulse;
  int32_t dc;
};

// From the connected sensor's brightness tables. Zero, and an error recorded, for a step that they lack.
ExposureTimes ExposureTimesOf(const tsPICTURE_SETTING& picture);

// One line of a list of banks.
struct BankSummary {
  bool configured;
  WideName name;
  tsTRIGGER_SETTINGS trigger;
  bool has_position_vsa;
  uint16_t vsa_count;
  bool has_thumbnail;
  const tuTHUMBNAIL_IMAGE* thumbnail;  // In the list itself.
};
using BankSummaries = std::array<BankSummary, BANK_MAX_NUM>;

// The first `count` banks of the list; the others are blank.
BankSummaries SummariesOf(const BankList& list, int count);

}  // namespace accessors

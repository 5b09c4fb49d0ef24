// The limits of a tool's parameters. The simulated sensor takes a tool over field by field, and only the fields that
// its type has. A field that breaks its rule keeps the stored value, and the function returns false.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"

namespace sim {

// Takes over the register part for the stored type, which it does not change. A refused mask list leaves none.
bool ApplyRegisterFields(const tsSENSORREGISTERSETTING& wanted, tsSENSORREGISTERSETTING& stored);

bool ApplyOperationFields(const tsSENSOROPERATIONSETTINGDETAIL& wanted, tsBANK_SETTING_VSA& tool);

// For a tool of the other family, these record an error and return false. A score that breaks its rule is refused
// before the tool is looked at, and so without a record.
bool SetScore(uint16_t score, tsBANK_SETTING_VSA& tool);
bool SetThresholds(const tsAREACOLORSENSOROPERATIONSETTING& wanted, tsBANK_SETTING_VSA& tool);

}  // namespace sim

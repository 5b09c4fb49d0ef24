// Whether a tool fits its bank's screen area, and its parameters fit each other. A flag is cleared or a value clipped
// where that repairs the tool; otherwise the tool is removed, by setting its type to none.

#pragma once

#include <cstddef>

#include "Common/Records/Bank.h"
#include "Simulator/Manager/SettingFault.h"

namespace sim {

// The search area and the template inside it, the count limits, the thresholds.
SettingFaults ValidateVsaOperation(tsBANK_SETTING_ALL& bank, size_t vsa);

// The tool's region and masks, and then the above if the tool is still there.
SettingFaults ValidateVsa(tsBANK_SETTING_ALL& bank, size_t vsa);

}  // namespace sim

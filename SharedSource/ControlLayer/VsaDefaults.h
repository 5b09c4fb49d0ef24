// The settings that a new tool starts with.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"

// Replaces the whole record by the defaults of this VsaType, which must be that of a pattern or an area tool.
void InitializeVsaSetting(tsBANK_SETTING_VSA& tool, uint8_t type);

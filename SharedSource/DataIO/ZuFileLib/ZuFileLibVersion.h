// The setting-file library's own version.

#pragma once

#include "Common/Records/Version.h"

inline constexpr tsSETTING_VERSION kZuFileLibVersion = {.wMajorVersion = 1, .wMinorVersion = 1};

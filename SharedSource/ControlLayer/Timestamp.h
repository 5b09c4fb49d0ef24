// Numbers and the local time as they stand in the names of files.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/ErrorDef.h"

// The lowest `count` decimal digits, with leading zeros.
std::u16string FormatDigits(size_t count, uint32_t value);

// As in 20240203_090705. Internal, with `text` untouched, when the system cannot tell the time.
teERROR_CODE FormatTimestamp(std::u16string& text);

// How the simulated sensor answers a change of its settings.

#pragma once

#include <cstdint>

// One bit for each level at which something was refused, or was stored and then had to be corrected.
using SettingFaults = uint32_t;

namespace SettingFault {
inline constexpr SettingFaults None = 0;
inline constexpr SettingFaults System = 0x1;
inline constexpr SettingFaults Bank = 0x2;
inline constexpr SettingFaults Operation = 0x4;  // A tool's operation part.
inline constexpr SettingFaults Register = 0x8;   // A tool's register part or regions.
inline constexpr SettingFaults ImageArea = 0x10;
}  // namespace SettingFault

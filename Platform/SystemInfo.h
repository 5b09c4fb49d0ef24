// What the system log says about the machine that it was written on.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct OsVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  uint32_t platform_id = 0;  // 2 for the Windows NT family, 0 for Linux.
  std::string service_pack;  // On Linux, the kernel's name and release.
};

// All zero and empty when the system does not say.
OsVersion GetOsVersion();

// The service pack of the .NET Framework 2.0; nothing when that is not installed.
std::optional<uint32_t> GetDotNetServicePack();

}  // namespace platform

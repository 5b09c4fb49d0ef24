/*
 * Reports the Windows version and the service pack of .NET Framework 2.0.
 */
#include "Platform/SystemInfo.h"

#include "Platform/Win32/RegistryKey.h"

namespace platform {

OsVersion GetOsVersion() {
  OSVERSIONINFOA info{};
  // Windows tells the structure's version by this size and fails without it.
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId, info.szCSDVersion};
}

std::optional<uint32_t> GetDotNetServicePack() {
  const auto key =
      RegistryKey::OpenToRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727");
  // A missing key or Install value is an empty optional, which is unequal to 1.
  return key.ReadDword("Install") == 1u ? key.ReadDword("SP") : std::nullopt;
}

}  // namespace platform

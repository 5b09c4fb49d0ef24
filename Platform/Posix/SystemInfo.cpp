/*
 * Takes the version from the running kernel through uname(), and has no .NET service pack to
 * report.
 */
#include "Platform/SystemInfo.h"

#include <sys/utsname.h>

#include <sstream>

namespace platform {

OsVersion GetOsVersion() {
  OsVersion version;
  utsname kernel{};
  if (uname(&kernel) < 0) return version;
  char dot = 0;
  // A release of "5.15.0-91-generic" gives 5, 15 and 0.
  std::istringstream(kernel.release) >> version.major >> dot >> version.minor >> dot >> version.build;
  version.service_pack = std::string(kernel.sysname) + ' ' + kernel.release;
  return version;
}

std::optional<uint32_t> GetDotNetServicePack() { return std::nullopt; }

}  // namespace platform

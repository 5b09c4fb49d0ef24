#include "Platform/Posix/Paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// The XDG rules have relative paths ignored.
std::optional<std::string> AbsolutePathIn(const char* variable) {
  const char* const value = std::getenv(variable);
  if (!value || value[0] != '/') return std::nullopt;
  return value;
}

}  // namespace

// std::filesystem::path converts between UTF-16 and UTF-8 whatever the locale, and throws on malformed text.
std::optional<std::string> ToSystemPath(std::u16string_view path) try {
  if (path.find(u'\0') != path.npos) return std::nullopt;
  std::string converted = std::filesystem::path(path).native();
  std::ranges::replace(converted, '\\', '/');
  return converted;
} catch (const std::filesystem::filesystem_error&) {
  return std::nullopt;
}

std::optional<std::u16string> FromSystemPath(std::string_view path) try {
  if (path.find('\\') != path.npos) return std::nullopt;
  return std::filesystem::path(path).u16string();
} catch (const std::filesystem::filesystem_error&) {
  return std::nullopt;
}

std::optional<std::string> XdgFolder(const char* variable, std::string_view default_in_home) {
  if (auto folder = AbsolutePathIn(variable)) return folder;
  auto home = AbsolutePathIn("HOME");
  if (home) home->append("/").append(default_in_home);
  return home;
}

bool MakePrivateFolders(const std::string& path) {
  std::filesystem::path level;
  for (const auto& name : std::filesystem::path(path)) {
    level /= name;
    mkdir(level.c_str(), S_IRWXU);  // Most levels exist already; only the outcome counts.
  }
  std::error_code ignored;
  return std::filesystem::is_directory(level, ignored);
}

}  // namespace platform

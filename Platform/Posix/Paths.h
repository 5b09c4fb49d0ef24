// Between the library's UTF-16 paths and the system's UTF-8 ones, and the user's XDG folders.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Backslashes become slashes. Nothing when the path holds a zero or half a surrogate pair: it names no file.
std::optional<std::string> ToSystemPath(std::u16string_view path);

// Nothing when the path is not UTF-8, or holds a backslash: it would come back as another path.
std::optional<std::u16string> FromSystemPath(std::string_view path);

// The folder that the environment variable names, or else `default_in_home` below the home folder. It may not exist.
std::optional<std::string> XdgFolder(const char* variable, std::string_view default_in_home);

// Creates the missing levels, for this user alone. True when the folder exists afterwards.
bool MakePrivateFolders(const std::string& path);

}  // namespace platform

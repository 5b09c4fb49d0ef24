// Files for tests. Each test process has a temporary folder of its own, deleted when it ends. The application-data
// folder and the program's folder that platform::GetFolders() names lie inside it.
//
// These helpers go round the platform layer, so FailingFiles neither counts nor fails them.

#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The process's temporary folder.
const std::filesystem::path& TempRoot();

// A folder in it for the test's own files, empty at first, and the path of `name` in that folder.
std::u16string TempFolder();
std::u16string TempPath(std::u16string_view name);

// A path of the library's, in which a backslash is a separator, for use with the standard library.
std::filesystem::path ToStdPath(std::u16string_view path);

// Each of these fails the test when it cannot do its work. Writing creates missing folders.
std::vector<uint8_t> ReadWholeFile(std::u16string_view path);
std::string ReadTextFile(std::u16string_view path);
void WriteWholeFile(std::u16string_view path, std::span<const uint8_t> bytes);
void WriteTextFile(std::u16string_view path, std::string_view text);

bool FileExists(std::u16string_view path);

// The names in a folder, sorted.
std::vector<std::u16string> ListFolder(std::u16string_view path);

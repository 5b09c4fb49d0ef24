/*
 * Does the tests' file work with the standard library, inside one randomly named folder. Paths
 * come in with backslashes and pass through ToStdPath before they reach the file system. The byte
 * and text versions share one reader and one writer, which report trouble as test failures and do
 * not stop the test.
 */
#include "tests/support/Files/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "Platform/Replaceable.h"

namespace fs = std::filesystem;

namespace {

struct UniqueFolder {
  UniqueFolder() {
    std::random_device random;
    // create_directory returns false when the folder exists already, so a name that another
    // process holds leads to a new number.
    do {
      path = fs::temp_directory_path() / ("corvane-test-" + std::to_string(random()));
    } while (!fs::create_directory(path));
  }

  fs::path path;
};

template <class Bytes>
Bytes ReadAs(std::u16string_view path) {
  std::error_code error;
  const auto size = fs::file_size(ToStdPath(path), error);
  // Stays empty when the size cannot be had, so a failed read returns no bytes.
  Bytes bytes(error ? 0 : size, 0);
  std::ifstream file(ToStdPath(path), std::ios::binary);
  file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
  // A file that ends before `size` bytes also sets the stream's fail bit and is reported here.
  if (error || !file) ADD_FAILURE() << "cannot read " << ToStdPath(path);
  return bytes;
}

}  // namespace

const fs::path& TempRoot() { return platform::Immortal<UniqueFolder>().path; }

std::u16string TempFolder() {
  const fs::path folder = TempRoot() / "files";
  fs::create_directory(folder);
  return folder.u16string();
}

std::u16string TempPath(std::u16string_view name) { return TempFolder().append(u"\\").append(name); }

fs::path ToStdPath(std::u16string_view path) {
  std::u16string generic(path);
  std::ranges::replace(generic, u'\\', u'/');
  // Gives backslashes on Windows and leaves slashes elsewhere.
  return fs::path(generic).make_preferred();
}

std::vector<uint8_t> ReadWholeFile(std::u16string_view path) { return ReadAs<std::vector<uint8_t>>(path); }

std::string ReadTextFile(std::u16string_view path) { return ReadAs<std::string>(path); }

void WriteWholeFile(std::u16string_view path, std::span<const uint8_t> bytes) {
  WriteTextFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void WriteTextFile(std::u16string_view path, std::string_view text) {
  fs::create_directories(ToStdPath(path).parent_path());
  std::ofstream file(ToStdPath(path), std::ios::binary);
  file.write(text.data(), std::ssize(text));
  // Closing flushes the buffer, so an error that shows up only then is still caught by the check
  // below.
  file.close();
  if (!file) ADD_FAILURE() << "cannot write " << ToStdPath(path);
}

bool FileExists(std::u16string_view path) { return fs::exists(ToStdPath(path)); }

std::vector<std::u16string> ListFolder(std::u16string_view path) {
  std::vector<std::u16string> names;
  for (const auto& entry : fs::directory_iterator(ToStdPath(path))) {
    names.push_back(entry.path().filename().u16string());
  }
  // The directory iterator promises no order.
  std::ranges::sort(names);
  return names;
}

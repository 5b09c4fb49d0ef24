// Each key is a text file with one value to a line, "Zoom=dword:2", "Address=hex:c0a8000a" or "Name=text:Cap".
// Lines that we do not understand are kept.

#include "Platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <sstream>
#include <string>

#include "Platform/Files.h"
#include "Platform/Posix/Paths.h"

namespace platform {
namespace {

constexpr std::string_view kDwordTag = "dword:";
constexpr std::string_view kBinaryTag = "hex:";
constexpr std::string_view kTextTag = "text:";

using Lines = std::vector<std::string>;

template <class T>
std::optional<T> ParseNumber(std::string_view text, int base) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value, base);
  if (parsed.ec != std::errc{} || parsed.ptr != end) return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (; !text.empty(); text.remove_prefix(2)) {
    const auto byte = ParseNumber<uint8_t>(text.substr(0, 2), 16);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

std::string FormatHex(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes) text += {kDigits[byte / 16], kDigits[byte % 16]};
  return text;
}

struct KeyFile {
  std::string folder;
  std::u16string path;
};

std::optional<KeyFile> Locate(std::string_view key) {
  auto path = XdgFolder("XDG_CONFIG_HOME", ".config");
  if (!path) return std::nullopt;
  std::string relative(key);
  std::ranges::replace(relative, '\\', '/');
  path->append("/").append(relative).append(".conf");
  const auto wide_path = FromSystemPath(*path);
  if (!wide_path) return std::nullopt;
  return KeyFile{path->substr(0, path->rfind('/')), *wide_path};
}

// A missing file has no lines; nothing means that there is one and it cannot be read.
std::optional<Lines> Load(const std::u16string& path) {
  std::unique_ptr<File> file;
  const FileError opening = GetFiles().Open(path, OpenMode::Read, file);
  if (opening == FileError::NotFound) return Lines{};
  uint64_t size = 0;
  if (opening != FileError::None || file->GetSize(size) != FileError::None) return std::nullopt;
  std::vector<uint8_t> bytes(size);
  size_t count = 0;
  if (file->Read(bytes, count) != FileError::None || count != size) return std::nullopt;

  Lines lines;
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The file is replaced in one step, so neither a reader nor a crash meets half of it.
bool Save(const std::u16string& path, const Lines& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\n');
  }
  const std::u16string draft = path + u".new";
  std::unique_ptr<File> file;
  const bool saved = GetFiles().Open(draft, OpenMode::Write, file) == FileError::None &&
                     file->Write(bytes) == FileError::None && file->FlushToDisk() == FileError::None &&
                     file->Close() == FileError::None && GetFiles().Replace(draft, path) == FileError::None;
  if (!saved) static_cast<void>(GetFiles().Remove(draft));
  return saved;
}

// Lets one thread of one process at a time rewrite the files of a folder, so that no writer undoes another's change.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_CLOEXEC)) {
    // Where the file system has no locks, saving without one is better than not saving.
    if (descriptor_ >= 0) TEMP_FAILURE_RETRY(flock(descriptor_, LOCK_EX));
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
  }

 private:
  const int descriptor_;
};

std::optional<std::string> ReadValue(std::string_view key, std::string_view name, std::string_view tag) {
  const auto file = Locate(key);
  if (!file) return std::nullopt;
  const std::string head = std::string(name).append("=").append(tag);
  for (const std::string& line : Load(file->path).value_or(Lines{})) {
    if (line.starts_with(head)) return line.substr(head.size());
  }
  return std::nullopt;
}

bool WriteValue(std::string_view key, std::string_view name, std::string_view tag, std::string_view text) {
  const auto file = Locate(key);
  if (!file || !MakePrivateFolders(file->folder)) return false;
  const FolderLock lock(file->folder);
  auto lines = Load(file->path);
  if (!lines) return false;

  const std::string head = std::string(name).append("=");
  const std::string entry = std::string(head).append(tag).append(text);
  auto line = std::ranges::find_if(*lines, [&](const std::string& candidate) { return candidate.starts_with(head); });
  if (line == lines->end()) line = lines->emplace(line);
  // Callers save whole groups of values, mostly unchanged, and each save waits for the disk.
  if (*line == entry) return true;
  *line = entry;
  return Save(file->path, *lines);
}

class FileSettingsStore final : public SettingsStore {
 public:
  std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) override {
    const auto text = ReadValue(key, name, kDwordTag);
    return text ? ParseNumber<uint32_t>(*text, 10) : std::nullopt;
  }

  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) override {
    const auto text = ReadValue(key, name, kBinaryTag);
    return text ? ParseHex(*text) : std::nullopt;
  }

  std::optional<std::string> ReadText(std::string_view key, std::string_view name) override {
    return ReadValue(key, name, kTextTag);
  }

  bool WriteDword(std::string_view key, std::string_view name, uint32_t value) override {
    return WriteValue(key, name, kDwordTag, std::to_string(value));
  }

  bool WriteBinary(std::string_view key, std::string_view name, std::span<const uint8_t> bytes) override {
    return WriteValue(key, name, kBinaryTag, FormatHex(bytes));
  }

  bool WriteText(std::string_view key, std::string_view name, std::string_view text) override {
    return WriteValue(key, name, kTextTag, text);
  }

  bool RemoveKey(std::string_view key) override {
    const auto file = Locate(key);
    if (!file) return false;
    const FolderLock lock(file->folder);
    const FileError error = GetFiles().Remove(file->path);
    return error == FileError::None || error == FileError::NotFound;
  }
};

}  // namespace

SettingsStore& SettingsStore::System() { return Immortal<FileSettingsStore>(); }

}  // namespace platform

// The owner of an open registry key.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Win32/Api.h"

namespace platform {

// A key that could not be opened has no values and refuses writes, so callers need no check of their own.
class RegistryKey {
 public:
  static RegistryKey OpenToRead(HKEY root, const std::string& path);
  static RegistryKey CreateToWrite(HKEY root, const std::string& path);
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey();

  // Nothing when the value is missing or of another type.
  std::optional<std::vector<uint8_t>> Read(const std::string& name, DWORD type) const;
  std::optional<uint32_t> ReadDword(const std::string& name) const;

  bool Write(const std::string& name, DWORD type, std::span<const uint8_t> bytes) const;

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}

  const HKEY key_;
};

}  // namespace platform

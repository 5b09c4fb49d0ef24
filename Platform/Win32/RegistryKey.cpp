/*
 * Opens registry keys, reads and writes their values and closes them on destruction. A failed open
 * or create leaves key_ null, which Read, Write and the destructor each test. The rights are
 * narrow: a key from OpenToRead can only be queried, and one from CreateToWrite can only be
 * written.
 */
#include "Platform/Win32/RegistryKey.h"

#include <cstring>

namespace platform {

RegistryKey RegistryKey::OpenToRead(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key);
  return RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}

// Opens the key if it exists, and otherwise creates it together with any missing parents.
RegistryKey RegistryKey::CreateToWrite(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  return RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

std::optional<std::vector<uint8_t>> RegistryKey::Read(const std::string& name, DWORD type) const {
  if (!key_) return std::nullopt;
  // Never empty: given no buffer, the query would report success without reading.
  std::vector<uint8_t> bytes(sizeof(DWORD));
  DWORD stored_type = REG_NONE;
  LSTATUS status = ERROR_MORE_DATA;
  // A value of 10 bytes fails the first round with 4 bytes of room and sets size to 10, so the
  // second round fits. It is a loop because the value may grow between two rounds.
  while (status == ERROR_MORE_DATA) {
    DWORD size = bytes.size();
    status = RegQueryValueExA(key_, name.c_str(), nullptr, &stored_type, bytes.data(), &size);
    bytes.resize(size);
  }
  if (status != ERROR_SUCCESS || stored_type != type) return std::nullopt;
  return bytes;
}

std::optional<uint32_t> RegistryKey::ReadDword(const std::string& name) const {
  const auto bytes = Read(name, REG_DWORD);
  uint32_t value = 0;
  // The registry does not enforce that a REG_DWORD has four bytes, so the size is checked before
  // the copy.
  if (!bytes || bytes->size() != sizeof value) return std::nullopt;
  std::memcpy(&value, bytes->data(), sizeof value);
  return value;
}

bool RegistryKey::Write(const std::string& name, DWORD type, std::span<const uint8_t> bytes) const {
  return key_ && RegSetValueExA(key_, name.c_str(), 0, type, bytes.data(), bytes.size()) == ERROR_SUCCESS;
}

}  // namespace platform

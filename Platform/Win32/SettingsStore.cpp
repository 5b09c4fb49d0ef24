/*
 * Keeps settings as registry values below the current user's Software key. Each call opens the
 * key, does its one read or write and closes the key again, so no handle is held between calls.
 * Reading never creates a key, while writing creates it when missing. Failure to open shows up as
 * an empty optional or as false.
 */
#include "Platform/SettingsStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "Platform/Win32/RegistryKey.h"

namespace platform {
namespace {

std::string PathOf(std::string_view key) { return std::string("Software\\").append(key); }

RegistryKey ToRead(std::string_view key) { return RegistryKey::OpenToRead(HKEY_CURRENT_USER, PathOf(key)); }
RegistryKey ToWrite(std::string_view key) { return RegistryKey::CreateToWrite(HKEY_CURRENT_USER, PathOf(key)); }

class RegistrySettingsStore final : public SettingsStore {
 public:
  std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) override {
    return ToRead(key).ReadDword(std::string(name));
  }

  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) override {
    return ToRead(key).Read(std::string(name), REG_BINARY);
  }

  std::optional<std::string> ReadText(std::string_view key, std::string_view name) override {
    const auto bytes = ToRead(key).Read(std::string(name), REG_SZ);
    if (!bytes) return std::nullopt;
    // Stops at the first zero, or takes all the bytes if the stored text has no terminator.
    return std::string(bytes->begin(), std::ranges::find(*bytes, 0));
  }

  bool WriteDword(std::string_view key, std::string_view name, uint32_t value) override {
    // The bytes go in the machine's own order, and RegistryKey::ReadDword copies them back the
    // same way.
    return ToWrite(key).Write(std::string(name), REG_DWORD, std::bit_cast<std::array<uint8_t, sizeof value>>(value));
  }

  bool WriteBinary(std::string_view key, std::string_view name, std::span<const uint8_t> bytes) override {
    return ToWrite(key).Write(std::string(name), REG_BINARY, bytes);
  }

  bool WriteText(std::string_view key, std::string_view name, std::string_view text) override {
    // The extra byte stays zero and ends the string, as REG_SZ requires: "abc" is stored as 4
    // bytes and an empty text as 1.
    std::vector<uint8_t> terminated(text.size() + 1);
    std::ranges::copy(text, terminated.begin());
    return ToWrite(key).Write(std::string(name), REG_SZ, terminated);
  }

  bool RemoveKey(std::string_view key) override {
    const LSTATUS status = RegDeleteKeyA(HKEY_CURRENT_USER, PathOf(key).c_str());
    // A key that is already gone counts as removed. RegDeleteKeyA refuses a key that has subkeys,
    // which gives false.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
};

}  // namespace

SettingsStore& SettingsStore::System() { return Immortal<RegistrySettingsStore>(); }

}  // namespace platform

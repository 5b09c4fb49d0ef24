// The user's settings that outlive a run: named numbers, byte strings and texts, grouped under keys.
//
// The key "Maker\\Product\\Topic" is HKEY_CURRENT_USER\Software\Maker\Product\Topic in the Windows registry, and the
// file $XDG_CONFIG_HOME/Maker/Product/Topic.conf on Linux. Keys and names are the program's own: printable ASCII
// without "=", always spelt in the same case.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Replaceable.h"

namespace platform {

// Safe on any thread.
class SettingsStore {
 public:
  static SettingsStore& System();
  virtual ~SettingsStore() = default;

  // Nothing when the value is missing, unreadable or of another type. Reading creates nothing.
  virtual std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) = 0;
  virtual std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) = 0;
  virtual std::optional<std::string> ReadText(std::string_view key, std::string_view name) = 0;

  // Creates the key when needed and replaces a value of any type. On failure the stored values stay as they were.
  [[nodiscard]] virtual bool WriteDword(std::string_view key, std::string_view name, uint32_t value) = 0;
  [[nodiscard]] virtual bool WriteBinary(std::string_view key, std::string_view name,
                                         std::span<const uint8_t> bytes) = 0;
  // The text must be a single line.
  [[nodiscard]] virtual bool WriteText(std::string_view key, std::string_view name, std::string_view text) = 0;

  // Deletes a key that has no keys below it, with its values. True when it is gone or was never there.
  [[nodiscard]] virtual bool RemoveKey(std::string_view key) = 0;
};

inline SettingsStore& GetSettingsStore() { return Current<SettingsStore>(); }

}  // namespace platform

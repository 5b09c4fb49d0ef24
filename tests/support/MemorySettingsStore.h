// A settings store that lives in memory. Every test process starts with an empty one in place of the user's.

#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "Platform/SettingsStore.h"

class MemorySettingsStore final : public platform::SettingsStore {
 public:
  std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name) override;
  std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name) override;
  std::optional<std::string> ReadText(std::string_view key, std::string_view name) override;
  bool WriteDword(std::string_view key, std::string_view name, uint32_t value) override;
  bool WriteBinary(std::string_view key, std::string_view name, std::span<const uint8_t> bytes) override;
  bool WriteText(std::string_view key, std::string_view name, std::string_view text) override;
  bool RemoveKey(std::string_view key) override;

  // Makes every write fail, or only those of the value `name`, until AcceptWrites().
  void RefuseWrites(std::string_view name = {});
  void AcceptWrites();

  bool IsEmpty() const;

 private:
  using Value = std::variant<uint32_t, std::vector<uint8_t>, std::string>;

  template <class T>
  std::optional<T> Read(std::string_view key, std::string_view name) const;
  bool Write(std::string_view key, std::string_view name, Value value);

  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, Value>> keys_;
  std::optional<std::string> refused_name_;
};

// The store that platform::GetSettingsStore() gives in a test process.
MemorySettingsStore& TestSettings();

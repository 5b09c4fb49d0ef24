/*
 * Keeps settings in a two-level map, from key to value name to typed value, behind one mutex. The
 * typed reads and writes all pass through Read and Write, which take the lock, so the public
 * wrappers must not hold it themselves. Write is also the one place where a refusal set by
 * RefuseWrites takes effect.
 */
#include "tests/support/MemorySettingsStore.h"

#include <utility>

template <class T>
std::optional<T> MemorySettingsStore::Read(std::string_view key, std::string_view name) const {
  // The value is copied out under the lock, so the caller's copy is unaffected by later writes.
  const std::lock_guard lock(mutex_);
  const auto values = keys_.find(std::string(key));
  if (values == keys_.end()) return std::nullopt;
  const auto value = values->second.find(std::string(name));
  // A value stored as another type reads as missing: text cannot be had through ReadDword.
  if (value == values->second.end() || !std::holds_alternative<T>(value->second)) return std::nullopt;
  return std::get<T>(value->second);
}

bool MemorySettingsStore::Write(std::string_view key, std::string_view name, Value value) {
  const std::lock_guard lock(mutex_);
  // Tested before the map is touched, so a refused write creates no key and IsEmpty() is unchanged
  // by it. A disengaged optional equals no string, so nothing is refused after AcceptWrites().
  if (refused_name_ == "" || refused_name_ == name) return false;
  keys_[std::string(key)][std::string(name)] = std::move(value);
  return true;
}

std::optional<uint32_t> MemorySettingsStore::ReadDword(std::string_view key, std::string_view name) {
  return Read<uint32_t>(key, name);
}

std::optional<std::vector<uint8_t>> MemorySettingsStore::ReadBinary(std::string_view key, std::string_view name) {
  return Read<std::vector<uint8_t>>(key, name);
}

std::optional<std::string> MemorySettingsStore::ReadText(std::string_view key, std::string_view name) {
  return Read<std::string>(key, name);
}

bool MemorySettingsStore::WriteDword(std::string_view key, std::string_view name, uint32_t value) {
  return Write(key, name, value);
}

bool MemorySettingsStore::WriteBinary(std::string_view key, std::string_view name, std::span<const uint8_t> bytes) {
  // The parentheses matter: braces would make a vector of two iterators.
  return Write(key, name, std::vector(bytes.begin(), bytes.end()));
}

bool MemorySettingsStore::WriteText(std::string_view key, std::string_view name, std::string_view text) {
  return Write(key, name, std::string(text));
}

// Removes this exact key only, and succeeds even when it is absent or writes are being refused.
bool MemorySettingsStore::RemoveKey(std::string_view key) {
  const std::lock_guard lock(mutex_);
  keys_.erase(std::string(key));
  return true;
}

void MemorySettingsStore::RefuseWrites(std::string_view name) {
  const std::lock_guard lock(mutex_);
  // Replaces any earlier refusal, so only one is in force.
  refused_name_ = name;
}

void MemorySettingsStore::AcceptWrites() {
  const std::lock_guard lock(mutex_);
  refused_name_.reset();
}

bool MemorySettingsStore::IsEmpty() const {
  const std::lock_guard lock(mutex_);
  return keys_.empty();
}

MemorySettingsStore& TestSettings() { return platform::Immortal<MemorySettingsStore>(); }

// The few settings that outlive a run: the view settings and the connection target, kept in the user's registry. Also
// the folder for the product's own files. Reading never fails: a value that is missing or unfit leaves its default.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Common/ErrorDef.h"

// Loads GUIData_StoredSystemInfo, and GUIData_SystemInfo from that. The release-log flag, which is never saved,
// stays as it is.
void StoreDataLibIF_InitSystemInfo();

// Loads GUIData_ConnectInfo.
void StoreDataLibIF_InitConnectInfo();

// Save GUIData_StoredSystemInfo and GUIData_ConnectInfo. Each writes every value that it can, and fails if any was
// refused.
[[nodiscard]] teERROR_CODE StoreDataLibIF_SaveSystemInfo();
[[nodiscard]] teERROR_CODE StoreDataLibIF_SaveConnectInfo();

enum class ViewSettingGroup {
  View = 0,     // Zoom, position, display patterns and the active tool.
  Display = 1,  // The manual-trigger and running-image switches.
  SaveLog = 9,
};

// Takes one group of the live view settings into the stored ones, and saves those. When that fails the stored
// settings are put back; the live ones keep their values either way.
[[nodiscard]] teERROR_CODE GUIData_ApplyViewSetting(ViewSettingGroup group);

// Single values of the product's key. A failed write records an error.
uint32_t StoreDataLibIF_ReadDword(std::string_view name, uint32_t default_value);
[[nodiscard]] bool StoreDataLibIF_WriteDword(std::string_view name, uint32_t value);
[[nodiscard]] bool StoreDataLibIF_WriteBinary(std::string_view name, std::span<const uint8_t> bytes);

// Reads the value into the start of `buffer`. False, with the buffer untouched, when there is none or it is too long.
bool StoreDataLibIF_ReadBinary(std::string_view name, std::span<uint8_t> buffer);

// The product's folder in the user's application data, created on first use; or nothing, and then the next call tries
// again. Any thread may call it.
std::optional<std::u16string> StoreDataLibIF_GetAppDataFolder();

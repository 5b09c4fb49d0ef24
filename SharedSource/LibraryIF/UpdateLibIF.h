// The firmware update file: checks its structure, and sends it block by block to a sensor that is in update mode. One
// file at a time is remembered between the calls. Its CRC is left to the sensor. For the GUI thread only.

#pragma once

#include <cstdint>
#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/Records/Firmware.h"

inline constexpr uint32_t kNoMainEntry = 0xFFFFFFFF;

struct tsUPDATE_FILE_SUMMARY {
  uint32_t entry_count = 0;
  uint32_t main_entry = kNoMainEntry;
  char16_t versions[UPDATEDATA_NUM_BINARY_MAX][MAX_VERSION_STR_LENGTH + 1] = {};
  tsSETTING_VERSION setting_version = {};  // The one that the main entry brings.
};
static_assert(sizeof(tsUPDATE_FILE_SUMMARY) == 164);

// Checks the file and closes it again; the path is cut to kMaxPathLength. InvalidUpdateFile when the structure is
// wrong. After any failure the summary is blank, and no file counts as checked.
[[nodiscard]] teERROR_CODE UpdateLibIF_OpenUpdateFile(std::u16string_view path, tsUPDATE_FILE_SUMMARY& summary);

// Whether the latest check has passed.
bool UpdateLibIF_HasCheckedFile();

// Opens the checked file again and sends its head and table. InvalidUpdateFile, with nothing sent, when there is none
// or it is no longer the same. The file stays open until the last block or a failure, and can then be sent again.
[[nodiscard]] teERROR_CODE UpdateLibIF_StartTransfer();

// `percent` is the share of the data that has been sent.
[[nodiscard]] teERROR_CODE UpdateLibIF_SendNextBlock(uint32_t& percent, bool& more);

// Closes the file if a transfer has left it open.
void UpdateLibIF_AbandonTransfer();

// How far the sensor has come with writing what it was sent.
[[nodiscard]] teERROR_CODE UpdateLibIF_GetSensorProgress(bool& more, uint32_t& percent);

// Reads the release-log switch into GUIData_SystemInfo.
void UpdateLibIF_SetupReleaseLog();

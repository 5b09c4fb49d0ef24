// The firmware update file: a head, a table of binaries, and the binaries themselves.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Version.h"

struct tsVISIONSENSOR_UPDATEDATA_HEADER_TOP {
  uint32_t dwCrc;
  uint16_t wHeaderSize;  // The size of the table in bytes.
  uint16_t wMagicCode;   // VISIONSENSOR_UPDATEDATA_MAGICCODE
};
static_assert(sizeof(tsVISIONSENSOR_UPDATEDATA_HEADER_TOP) == 8);

// One of the table's up to UPDATEDATA_NUM_BINARY_MAX entries.
struct tsVISIONSENSOR_UPDATEDATA_HEADER_BININFO {
  uint32_t dwSize;
  uint32_t dwAddr;  // Where the sensor loads the binary.
  char acVer[MAX_VERSION_STR_LENGTH];
  uint8_t byType;  // Exactly one entry is VISIONSENSOR_UPDATEDATA_TYPE_APP.
  uint8_t abyNotSettingReserved[VISIONSENSOR_UPDATE_HEADER_RESERVED_LENGTH];
  tsSETTING_VERSION sSettingVersion;  // In the application's entry: the version that the firmware brings.
};
static_assert(sizeof(tsVISIONSENSOR_UPDATEDATA_HEADER_BININFO) == 32);

// The buffer through which the file is sent, a block at a time.
struct tsVISIONSENSOR_UPDATE_DATA {
  uint32_t adwVisionsensorUpdateData[MAX_UPDATE_DATA_BUFFER_SIZE];
};
static_assert(sizeof(tsVISIONSENSOR_UPDATE_DATA) == 204800);

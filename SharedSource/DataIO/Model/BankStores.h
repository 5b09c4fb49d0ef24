// The banks that the PC keeps beside the running one: those read for display, and copies for undoing a change.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "SharedSource/DataIO/Model/CommData.h"

struct tsBANK_CACHE {
  bool valid;
  uint8_t reserved[3];
  tsBANK_SETTING_ALL bank;
};
static_assert(sizeof(tsBANK_CACHE) == 298'380);

// Banks read on demand, by bank number. Emptied whenever the sensor's settings may have changed.
extern std::array<tsBANK_CACHE, BANK_MAX_NUM> GUIData_BankCache;

// The running bank before a change that the sensor may refuse. Means nothing once that call has returned.
extern tsBANK_SETTING_ALL GUIData_BankRollback;

// What the front end asked to have kept, to compare with or go back to.
extern tsBANK_SETTING_ALL GUIData_BankBackup;
extern tsBANK_SETTING_VSA GUIData_VsaBackup;

// The running bank before its master image was last replaced, and its number. Nothing once the connection has ended,
// since another sensor may hold that bank by then.
extern tsBANK_SETTING_ALL GUIData_MasterSnapshot;
extern std::optional<uint8_t> GUIData_MasterSnapshotBank;

// The bank lists of two backup files: the one last listed for the front end, and the one whose master images were
// last loaded.
extern BankList GUIData_ZuaBankList;
extern BankList ArchiveBankList;

// The cached bank, or null when there is no such entry or it is not valid. Records nothing.
tsBANK_SETTING_ALL* GUIData_FindCachedBank(size_t bank);

// Zeroes one entry of the cache; records an error when there is no such entry.
void GUIData_ClearBankCache(size_t bank);

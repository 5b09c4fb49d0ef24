#include "SharedSource/DataIO/Model/BankStores.h"

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Model/CheckedElement.h"

std::array<tsBANK_CACHE, BANK_MAX_NUM> GUIData_BankCache;
tsBANK_SETTING_ALL GUIData_BankRollback;
tsBANK_SETTING_ALL GUIData_BankBackup;
tsBANK_SETTING_VSA GUIData_VsaBackup;
tsBANK_SETTING_ALL GUIData_MasterSnapshot;
std::optional<uint8_t> GUIData_MasterSnapshotBank;
BankList GUIData_ZuaBankList;
BankList ArchiveBankList;

tsBANK_SETTING_ALL* GUIData_FindCachedBank(size_t bank) {
  if (bank >= GUIData_BankCache.size() || !GUIData_BankCache[bank].valid) return nullptr;
  return &GUIData_BankCache[bank].bank;
}

void GUIData_ClearBankCache(size_t bank) {
  if (tsBANK_CACHE* entry = CheckedElement(GUIData_BankCache, bank)) Clear(*entry);
}

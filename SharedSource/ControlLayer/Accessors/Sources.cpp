#include "SharedSource/ControlLayer/Accessors/Sources.h"

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/BankStores.h"

namespace accessors {

const tsBANK_SETTING_ALL* FindBank(int16_t bank) {
  if (bank == kCurrentBank) return &CommData_CurrentBank;
  const tsBANK_SETTING_ALL* cached = IsBankSlot(bank) ? GUIData_FindCachedBank(bank) : nullptr;
  RecordError(!cached);
  return cached;
}

int16_t SensorBankCount() {
  const uint8_t count = CommData_SystemInfo.byMaxNumBank;
  return RecordError(count > BANK_MAX_NUM) ? BANK_MAX_NUM : count;
}

tsVSA_SUMMARY VsaSummary(int index) {
  const tsVSA_SUMMARY& entry = Summary().asVsaSummary[index];
  return Summary().byValid && entry.byValid ? entry : tsVSA_SUMMARY{};
}

}  // namespace accessors

#include "SharedSource/ControlLayer/Accessors/VsaAccessors.h"

#include <algorithm>

#include "SharedSource/DataIO/Model/GUIData.h"

using namespace accessors;

const char16_t* VsaSettingAccessor::GetName(uint16_t vsa) const {
  if (!Has(names_, vsa)) return nullptr;
  RecordError(types_[vsa] == VsaType::None);
  return names_[vsa].data();
}

void VsaSettingAccessor::LoadData() {
  active_vsa_ = GUIData_SystemInfo.active_vsa;
  available_types_ = CommData_SystemInfo.dwSensorKindAvailable;
  max_count_ = CommData_SystemInfo.byMaxNumVsa;
  RecordError(max_count_ == 0 || max_count_ > VSA_MAX_NUM);
  valid_count_ = 0;

  const tsBANK_SETTING_ALL* bank = FindBank(bank_);
  if (!bank) return;
  if (bank_ != kCurrentBank) active_vsa_ = GUIData_ViewState.temp_bank_active_vsa;
  types_ = {};
  names_ = {};
  for (int index = 0; index < std::min<int>(max_count_, VSA_MAX_NUM); ++index) {
    const tsBANK_SETTING_VSA& vsa = bank->asBankSettingVsa[index];
    if (TypeOf(vsa) == VsaType::None) continue;
    RecordError(!IsValidVsaType(TypeOf(vsa)));
    types_[index] = TypeOf(vsa);
    names_[index] = VsaNameOf(vsa.acSensorName);
    ++valid_count_;
  }
}

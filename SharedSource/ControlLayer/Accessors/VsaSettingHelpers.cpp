#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"

bool VsaSettingHelperBase::SetData(const tsBANK_SETTING_VSA& record) {
  valid_ = TakeData(record);
  if (!valid_) Clear(record_);
  return valid_;
}

const tsBANK_SETTING_VSA* VsaSettingHelperBase::GetData() const {
  RecordError(!valid_);
  return &record_;
}

void VsaSettingHelperBase::SetName(const char16_t* name) {
  if (RecordError(!name)) return;
  std::array<char, 2 * MAX_SENSOR_NAME_STR_LENGTH> text = {};
  StringUtility_WideToMultiByte(name, text);
  std::copy_n(text.begin(), MAX_SENSOR_NAME_STR_LENGTH, record_.acSensorName);
}

bool VsaSettingHelperBase::TakeData(const tsBANK_SETTING_VSA& record) {
  if (RecordError(record.sRegisterSetting.bySensorType != type_)) return false;
  Copy(record_, record);
  return true;
}

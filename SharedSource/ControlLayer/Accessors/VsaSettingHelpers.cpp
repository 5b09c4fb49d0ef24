/*
 * Copies a bank's tool record into the helper when its sensor type matches, and lends it out again
 * by pointer with the edits made since.
 */
#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"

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

// A name that fills all of its bytes has no terminator.
void VsaSettingHelperBase::SetName(const char16_t* name) {
  if (RecordError(!name)) return;
  // Clearing first leaves no tail of a longer old name behind a shorter new one.
  Clear(record_.acSensorName);
  StringUtility_WideToMultiByte(name, record_.acSensorName);
}

bool VsaSettingHelperBase::TakeData(const tsBANK_SETTING_VSA& record) {
  if (RecordError(record.sRegisterSetting.bySensorType != type_)) return false;
  Copy(record_, record);
  return true;
}

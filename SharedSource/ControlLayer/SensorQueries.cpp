/*
 * Answers questions from the model's copy of the sensor's data, without asking the sensor itself.
 * The counts bound the index checks, and those guard the lookups of a tool's kind and its area
 * record.
 */
#include "SharedSource/ControlLayer/SensorQueries.h"

#include <algorithm>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/CommData.h"

// The sensor's own figure is capped, since loops and index checks use this to address arrays of
// VSA_MAX_NUM.
int VsaCount() { return std::min<int>(CommData_SystemInfo.byMaxNumVsa, VSA_MAX_NUM); }

int BankCount() { return std::min<int>(CommData_SystemInfo.byMaxNumBank, BANK_MAX_NUM); }

bool IsValidVsaIndex(int64_t index) { return index >= 0 && index < VsaCount(); }

bool IsValidBankIndex(int64_t index) { return index >= 0 && index < BankCount(); }

bool IsVsaKindAvailable(int64_t type) {
  const uint32_t bit = VsaTypeBit(type);
  // A bit of 0 marks an unknown type.
  return !RecordError(bit == 0) && (CommData_SystemInfo.dwSensorKindAvailable & bit) != 0;
}

uint8_t GetVsaKind(int64_t index) {
  if (RecordError(!IsValidVsaIndex(index))) return VsaType::None;
  const uint8_t type = TypeOf(CurrentVsa(index));
  return RecordError(!IsValidVsaType(type)) ? VsaType::None : type;
}

bool HasFailedRegistration() {
  return std::ranges::any_of(CommData_RegStatus.awRegStatusSensor,
                             [](uint16_t status) { return (status & RegStatus::Failed) != 0; });
}

tsAREACOLORSENSORREGISTERSETTING* GetAreaVsaRecord(int64_t index) {
  return IsAreaVsa(GetVsaKind(index)) ? &CurrentVsa(index).sRegisterSetting.sArea : nullptr;
}

uint8_t ChooseActiveVsa(const tsBANK_SETTING_ALL& bank, uint8_t active) {
  const auto type_of = [&](int tool) { return bank.asBankSettingVsa[tool].sRegisterSetting.bySensorType; };
  // The slot is tested first because `active` may be kNoVsa, which must not index the array.
  if (IsVsaSlot(active) && type_of(active) != VsaType::None) return active;

  uint8_t choice = kNoVsa;
  for (int tool = 0; tool < VsaCount(); ++tool) {
    if (type_of(tool) == VsaType::None) continue;
    choice = static_cast<uint8_t>(tool);
    // A position adjustment tool is noted but the search goes on, so a later tool replaces it; if
    // none follows, it remains the choice.
    if (tool != POS_VSA_INDEX || type_of(tool) != VsaType::PositionAdjust) break;
  }
  return choice;
}

bool HasMasterImage() { return CurrentCommon().sMasterImage.byEnable != 0; }

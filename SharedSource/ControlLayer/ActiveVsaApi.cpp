/*
 * Checks a choice of active tool against the data its view shows, then stores it in the view state
 * and posts a notice. The checks come before any change, so a refused call leaves the choice as it
 * was. The tuning and simulator-log calls share the field regression_active_vsa, so a choice made
 * by one is the current one for the other.
 */
#include "SharedSource/ControlLayer/ActiveVsaApi.h"

#include "Common/Bytes.h"
#include "Common/Notice.h"
#include "SharedSource/ControlLayer/ActiveVsa.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

// In the SimulatorLogChanged notice.
constexpr uint32_t kActiveToolChanged = 2;

bool HasVsa(const tsBANK_SETTING_ALL& bank, int16_t vsa) {
  return IsValidVsaIndex(vsa) && bank.asBankSettingVsa[vsa].sRegisterSetting.bySensorType != VsaType::None;
}

bool MayChangeActiveVsa() { return Controller().DrawControl().CanChangeActiveVsa(); }

bool HasResultOfVsa(tuLOGGED_IMAGE& entry, int16_t vsa) {
  // Both bytes must be set before the entry's results are looked at. An entry without them has no
  // tool to choose.
  return IsValidVsaIndex(vsa) && entry.sLoggedImageColor.byEnable && entry.sLoggedImageColor.byAttr &&
         LoggedResultOf(entry).asSensorResult[vsa].bySensorType != VsaType::None;
}

}  // namespace

Result qtxSetActiveVsaNumber(int16_t vsa) {
  if (RecordError(!MayChangeActiveVsa())) return Result::NotAllowed;
  if (RecordError(vsa != kNoVsa && !HasVsa(CommData_CurrentBank, vsa))) return Result::InvalidArgument;
  // Only kNoVsa, which is 255, or a valid slot gets here, so the cast to a byte loses nothing.
  SelectVsa(GUIData_SystemInfo.active_vsa, static_cast<uint8_t>(vsa), Notice::ActiveVsaChanged);
  return Result::Ok;
}

Result qtxSetPictureLogActiveVsaNumber(uint16_t history_index, int16_t vsa) {
  if (RecordError(!MayChangeActiveVsa())) return Result::NotAllowed;
  tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(history_index);
  if (!entry || RecordError(vsa != kNoVsa && !HasResultOfVsa(*entry, vsa))) return Result::InvalidArgument;
  SelectVsa(GUIData_ViewState.history_active_vsa, static_cast<uint8_t>(vsa), Notice::PictureLogActiveVsaChanged);
  return Result::Ok;
}

Result qtxSetTempBankActiveVsaNumber(int16_t vsa) {
  const tsBANK_SETTING_ALL* bank = GUIData_FindCachedBank(GUIData_ViewState.selected_bank);
  if (RecordError(!MayChangeActiveVsa() || !bank)) return Result::NotAllowed;
  if (RecordError(vsa != kNoVsa && !HasVsa(*bank, vsa))) return Result::InvalidArgument;
  SelectVsa(GUIData_ViewState.temp_bank_active_vsa, static_cast<uint8_t>(vsa), Notice::TempBankActiveVsaChanged);
  return Result::Ok;
}

Result qtxSetRegressionImageActiveVsaNumber(int16_t vsa) {
  if (RecordError(!HasVsa(CommData_CurrentBank, vsa))) return Result::InvalidArgument;
  // The tool already chosen returns before the command check, so repeating a choice is Ok while a
  // command runs and leaves the registered images alone.
  if (vsa == GUIData_ViewState.regression_active_vsa) return Result::Ok;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // The registered stores take on the tool's data before the notice goes out, so whoever follows
  // it finds images, info and results of one tool.
  Copy(CommData_RegisteredImages, GUIData_TuningImages[vsa]);
  Copy(GUIData_RegisteredImageInfo, GUIData_TuningImageInfo[vsa]);
  Copy(CommData_RegisteredResults, GUIData_TuningResults[vsa]);
  SelectVsa(GUIData_ViewState.regression_active_vsa, static_cast<uint8_t>(vsa), Notice::RegressionActiveVsaChanged);
  return Result::Ok;
}

Result qtxSetActiveSimulatorLogVsaNumber(int16_t vsa) {
  if (RecordError(vsa != kNoVsa && !IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  // An empty slot is answered without recording an error, unlike an index out of range.
  if (vsa != kNoVsa && !HasVsa(CommData_CurrentBank, vsa)) return Result::Refused;
  if (vsa == GUIData_ViewState.regression_active_vsa) return Result::Ok;
  GUIData_ViewState.regression_active_vsa = static_cast<uint8_t>(vsa);
  PostToMainWindow(Notice::SimulatorLogChanged, kActiveToolChanged);
  return Result::Ok;
}

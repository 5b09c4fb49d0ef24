/*
 * Gives the operations of CommLib_Base their default bodies, so that an implementation overrides
 * only what it supports. Apart from IsSimulator, which simply answers, they all go straight to
 * NotOffered, which records an error and returns None. Arguments are ignored and outputs stay as
 * the caller passed them. To its caller such a call looks like a success, and the recorded error
 * is the only sign that nothing was done. No state is kept here, so the order of calls does not
 * matter.
 */
#include "SharedSource/CommLibImpl/CommLib_Base.h"

#include <source_location>

#include "Common/RecordError.h"

namespace {

// A default argument is evaluated where the function is called, so `where` names the operation
// that was not overridden and not this helper. That holds only while each body calls NotOffered
// itself and without an argument. With one more shared helper in between, all records would carry
// that helper's location.
teERROR_CODE NotOffered(std::source_location where = std::source_location::current()) {
  // The condition is fixed at true because getting here is already the error. The location is
  // handed on because one taken on this line would be the same for all operations.
  RecordError(true, where);
  // A caller that stops at the first failure carries on past an operation its implementation
  // lacks. In return, None alone does not prove that an output was filled.
  return teERROR_CODE::None;
}

}  // namespace

teERROR_CODE CommLib_Base::SendTrigger() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetOutlineInfo(bool, int) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetOutlineInfoBinary() { return NotOffered(); }
// The output is unnamed and unwritten: a caller that passes `mode` holding 7 still has 7
// afterwards, together with None. The same goes for the other reference outputs in these bodies.
teERROR_CODE CommLib_Base::GetSensorMode(uint8_t, uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetSensorModeDetail(uint8_t&, uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetSystemInfo() { return NotOffered(); }
teERROR_CODE CommLib_Base::VsaStateTransition(uint8_t, uint16_t, uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetVisionSensorData(Timing, bool, uint8_t, uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetSettingChangeInfo(tsSETTING_CHANGE_INFO&) { return NotOffered(); }
teERROR_CODE CommLib_Base::ClearHistory() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetVisionsensorSystemSetting() { return NotOffered(); }
// The null default for the buffer stands only in the class declaration. Default arguments follow
// the static type of the object, so a call through CommLib_Base passes null here even if the
// override that runs declares another default.
teERROR_CODE CommLib_Base::GetBankSetting(int, tsBANK_SETTING_ALL*) { return NotOffered(); }
teERROR_CODE CommLib_Base::ClearCameraError(const SensorErrorBits&, SensorErrorBits&) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetPictureLogState(bool) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendCommand14() { return NotOffered(); }
teERROR_CODE CommLib_Base::StartConfirmSystemSetting(ConfirmMode) { return NotOffered(); }
// An implementation that overrides a Start operation has to override its progress partner too.
// This body returns None without moving `progress`, so a loop that waits for kProgressDone gets no
// nearer to its end.
teERROR_CODE CommLib_Base::GetConfirmSystemSettingProgress(uint8_t&, ConfirmMode) { return NotOffered(); }
teERROR_CODE CommLib_Base::StartConfirmBankSetting(uint32_t, ConfirmMode, uint32_t, bool) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetConfirmBankSettingProgress(uint8_t&, ConfirmMode) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetVisionsensorSystemSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::SetBankSetting(int) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetVsaSetting(int, uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetVsaSetting(int, uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::DeleteVsaSetting(int) { return NotOffered(); }
// Timing makes no difference in these bodies. With Async nothing is queued, so no completion
// follows the None.
teERROR_CODE CommLib_Base::SetShapeSensorScore(Timing, int, uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetSensorScore(Timing, int, uint8_t, uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetAreaSensorScore(Timing, int, uint8_t, uint32_t, uint32_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetTriggerSettings() { return NotOffered(); }
teERROR_CODE CommLib_Base::SetTriggerCycleTime(Timing, uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetTriggerDelay(Timing, uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::StartAutoAdjust() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetAutoAdjustProgress(uint8_t&, uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::StartAutoFocus() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetAutoFocusProgress(uint8_t&, uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetAutoFocusResult() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetFocusPosition(uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::MoveFocusPosition(uint8_t, uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetMoveFocusStatus(uint8_t&, uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetBrightLevel(uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetBrightLevel(Timing, uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetPictureSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::SetLightAdjustSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::SetTrapezoidAngle(Timing, int16_t, int16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendMasterImage() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetRegistStatus() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetCurrentBankSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::StartWhiteBalance() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetWhiteBalanceProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetSetupSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetPictureLogCount(uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetPictureLogImage(Timing, uint16_t, int) { return NotOffered(); }
teERROR_CODE CommLib_Base::CancelPictureLogImage(uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::ClearPictureLog() { return NotOffered(); }
teERROR_CODE CommLib_Base::ReqRegression(Timing, int, const tsREGRESSION_IMAGE*) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetRegressionProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetRegressionResult(int, tsREGRESSION_RESULT*) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendCommand80(bool) { return NotOffered(); }
teERROR_CODE CommLib_Base::ReqToolRegression(Timing, int, int, const tsREGRESSION_IMAGE*) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetToolRegressionProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetToolRegressionResult() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetBankEnableFlag(uint32_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetBankList(bool, int) { return NotOffered(); }
teERROR_CODE CommLib_Base::SwitchBank(int) { return NotOffered(); }
teERROR_CODE CommLib_Base::CopyBankSetting(int, int) { return NotOffered(); }
teERROR_CODE CommLib_Base::DeleteBankSetting(int) { return NotOffered(); }
teERROR_CODE CommLib_Base::ChangeBankName(int) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendOutputState(uint16_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetNetworkSetting(uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::SetNetworkSetting() { return NotOffered(); }
teERROR_CODE CommLib_Base::SendCommand64() { return NotOffered(); }
teERROR_CODE CommLib_Base::StartInitialize(bool) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetInitializeProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendUpdateData(bool, uint32_t, uint32_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetUpdateProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetUpdateState(uint8_t&, uint8_t&, uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::RebootSensor() { return NotOffered(); }
teERROR_CODE CommLib_Base::StartFtpTest() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetFtpTestProgress(uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetFtpTransferStatus(uint16_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::EndFtpTransfer(bool) { return NotOffered(); }
teERROR_CODE CommLib_Base::GetSystemLog() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetSystemLogNew() { return NotOffered(); }
teERROR_CODE CommLib_Base::GetPacketLog(uint16_t&) { return NotOffered(); }
// Neither span is read or written, and `received` is not reset to 0 but keeps the caller's value.
teERROR_CODE CommLib_Base::ExchangeRawData(std::span<const uint8_t>, std::span<uint8_t>, uint32_t&) {
  return NotOffered();
}
teERROR_CODE CommLib_Base::QueryCommand71(uint32_t, uint8_t&) { return NotOffered(); }
teERROR_CODE CommLib_Base::SendCommand72(uint32_t, uint8_t) { return NotOffered(); }
teERROR_CODE CommLib_Base::QueryCommand73(uint8_t, uint32_t&) { return NotOffered(); }
// On an implementation without this operation the configuration is dropped and the call still
// returns None, so code that depends on it asks IsSimulator first.
teERROR_CODE CommLib_Base::ApplySimulatorConfig(const BankChangeCounters&) { return NotOffered(); }
// The pointers are not looked at, so null for either makes no difference to this body.
teERROR_CODE CommLib_Base::RunRegression(int, const tsREGRESSION_IMAGE*, tsREGRESSION_RESULT*) { return NotOffered(); }
teERROR_CODE CommLib_Base::LoadPictureLogImage(uint32_t, int, uint32_t) { return NotOffered(); }

// The one body that does not record an error: false is a proper answer for an implementation that
// says nothing about itself, and a simulator has to override it to be recognised.
bool CommLib_Base::IsSimulator() const { return false; }

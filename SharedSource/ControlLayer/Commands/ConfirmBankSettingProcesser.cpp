/*
 * Starts the sensor's flash job for one bank, polls it on a timer until it is finished, and then
 * reads the bank again if it is the running one and may have changed. The run ends with the
 * notices that the caller chose, the failed one carrying the error code.
 */
#include "SharedSource/ControlLayer/Commands/ConfirmBankSettingProcesser.h"

#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"

Result ConfirmBankSettingProcesser::Begin() {
  // Checked before the number serves as a shift count. Bank 3 gives the mask 1 << 3 = 8, which is
  // repeated as the erase mask if the bank was deleted.
  if (RecordError(!IsBankSlot(confirmation_.bank))) return Result::NotAllowed;
  const uint32_t mask = 1u << confirmation_.bank;
  return StartPolling(Sensor().StartConfirmBankSetting(mask, confirmation_.mode, confirmation_.erase ? mask : 0, false),
                      TimerId::ConfirmBank);
}

void ConfirmBankSettingProcesser::OnTimer() {
  uint8_t progress = 0;
  teERROR_CODE code = Sensor().GetConfirmBankSettingProgress(progress, confirmation_.mode);
  if (FinishIfFailed(code, confirmation_.failed, code) || progress < kProgressDone) return;

  code = RereadIfChanged();
  if (!FinishIfFailed(code, confirmation_.failed, code)) FinishWith(confirmation_.done);
}

teERROR_CODE ConfirmBankSettingProcesser::RereadIfChanged() const {
  const bool changed = confirmation_.mode == ConfirmMode::Revert || confirmation_.reread;
  // Only the running bank is read again, and after a plain store only on request.
  if (!changed || confirmation_.bank != RunningBankNumber()) return teERROR_CODE::None;
  const teERROR_CODE code = Sensor().GetBankSetting(confirmation_.bank);
  // The running bank's tools are now another bank's, or the stored ones, so no edit that was open before them goes on.
  const bool replaced = confirmation_.replaced || confirmation_.mode == ConfirmMode::Revert;
  if (Succeeded(code) && replaced) Controller().DrawControl().FollowBankSwitch(confirmation_.bank);
  return Succeeded(code) && HasMasterImage() ? Sensor().GetOutlineInfoBinary() : code;
}

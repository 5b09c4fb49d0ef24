#include "SharedSource/ControlLayer/Commands/FinishAutoTuningProcesser.h"

#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/DataIO/Model/CommData.h"

void FinishAutoTuningProcesser::Prepare(uint8_t vsa, bool store) {
  vsa_ = vsa;
  tool_to_store_.reset();
  if (store && IsVsaSlot(vsa)) tool_to_store_ = CurrentVsa(vsa);
}

Result FinishAutoTuningProcesser::Begin() {
  bank_ = RunningBankNumber();
  if (RecordError(!IsBankSlot(bank_))) return Result::NotAllowed;
  return StartPolling(StartPhase(ConfirmMode::Revert), TimerId::ConfirmBank);
}

void FinishAutoTuningProcesser::OnTimer() {
  uint8_t progress = 0;
  if (!Check(Sensor().GetConfirmBankSettingProgress(progress, phase_)) || progress < kProgressDone) return;
  if (phase_ == ConfirmMode::Store) return FinishWith(Notice::FinishTuningDone);
  CloseTuningRun();

  if (!Check(Sensor().GetBankSetting(bank_))) return;
  if (!tool_to_store_) return FinishWith(IsVsaSlot(vsa_) ? Notice::FinishTuningDone : Notice::FinishTuningFailed);
  CurrentVsa(vsa_) = *tool_to_store_;
  if (Check(SendWholeVsa(vsa_))) Check(StartPhase(ConfirmMode::Store));
}

teERROR_CODE FinishAutoTuningProcesser::StartPhase(ConfirmMode phase) {
  phase_ = phase;
  return Sensor().StartConfirmBankSetting(1u << bank_, phase, 0, false);
}

bool FinishAutoTuningProcesser::Check(teERROR_CODE code) {
  return !FinishIfFailed(code, Notice::FinishTuningFailed, code);
}

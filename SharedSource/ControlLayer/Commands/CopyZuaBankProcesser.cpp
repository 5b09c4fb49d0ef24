#include "SharedSource/ControlLayer/Commands/CopyZuaBankProcesser.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/Commands/BankReadBack.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"

CopyZuaBankProcesser::CopyZuaBankProcesser() {
  SetObserver(Controller().Observer<AsyncCommandObserverForTempBank>());
  SetPauseMonitoring(true);
}

Result CopyZuaBankProcesser::Begin() {
  step_ = Step::Read;
  PostToMainWindow(Notice::CopyZuaBankStep);
  return Result::Ok;
}

void CopyZuaBankProcesser::Finish() {
  if (step_ == Step::Read) CommDataFileLib_CloseZuaFile();
  // The sensor has not taken the bank, and its change counter would never tell.
  if (step_ == Step::Send) GUIData_ClearBankCache(sensor_bank_);
  if (!disconnected()) CheckCommandResult(ReadSettingsBack());
  AsyncCommandProcesserBase::Finish();
}

bool CopyZuaBankProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::CopyZuaBankStep;
}

void CopyZuaBankProcesser::OnMessage(const NoticeMessage&) {
  // A run that was cut short may have left a notice behind, which must not start the store again.
  if (IsTimerActive()) return;

  if (FinishIfFailed(TakeStep(), Notice::CopyZuaBankFailed)) return;
  if (step_ == Step::Store) {
    StartTimer(TimerId::ConfirmBank);
  } else {
    NextStep();
  }
}

void CopyZuaBankProcesser::OnTimer() {
  uint8_t progress = 0;
  if (FinishIfFailed(Sensor().GetConfirmBankSettingProgress(progress, ConfirmMode::Store), Notice::CopyZuaBankFailed)) {
    return;
  }
  if (progress >= kProgressDone) NextStep();
}

teERROR_CODE CopyZuaBankProcesser::TakeStep() {
  if (step_ == Step::Read) return ReadBankFromFile();
  if (step_ == Step::Send) return Sensor().SetBankSetting(sensor_bank_);
  return Sensor().StartConfirmBankSetting(1u << sensor_bank_, ConfirmMode::Store, 0, false);
}

teERROR_CODE CopyZuaBankProcesser::ReadBankFromFile() {
  tsBANK_CACHE& entry = GUIData_BankCache[sensor_bank_];
  if (const teERROR_CODE code = CommDataFileLib_CopyZuaBank(entry.bank, file_bank_); Failed(code)) return code;
  Copy(CommData_CurrentBank, entry.bank);
  // The file's bank now stands in the model for the one that runs, and is sent as it is at the next step.
  Controller().DrawControl().FollowBankSwitch(sensor_bank_);
  entry.valid = true;
  GUIData_ViewState.selected_bank = static_cast<uint8_t>(sensor_bank_);
  CommDataFileLib_CloseZuaFile();
  return teERROR_CODE::None;
}

teERROR_CODE CopyZuaBankProcesser::ReadSettingsBack() const {
  teERROR_CODE code = Sensor().GetVisionsensorSystemSetting();
  if (Succeeded(code)) code = ReadBankBack(sensor_bank_);
  // Were a bank that the sensor has refused left in the model, the next edit would send it after all.
  if (Failed(code)) Controller().ReloadBankSettingsLater();
  return code;
}

void CopyZuaBankProcesser::NextStep() {
  PostToMainWindow(Notice::CopyZuaBankProgress, step_);
  step_ = static_cast<Step>(static_cast<int>(step_) + 1);
  if (step_ == Step::End) {
    FinishWith(Notice::CopyZuaBankDone);
  } else {
    PostToMainWindow(Notice::CopyZuaBankStep);
  }
}

/*
 * Changes, stores and restores banks in a common order: check arguments and state, send the change
 * to the sensor, then bring the PC's model, list and cache in line. Where a change has to be
 * confirmed in flash, StartConfirming hands it to one asynchronous command, whose confirmation
 * names the bank, the follow-up steps and the closing notice. The functions work on the shared
 * model of the running bank, so a refused change has to be rolled back there. Backup, compare and
 * recover use a second copy on the PC, and backup_taken says whether it can be restored.
 */
#include "SharedSource/ControlLayer/BankApi.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/Notice.h"
#include "Common/TextField.h"
#include "SharedSource/ControlLayer/Commands/ConfirmBankSettingProcesser.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/SystemSettingChange.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"

namespace {

// An unused bank is all zero as well, so GUIData_BankBackup itself cannot tell.
bool backup_taken = false;

// The model is all zero until a bank has been read, and a sensor in update mode gives none.
bool ModelHoldsBank() {
  // An established sensor outside update mode counts as having delivered its bank, even one that
  // is all zero. Otherwise one nonzero byte in the model is enough, so a bank that was read before
  // the connection ended can still be kept.
  const StateManager& state = Controller().state();
  if (state.established() && state.GetState() != OperationState::Update) return true;
  return std::ranges::any_of(BytesOf(CommData_CurrentBank), [](uint8_t byte) { return byte != 0; });
}

// Only the finish of a tuning run brings back the tools that it took out of its bank, which runs unless the sensor has
// left it by itself.
bool HoldsTuningRun(int bank) { return IsTuningRunOpen() && (bank == RunningBankNumber() || bank == TuningRunBank()); }

// Once the sensor has left the run's bank by itself, only the way back is open.
bool KeepsTuningRun(int bank) { return !IsTuningRunOpen() || (IsTuningRunAway() && bank == TuningRunBank()); }

// The confirmation has to be set before the start, since the command object is obtained from the
// controller and not made here; it would otherwise run with whatever it held before.
Result StartConfirming(const BankConfirmation& confirmation) {
  auto& command = Controller().Command<ConfirmBankSettingProcesser>();
  command.SetConfirmation(confirmation);
  return Controller().StartAsyncProcess(command);
}

// A failed read returns before the active tool is validated and the outlines are fetched, so
// neither step works from a bank that did not arrive.
Result ReadBankWithOutlines(int bank) {
  if (const Result result = Report(Sensor().GetBankSetting(bank)); Failed(result)) return result;
  Controller().ValidateActiveVsa();
  return Report(Controller().ReadOutlines());
}

// The system setting is read back before it is stored, so that what is kept is the sensor's state
// after the switch. Each step runs only if the one before succeeded, and the first failure is what
// the caller gets.
Result FollowBankSwitch(int bank) {
  Result result = Report(Sensor().GetVisionsensorSystemSetting());
  if (!Failed(result)) result = Controller().ConfirmSystemSetting(ConfirmMode::Store);
  if (!Failed(result)) result = Report(Controller().RefreshSensorData(Refresh::Everything));
  return Failed(result) ? result : ReadBankWithOutlines(bank);
}

}  // namespace

Result qtxGetBankList() {
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  return Report(Controller().ReadBankList());
}

Result qtxGetBankSetting() {
  if (const auto refusal = RequireConnected()) return *refusal;
  if (!IsIdleIn(StateSet::Setting)) return Result::NotAllowed;
  return ReadBankWithOutlines(RunningBankNumber());
}

Result qtxChangeBank(int16_t bank) {
  if (RecordError(!IsValidBankIndex(bank))) return Result::InvalidArgument;
  if (RecordError(!KeepsTuningRun(bank))) return Result::NotAllowed;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Up to here a refusal leaves sensor and model as they were. After this call the sensor runs the
  // new bank, whatever becomes of the steps below.
  if (const Result result = Report(Sensor().SwitchBank(bank)); Failed(result)) return result;

  // Were the old bank left in the model, the next edit would send it over the new one.
  const Result result = FollowBankSwitch(bank);
  // The drawing follows even when the reading failed, because the sensor has switched anyway. If
  // the connection is still active then, a later reload is asked for to bring the model up to the
  // new bank, while the caller still gets the failure.
  Controller().DrawControl().FollowBankSwitch(bank);
  if (Failed(result) && Controller().state().IsActive()) Controller().ReloadBankSettingsLater();
  return result;
}

Result qtxCopyBank(int16_t source, int16_t destination) {
  if (RecordError(!IsValidBankIndex(source) || !IsValidBankIndex(destination))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Both ends matter: as the source, the run's bank would give a copy without the tools taken out
  // of it, and as the destination it would be overwritten while the run still has to bring them
  // back.
  if (RecordError(HoldsTuningRun(source) || HoldsTuningRun(destination))) return Result::NotAllowed;
  if (const Result result = Report(Sensor().CopyBankSetting(source, destination)); Failed(result)) return result;
  // Cached banks may show the destination's former contents, so they are dropped, but only once
  // the sensor has accepted the copy.
  Clear(GUIData_BankCache);
  return StartConfirming({.bank = destination,
                          .reread = true,
                          .replaced = true,
                          .done = Notice::CopyBankDone,
                          .failed = Notice::CopyBankFailed});
}

Result qtxSetBankName(int16_t bank, const char16_t* name) {
  if (RecordError(!IsValidBankIndex(bank) || !name)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (RecordError(HoldsTuningRun(bank))) return Result::NotAllowed;

  // ChangeBankName is given only the bank's number, so the new name must stand in the list before
  // the call. KeepIf leaves it there when the sensor took it; otherwise the old name comes back.
  Rollback listed(CommData_BankList[bank].sBankName);
  SetTextField(listed->awcBankName, name);
  if (const Result result = listed.KeepIf(Report(Sensor().ChangeBankName(bank))); Failed(result)) return result;
  GUIData_ClearBankCache(bank);
  return StartConfirming(
      {.bank = bank, .reread = true, .done = Notice::RenameBankDone, .failed = Notice::RenameBankFailed});
}

Result qtxDeleteBank(int16_t bank) {
  if (RecordError(!IsValidBankIndex(bank))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (RecordError(HoldsTuningRun(bank))) return Result::NotAllowed;
  if (const Result result = Report(Sensor().DeleteBankSetting(bank)); Failed(result)) return result;
  GUIData_ClearBankCache(bank);

  BankConfirmation confirmation = {
      .bank = bank, .reread = true, .erase = true, .done = Notice::DeleteBankDone, .failed = Notice::DeleteBankFailed};

  // A focus position that serves all banks must not go with the running one.
  if (HasAutoFocus() && bank == RunningBankNumber() && CommData_SystemSetting.byCommonAutoFocus) {
    // The position is taken from the current picture and sent again after the delete, so that the
    // running bank has it once more before anything is confirmed.
    const uint16_t position = CurrentPicture().wAutoFocusAdjustPosition;
    if (const Result result = Report(Sensor().MoveFocusPosition(false, position)); Failed(result)) {
      if (!Controller().state().IsActive()) return result;
      // The delete has reached the sensor but is not confirmed yet, so the command is turned into
      // a way back. Even when that succeeds the bank has not been deleted, hence the failure
      // notice in `done`. Without an active connection there is nothing left to confirm, and the
      // error is returned directly.
      confirmation.mode = ConfirmMode::Revert;
      confirmation.done = Notice::DeleteBankFailed;
    }
  }
  return StartConfirming(confirmation);
}

Result qtxConfirmBankSetting(bool store) {
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (RecordError(store && IsTuningRunOpen())) return Result::NotAllowed;
  return StartConfirming({.bank = RunningBankNumber(),
                          .mode = store ? ConfirmMode::Store : ConfirmMode::Revert,
                          .done = Notice::ConfirmBankDone,
                          .failed = Notice::ConfirmBankFailed});
}

Result qtxConfirmBankSettingOnlyFlash() {
  if (RecordError(IsTuningRunOpen())) return Result::NotAllowed;
  // Besides refreshing the list that the loop reads, this call brings the check for an idle
  // setting state.
  if (const Result result = qtxGetBankList(); Failed(result)) return result;
  uint32_t configured = 0;
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    // Bit n stands for bank n: with banks 0 and 3 configured, the mask is 1 | 8 = 9. An empty mask
    // ends with Ok and stores nothing.
    if (CommData_BankList[bank].byConfiguredBank) configured |= 1u << bank;
  }
  return configured == 0 ? Result::Ok : Controller().StoreBanks(configured);
}

Result qtxBackupBankSetting() {
  // An earlier copy is replaced in any case, so the flag has to be set anew with it and not just
  // raised.
  Copy(GUIData_BankBackup, CommData_CurrentBank);
  backup_taken = ModelHoldsBank();
  return Result::Ok;
}

Result qtxCompareBankSetting(uint32_t* differs) {
  if (RecordError(!differs)) return Result::InvalidArgument;
  *differs = !SameBytes(CommData_CurrentBank, GUIData_BankBackup);
  return Result::Ok;
}

Result qtxRecoverBankSetting(bool store, int16_t tool) {
  if (tool >= 0 && !IsValidVsaIndex(tool)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  const int number = RunningBankNumber();
  // Sending the copy to the running bank needs no slot, but storing does, so the slot and the
  // tuning run are checked only with `store`.
  if (RecordError(!backup_taken || (store && (!IsBankSlot(number) || IsTuningRunOpen())))) return Result::NotAllowed;

  // The model is changed in place because SendRunningBank takes no argument. If sending fails, the
  // bank held in GUIData_BankRollback is put back, so the model does not show a copy that the
  // sensor lacks.
  Rollback bank(CommData_CurrentBank, GUIData_BankRollback);
  if (tool < 0) {
    Copy(*bank, GUIData_BankBackup);
  } else {
    // With `tool` 2, only entry 2 of the tools is replaced; the common settings and the other
    // tools keep their present edits.
    Copy(bank->asBankSettingVsa[tool], GUIData_BankBackup.asBankSettingVsa[tool]);
  }
  if (const Result result = bank.KeepIf(SendRunningBank()); Failed(result)) return result;
  DataChangeObserver_BankSettingReceived.Set();  // The renderer does not compare master images.
  // No edit that was open on the tools given up goes on over the copy.
  Controller().DrawControl().FollowBankSwitch(number);

  if (store) {
    return StartConfirming({.bank = number, .done = Notice::RecoverBankDone, .failed = Notice::RecoverBankFailed});
  }
  // No command runs on this path, so the notice has to be posted here. Nothing is stored, and
  // qtxConfirmBankSetting can still go back to the stored bank.
  PostToMainWindow(Notice::RecoverBankDone);
  return Result::Ok;
}

Result qtxSetChangeBankSetting(bool external_switch, bool common_focus) {
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;

  // The bank that the inputs have selected goes on running when they no longer count.
  const bool inputs_let_go = CommData_SystemSetting.byExternalBankSwitch && !external_switch;
  if (inputs_let_go && RunningBankNumber() != CommData_SystemSetting.byInternalBankNo) {
    // With bank 0 as the internal number and bank 3 selected by the inputs, this switches to 3, so
    // that 3 becomes the internal number before the inputs let go.
    if (const Result result = qtxChangeBank(RunningBankNumber()); Failed(result)) return result;
  }

  // Opened only now, because the switch above reads the system setting anew.
  SystemSettingChange system;
  system->byExternalBankSwitch = external_switch;
  system->byCommonAutoFocus = common_focus;
  return system.Store();
}

// Keeping the PC's copies in step with the sensor's settings, and having the sensor store them.

#include <chrono>
#include <utility>

#include "Common/Bytes.h"
#include "Platform/Clock.h"
#include "SharedSource/ControlLayer/ActiveVsa.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/DrawCoreThumbnail.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

// Notices changed settings by comparing the counters in the sensor's state data with the
// remembered ones, and reads the affected settings again. CheckRunningChange does this on each
// monitoring tick before the reply becomes current, and ReloadBankSettings repeats the read until
// the counter stands still. A failed read stays owed in bank_read_due or system_read_due, so a
// later check tries again. Storing and reverting work by a start command followed by polling for
// progress.
constexpr int kReloadTries = 3;

// Polls until the work that `start` began is done. Only the link's time-outs limit it.
template <typename Poll>
teERROR_CODE AwaitProgress(teERROR_CODE start, Poll poll) {
  teERROR_CODE code = start;
  // A failed start is returned without a single poll, and a failed poll ends the loop with its own
  // code.
  for (uint8_t progress = 0; Succeeded(code) && progress < kProgressDone;) code = poll(progress);
  return code;
}

void MaskThumbnail(int bank) { DrawCore_MaskBankThumbnail(SensorCameraKind(), CommData_BankList[bank]); }

}  // namespace

// Looks at the reply before the tick makes it current. False when the settings that go with it could not be read.
bool CorvaneImpl::CheckRunningChange() {
  MonitorProgress& progress = monitor_.progress;
  // Flags that came without data must not lead to a flip.
  if (!progress.reply_had_data) progress.reply_flags = 0;
  if (!(progress.reply_flags & MonitorMask::State)) {
    if (!monitor_.bank_read_due) return true;
    // The rest of this method and the reload look at the idle half, so an owed read needs a valid
    // state there even when the reply brought none.
    CommData_MonitorData.state.Idle() = CommData_MonitorData.state.Current();
  }

  // A reference into the idle half, so after a reload the comparison with
  // dwAnySettingChangeCounter below sees the newest values.
  const tsSETTING_CHANGE_INFO& counters = CommData_MonitorData.state.Idle().sSettingChangeInfo;
  bool settings_fit = true;
  if (monitor_.bank_read_due ||
      counters.dwActiveSettingChangeCounter != monitor_.counters.dwActiveSettingChangeCounter) {
    settings_fit = !Failed(Report(ReloadBankSettings(&progress.reply_flags)));
    if (!state_.IsActive()) return false;
    // The reload has put fresh data into the idle halves, so the tick has something to apply even
    // if the reply itself was empty.
    if (settings_fit) progress.banks_reread = progress.reply_had_data = true;
  }
  if (counters.dwAnySettingChangeCounter != monitor_.counters.dwAnySettingChangeCounter) Report(ReadBankList());
  return settings_fit;
}

// With `pending_flags`, the latest data are still in the idle halves. They stay there, and the flags grow.
teERROR_CODE CorvaneImpl::ReloadBankSettings(uint8_t* pending_flags) {
  if (pending_flags) {
    // The reload writes over the idle half, so the error bits of this reply have to be compared
    // now.
    ErrorManager::CompareErrorBits(CommData_MonitorData.state.Idle(), CommData_MonitorData.state.Current());
  }

  teERROR_CODE code = teERROR_CODE::SettingChangedDuringRead;
  // Only a change during the read is worth another try. Any other failure ends the loop at once,
  // and after three tries the read is left owed.
  for (int tries = 0; tries < kReloadTries && code == teERROR_CODE::SettingChangedDuringRead; ++tries) {
    code = TryReloadBankSettings(pending_flags);
  }

  // The mark lets the notice out once, however many later reloads fail in the same way.
  if (code == teERROR_CODE::SettingChangedDuringRead && !std::exchange(monitor_.bank_settings_stale, true)) {
    PostToMainWindow(Notice::BankSettingsStale);
  }
  monitor_.bank_read_due = Failed(code);
  if (Failed(code)) return code;

  if (std::exchange(monitor_.bank_settings_stale, false)) PostToMainWindow(Notice::BankSettingsNoLongerStale);
  // The sensor can switch banks by itself, through its inputs for one.
  const auto& read = pending_flags ? CommData_MonitorData.state.Idle() : CommData_MonitorData.state.Current();
  DrawControl().FollowRunningBank(read.sSettingChangeInfo.byActiveBankNo);
  PostToMainWindow(Notice::SettingsReloaded);
  ValidateActiveVsa();
  return teERROR_CODE::None;
}

teERROR_CODE CorvaneImpl::TryReloadBankSettings(uint8_t* pending_flags) {
  const auto latest_state = [&]() -> const tsVISIONSENSOR_STATE& {
    return pending_flags ? CommData_MonitorData.state.Idle() : CommData_MonitorData.state.Current();
  };
  // A copy, because the data request below may write over the state it comes from.
  const tsVISIONSENSOR_STATE before = latest_state();
  const uint8_t bank = before.sSettingChangeInfo.byActiveBankNo;
  const uint32_t counter = before.sSettingChangeInfo.dwActiveSettingChangeCounter;
  // Remembered before the reads, so a change that happens during them still differs from it.
  monitor_.counters.dwActiveSettingChangeCounter = counter;

  teERROR_CODE code = Sensor().GetVisionsensorSystemSetting();
  // Without a bank number there is no list entry to read, and the outlines are left out too.
  if (bank == kNoBank) {
    if (Succeeded(code)) code = Sensor().GetCurrentBankSetting();
  } else {
    if (Succeeded(code)) code = Sensor().GetBankSetting(bank);
    if (Succeeded(code)) code = ReadOutlines();
    if (Succeeded(code)) code = ReadBankListEntry(bank);
  }
  uint8_t flags = 0;
  // Requested last, to learn the counter after all the reads. With 12 before and 12 now the
  // settings belong together; with 13 they may be a mixture, and the result is
  // SettingChangedDuringRead.
  if (Succeeded(code)) code = RequestSensorData(Refresh::Everything, flags);
  if (Failed(code)) return code;

  // The data stay idle here, so that the tick can flip the reply and this newer data in one go.
  if (pending_flags) {
    *pending_flags |= flags;
    ErrorManager::CompareErrorBits(latest_state(), before);
  } else {
    ApplyDataChange(flags);
  }
  const bool stood_still = latest_state().sSettingChangeInfo.dwActiveSettingChangeCounter == counter;
  return stood_still ? teERROR_CODE::None : teERROR_CODE::SettingChangedDuringRead;
}

teERROR_CODE CorvaneImpl::ReadRunningBank() {
  const uint8_t bank = RunningBankNumber();
  const teERROR_CODE code = bank == kNoBank ? Sensor().GetCurrentBankSetting() : Sensor().GetBankSetting(bank);
  // Success does not clear an owed read, because this reads neither the outlines nor the list
  // entry that a full reload covers.
  monitor_.bank_read_due |= Failed(code);
  return code;
}

teERROR_CODE CorvaneImpl::CheckSystemSettingCounter() {
  const uint8_t counter = SettingChangeInfo().byProfinetSystemSettingChangeCounter;
  // The new counter is remembered even if the read below fails; system_read_due then carries the
  // debt. Only inequality counts, so a wrap from 255 to 0 is noticed as well. Call this after the
  // flip, or it sees the old counter.
  const bool moved = std::exchange(monitor_.counters.byProfinetSystemSettingChangeCounter, counter) != counter;
  if (!moved && !monitor_.system_read_due) return teERROR_CODE::None;
  const teERROR_CODE code = Sensor().GetVisionsensorSystemSetting();
  monitor_.system_read_due = Failed(code);
  if (Succeeded(code)) PostToMainWindow(Notice::SettingsReloaded);
  return code;
}

teERROR_CODE CorvaneImpl::ReadVsaOutlines() {
  for (int tool = 0; tool < VsaCount(); ++tool) {
    // Empty tool slots are skipped. The first failure ends the loop, with the outlines before it
    // already read.
    if (TypeOf(CurrentVsa(tool)) == VsaType::None) continue;
    if (const teERROR_CODE code = Sensor().GetOutlineInfo(false, tool); Failed(code)) return code;
  }
  return teERROR_CODE::None;
}

teERROR_CODE CorvaneImpl::ReadOutlines() {
  // Without a master image this succeeds and leaves the outline copies as they are.
  if (!HasMasterImage()) return teERROR_CODE::None;
  const teERROR_CODE code = ReadVsaOutlines();
  return Failed(code) ? code : Sensor().GetOutlineInfoBinary();
}

teERROR_CODE CorvaneImpl::ReadBankList() {
  const teERROR_CODE code = Sensor().GetBankList(true, 0);
  // Masking follows the read, since it works on the entries just fetched.
  for (int bank = 0; Succeeded(code) && bank < BankCount(); ++bank) MaskThumbnail(bank);
  return code;
}

teERROR_CODE CorvaneImpl::ReadBankListEntry(int bank) {
  if (RecordError(!IsBankSlot(bank))) return teERROR_CODE::Internal;
  const teERROR_CODE code = Sensor().GetBankList(false, bank);
  if (Succeeded(code)) MaskThumbnail(bank);
  return code;
}

Result CorvaneImpl::ConfirmSystemSetting(ConfirmMode mode) {
  teERROR_CODE code = AwaitProgress(Sensor().StartConfirmSystemSetting(mode), [mode](uint8_t& progress) {
    return Sensor().GetConfirmSystemSettingProgress(progress, mode);
  });
  // Reverting changes the settings on the sensor, so the PC's copy has to be read again.
  if (Succeeded(code) && mode == ConfirmMode::Revert) code = Sensor().GetVisionsensorSystemSetting();
  return Report(code);
}

Result CorvaneImpl::StoreBanks(uint32_t bank_mask) {
  MonitoringPause pause;
  const teERROR_CODE start = Sensor().StartConfirmBankSetting(bank_mask, ConfirmMode::Store, 0, true);
  // Each poll sleeps first, so a failed start costs no wait. Resume is reached in either case,
  // with monitoring paused until the storing has ended.
  return Report(pause.Resume(AwaitProgress(start, [](uint8_t& progress) {
    platform::GetClock().Sleep(kPollPeriod);
    return Sensor().GetConfirmBankSettingProgress(progress, ConfirmMode::Store);
  })));
}

// On failure in_update_mode is left untouched, so the caller has to initialise it. An invalid
// state is recorded as an error, but the call still returns success.
teERROR_CODE CorvaneImpl::CheckUpdateStatus(bool& in_update_mode) {
  uint8_t update_state = 0;
  uint8_t first_flag = 0;
  uint8_t second_flag = 0;
  const teERROR_CODE code = Sensor().GetUpdateState(update_state, first_flag, second_flag);
  ErrorManager::Push(code);
  if (Succeeded(code)) {
    RecordError(update_state == UpdateState::Invalid);
    in_update_mode = update_state == UpdateState::InUpdateMode;
  }
  return code;
}

void CorvaneImpl::ClearSensorData() {
  Clear(CommData_SystemInfo);
  CommData_MonitorData.ClearHalves();
  Clear(CommData_BankList);
  Clear(CommData_OutlineInfo);
  Clear(CommData_OutlineInfoBinary);
  Clear(CommData_CurrentBank);
  Clear(CommData_SystemSetting);
  Clear(CommData_HistoryImages);
  Clear(CommData_RegisteredImages);
  Clear(CommData_RegStatus);
  Clear(CommData_RegisteredResults);
  Clear(CommData_AutoFocusResult);
  Clear(CommData_UpdateData);
  Clear(CommData_ShapeAutoTuningTable);
}

void CorvaneImpl::ValidateActiveVsa() {
  uint8_t& active = GUIData_SystemInfo.active_vsa;
  // A reload may have removed the selected tool, so the choice is made anew from the current bank.
  // Outside an active state nothing stays selected.
  SelectVsa(active, state_.IsActive() ? ChooseActiveVsa(CommData_CurrentBank, active) : kNoVsa,
            Notice::ActiveVsaChanged);
}

void CorvaneImpl::ValidateTempBankActiveVsa(int bank) {
  if (RecordError(!IsBankSlot(bank))) return;
  uint8_t& active = GUIData_ViewState.temp_bank_active_vsa;
  // Works like ValidateActiveVsa, but on the cached copy of the given bank and with a selection of
  // its own.
  SelectVsa(active, ChooseActiveVsa(GUIData_BankCache[bank].bank, active), Notice::TempBankActiveVsaChanged);
}

/*
 * Works through a table of actions, one element per RestoreStep notice, so that the message loop
 * runs between the steps. OnMessage performs the current element and NextStep moves on; for a
 * store, OnTimer polls the progress first and then calls NextStep. After the last row, Complete
 * chooses the bank, closes the file and settles the sensor. Finish does the closing and settling
 * for a run that ended sooner, guided by file_open_ and unsettled_.
 */
#include "SharedSource/ControlLayer/Commands/RecoverProcesser.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Platform/Clock.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/Commands/BackupProcessers.h"
#include "SharedSource/ControlLayer/Commands/BankReadBack.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

namespace {

constexpr std::chrono::milliseconds kSimulatorPollPeriod{1};

teERROR_CODE RestoreNetworkSetting() {
  // The file's setting is read straight into the data model. Without Keep, a failed read or send
  // would leave a setting there that the sensor does not have, so the former one comes back.
  Rollback network(CommData_NetworkSetting);
  teERROR_CODE code = CommDataFileLib_ReadZuaVsns(*network);
  if (Succeeded(code)) code = Sensor().SetNetworkSetting();
  if (Succeeded(code)) network.Keep();
  return code;
}

// The simulator's log is emptied first, or pictures beyond the file's would stay and be inspected with the rest.
teERROR_CODE RestorePicture(int index) {
  if (index == 0) {
    if (const teERROR_CODE code = Sensor().ClearPictureLog(); Failed(code)) return code;
  }
  const uint16_t count = CommDataFileLib_GetPictureLogCount();
  // A log without pictures still gets here once with index 0, because a row is performed before
  // its element count is looked at. The log is then emptied and nothing is loaded.
  if (index >= count) return teERROR_CODE::None;
  tuLOGGED_IMAGE* const image = CommData_GetHistoryImage(index);
  if (!image) return teERROR_CODE::Internal;
  const teERROR_CODE code = CommDataFileLib_ReadZuaPlogElement(*image, index);
  return Failed(code) ? code : Sensor().LoadPictureLogImage(index, index, count);
}

template <typename Data>
teERROR_CODE ReadBothHalves(teERROR_CODE (*read)(Data&), MonitorBuffer<Data>& buffer) {
  const teERROR_CODE code = read(buffer.Current());
  // The idle half gets the same figures, or a later swap of the halves would bring back old ones.
  if (Succeeded(code)) Copy(buffer.Idle(), buffer.Current());
  return code;
}

teERROR_CODE RestoreStatistics() {
  const teERROR_CODE code = ReadBothHalves(CommDataFileLib_ReadZuaSmry, CommData_MonitorData.summary);
  return Failed(code) ? code : ReadBothHalves(CommDataFileLib_ReadZuaHsgm, CommData_MonitorData.histogram);
}

// A logged picture names the settings that judged it by their bank's counter.
teERROR_CODE RestoreChangeCounters() {
  if (const teERROR_CODE code = CommDataFileLib_ReadZuaBnkl(GUIData_ZuaBankList); Failed(code)) return code;
  BankChangeCounters counters;
  std::ranges::transform(GUIData_ZuaBankList, counters.begin(), &tsBANK_LIST::dwSensorSettingChangeCounter);
  return Sensor().ApplySimulatorConfig(counters);
}

// Copies from the current bank, so it must run after Settle has read the chosen bank back.
void KeepBankOfStatistics() {
  SimulatorResultBank& kept = GUIData_SimulatorResultBank;
  kept.valid = CommData_MonitorData.summary.Current().byAvailableBankNo != 0;
  if (!kept.valid) return;
  kept.name = CurrentCommon().sBankName;
  std::ranges::copy(CommData_CurrentBank.asBankSettingVsa, kept.vsas.begin());
}

}  // namespace

enum class RecoverCameraMemoryProcesser::Action {
  SimulatorNetwork,
  SystemSetting,
  Banks,
  PictureLog,
  Statistics,
  SensorNetwork,
  StoreSystemSetting,
  StoreBanks,
  ChangeCounters,
};

// Progress is posted after each element of the row, and done once after the last.
struct RecoverCameraMemoryProcesser::Row {
  Action action;
  std::optional<RestoreItem> progress = std::nullopt;
  std::optional<RestoreItem> done = std::nullopt;
};

// The order of the rows is the order of the work. The system setting and the banks must be written
// before the rows that store them.
constexpr RecoverCameraMemoryProcesser::Row RecoverCameraMemoryProcesser::kRows[] = {
    {Action::SimulatorNetwork, RestoreItem::Sent},
    {Action::SystemSetting, RestoreItem::Sent},
    {Action::Banks, RestoreItem::Sent},
    {Action::PictureLog},
    {Action::Statistics},
    {Action::SensorNetwork},
    {Action::StoreSystemSetting, RestoreItem::Stored},
    {Action::StoreBanks, RestoreItem::Stored, RestoreItem::StoresDone},
    {Action::ChangeCounters},
};

RecoverCameraMemoryProcesser::RecoverCameraMemoryProcesser() {
  SetObserver(Controller().Observer<RecoverCameraMemoryObserver>());
  SetPauseMonitoring(true);
}

Result RecoverCameraMemoryProcesser::Begin() {
  // Only a reset has a picture log checked anew that an earlier open has found sound.
  const bool with_picture_log = request_.simulator;
  teERROR_CODE code = CheckSensorAnswers();
  if (Succeeded(code)) code = CommDataFileLib_OpenZuaFile(request_.path, /*reset=*/with_picture_log, with_picture_log);
  if (Succeeded(code)) code = CommDataFileLib_CheckZuaForRestore();
  if (Succeeded(code) && request_.simulator) code = CommDataFileLib_CheckZuaForSimulator();
  if (const Result result = CheckCommandResult(code); Failed(result)) return result;

  file_open_ = true;
  // A fallback for a run that ends before ChooseBank: Settle then selects the bank that was set at
  // the start.
  bank_to_select_ = CommData_SystemSetting.byInternalBankNo;
  PostToMainWindow(Notice::RestoreStep);
  return Result::Ok;
}

void RecoverCameraMemoryProcesser::Finish() {
  ErrorManager::Push(CloseFile());
  Clear(GUIData_BankCache);
  // Complete clears unsettled_ through Settle, so a finished run is not settled twice. An aborted
  // one still is, as long as the link is there.
  if (unsettled_ && !disconnected()) CheckCommandResult(Settle());
  AsyncCommandProcesserBase::Finish();
}

void RecoverCameraMemoryProcesser::Reset() {
  CloseFile();
  row_ = marked_banks_ = 0;
  element_ = confirmations_ = 0;
  unsettled_ = false;
  AsyncCommandProcesserBase::Reset();
}

bool RecoverCameraMemoryProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::RestoreStep;
}

void RecoverCameraMemoryProcesser::OnMessage(const NoticeMessage&) {
  // A run that was cut short may have left a notice behind, which must not overtake a store.
  if (IsTimerActive()) return;

  // Set before the write and not after it, because a write that fails halfway may have changed the
  // sensor too.
  unsettled_ = true;
  const Action action = kRows[row_].action;
  if (FailIfRejected(Perform(action))) return;
  if (action == Action::StoreSystemSetting || action == Action::StoreBanks) {
    return StartTimer(TimerId::Restore, PollPeriod());
  }
  // Banks report how many are done: the two rows before them post 0, and bank 0 posts 1.
  NextStep(action == Action::Banks ? element_ + 1 : element_);
}

void RecoverCameraMemoryProcesser::OnTimer() {
  uint8_t progress = 0;
  const teERROR_CODE code = kRows[row_].action == Action::StoreBanks
                                ? Sensor().GetConfirmBankSettingProgress(progress, ConfirmMode::Store)
                                : Sensor().GetConfirmSystemSettingProgress(progress, ConfirmMode::Store);
  if (FailIfRejected(code) || progress < kProgressDone) return;
  // Must come before NextStep: OnMessage ignores a RestoreStep while the timer is active, and the
  // restore would stand still.
  StopTimer();
  // Posts the count before this store: 0 for the system setting, then 1 for bank 0, 2 for bank 1.
  NextStep(confirmations_++);
}

int RecoverCameraMemoryProcesser::ElementCount(Action action) const {
  if (action == Action::Banks || action == Action::StoreBanks) return BANK_MAX_NUM;
  // A picture log that is skipped counts as one element, so its row is passed in a single step.
  return action == Action::PictureLog && request_.simulator ? CommDataFileLib_GetPictureLogCount() : 1;
}

teERROR_CODE RecoverCameraMemoryProcesser::Perform(Action action) {
  // A skipped action counts as a success and its row still posts its progress, so sensor and
  // simulator give the same sequence of RestoreProgress notices.
  constexpr teERROR_CODE kSkipped = teERROR_CODE::None;
  const bool simulator = request_.simulator;
  switch (action) {
    case Action::SimulatorNetwork: return simulator ? RestoreNetworkSetting() : kSkipped;
    case Action::SystemSetting:
      return CommDataFileLib_RestoreZuaVsss(simulator ? RestoreStep::ToSimulator : RestoreStep::ToSensor,
                                            request_.full);
    case Action::Banks: return RestoreBank(element_);
    case Action::PictureLog: return simulator ? RestorePicture(element_) : kSkipped;
    case Action::Statistics: return simulator ? RestoreStatistics() : kSkipped;
    case Action::SensorNetwork: return request_.full ? RestoreNetworkSetting() : kSkipped;
    case Action::StoreSystemSetting: return Sensor().StartConfirmSystemSetting(ConfirmMode::Store);
    case Action::StoreBanks: return StartStoringBank(element_);
    case Action::ChangeCounters: return simulator ? RestoreChangeCounters() : kSkipped;
  }
  RecordError(true);
  return teERROR_CODE::Internal;
}

// The sensor registers the tools of the running bank only.
teERROR_CODE RecoverCameraMemoryProcesser::RestoreBank(int bank) {
  // The shift binds tighter than the &. With a mask of 0b101, bank 1 gives 0b10 & 1 = 0 and is
  // deleted, while bank 2 gives 1 and is restored.
  if (!(request_.bank_mask >> bank & 1)) return Sensor().DeleteBankSetting(bank);
  teERROR_CODE code = Sensor().SwitchBank(bank);
  if (Succeeded(code)) code = Sensor().DeleteBankSetting(bank);
  if (Succeeded(code)) code = CommDataFileLib_RestoreZuaVsbsEntry(bank);
  return Failed(code) ? code : CheckRegistration(bank);
}

// A tool that does not register is no error yet: the bank is marked and deleted, and the other
// banks go on. Complete turns the mark into a failure at the end.
teERROR_CODE RecoverCameraMemoryProcesser::CheckRegistration(int bank) {
  const teERROR_CODE code = Sensor().GetRegistStatus();
  if (Failed(code) || !HasFailedRegistration()) return code;
  marked_banks_ |= 1u << bank;
  return Sensor().DeleteBankSetting(bank);
}

// Storing marks a bank as configured, unless it is in the second mask.
teERROR_CODE RecoverCameraMemoryProcesser::StartStoringBank(int bank) const {
  const uint32_t bit = 1u << bank;
  const uint32_t restored = request_.bank_mask & ~marked_banks_;
  // With a bank mask of 0b0111 and bank 1 marked, restored is 0b0101. Bank 1 then has 0b0010 in
  // the second mask and does not become configured; bank 2 has 0 there and does.
  return Sensor().StartConfirmBankSetting(bit, ConfirmMode::Store, bit & ~restored, false);
}

void RecoverCameraMemoryProcesser::NextStep(int value) {
  const Row& row = kRows[row_];
  if (row.progress) PostToMainWindow(Notice::RestoreProgress, *row.progress, value);
  if (++element_ >= ElementCount(row.action)) {
    if (row.done) PostToMainWindow(Notice::RestoreProgress, *row.done);
    element_ = 0;
    // Returns without posting, since row_ is now past the end of the table and another step would
    // read beyond it.
    if (++row_ == std::size(kRows)) return Complete();
  }
  PostToMainWindow(Notice::RestoreStep);
}

void RecoverCameraMemoryProcesser::Complete() {
  // Needs the file open, because for a sensor the statistics are read from it now.
  ChooseBank();
  if (FailIfRejected(CloseFile())) return;
  // The restore fails as a whole although the other banks are stored. unsettled_ is still set
  // here, so Finish does the settling.
  if (marked_banks_ != 0 && FailIfRejected(teERROR_CODE::RestoredBankNotRegistered)) return;
  if (!FailIfRejected(Settle())) FinishWith(Notice::RestoreDone);
}

// The statistics know the bank that was running, even if it was chosen from outside.
void RecoverCameraMemoryProcesser::ChooseBank() {
  tsSUMMARY summary = {};
  if (request_.simulator) {
    summary = CommData_MonitorData.summary.Current();
  } else {
    // Read into a local, so the monitor data of a connected sensor stay as they are. A failed read
    // is reported but does not end the restore.
    CheckCommandResult(CommDataFileLib_ReadZuaSmry(summary));
  }
  // All three conditions must hold. Otherwise the bank named by the system setting is taken.
  const bool known = summary.byValid && summary.byAvailableBankNo && IsValidBankIndex(summary.byBankNo);
  bank_to_select_ = known ? summary.byBankNo : CommData_SystemSetting.byInternalBankNo;
}

teERROR_CODE RecoverCameraMemoryProcesser::Settle() {
  // Cleared first, so that Finish does not repeat a Settle that has failed in Complete.
  unsettled_ = false;
  teERROR_CODE code = Sensor().GetVisionsensorSystemSetting();
  if (Succeeded(code)) code = Sensor().SwitchBank(bank_to_select_);
  if (Succeeded(code)) code = ReadBankBack(bank_to_select_);
  // The data model may no longer match the sensor after a failure in one of the steps above. A
  // failed store below does not call for a reload.
  if (Failed(code)) Controller().ReloadBankSettingsLater();
  if (Succeeded(code)) code = ConfirmSystemSetting();
  if (Failed(code) || !request_.simulator) return code;

  KeepBankOfStatistics();
  code = Sensor().GetVisionsensorSystemSetting();
  return Failed(code) ? code : Controller().RefreshSensorData(Refresh::Everything);
}

// Waits in place and not on the timer, because Settle also runs from Finish, when the command
// takes no further steps.
teERROR_CODE RecoverCameraMemoryProcesser::ConfirmSystemSetting() const {
  teERROR_CODE code = Sensor().StartConfirmSystemSetting(ConfirmMode::Store);
  for (uint8_t progress = 0; Succeeded(code) && progress < kProgressDone;) {
    platform::GetClock().Sleep(PollPeriod());
    code = Sensor().GetConfirmSystemSettingProgress(progress, ConfirmMode::Store);
  }
  return code;
}

teERROR_CODE RecoverCameraMemoryProcesser::CloseFile() {
  // The flag is cleared with the test, so Complete, Finish and Reset can all call this and the
  // file is closed once, even if closing it fails.
  return std::exchange(file_open_, false) ? CommDataFileLib_CloseZuaFile() : teERROR_CODE::None;
}

// True means that the command has ended, and the caller must return without starting anything
// more.
bool RecoverCameraMemoryProcesser::FailIfRejected(teERROR_CODE code) {
  return FinishIfFailed(code, Notice::RestoreFailed, MapFileErrorToResult(code));
}

std::chrono::milliseconds RecoverCameraMemoryProcesser::PollPeriod() const {
  return request_.simulator ? kSimulatorPollPeriod : kPollPeriod;
}

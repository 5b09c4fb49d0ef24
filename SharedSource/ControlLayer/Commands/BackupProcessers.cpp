/*
 * Writes backup files as a chain of small steps, each carried out when a BackupStep notice
 * arrives. PrepareFile creates the file and posts the first notice. The sensor's backup walks
 * through kRows, with element_ counting the banks or pictures inside a row, while the reduced
 * backup walks through a short list of writers. Both commit the file at the end and append packet
 * logs only after that. file_open_ and has_companion_ record what AbandonFile still has to clear
 * away when a run ends or is reset.
 */
#include "SharedSource/ControlLayer/Commands/BackupProcessers.h"

#include <iterator>
#include <limits>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandObserver.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"
#include "SharedSource/LibraryIF/AddFile.h"

namespace {

// A backup under this name is made for support, and carries the packet logs.
constexpr std::u16string_view kDiagnosticName = u"!!!!!_____~~~~~";

// Posted notices go before painting and input, so every so often a step waits for a timer instead.
constexpr uint32_t kStepsPerPause = 5;
constexpr std::chrono::milliseconds kPause{1};

// A record is saved in the size in which the sensor sent it, and a restore takes none that is short.
teERROR_CODE VerifyRestorable(std::u16string_view path) {
  teERROR_CODE code = CommDataFileLib_OpenZuaFile(path, /*reset=*/true, /*with_picture_log=*/true);
  if (Succeeded(code)) code = CommDataFileLib_CheckZuaForRestore();
  return Failed(code) ? code : CommDataFileLib_CloseZuaFile();
}

// The minima start at the largest value, so that the first measurement replaces them; a zero could
// never be undercut. They are set after Clear, which would wipe them.
void ResetStatistics(tsSUMMARY& summary, tsHISTOGRAM& histogram) {
  constexpr uint32_t kNoMinimum = std::numeric_limits<uint32_t>::max();
  Clear(summary);
  Clear(histogram);
  summary.dwDetectTimeMin = kNoMinimum;
  for (tsVSA_SUMMARY& tool : summary.asVsaSummary) tool.dwValueMin = kNoMinimum;
}

}  // namespace

teERROR_CODE CheckSensorAnswers() {
  const bool automatic = GUIData_ConnectInfo.type == ConnectionType::Automatic;
  // The mode that comes back is dropped, as only the error code matters here.
  uint8_t mode = 0;
  return Sensor().GetSensorMode(automatic ? ModeSelector::AutomaticAddress : ModeSelector::FixedAddress, mode);
}

void BackupProcesserBase::Finish() {
  AbandonFile();
  AsyncCommandProcesserBase::Finish();
}

void BackupProcesserBase::Reset() {
  AbandonFile();
  AsyncCommandProcesserBase::Reset();
}

bool BackupProcesserBase::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::BackupStep;
}

Result BackupProcesserBase::PrepareFile(std::u16string_view path, PacketLog packet_log) {
  // A path that is too long is turned down before anything is made on the disk. One of exactly
  // kMaxPathLength units still passes.
  if (path.size() > kMaxPathLength) return CheckCommandResult(teERROR_CODE::PathTooLong);
  path_ = path;
  FileAccessWrapper_MakeDirectoryOf(path);

  if (packet_log != PacketLog::None) {
    const Result result = CheckCommandResult(ErrorManageLibIF_WriteAddFile(path, packet_log == PacketLog::FromSensor));
    if (Failed(result)) return result;
    // Set before the backup file is created, so that AbandonFile removes the companion even if
    // that creation fails.
    has_companion_ = true;
  }
  if (const Result result = CheckCommandResult(CommDataFileLib_CreateZuaFile(path)); Failed(result)) return result;
  file_open_ = true;
  // Posted last, so a preparation that fails leaves no step waiting.
  PostToMainWindow(Notice::BackupStep);
  return Result::Ok;
}

teERROR_CODE BackupProcesserBase::CommitFile(teERROR_CODE (*verify)(std::u16string_view path)) {
  return CommDataFileLib_FinishZuaFile(file_open_, verify);
}

teERROR_CODE BackupProcesserBase::AppendPacketLogs() {
  // Clearing the flag first hands the companion over to the append, and AbandonFile no longer
  // touches it afterwards.
  return std::exchange(has_companion_, false) ? ErrorManageLibIF_AppendAddFile(path_) : teERROR_CODE::None;
}

// Errors in clearing up are only pushed to the ErrorManager, since the callers, Finish and Reset,
// have no result to return.
void BackupProcesserBase::AbandonFile() {
  if (file_open_) ErrorManager::Push(CommDataFileLib_AbortZuaFile(file_open_));
  if (std::exchange(has_companion_, false)) ErrorManager::Push(ErrorManageLibIF_RemoveAddFile(path_));
}

enum class BackupCameraMemoryProcesser::Action {
  None,
  Banks,
  SystemSetting,
  NetworkSetting,
  Statistics,
  PictureLog,
  MonitorVersion,
  ListOfBanks,
  CommunicationLog,
  SensorLog,
  SystemLog,
  Commit,
};

// `done` is reported after the row's last element. A row without it ends silently, so SettingsDone
// speaks for both setting rows and the statistics.
struct BackupCameraMemoryProcesser::Row {
  Action action;
  std::optional<BackupItem> done = std::nullopt;
};

// The order matters at the end. SystemLog also compares the setting counter, so it has to follow
// the parts that a change of settings could spoil, and Commit must come after everything that
// writes into the file.
constexpr BackupCameraMemoryProcesser::Row BackupCameraMemoryProcesser::kRows[] = {
    {Action::None},
    {Action::Banks, BackupItem::BanksDone},
    {Action::SystemSetting},
    {Action::NetworkSetting},
    {Action::Statistics, BackupItem::SettingsDone},
    {Action::PictureLog, BackupItem::PicturesDone},
    {Action::MonitorVersion},
    {Action::ListOfBanks},
    {Action::CommunicationLog},
    {Action::SensorLog},
    {Action::SystemLog, BackupItem::LogsDone},
    {Action::Commit, BackupItem::Verified},
};

BackupCameraMemoryProcesser::BackupCameraMemoryProcesser() {
  SetObserver(Controller().Observer<BackupCameraMemoryObserver>());
  SetPauseMonitoring(true);
}

Result BackupCameraMemoryProcesser::Begin() {
  row_ = steps_ = 0;
  element_ = saved_in_row_ = 0;
  // Asked before PrepareFile, so that a sensor that does not answer fails the run before any file
  // is made.
  if (const Result result = CheckCommandResult(CheckSensorAnswers()); Failed(result)) return result;

  // The name is compared without its extensions, so the diagnostic name is recognised whatever
  // extension the request gave it. The file then gets kDiagnosticExtension instead.
  const std::u16string_view stem = WithoutExtensions(request_.path);
  if (FileNameOf(stem) != kDiagnosticName) return PrepareFile(request_.path, PacketLog::None);
  return PrepareFile(std::u16string(stem).append(kDiagnosticExtension), PacketLog::FromSensor);
}

void BackupCameraMemoryProcesser::Finish() {
  // Reading the bank back needs the link, so it is left out after a disconnection. It happens on
  // failure and cancellation too, because banks may have passed through the model by then.
  if (!disconnected()) CheckCommandResult(Controller().ReadRunningBank());
  BackupProcesserBase::Finish();
}

Result BackupCameraMemoryProcesser::Cancel() {
  FinishWith(Notice::BackupCancelled);
  return Result::Ok;
}

void BackupCameraMemoryProcesser::OnMessage(const NoticeMessage&) {
  // A run that was cut short may have left a notice behind.
  if (IsTimerActive()) return;

  const Row& row = kRows[row_];
  const Outcome outcome = Perform(row.action);
  if (FailIfRejected(outcome.code)) return;
  // Counts only what was really written: with banks 0 and 2 selected, bank 0 reports 1 and bank 2
  // reports 2.
  if (outcome.saved) PostToMainWindow(Notice::BackupProgress, *outcome.saved, ++saved_in_row_);
  // The same row runs again until its count is reached. A count of 0 also ends the row after one
  // step, since 1 is not below 0, and the row's `done` is still reported.
  if (++element_ < outcome.element_count) return ScheduleNextStep();

  if (row.done) PostToMainWindow(Notice::BackupProgress, *row.done);
  element_ = saved_in_row_ = 0;
  if (++row_ < std::size(kRows)) return ScheduleNextStep();
  Complete();
}

void BackupCameraMemoryProcesser::OnTimer() {
  // The timer has to stop first, since OnMessage ignores notices while it is active.
  StopTimer();
  PostToMainWindow(Notice::BackupStep);
}

BackupCameraMemoryProcesser::Outcome BackupCameraMemoryProcesser::Perform(Action action) {
  switch (action) {
    case Action::None: break;
    case Action::Banks: return WriteBank();
    case Action::SystemSetting: return {CommDataFileLib_WriteZuaVsss()};
    case Action::NetworkSetting: return {CommDataFileLib_WriteZuaVsns()};
    case Action::Statistics: return {WriteStatistics()};
    case Action::PictureLog: return WritePicture();
    case Action::MonitorVersion: return {CommDataFileLib_WriteZuaMnv()};
    case Action::ListOfBanks: return {CommDataFileLib_WriteZuaBnkl()};
    case Action::CommunicationLog: return {CommDataFileLib_WriteZuaClog()};
    case Action::SensorLog: return {CommDataFileLib_WriteZuaVssl()};
    case Action::SystemLog: {
      const teERROR_CODE code = CommDataFileLib_WriteZuaMsel();
      return {Failed(code) ? code : CheckSettingCounter()};
    }
    case Action::Commit:
      // A diagnostic file is never restored, and is wanted most when the sensor misbehaves.
      return {CommitFile(has_companion() ? CommDataFileLib_VerifyZuaFile : VerifyRestorable)};
  }
  return {teERROR_CODE::None};
}

BackupCameraMemoryProcesser::Outcome BackupCameraMemoryProcesser::WriteBank() const {
  // The count holds even for an empty mask, so the row then passes through BANK_MAX_NUM steps that
  // write nothing.
  Outcome outcome = {teERROR_CODE::None, BANK_MAX_NUM};
  if (request_.bank_mask == 0) return outcome;

  if (element_ == 0) outcome.code = CommDataFileLib_BeginZuaVsbs();
  // The shift binds before the &. For mask 5, element 1 gives 2 & 1 = 0 and is skipped, while
  // element 2 gives 1 & 1 = 1 and is written. Begin and End depend on the element alone, so the
  // section is opened and closed even if the first and last banks are not selected.
  if (Succeeded(outcome.code) && (request_.bank_mask >> element_ & 1)) {
    outcome.code = CommDataFileLib_WriteZuaVsbsEntry(element_);
    outcome.saved = BackupItem::Bank;
  }
  if (Succeeded(outcome.code) && element_ == BANK_MAX_NUM - 1) outcome.code = CommDataFileLib_EndZuaVsbs();
  return outcome;
}

BackupCameraMemoryProcesser::Outcome BackupCameraMemoryProcesser::WritePicture() const {
  Outcome outcome = {teERROR_CODE::None, request_.picture_count};
  if (request_.picture_count == 0) return outcome;

  if (element_ == 0) outcome.code = CommDataFileLib_BeginZuaPlog();
  if (Failed(outcome.code)) return outcome;
  const teERROR_CODE code = CommDataFileLib_WriteZuaPlogElement(static_cast<uint16_t>(element_));
  // A slot without an image is no failure: the code stays None, nothing is counted, and the
  // section is still closed if this was the last element.
  if (code != teERROR_CODE::NoLoggedImage) {
    outcome.code = code;
    outcome.saved = BackupItem::Picture;
  }
  if (Succeeded(outcome.code) && element_ == request_.picture_count - 1) outcome.code = CommDataFileLib_EndZuaPlog();
  return outcome;
}

teERROR_CODE BackupCameraMemoryProcesser::WriteStatistics() const {
  if (!request_.reset_statistics) {
    const teERROR_CODE code = Controller().RefreshSensorData(Refresh::Everything);
    return Failed(code) ? code : CommDataFileLib_WriteZuaSmryHsgm();
  }
  // The writer takes its values from the data model, so the reset ones are put there just for the
  // call and the Rollbacks restore the real ones on return. The lasting reset waits for Complete,
  // when the file has been verified.
  const Rollback summary(CommData_MonitorData.summary.Current());
  const Rollback histogram(CommData_MonitorData.histogram.Current());
  ResetStatistics(*summary, *histogram);
  return CommDataFileLib_WriteZuaSmryHsgm();
}

// Parts from before and after a change may not fit together. Without an answer, nobody knows that there was none.
teERROR_CODE BackupCameraMemoryProcesser::CheckSettingCounter() {
  tsSETTING_CHANGE_INFO changes = {};
  const bool answered = !Failed(CheckCommandResult(Sensor().GetSettingChangeInfo(changes)));
  const bool stood_still = answered && changes.dwAnySettingChangeCounter == request_.setting_counter;
  return stood_still ? teERROR_CODE::None : teERROR_CODE::SettingChangedDuringBackup;
}

void BackupCameraMemoryProcesser::ScheduleNextStep() {
  // steps_ runs on across rows: steps 1 to 4 post the next notice at once, and step 5 waits for
  // the timer.
  if (++steps_ % kStepsPerPause == 0) return StartTimer(TimerId::General, kPause);
  PostToMainWindow(Notice::BackupStep);
}

void BackupCameraMemoryProcesser::Complete() {
  // Comes before the reset below, so that a failed append leaves the statistics in the model as
  // they were.
  if (FailIfRejected(AppendPacketLogs())) return;
  if (request_.reset_statistics) {
    MonitorData& data = CommData_MonitorData;
    ResetStatistics(data.summary.Current(), data.histogram.Current());
    ResetStatistics(data.summary.Idle(), data.histogram.Idle());
  }
  FinishWith(Notice::BackupDone);
}

Result BackupMonitorMemoryProcesser::Begin() {
  row_ = 0;
  return PrepareFile(target_, PacketLog::AsLastRead);
}

void BackupMonitorMemoryProcesser::OnMessage(const NoticeMessage&) {
  constexpr teERROR_CODE (*kParts[])() = {CommDataFileLib_WriteZuaMnv, CommDataFileLib_WriteZuaClog,
                                          CommDataFileLib_WriteZuaMsel};
  // Notices one to three each write a part, and the third also reports LogsDone. The fourth finds
  // row_ at 3 and goes on to commit.
  if (row_ < std::size(kParts)) {
    if (FailIfRejected(kParts[row_]())) return;
    if (++row_ == std::size(kParts)) PostToMainWindow(Notice::BackupProgress, BackupItem::LogsDone);
    PostToMainWindow(Notice::BackupStep);
    return;
  }

  if (FailIfRejected(CommitFile(CommDataFileLib_VerifyMonitorBackup))) return;
  PostToMainWindow(Notice::BackupProgress, BackupItem::Verified);
  // The append follows the Verified report, so BackupFailed can still come after it.
  if (!FailIfRejected(AppendPacketLogs())) FinishWith(Notice::BackupDone);
}

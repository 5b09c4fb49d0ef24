#include "SharedSource/LibraryIF/SysLog.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <source_location>
#include <string_view>

#include "Common/DateTimeStamp.h"
#include "Common/RecordError.h"
#include "SharedSource/LibraryIF/ErrorManageLibIF.h"
#include "SharedSource/LibraryIF/SysLogFile.h"
#include "SharedSource/LibraryIF/SysLogSnapshot.h"

namespace {

constinit std::atomic<bool> enabled;
constinit std::atomic<SysLogFiller> controller_filler;

// Whoever sets `busy` owns the current record and the file until it clears it again.
constinit std::atomic<bool> busy;

// Each snapshot is built over the one before, which is how the counter, the earlier error flags and the last failed
// check carry on.
tsSYSLOG_RECORD SysLog_CurrentRecord;

void FillPlace(tsSYSLOG_RECORD& record, const std::source_location& where) {
  std::string_view path = where.file_name();
  if (path.size() > record.check_path.size()) path.remove_prefix(path.size() - record.check_path.size());
  record.check_path = {};
  std::ranges::copy(path, record.check_path.begin());
  record.check_line = where.line();
}

// Comes before FillHead, which makes the record valid.
void FillErrorFlags(tsSYSLOG_RECORD& record) {
  ErrorFlagBytes& earlier = record.earlier_error_flags;
  if (record.valid == tsSYSLOG_RECORD::kValid) {
    std::ranges::transform(earlier, record.error_flags, earlier.begin(), std::bit_or<uint8_t>());
  } else {
    earlier = {};
  }
  record.error_flags = ErrorManageLibIF_GetErrorFlags();
}

void FillHead(tsSYSLOG_RECORD& record, SysLogReason reason) {
  record.format = tsSYSLOG_RECORD::kFormat;
  record.valid = tsSYSLOG_RECORD::kValid;
  record.source = SysLogSource::Sensor;
  record.reason = reason;
  record.mark = tsSYSLOG_RECORD::kMark;
  GUILibIF_GetDateTimeStamp(record.time);
  ++record.counter;
}

void FillControllerState(tsSYSLOG_RECORD& record) {
  const SysLogFiller filler = controller_filler;
  if (!filler) return;
  const SysLogControllerState state = filler();
  record.source = state.source;
  record.monitoring = state.monitoring;
  record.operation_state = state.operation_state;
  record.draw_control = state.draw_control;
  record.connect_status = state.connect_status;
}

void WriteSnapshot(SysLogReason reason, const std::source_location* failed_check) {
  if (!enabled || busy.exchange(true)) return;
  try {
    tsSYSLOG_RECORD& record = SysLog_CurrentRecord;
    if (failed_check) FillPlace(record, *failed_check);
    FillErrorFlags(record);
    FillHead(record, reason);
    FillControllerState(record);
    sys_log::FillModelState(record);
    sys_log::FillEnvironment(record);
    SysLog_Ring.Append(record);
    sys_log::AppendToFile(record);
  } catch (const std::exception&) {
    // A lack of memory is among the failures that are reported here, and its report must not throw in turn.
  }
  busy = false;
}

void OnFailedCheck(const std::source_location& where) { WriteSnapshot(SysLogReason::FailedCheck, &where); }

// At load, so that SysLog_Initialize never displaces a sink that was set on purpose.
[[maybe_unused]] const ErrorSink kSinkBeforeLoad = SetErrorSink(OnFailedCheck);

}  // namespace

void SysLog_SetFiller(SysLogFiller filler) { controller_filler = filler; }

void SysLog_Initialize() {
  sys_log::LoadFile(SysLog_Ring);
  SysLog_Ring.CopyNewest(SysLog_CurrentRecord);
  enabled = true;
}

void SysLog_Write(SysLogReason reason) { WriteSnapshot(reason, nullptr); }

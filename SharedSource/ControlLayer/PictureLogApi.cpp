/*
 * Counts, fetches and clears logged pictures, checking the arguments and then the controller's
 * state before the sensor or a backup file is touched. Images from the sensor come through an
 * asynchronous command, which the cancel function looks up again by its type. Images from a file
 * are read before the call returns, straight into CommData_HistoryImages, the array that both
 * routes address by entry number. Each successful open of a file is followed by a close, even when
 * the work in between fails.
 */
#include "SharedSource/ControlLayer/PictureLogApi.h"

#include "SharedSource/ControlLayer/Commands/GetPictureLogImageProcesser.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

namespace {

// Both ends have to fit: the target entries within the history images, and the source numbers
// within the log. With log_size 10, first_log_number 7 and count 3 pass, since 7 + 3 = 10 and the
// last image read is 9; first_log_number 8 gives 11 and is refused. A count of 0 is refused too.
bool IsValidRange(const PictureLogRange& range, int log_size) {
  return range.count > 0 && range.first_entry + range.count <= kHistoryImageCount &&
         range.first_log_number + range.count <= log_size;
}

teERROR_CODE OpenCheckedBackup(const char16_t* path) {
  return CommDataFileLib_OpenZuaFile(path, /*reset=*/false, /*with_picture_log=*/false);
}

// Stops at the first image that fails. The entries filled before it keep their new images, so a
// failure can leave the range partly replaced.
teERROR_CODE ReadImagesFromBackup(const PictureLogRange& range, uint32_t setting_counter) {
  for (int i = 0; i < range.count; ++i) {
    const int entry = range.first_entry + i;
    const teERROR_CODE code = CommDataFileLib_ReadPictureLogImage(range.first_log_number + i, entry);
    if (Failed(code)) return code;
    // Stamped after the read, which fills the entry, so that the caller's counter is the one that
    // stays.
    LoggedResultOf(CommData_HistoryImages[entry]).dwSensorSettingChangeCounter = setting_counter;
  }
  return teERROR_CODE::None;
}

}  // namespace

Result qtxGetPictureLogCount(uint16_t* count) {
  if (RecordError(!count)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::RunOrSetting)) return *refusal;
  return Report(Sensor().GetPictureLogCount(*count));
}

Result qtxGetPictureLogImage(uint16_t first_log_number, uint16_t count, uint32_t /*unused*/, uint16_t first_entry) {
  const PictureLogRange range = {first_log_number, count, first_entry};
  // The capacity is the limit here, not the number of images logged at the moment.
  if (RecordError(!IsValidRange(range, PictureLogCapacity()))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::RunOrSetting)) return *refusal;

  auto& command = Controller().Command<GetPictureLogImageProcesser>();
  // The range has to be in the command before it is started.
  command.SetRange(range);
  return Controller().StartAsyncProcess(command);
}

Result qtxCancelGetPictureLogImage(uint16_t* withdrawn) {
  if (RecordError(!withdrawn)) return Result::InvalidArgument;
  *withdrawn = 0;
  auto& command = Controller().Command<GetPictureLogImageProcesser>();
  // With no fetch under way there is nothing to cancel, which counts as success with 0 withdrawn.
  if (!Controller().IsCurrent(command)) return Result::Ok;

  const Result result = Controller().CancelAsyncProcess(command);
  if (!Failed(result)) *withdrawn = command.withdrawn();
  return result;
}

Result qtxClearPictureLog() {
  if (const auto refusal = RequireIdle(StateSet::RunOrSetting)) return *refusal;
  // Set before the request goes out, so the flag stays set even if the sensor then reports an
  // error.
  GUIData_PictureLogChanged = true;
  return Report(Sensor().ClearPictureLog());
}

Result qtxCheckZuaFile(const char16_t* path, uint32_t with_picture_log, char16_t* model_name, int16_t capacity,
                       uint32_t* detail) {
  // Runs ahead of the argument check, so a caller with a valid `detail` finds 0 there even when
  // another argument is refused.
  if (detail) *detail = 0;
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || !detail || !name)) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;

  teERROR_CODE code = CommDataFileLib_OpenZuaFile(path, /*reset=*/true, with_picture_log != 0, *name);
  // Closing is part of the test: a file that opens but fails to close gets the error of the close
  // as its verdict.
  if (Succeeded(code)) code = CommDataFileLib_CloseZuaFile();
  ErrorManager::Push(code);
  *detail = static_cast<uint32_t>(MapFileErrorToIndex(code));
  // Ok means only that the check was carried out. A bad file also ends here, and the caller has to
  // look at `detail`.
  return Result::Ok;
}

Result qtxGetPictureLogCountFromFile(const char16_t* path, uint16_t* count) {
  if (RecordError(!path || !count)) return Result::InvalidArgument;
  *count = 0;
  if (const auto refusal = RequireNoCommand()) return *refusal;

  if (const Result result = Report(OpenCheckedBackup(path)); Failed(result)) return result;
  *count = CommDataFileLib_GetPictureLogCount();
  // The count is stored before the close, so it remains in place even if the close fails and an
  // error is returned.
  return Report(CommDataFileLib_CloseZuaFile());
}

Result qtxGetPictureLogImageFromFile(const char16_t* path, uint16_t first_log_number, uint16_t count,
                                     uint16_t first_entry) {
  const PictureLogRange range = {first_log_number, count, first_entry};
  if (RecordError(!path || !IsValidRange(range, LOG_IMAGE_MAX_NUM))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // The running bank number indexes CommData_BankList just below, so it has to be a real slot.
  if (RecordError(!IsBankSlot(RunningBankNumber()))) return Result::NotAllowed;

  // A result from a file must never pass for one of the present settings.
  const uint32_t other_counter = CommData_BankList[RunningBankNumber()].dwSensorSettingChangeCounter - 1;
  // The counter wraps without harm: 0 - 1 becomes 4294967295 in 32 bits, which still differs from
  // the bank's own 0.
  if (const Result result = Report(OpenCheckedBackup(path)); Failed(result)) return result;
  const Result read = Report(ReadImagesFromBackup(range, other_counter));
  const Result closed = Report(CommDataFileLib_CloseZuaFile());
  // An error from reading takes precedence over one from closing, since it came first.
  return Failed(read) ? read : closed;
}

Result qtxSetPictureBufferIndex(int16_t index) {
  if (RecordError(index < 0 || index >= kHistoryImageCount)) return Result::InvalidArgument;
  GUIData_ViewState.history_index = index;
  return Result::Ok;
}

Result qtxClearHistory() {
  if (const auto refusal = RequireIdle(StateSet::RunOrTest)) return *refusal;
  teERROR_CODE code = Sensor().ClearHistory();
  // The refresh runs only after a successful clear, and its error becomes the result of the whole
  // call.
  if (Succeeded(code)) code = Controller().RefreshSensorDataAndSettings();
  const Result result = Report(code);
  // No redraw is announced while the monitor marks the bank settings as stale.
  if (!Failed(result) && !Controller().monitor().bank_settings_stale) Controller().NotifyRedraw();
  return result;
}

Result qtxGetHistory() {
  if (const auto refusal = RequireIdle(StateSet::Base)) return *refusal;
  MonitoringPause pause;
  uint8_t present = 0;
  const teERROR_CODE code =
      Sensor().GetVisionSensorData(Timing::Sync, true, MonitorMask::Image | MonitorMask::State, present);
  // The change is applied while monitoring is still paused; Resume comes after it, and its outcome
  // is what gets reported.
  if (code == teERROR_CODE::None) Controller().ApplyDataChange(present);
  return Report(pause.Resume(code));
}

/*
 * Checks the front end's requests on the simulator log and carries them out through the
 * SimulatorLog functions. Pictures pass between the list and the sensor's picture log one at a
 * time through a single history slot, transfer_image. Starting fills the list from the sensor, the
 * edits then change only the list, and finishing with write_back compares the two and rewrites the
 * sensor's log. Edits other than single deletions empty the undo slots, because the places
 * recorded there would no longer fit.
 */
#include "SharedSource/ControlLayer/SimulatorLogApi.h"

#include <algorithm>
#include <string_view>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Commands/RegressionProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SimulatorLog.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace {

// The values are the numbers that qtxDelSimulatorLog receives as `kind`, and Last is the bound for
// its range check.
enum class Deletion : uint32_t { One = 0, All = 1, FoundOk = 2, FoundNg = 3, UpTo = 4, From = 5, Last = From };

constexpr uint32_t kEntriesChanged = 1;

// An image without a result is shown as if one area tool had looked at all of it.
constexpr int kPlaceholderVsa = 1;
constexpr std::string_view kPlaceholderName = "----";
constexpr tsAREACOLORSENSOROPERATIONSETTING kPlaceholderLimits = {.dwHiThreshold = 150, .dwLowThreshold = 50};
constexpr uint32_t kNoSettingCounter = 0xFFFF'FFFF;

// Fetching, comparing and writing back all overwrite this slot, so nothing in it outlives the next
// picture.
tuLOGGED_IMAGE& transfer_image = CommData_HistoryImages[kTransferHistoryIndex];

// Tests the upper bound alone, which is enough for the unsigned positions that callers pass.
bool IsLogSlot(int index) { return index < LOG_IMAGE_MAX_NUM; }

bool NeedsIndex(Deletion deletion) {
  return deletion == Deletion::One || deletion == Deletion::UpTo || deletion == Deletion::From;
}

// Entries without a result count as neither OK nor NG, which is why `processed` is tested for
// both. With entry 2 of five chosen, UpTo takes 0 to 2 and From takes 2 to 4, so the chosen one
// goes either way.
bool Deletes(Deletion deletion, int chosen, int index, const tsSIMULATOR_LOG& entry) {
  const bool ok = entry.result.sAttr.byDetectOk == Judgement::Ok;
  switch (deletion) {
    case Deletion::One: return index == chosen;
    case Deletion::All: return true;
    case Deletion::FoundOk: return entry.processed && ok;
    case Deletion::FoundNg: return entry.processed && !ok;
    case Deletion::UpTo: return index <= chosen;
    case Deletion::From: return index >= chosen;
  }
  return false;
}

// The rectangle has the centre and size of the whole image area, and the result's type follows the
// connected sensor so that it matches the kind of picture.
void SetPlaceholderTool(tsVSA_RUNNING_INFO& result, const tsRECT_AREA& area) {
  tsSENSOR_SETTING& tool = result.sSettingInfo.asSensor[kPlaceholderVsa];
  std::ranges::copy(kPlaceholderName, tool.acSensorName);
  tool.sMonoArea.sTemplateVector = {.sHeader = {.byVectorType = VectorType::Rectangle, .byMaximizeRegion = true},
                                    .sRectangle = {{area.wCx, area.wCy}, area.wWidth, area.wHeight}};
  tool.sMonoArea.sOperationSetting = kPlaceholderLimits;
  result.asSensorResult[kPlaceholderVsa].bySensorType =
      CommData_IsColorSensor() ? VsaType::ColorArea : VsaType::MonoArea;
}

// Of the result that `image` came with, only the trigger and the bank that it was taken for remain.
void DropResult(tuLOGGED_IMAGE& image) {
  tsLOGGED_IMAGE_MONO& head = image.sLoggedImageMono;
  tsVSA_RUNNING_INFO& result = LoggedResultOf(image);
  // `result` refers into the image, so the values to be kept must be copied out before it is
  // cleared.
  const tsVSA_RUNNING_INFO original = result;
  Clear(result);
  result.byActiveBankNo = kNoBank;
  result.dwSensorSettingChangeCounter = kNoSettingCounter;
  // Trigger and bank are carried over only if the image came with attributes and a real bank.
  // Otherwise the number stays zero and the bank stays kNoBank.
  if (head.byEnable && head.byAttr && original.byActiveBankNo != kNoBank) {
    result.dwBankTriggerNo = original.dwBankTriggerNo;
    result.byActiveBankNo = original.byActiveBankNo;
    result.sSettingInfo.sBankName = original.sSettingInfo.sBankName;
  }
  SetPlaceholderTool(result, head.sImageSetMono.sArea);
  head.byEnable = head.byAttr = head.byLoggedImageWithoutAttr = true;
  head.wLogNo = 0;
}

// The callers read transfer_image as soon as this returns, so the fetch has to be a synchronous
// one.
teERROR_CODE FetchIntoTransferImage(uint16_t log_number) {
  return Sensor().GetPictureLogImage(Timing::Sync, log_number, kTransferHistoryIndex);
}

// Unequal counts settle the matter without fetching a picture; otherwise the first unequal picture
// ends the loop. `differs` means something only if the returned code is a success.
teERROR_CODE SimulatorLog_DiffersFromSensor(bool& differs) {
  const std::span entries = SimulatorLog_UsedEntries();
  uint16_t count = 0;
  teERROR_CODE code = Sensor().GetPictureLogCount(count);
  differs = count != entries.size();
  for (uint16_t index = 0; Succeeded(code) && !differs && index < count; ++index) {
    code = FetchIntoTransferImage(index);
    differs = !SameBytes(transfer_image, entries[index].image);
  }
  return code;
}

teERROR_CODE SimulatorLog_WriteToSensor() {
  const std::span entries = SimulatorLog_UsedEntries();
  // The log is emptied first and refilled in list order. If a picture fails to load, the loop
  // stops and the sensor holds only those before it.
  teERROR_CODE code = Sensor().ClearPictureLog();
  for (uint16_t index = 0; Succeeded(code) && index < entries.size(); ++index) {
    Copy(transfer_image, entries[index].image);
    // The number is set in the copy alone, so an entry that was moved from 5 to 2 is written as 2
    // but keeps its own number in the list.
    transfer_image.sLoggedImageMono.wLogNo = index;
    code = Sensor().LoadPictureLogImage(index, kTransferHistoryIndex, LOG_IMAGE_MAX_NUM);
  }
  return code;
}

// Also serves to show that no entry is active, when it is given kNoSimulatorLogEntry.
Result ShowEntry(uint16_t index) {
  GUIData_SimulatorLog.active_index = index;
  MarkRegressionDataChanged();
  PostToMainWindow(Notice::SimulatorLogChanged, kEntriesChanged);
  return Result::Ok;
}

}  // namespace

Result qtxStartLogSimulator() {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // Everything that refers to the old list goes before the first fetch, even if the sensor then
  // fails to answer.
  SimulatorLog_Clear();
  SimulatorLogUndo_Clear();
  ClearRegressionData();
  GUIData_ViewState.regression_active_vsa = kNoVsa;

  uint16_t count = 0;
  teERROR_CODE code = Sensor().GetPictureLogCount(count);
  for (uint16_t index = 0; Succeeded(code) && index < count && IsLogSlot(index); ++index) {
    code = FetchIntoTransferImage(index);
    // The list starts empty and grows by one each time, so every insertion is at the end. After a
    // failure, the pictures fetched so far remain.
    if (Succeeded(code)) SimulatorLog_Insert(index, transfer_image);
  }
  return Report(code);
}

Result qtxFinishLogSimulator(uint32_t write_back) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (!write_back) return Result::Ok;
  if (const auto refusal = RequireNoRealSensor()) return *refusal;
  // The sensor's log would take only the first of them, after the pictures that it holds were cleared.
  if (SimulatorLog_Count() > PictureLogCapacity()) return Report(teERROR_CODE::InvalidReply);

  bool differs = false;
  // The comparison has to come before the write, after which both sides would hold the same
  // pictures. Its outcome is added to the flag, so an earlier change is not forgotten when a later
  // write-back finds none.
  if (const Result result = Report(SimulatorLog_DiffersFromSensor(differs)); Failed(result)) return result;
  GUIData_PictureLogChanged |= differs;
  return Report(SimulatorLog_WriteToSensor());
}

Result qtxAddSimulatorLog(uint16_t position, uint32_t source, int16_t history_index) {
  if (RecordError(!IsLogSlot(position) || source != ToByte(DisplaySource::HistoryImage) || history_index < 0 ||
                  history_index >= kHistoryImageCount)) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // The sensor's log would refuse the picture, and so the write-back; the front end hears why.
  if (SimulatorLog_Count() >= PictureLogCapacity()) return Report(teERROR_CODE::InvalidReply);

  // The returned index can be lower than the one asked for: position 250 in a list of 3 gives 3.
  // The result is dropped from the entry's copy, and the history image keeps its own.
  const int index = SimulatorLog_Insert(position, CommData_HistoryImages[history_index]);
  DropResult(GUIData_SimulatorLog.entries[index].image);
  SimulatorLogUndo_Clear();
  return Result::Ok;
}

Result qtxDelSimulatorLog(uint32_t kind, uint16_t index) {
  const auto deletion = static_cast<Deletion>(kind);
  // The index is checked only for the kinds that use it; for the others it may have any value.
  if (RecordError(deletion > Deletion::Last || (NeedsIndex(deletion) && !IsLogSlot(index)))) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (deletion != Deletion::One) {
    SimulatorLogUndo_Clear();
  } else if (index < SimulatorLog_Count()) {
    // Must precede the removal, since it copies the image out of the entry.
    SimulatorLogUndo_Remember(index);
  } else {
    return Result::Refused;
  }

  const int processed_before = SimulatorLog_ProcessedCount();
  SimulatorLog_RemoveIf(
      [&](int other, const tsSIMULATOR_LOG& entry) { return Deletes(deletion, index, other, entry); });
  // The notice is due only when a result has vanished with its entry. Deleting images that were
  // not yet inspected posts nothing.
  if (SimulatorLog_ProcessedCount() < processed_before) PostToMainWindow(Notice::SimulatorLogChanged, kEntriesChanged);
  return Result::Ok;
}

Result qtxUndoSimulatorLog(uint16_t* restored_index) {
  if (RecordError(!restored_index)) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  const std::optional<int> index = SimulatorLogUndo_Restore();
  if (!index) return Result::Refused;
  *restored_index = static_cast<uint16_t>(*index);
  return Result::Ok;
}

Result qtxMoveSimulatorLog(uint16_t from, uint16_t to) {
  const int count = SimulatorLog_Count();
  if (RecordError(from >= count || !IsLogSlot(to))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // A target beyond the used entries becomes the last one: in a list of 5, 200 turns into 4. If
  // that is where the entry already is, the undo slots survive.
  const int target = std::min<int>(to, count - 1);
  if (from == target) return Result::Ok;
  SimulatorLog_Move(from, target);
  SimulatorLogUndo_Clear();
  return Result::Ok;
}

Result qtxRegressionSimulatorLog(uint16_t index) {
  if (RecordError(!IsLogSlot(index))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoRealSensor()) return *refusal;
  if (!GUIData_SimulatorLog.entries[index].used) return Result::Refused;
  const Result result = Report(SimulatorLog_Inspect(index));
  // The active index moves only after a successful inspection, so after a failure it still names
  // the former entry.
  return Failed(result) ? result : ShowEntry(index);
}

Result qtxRegressionSimulatorLogAll() {
  if (const auto refusal = RequireNoRealSensor()) return *refusal;
  return Controller().StartAsyncProcess(Controller().Command<RegressionSimulatorLogAll>());
}

Result qtxCancelRegressionSimulatorLogAll() {
  return Controller().CancelAsyncProcess(Controller().Command<RegressionSimulatorLogAll>());
}

Result qtxResetSimulatorLogRegression() {
  ClearRegressionData();
  // The images and their order stay, so the undo slots remain valid and are not touched.
  for (tsSIMULATOR_LOG& entry : SimulatorLog_UsedEntries()) {
    entry.processed = false;
    Clear(entry.result);
  }
  return ShowEntry(kNoSimulatorLogEntry);
}

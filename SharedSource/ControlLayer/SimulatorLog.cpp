/*
 * Edits the list of logged images in GUIData_SimulatorLog, has the simulator inspect its entries,
 * and keeps deleted images for undo. Each edit shifts whole entries to close or open a gap and
 * corrects active_index in the same pass. An undo slot holds an image and its former place, and
 * restoring it goes through SimulatorLog_Insert, so the entry comes back without a result. Index
 * arguments are not checked here, which leaves that to the callers.
 */
#include "SharedSource/ControlLayer/SimulatorLog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

auto& entries = GUIData_SimulatorLog.entries;
uint16_t& active_index = GUIData_SimulatorLog.active_index;

// The image is a union, so the kind of the connected sensor decides which member is copied. The
// crop is then made anew for the screen area of the current picture.
void ShowAsRegressionImage(const tuLOGGED_IMAGE& image) {
  tuIMAGE_SET& target = GUIData_RegressionImage.sImageSet;
  if (CommData_IsColorSensor()) {
    Copy(target.sImageSetColor, image.sLoggedImageColor.sImageSetColor);
  } else {
    Copy(target.sImageSetMono, image.sLoggedImageMono.sImageSetMono);
  }
  DrawCore_RecropImageSet(SensorCameraKind(), target, CurrentPicture().sScreenArea.sArea);
}

}  // namespace

std::span<tsSIMULATOR_LOG> SimulatorLog_UsedEntries() { return UsedPart(entries); }

int SimulatorLog_Count() { return static_cast<int>(UsedPart(entries).size()); }

int SimulatorLog_ProcessedCount() {
  return static_cast<int>(std::ranges::count(UsedPart(entries), true, &tsSIMULATOR_LOG::processed));
}

void SimulatorLog_Clear() {
  for (tsSIMULATOR_LOG& entry : UsedPart(entries)) Clear(entry);
  active_index = kNoSimulatorLogEntry;
}

int SimulatorLog_Insert(int position, const tuLOGGED_IMAGE& image) {
  // With 3 used entries, end is 3 and an insertion at 1 copies 2 to 3 and 1 to 2. In a full log,
  // end is the last slot, whose entry is overwritten.
  const int end = std::min(SimulatorLog_Count(), LOG_IMAGE_MAX_NUM - 1);
  position = std::min(position, end);
  for (int index = end; index > position; --index) Copy(entries[index], entries[index - 1]);
  if (active_index != kNoSimulatorLogEntry && active_index >= position) {
    // Only in a full log can the active entry sit at end. It is the one that drops out, so no
    // entry is active afterwards.
    active_index = active_index < end ? active_index + 1 : kNoSimulatorLogEntry;
  }

  tsSIMULATOR_LOG& entry = entries[position];
  entry.used = true;
  Copy(entry.image, image);
  entry.processed = false;
  Clear(entry.result);
  return position;
}

void SimulatorLog_RemoveIf(const std::function<bool(int index, const tsSIMULATOR_LOG& entry)>& unwanted) {
  const int count = SimulatorLog_Count();
  // Starting from none means that an active entry which is removed needs no case of its own.
  const uint16_t active = std::exchange(active_index, kNoSimulatorLogEntry);
  uint16_t kept = 0;
  for (int index = 0; index < count; ++index) {
    if (unwanted(index, entries[index])) continue;
    if (index == active) active_index = kept;
    // Since kept never exceeds index, an entry is overwritten only after it was examined. Removing
    // 1 and 3 of five copies 2 to 1 and 4 to 2, then clears 3 and 4.
    if (index != kept) Copy(entries[kept], entries[index]);
    ++kept;
  }
  for (int index = kept; index < count; ++index) Clear(entries[index]);
}

void SimulatorLog_Move(int from, int to) {
  // The first step of the loop overwrites entries[from], hence the copy. Moving 1 to 3 copies 2 to
  // 1 and 3 to 2, and then puts the copy at 3.
  const auto moved = std::make_unique<tsSIMULATOR_LOG>(entries[from]);
  const uint16_t active = active_index;
  const int step = from < to ? 1 : -1;
  for (int index = from; index != to; index += step) {
    Copy(entries[index], entries[index + step]);
    if (index + step == active) active_index = static_cast<uint16_t>(index);
  }
  Copy(entries[to], *moved);
  if (from == active) active_index = static_cast<uint16_t>(to);
}

teERROR_CODE SimulatorLog_Inspect(int index) {
  // The real sensor's object would report success and leave the last image's result standing.
  if (!CommLibIF_GetCurrent().IsSimulator()) return teERROR_CODE::NotConnected;

  tsSIMULATOR_LOG& entry = entries[index];
  ShowAsRegressionImage(entry.image);
  const teERROR_CODE code = CommLibIF_RunRegression(GUIData_RegressionImage, GUIData_RegressionResult);
  // On failure the entry keeps the result it had, although the regression image is already the new
  // one.
  if (Failed(code)) return code;

  Copy(entry.result, GUIData_RegressionResult);
  entry.processed = true;
  const bool ok = entry.result.sAttr.byDetectOk == Judgement::Ok;
  GUIData_RegressionInfo = {.byEnable = true, .byTuningState = ok ? TuningState::Ok : TuningState::Ng};
  return code;
}

void SimulatorLogUndo_Clear() {
  for (tsSIMULATOR_LOG_UNDO& slot : UsedPart(GUIData_SimulatorLogUndo)) Clear(slot);
}

void SimulatorLogUndo_Remember(int index) {
  auto& slots = GUIData_SimulatorLogUndo;
  size_t newest = UsedPart(slots).size();
  if (newest == slots.size()) {
    // The shift drops the oldest slot and frees the last one, whose three fields are all rewritten
    // below.
    std::shift_left(slots.begin(), slots.end(), 1);
    --newest;
  }
  slots[newest].used = true;
  Copy(slots[newest].image, entries[index].image);
  slots[newest].log_index = static_cast<uint16_t>(index);
}

std::optional<int> SimulatorLogUndo_Restore() {
  const std::span slots = UsedPart(GUIData_SimulatorLogUndo);
  if (slots.empty()) return std::nullopt;
  // Slots come back newest first, so each recorded place fits the list as it was right after that
  // deletion. The slot is cleared only once its image has been copied.
  const int index = SimulatorLog_Insert(slots.back().log_index, slots.back().image);
  Clear(slots.back());
  return index;
}

void ClearRegressionData() {
  Clear(GUIData_RegressionImage);
  Clear(GUIData_RegressionResult);
  Clear(GUIData_RegressionInfo);
}

void MarkRegressionDataChanged() { DataChangeObserver_SetRegisteredImageChanged(0); }

/*
 * Keeps several arrays parallel, so that one index means the same image in all of them: the
 * registered images, their results and infos, the shape tables, the area entries and the area
 * states. A new image enters at slot 0 and a deleted one is closed over, which keeps the used
 * slots packed from the front. TatAreaSet holds addresses into the image array, so code that
 * moves, clears or replaces its entries binds them again afterwards. Each tool also has copies of
 * its own, which do not follow the shared list by themselves: callers store them after a change.
 */
#include "SharedSource/ControlLayer/TuningBuffers.h"

#include <algorithm>
#include <iterator>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

template <typename List>
void InsertEmpty(List& list) {
  // The last element falls off the end, so a caller that must not lose an image checks for a full
  // list first. [A, B, C] becomes [empty, A, B]; without the clear, slot 0 would still hold A.
  std::shift_right(std::begin(list), std::end(list), 1);
  Clear(list[0]);
}

template <typename List>
void Erase(List& list, size_t index) {
  // Closes the gap: erasing index 1 of [A, B, C] gives [A, C, empty]. The index must lie within
  // the list.
  std::shift_left(std::begin(list) + index, std::end(list), 1);
  Clear(list[std::size(list) - 1]);
}

TatAreaState StateOfEntry(size_t index) {
  if (!TatAreaSet.byTunigValid[index]) return TatAreaState::Empty;
  // A position result of None does not rule an image out; a judgement other than None and Ok does.
  const uint8_t position = TatAreaSet.sAreaSensorTAT[index].sRegAreaSensorInfo.byPositionResult;
  return position == Judgement::None || position == Judgement::Ok ? TatAreaState::Valid : TatAreaState::Unusable;
}

void SetToolBlock(tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& entry, const tsTAT_TOOL_INFO_AREA& block) {
  entry.sRegAreaSensorInfo.byNgImageStatus = block.byNgImageStatus;
  entry.sRegAreaSensorInfo.sAreaTuningConfig = block.sAreaTuningConfig;
}

}  // namespace

int RegisteredImageCount() {
  return static_cast<int>(std::ranges::count_if(GUIData_RegisteredImageInfo, &tsREGRESSION_INFO::byEnable));
}

uint8_t LeadingImageCount(const PerRegisteredImage<tsREGRESSION_INFO>& infos) {
  // For slots that are used, used, free, used this gives 2, where RegisteredImageCount would count
  // 3.
  return static_cast<uint8_t>(std::ranges::find_if_not(infos, &tsREGRESSION_INFO::byEnable) - infos.begin());
}

void MarkRegisteredImagesChanged() {
  for (size_t i = 0; i < CommData_RegisteredImages.size(); ++i) DataChangeObserver_SetRegisteredImageChanged(i);
}

void MarkImagesUnregistered(bool unregistered) {
  // Free slots are never marked, and false takes the mark off every slot.
  for (tsREGRESSION_INFO& info : GUIData_RegisteredImageInfo) info.byUnregist = unregistered && info.byEnable;
}

bool HasUnregisteredImages() {
  return std::ranges::any_of(GUIData_RegisteredImageInfo, &tsREGRESSION_INFO::byUnregist);
}

void AssignImageToVsa(tsREGRESSION_INFO& info, uint8_t tool) {
  info.byVsaNum = tool;
  info.byVsaKind = TypeOfVsa(tool);
  info.byBankNo = RunningBankNumber();
}

bool CropToBankPicture(tsREGRESSION_IMAGE& image) {
  return DrawCore_RecropImageSet(SensorCameraKind(), image.sImageSet, BankPictureArea());
}

bool CropRegisteredImages() {
  // Relies on the used slots being packed from the front. A failure stops at that image, with the
  // earlier ones already cropped and reported as changed.
  for (int i = 0; i < RegisteredImageCount(); ++i) {
    if (!CropToBankPicture(CommData_RegisteredImages[i])) return false;
    DataChangeObserver_SetRegisteredImageChanged(i);
  }
  return true;
}

void BindTuningImages() {
  for (size_t i = 0; i < CommData_RegisteredImages.size(); ++i) {
    // The address follows from the index alone. An entry that moves takes its old address along:
    // after an insert, the one now at 1 would still point at image 0.
    TatAreaSet.sAreaSensorTAT[i].pbyRegressionImageStructTopAddress =
        WritableBytesOf(CommData_RegisteredImages[i]).data();
  }
}

void InsertTuningImage() {
  InsertEmpty(TatShapeTables);
  InsertEmpty(TatAreaSet.byTunigValid);
  InsertEmpty(TatAreaSet.sAreaSensorTAT);
  InsertEmpty(TatAreaStates);
  BindTuningImages();
}

void DeleteTuningImage(size_t index) {
  Erase(TatShapeTables, index);
  Erase(TatAreaSet.byTunigValid, index);
  Erase(TatAreaSet.sAreaSensorTAT, index);
  Erase(TatAreaStates, index);
  BindTuningImages();
}

void InsertRegisteredImage(uint8_t tool) {
  InsertEmpty(CommData_RegisteredImages);
  InsertEmpty(CommData_RegisteredResults);
  InsertEmpty(GUIData_RegisteredImageInfo);
  // Of the tool's own copies only the area entries are moved here; its images, infos and results
  // are replaced as a whole by StoreTuningCopies.
  if (IsVsaSlot(tool)) InsertEmpty(GUIData_TuningAreaInfo[tool]);
  InsertTuningImage();
}

void DeleteRegisteredImage(size_t index, uint8_t tool) {
  Erase(CommData_RegisteredImages, index);
  Erase(CommData_RegisteredResults, index);
  Erase(GUIData_RegisteredImageInfo, index);
  if (IsVsaSlot(tool)) Erase(GUIData_TuningAreaInfo[tool], index);
  DeleteTuningImage(index);
}

void SetTuningImageList(const tsREGRESSION_AREA_SENSOR_TAT_SET& set) {
  Copy(TatAreaSet, set);
  // The incoming set carries the addresses it was made with, so they are replaced before the
  // entries are used.
  BindTuningImages();
  for (size_t i = 0; i < TatAreaStates.size(); ++i) TatAreaStates[i] = StateOfEntry(i);
}

void SetAreaTuningEntry(size_t index, const tsREGRESSION_INFO& info, const tsTAT_TOOL_INFO_AREA& block) {
  tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& entry = TatAreaSet.sAreaSensorTAT[index];
  entry.sRegAreaSensorInfo.sAreaRegressionInfo = {
      .byEnable = info.byEnable, .byVsaNum = info.byVsaNum, .byTuningState = info.byTuningState};
  SetToolBlock(entry, block);
  TatAreaSet.byTunigValid[index] = true;
  BindTuningImages();
}

tsTAT_TOOL_INFO_AREA ToolBlockOf(const tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& entry) {
  return {.byNgImageStatus = entry.sRegAreaSensorInfo.byNgImageStatus,
          .sAreaTuningConfig = entry.sRegAreaSensorInfo.sAreaTuningConfig};
}

void StoreTuningCopies(uint8_t tool) {
  // kNoVsa is an ordinary case and returns before anything is recorded.
  if (tool == kNoVsa || RecordError(!IsVsaSlot(tool))) return;
  Copy(GUIData_TuningImages[tool], CommData_RegisteredImages);
  Copy(GUIData_TuningImageInfo[tool], GUIData_RegisteredImageInfo);
  Copy(GUIData_TuningResults[tool], CommData_RegisteredResults);
}

void StoreAreaTuningCopy(uint8_t tool, size_t index) {
  if (auto* copy = GUIData_GetTuningAreaInfo(tool, index)) {
    SetToolBlock(*copy, ToolBlockOf(TatAreaSet.sAreaSensorTAT[index]));
  }
}

void ClearTuningImages(bool also_area) {
  Clear(TatShapeTables);
  if (also_area) Clear(TatAreaSet);
  // Needed because clearing TatAreaSet wipes the image addresses as well.
  BindTuningImages();
  Clear(TatAreaStates);
}

void ClearRegisteredImages() {
  Clear(CommData_RegisteredImages);
  Clear(GUIData_RegisteredImageInfo);
  Clear(CommData_RegisteredResults);
  MarkRegisteredImagesChanged();
  ClearTuningImages(true);
}

void ClearTuningCopies(size_t tool) {
  if (RecordError(!IsVsaSlot(tool))) return;
  Clear(GUIData_TuningImages[tool]);
  Clear(GUIData_TuningImageInfo[tool]);
  Clear(GUIData_TuningAreaInfo[tool]);
  Clear(GUIData_TuningResults[tool]);
}

void ClearAllTuningData() {
  ClearRegisteredImages();
  for (size_t tool = 0; tool < VSA_MAX_NUM; ++tool) ClearTuningCopies(tool);
}

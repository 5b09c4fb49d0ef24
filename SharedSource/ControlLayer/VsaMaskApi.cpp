/*
 * Edits the stored settings of area tools, namely their mask list and their range of colours, and
 * resets the eraser. Functions that take a tool index check it first, and then either write to the
 * tool's record or hand a context to the mask and editor functions. A new range has to be in the
 * record before ApplyDetectRange is called, because that call is given only the index and not the
 * range.
 */
#include "SharedSource/ControlLayer/VsaMaskApi.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaEditing.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"
#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

size_t MaskCount(const tsAREACOLORSENSORREGISTERSETTING& area) {
  return UsedMaskCount(area.sTemplateMaskVectorItems.byCount);
}

}  // namespace

Result qtxAddVsaAreaMask(int16_t vsa, uint8_t valid, uint32_t* full) {
  if (RecordError(!full)) return Result::InvalidArgument;
  *full = false;
  // The sensor takes a mask only as masking or not, and would refuse the whole tool when it is sent.
  if (RecordError(!IsValidVsaIndex(vsa) || valid > TRUE)) return Result::InvalidArgument;
  const auto* area = GetAreaVsaRecord(vsa);
  if (RecordError(!area)) return Result::NotAllowed;
  *full = MaskCount(*area) >= MAX_VECTORITEM_COUNT;
  // The count is also the index of the first free slot: with 3 masks in slots 0 to 2, the new one
  // goes to slot 3. The test for a full list keeps that index within bounds.
  return *full ? Result::Refused : ArrangeMaskRegion_Add(ArrangeMask_GetContext(vsa, MaskCount(*area)).value(), valid);
}

Result qtxUndoVsaAreaMask(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  const auto* area = GetAreaVsaRecord(vsa);
  if (RecordError(!area)) return Result::NotAllowed;
  if (MaskCount(*area) == 0) return Result::Ok;
  // The list is ended at its last used index: with 3 masks that is 2, which leaves masks 0 and 1.
  const auto last = ArrangeMask_GetContext(vsa, MaskCount(*area) - 1);
  return last && ArrangeMask_EndList(*last) ? Result::Ok : Result::InvalidArgument;
}

Result qtxAllDeleteVsaAreaMask(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  auto* area = GetAreaVsaRecord(vsa);
  if (RecordError(!area)) return Result::NotAllowed;
  std::ranges::fill(WritableBytesOf(area->sTemplateMaskVectorItems), UINT8_MAX);
  // Has to come after the fill, which overwrites byCount as well.
  area->sTemplateMaskVectorItems.byCount = 0;
  return Result::Ok;
}

Result qtxUpdateValidRegionVsaArea(int16_t vsa) {
  if (RecordError(!IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  const bool updated = AreaAlgoWrapper_UpdateValidRegion(AreaAlgoWrapper_GetAreaContext(vsa).value());
  return updated ? Result::Ok : Result::NotAllowed;
}

Result qtxSetVsaHSV(int16_t vsa, uint16_t hue_low, uint16_t hue_high, uint16_t saturation_low, uint16_t saturation_high,
                    uint16_t value_low, uint16_t value_high, uint32_t mode) {
  // Either hue may be the larger one, so both are held against the limit. For saturation and
  // value, low <= high makes it enough to check the high end.
  const bool in_range = std::max(hue_low, hue_high) <= AREA_HSV_H_MAX && saturation_low <= saturation_high &&
                        saturation_high <= AREA_HSV_S_MAX && value_low <= value_high && value_high <= AREA_HSV_V_MAX;
  if (RecordError(!IsValidVsaIndex(vsa) || !in_range || mode > HsvMode::Fresh)) return Result::InvalidArgument;
  auto* area = GetAreaVsaRecord(vsa);
  if (RecordError(!area)) return Result::NotAllowed;

  tsAREAHSVTHRESHOLD& range = area->sAreaTuningConfig.sAreaHsvThreshold;
  if (GetVsaKind(vsa) == VsaType::ColorArea) {
    // Recorded, yet reported as Ok. It returns before anything is written, so the tool's earlier
    // range stays.
    if (RecordError(mode == HsvMode::StoreOnly)) return Result::Ok;
    Copy(range.awThresholdH, {hue_low, hue_high});
    Copy(range.awThresholdS, {saturation_low, saturation_high});
    area->sAreaTuningConfig.sAreaExtractHsvSettings.byExtractTotalNum = 0;
  }
  // Stands outside the branch above because the value range is stored for mono and colour tools
  // alike.
  Copy(range.awThresholdV, {value_low, value_high});
  range.byValid = true;
  return mode == HsvMode::StoreOnly ? Result::Ok : ApplyDetectRange(vsa, mode == HsvMode::Fresh);
}

Result qtxClearUndoVsaDetectRange() { return ApplyDetectRange(GUIData_SystemInfo.active_vsa, true); }

Result qtxClearVsaExtractAll() {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  auto* area = GetAreaVsaRecord(vsa);
  if (RecordError(!area)) return Result::NotAllowed;

  tsAREAHSVTHRESHOLD& range = area->sAreaTuningConfig.sAreaHsvThreshold;
  if (GetVsaKind(vsa) == VsaType::ColorArea) {
    Clear(range.awThresholdH);
    Clear(range.awThresholdS);
  }
  Clear(range.awThresholdV);
  range.byValid = false;
  area->sAreaTuningConfig.sAreaExtractHsvSettings.byExtractTotalNum = 0;
  return ApplyDetectRange(vsa, true);
}

Result qtxClearEraser() {
  // With all three slots on the same index, no step is left to go back to. Every mask in the ring
  // is refilled, not just the current one.
  EraserRing.current_slot = EraserRing.oldest_slot = EraserRing.newest_slot = 0;
  for (EraserMask& mask : EraserRing.masks) mask.fill(kEraserKept);
  DataChangeObserver_PatternChanged.Set();
  return Result::Ok;
}

#include "SharedSource/ControlLayer/Accessors/LogSnapshots.h"

#include "SharedSource/ControlLayer/Accessors/ImagePlacement.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/CheckedElement.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

namespace accessors {
namespace {

LoggedVsa LoggedVsaOf(const tsSENSOR_SETTING& setting, const tsSENSORRESULT& result) {
  const uint8_t type = result.bySensorType;
  LoggedVsa vsa = {VsaNameOf(setting.acSensorName), type, result.byResult};
  if (!CheckMeasuringVsa(type)) return vsa;
  // A pattern that was not found has no score, whatever its record holds.
  if (ScoresOf(type, result).detected_count != 0) vsa.value = MeasuredValueOf(type, result);
  vsa.thresholds = ThresholdsOf(type, OperationOf(type, setting));
  return vsa;
}

// `info` is null when the image has no result.
LoggedResult ReadResult(const tuLOGGED_IMAGE& entry, const tsVSA_RUNNING_INFO* info, bool lacks_details,
                        uint8_t active_vsa) {
  LoggedResult result;
  const tsBANK_LIST* running_bank = CommData_GetBankListEntry(RunningBankNumber());
  const tsLOGGED_IMAGE_COLOR& head = entry.sLoggedImageColor;
  if (!running_bank || !head.byEnable) return result;
  result.valid = true;
  result.image_number = head.wLogNo;
  result.lacks_picture_area = !CoversPictureArea(head.sImageSetColor.sArea);
  result.has_result = info != nullptr;
  result.lacks_details = lacks_details;
  if (!info) return result;

  result.setting_matches = info->dwSensorSettingChangeCounter == running_bank->dwSensorSettingChangeCounter &&
                           info->byActiveBankNo == RunningBankNumber();
  result.trigger_number = info->dwBankTriggerNo;
  result.bank_number = info->byActiveBankNo;
  result.bank_name = WideNameOf(info->sSettingInfo.sBankName.awcBankName);
  if (lacks_details) return result;

  result.active_vsa = active_vsa;
  result.running_time = info->dwRunningTimer;
  result.detect_time = info->dwDetectTime;
  result.judgement = info->byDetectOk;
  result.light_adjust = info->sSettingInfo.sLightAdjust.byEnable;
  for (int index = 0; index < VSA_MAX_NUM; ++index) {
    result.vsas[index] = LoggedVsaOf(info->sSettingInfo.asSensor[index], info->asSensorResult[index]);
  }
  return result;
}

const tuIMAGE_SET* FindImage(ImageSource source, int16_t index) {
  if (source == ImageSource::Live) return &CommData_MonitorData.image.Current();
  if (source == ImageSource::History) {
    const tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(index);
    return entry ? &ImageSetOf(*entry) : nullptr;
  }
  const tsSIMULATOR_LOG* entry = CheckedElement(GUIData_SimulatorLog.entries, index);
  return entry ? &ImageSetOf(entry->image) : nullptr;
}

}  // namespace

LoggedResult ReadHistoryResult(int16_t index) {
  tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(index);
  if (!entry) return {};
  const tsLOGGED_IMAGE_COLOR& head = entry->sLoggedImageColor;
  return ReadResult(*entry, head.byAttr ? &LoggedResultOf(*entry) : nullptr, head.byLoggedImageWithoutAttr,
                    GUIData_ViewState.history_active_vsa);
}

LoggedResult ReadSimulatorLogResult(int16_t index) {
  const tsSIMULATOR_LOG* entry = CheckedElement(GUIData_SimulatorLog.entries, index);
  if (!entry) return {};
  if (!entry->used) return {.valid = true};
  return ReadResult(entry->image, entry->processed ? &entry->result.sAttr : nullptr, false,
                    GUIData_ViewState.regression_active_vsa);
}

void FullImage::Load(ImageSource source, int16_t index) {
  const tuIMAGE_SET* image = FindImage(source, index);
  valid = image && PlaceInFrame(*image, placed);
  if (!valid) return;
  bytes_of_pixel = BytesOfPixel();
  if (CommData_IsColorSensor()) packed.uColor = image->sImageSetColor.uColor;
  packed.uMono = GreyPlane(*image);
  area = image->sImageSetColor.sArea;
  width = area.wWidth / COORDINATESCALING;
  height = area.wHeight / COORDINATESCALING;
}

}  // namespace accessors

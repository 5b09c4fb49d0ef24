/*
 * Answers questions about the connected sensor by reading the mirrored records at the moment of
 * the call; nothing is cached here, so an answer can change when the records do.
 */
#include "SharedSource/DataIO/Model/SensorFacts.h"

#include <algorithm>

#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

bool HasAutoFocus() { return CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus.byAutoFocus == FocusKind::Auto; }

tsRECT_AREA BankPictureArea() {
  const tsSCREEN_AREA& screen = CurrentPicture().sScreenArea;
  return screen.byMaximizeArea ? kWholeImageArea : screen.sArea;
}

uint8_t SensorCameraKind() { return CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind; }

uint8_t SensorImageForm() { return CommData_IsColorSensor() ? CameraKind::Color : CameraKind::Mono; }

uint16_t PictureLogCapacityOfKind() {
  return CommData_IsColorSensor() ? COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM;
}

uint16_t PictureLogCapacity() {
  const uint16_t recorded = CommData_SystemInfo.wMaxLogImageAvailable;
  // The clamp covers only a recorded figure: with room for 300 log entries, 500 gives 300 and 120
  // stays 120, while 0 takes the kind's own capacity.
  if (recorded == 0) return PictureLogCapacityOfKind();
  return std::min<uint16_t>(recorded, LOG_IMAGE_MAX_NUM);
}

const tsSETTING_CHANGE_INFO& SettingChangeInfo() { return CommData_MonitorData.state.Current().sSettingChangeInfo; }

uint8_t RunningBankNumber() { return SettingChangeInfo().byActiveBankNo; }

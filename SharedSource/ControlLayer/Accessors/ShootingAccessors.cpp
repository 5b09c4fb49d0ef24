/*
 * Loads the snapshots behind the shooting getters from the camera's specification, the running
 * bank's common settings and the last inspection. Fixed abilities are gathered apart from the
 * bank's settings, and list lengths reported by the sensor are limited before anything is copied.
 */
#include "SharedSource/ControlLayer/Accessors/ShootingAccessors.h"

#include <algorithm>

#include "SharedSource/ControlLayer/Accessors/Sources.h"

using namespace accessors;

void ShootingConditionAccessor::LoadData() {
  LoadAbilities();
  trigger_ = TriggerSettingsOf(CurrentCommon().sTriggerSetting);
  picture_ = CurrentCommon().sPicture;
  // Derived from picture_, which must be assigned before this.
  exposure_ = ExposureTimesOf(picture_);
  focus_value_ = RunningInfo().byFocusValue;
  common_focus_ = CommData_SystemSetting.byCommonAutoFocus;
}

void ShootingConditionAccessor::LoadAbilities() {
  const tsCAMERA_SPEC& camera = CameraSpec();
  focus_distance_ = camera.byFocusDistanceKind;
  color_type_ = camera.byCmosSensorKind;
  has_auto_focus_ = HasAutoFocus();
  // Positions run from 0 over both ranges: near 30 and far 70 give a maximum of 100.
  max_focus_position_ = camera.sAutoFocus.wNearRange + camera.sAutoFocus.wFarRange;
  has_capture_size_ = true;
  if (!RecordError(focus_distance_ > FocusDistanceKind::Last)) {
    // Only a colour sensor with the Standard distance has no zoom. For an unknown distance kind,
    // has_zoom_ keeps its former value.
    has_zoom_ = focus_distance_ != FocusDistanceKind::Standard || !CommData_IsColorSensor();
  }
  has_color_filter_ = CommData_IsColorSensor();
  max_brightness_ = CommData_SystemInfo.sProof.sBrightnessTablePulse.byBrightnessTableActiveSize;
  max_brightness_dc_ = CommData_SystemInfo.sProof.sBrightnessTableDC.byBrightnessTableActiveSize;
}

void AutoFocusResultAccessor::LoadData() {
  const tsADJUSTFOCUSRESULT& result = CommData_AutoFocusResult.sAdjustFocusResult;
  RecordError(result.wFoundCount > SHORT_MAX);
  // The limit keeps the copy inside positions_; a larger count is cut to the array's size.
  count_ = std::min<int32_t>(result.wFoundCount, MAX_ADJUSTFOCUS_RESULTCOUNT);
  positions_ = {};
  std::copy_n(result.awFoundPositions, count_, positions_.begin());
}

void ShootingMasterImageAccessor::LoadData() {
  has_master_image_ = CurrentCommon().sMasterImage.byEnable;
  waits_for_trigger_ = SensorState().byWaitForTrigger;
  light_adjust_ = CurrentCommon().sLightAdjust;
  detect_time_ = RunningInfo().dwDetectTime;
  color_type_ = SensorCameraKind();
}

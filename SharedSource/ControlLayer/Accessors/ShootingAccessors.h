// How the running bank takes its pictures.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/BankValues.h"

// Answers two kinds of question from one snapshot: the abilities and limits of the camera, and the
// values now set for the running bank. LoadData fills both, the abilities through LoadAbilities,
// and the getters only read members or constants. Limits and settings therefore come from the same
// load and can be compared with each other.
class ShootingConditionAccessor : public AccessorBase {
 public:
  // What the sensor can do.
  int32_t GetFocusDistanceType() const { return Loaded(focus_distance_); }
  int32_t GetColorType() const { return Loaded(color_type_); }
  bool GetAutoFocus() const { return Loaded(has_auto_focus_); }
  // The lowest position is fixed, since the maximum is the length of the whole focus range and not
  // an end point.
  int32_t GetMinFocusPosition() const { return Loaded(0); }
  int32_t GetMaxFocusPosition() const { return Loaded(max_focus_position_); }
  uint8_t GetMinFocusValue() const { return Loaded(FOCUS_EVALUATION_VALUE_MIN); }
  uint8_t GetMaxFocusValue() const { return Loaded(FOCUS_EVALUATION_VALUE_MAX); }
  // True after any load, whatever the camera; false only before the first one.
  bool GetEnabledCaptureSize() const { return Loaded(has_capture_size_); }
  bool GetEnabledZoom() const { return Loaded(has_zoom_); }
  bool GetEnabledColorFilter() const { return Loaded(has_color_filter_); }
  // Centre and size are both worked out from kWholeImageArea, so they always describe the same
  // rectangle.
  tsPOINT GetDefaultCaptureCenter() const { return accessors::CenterOf(Loaded(kWholeImageArea)); }
  tsSIZE GetDefaultCaptureSize() const { return accessors::SizeOf(Loaded(kWholeImageArea)); }
  int16_t GetMinBrightLevel() const { return Loaded(BRIGHTNESS_MIN); }
  // The number of active entries in the pulse table, while GetMaxBrightLevelDC uses the DC table;
  // the two limits can differ.
  int16_t GetMaxBrightLevel() const { return Loaded(max_brightness_); }
  int16_t GetMinBrightLevelDC() const { return Loaded(BRIGHTNESS_MIN); }
  int16_t GetMaxBrightLevelDC() const { return Loaded(max_brightness_dc_); }

  // How it is set.
  tsTRIGGER_SETTINGS GetTriggerSetting() const { return Loaded(trigger_); }
  // The position that is set in the bank, in contrast to GetFocusValue, which tells how the image
  // turned out.
  int32_t GetFocusPosition() const { return Loaded(picture_.wAutoFocusAdjustPosition); }
  // Comes from the last inspection and not from the bank's settings.
  uint8_t GetFocusValue() const { return Loaded(focus_value_); }
  // A system setting, so it does not change with the bank.
  bool GetAutoFocusSameAll() const { return Loaded(common_focus_); }
  bool GetZoomState() const { return Loaded(picture_.byDoubleZoom); }
  tsPOINT GetCaptureCenter() const { return accessors::CenterOf(Loaded(picture_.sScreenArea.sArea)); }
  tsSIZE GetCaptureSize() const { return accessors::SizeOf(Loaded(picture_.sScreenArea.sArea)); }
  bool GetMaximizeCaptureSize() const { return Loaded(picture_.sScreenArea.byMaximizeArea); }
  int16_t GetBrightLevel() const { return Loaded(picture_.wBrightness); }
  // Worked out together with the DC time from picture_ while loading, so both fit the brightness
  // settings of this snapshot.
  int32_t GetExposureTime() const { return Loaded(exposure_.pulse); }
  int32_t GetExposureTimeDC() const { return Loaded(exposure_.dc); }
  bool GetLightState() const { return Loaded(picture_.byInternalLight); }
  int32_t GetBrightnessMode() const { return Loaded(picture_.byBrightnessMode); }
  int32_t GetLightingMode() const { return Loaded(picture_.byLightingMode); }
  int32_t GetColorFilter() const { return Loaded(picture_.byColorFilterKind); }

 private:
  // Stands in for both brightness limits until LoadAbilities has read the real table sizes.
  static constexpr int16_t kDefaultMaxBrightness = 100;

  void LoadData() override;
  void LoadAbilities();

  // These starting values hold until the first load. An unknown kind read later is stored here as
  // it is, and only the zoom ability is left untouched.
  uint8_t focus_distance_ = FocusDistanceKind::Last;
  uint8_t color_type_ = CameraKind::Color;
  bool has_auto_focus_ = true;
  int32_t max_focus_position_ = 0;
  bool has_capture_size_ = false;
  bool has_zoom_ = false;
  bool has_color_filter_ = false;
  int16_t max_brightness_ = kDefaultMaxBrightness;
  int16_t max_brightness_dc_ = kDefaultMaxBrightness;

  tsTRIGGER_SETTINGS trigger_ = {};
  // A copy, so the capture area, brightness and lighting getters agree with each other until the
  // next load.
  tsPICTURE_SETTING picture_ = {};
  accessors::ExposureTimes exposure_ = {};
  uint8_t focus_value_ = 0;
  bool common_focus_ = false;
};

// The positions at which the last auto-focus run found the image sharp.
class AutoFocusResultAccessor : public AccessorBase {
 public:
  // Never more than GetMaxCount, even if the sensor reports more positions.
  int16_t GetCount() const { return Loaded(count_); }
  int16_t GetMaxCount() const { return Loaded(MAX_ADJUSTFOCUS_RESULTCOUNT); }
  // Places from GetCount up to the maximum read 0, because each load clears the array before
  // copying. A 0 there is no found position.
  int32_t GetPosition(int16_t index) const { return At(positions_, index); }

 private:
  void LoadData() override;

  int16_t count_ = 0;
  std::array<uint16_t, MAX_ADJUSTFOCUS_RESULTCOUNT> positions_ = {};
};

// Brings together what is needed around the master image: whether one exists, the light adjustment
// area, and the trigger state and time of the sensor.
class ShootingMasterImageAccessor : public AccessorBase {
 public:
  bool GetMasterImageExist() const { return Loaded(has_master_image_); }
  bool GetWaitForTriggerFlg() const { return Loaded(waits_for_trigger_); }
  bool GetEnableLightAdjust() const { return Loaded(light_adjust_.byEnable); }
  tsPOINT GetLightAdjustCenter() const { return accessors::CenterOf(Loaded(light_adjust_.sArea)); }
  tsSIZE GetLightAdjustSize() const { return accessors::SizeOf(Loaded(light_adjust_.sArea)); }
  // Independent of the bank: the default stays the same whether or not light adjustment is
  // enabled.
  tsPOINT GetLightAdjustCenterDef() const { return accessors::CenterOf(Loaded(kDefaultLightAdjustArea)); }
  tsSIZE GetLightAdjustSizeDef() const { return accessors::SizeOf(Loaded(kDefaultLightAdjustArea)); }
  int32_t GetDetectTime() const { return Loaded(detect_time_); }
  int32_t GetColorType() const { return Loaded(color_type_); }

 private:
  // Shared by both default getters, so a change here moves centre and size together.
  static constexpr tsRECT_AREA kDefaultLightAdjustArea = {495, 495, 600, 600};

  void LoadData() override;

  bool has_master_image_ = false;
  bool waits_for_trigger_ = false;
  tsLIGHT_ADJUST_SETTING light_adjust_ = {};
  uint32_t detect_time_ = 0;
  uint8_t color_type_ = CameraKind::Color;
};

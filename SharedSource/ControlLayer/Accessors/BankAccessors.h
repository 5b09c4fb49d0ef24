// The lists of banks, switching between them, and a bank's outputs.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/BankValues.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"

// The sensor's banks. A thumbnail lies in the data model, and holds until the list is next read.
class SelectBankAccessor : public AccessorBase {
 public:
  int16_t GetActiveBankNumber() const { return Loaded(active_bank_); }
  int16_t GetInternalBankNumber() const { return Loaded(internal_bank_); }
  bool GetOuterBankSwitch() const { return Loaded(external_switch_); }
  bool GetAutoFocusSameAll() const { return Loaded(common_focus_); }

  int16_t GetMaxBankCount() const { return Loaded(bank_count_); }
  bool GetConfigured(int16_t bank) const { return At(banks_, bank).configured; }
  const char16_t* GetBankName(uint16_t bank) const { return Has(banks_, bank) ? banks_[bank].name.data() : nullptr; }
  tsTRIGGER_SETTINGS GetTriggerSetting(uint16_t bank) const { return At(banks_, bank).trigger; }
  bool GetPosVsaState(int16_t bank) const { return At(banks_, bank).has_position_vsa; }
  uint16_t GetValidVsaCount(int16_t bank) const { return At(banks_, bank).vsa_count; }
  bool GetThumbnailState(int16_t bank) const { return At(banks_, bank).has_thumbnail; }
  const void* GetThumbnailImage(int16_t bank) const { return At(banks_, bank).thumbnail; }
  int16_t GetBytesOfPixel() const { return Loaded(bytes_of_pixel_); }
  int16_t GetBytesOfPixelMono() const { return Loaded(MONO_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetThumbnailWidth() const { return Loaded(kThumbnailWidth); }
  int16_t GetThumbnailHeight() const { return Loaded(kThumbnailHeight); }

 private:
  void LoadData() override;

  int16_t active_bank_ = -1;
  int16_t internal_bank_ = -1;
  bool external_switch_ = false;
  bool common_focus_ = false;
  int16_t bank_count_ = BANK_MAX_NUM;
  accessors::BankSummaries banks_ = {};
  int16_t bytes_of_pixel_ = COLOR_IMAGE_BYTES_OF_PIXEL;
};

// The same for the backup file that was last listed.
class ZuaBankListAccessor : public AccessorBase {
 public:
  int16_t GetBytesOfPixel() const { return Loaded(bytes_of_pixel_); }
  int16_t GetBytesOfPixelMono() const { return Loaded(MONO_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetThumbnailWidth() const { return Loaded(kThumbnailWidth); }
  int16_t GetThumbnailHeight() const { return Loaded(kThumbnailHeight); }
  int16_t GetMaxBankCount() const { return Loaded(BANK_MAX_NUM); }
  bool GetConfigured(int16_t bank) const { return At(banks_, bank).configured; }
  const char16_t* GetBankName(uint16_t bank) const { return Has(banks_, bank) ? banks_[bank].name.data() : nullptr; }
  tsTRIGGER_SETTINGS GetTriggerSetting(uint16_t bank) const { return At(banks_, bank).trigger; }
  bool GetPosVsaState(int16_t bank) const { return At(banks_, bank).has_position_vsa; }
  uint16_t GetValidVsaCount(int16_t bank) const { return At(banks_, bank).vsa_count; }
  bool GetThumbnailState(int16_t bank) const { return At(banks_, bank).has_thumbnail; }
  const void* GetThumbnailImage(int16_t bank) const { return At(banks_, bank).thumbnail; }

 private:
  void LoadData() override;

  accessors::BankSummaries banks_ = {};
  int16_t bytes_of_pixel_ = COLOR_IMAGE_BYTES_OF_PIXEL;
};

class ChangeBankSettingAccessor : public AccessorBase {
 public:
  bool GetOuterProgramSwitch() const { return Loaded(external_switch_); }
  bool GetAutoFocusSameAll() const { return Loaded(common_focus_); }
  bool GetAutoFocus() const { return Loaded(has_auto_focus_); }
  // Whether any input selects the bank.
  bool GetBankBitExists() const { return Loaded(has_bank_input_); }

 private:
  void LoadData() override;

  bool external_switch_ = false;
  bool common_focus_ = false;
  bool has_auto_focus_ = false;
  bool has_bank_input_ = false;
};

// One bank of the cache. When the cache lacks it, the snapshot is not valid and keeps its values.
class TemporaryBankAccessor : public AccessorBase {
 public:
  // An index that names no bank is recorded and changes nothing.
  void SetIndex(int16_t bank);

  int16_t GetIndex() const { return Loaded(index_); }
  bool GetValid() const { return Loaded(valid_); }
  bool GetConfigured() const { return Loaded(configured_); }
  const char16_t* GetBankName() const { return Loaded(name_.data()); }
  bool GetMasterImageExist() const { return Loaded(has_master_image_); }
  tsTRIGGER_SETTINGS GetTriggerSetting() const { return Loaded(trigger_); }
  int16_t GetBrightLevel() const { return Loaded(picture_.wBrightness); }
  int32_t GetExposureTime() const { return Loaded(exposure_.pulse); }
  int32_t GetExposureTimeDC() const { return Loaded(exposure_.dc); }
  bool GetLightState() const { return Loaded(picture_.byInternalLight); }
  int32_t GetBrightnessMode() const { return Loaded(picture_.byBrightnessMode); }
  int32_t GetLightingMode() const { return Loaded(picture_.byLightingMode); }
  int32_t GetColorFilter() const { return Loaded(picture_.byColorFilterKind); }
  int16_t GetFocusPosition() const { return Loaded(picture_.wAutoFocusAdjustPosition); }
  bool GetZoomState() const { return Loaded(picture_.byDoubleZoom); }
  tsPOINT GetCaptureCenter() const { return accessors::CenterOf(Loaded(picture_.sScreenArea.sArea)); }
  tsSIZE GetCaptureSize() const { return accessors::SizeOf(Loaded(picture_.sScreenArea.sArea)); }
  bool GetMaximizeCaptureSize() const { return Loaded(picture_.sScreenArea.byMaximizeArea); }
  bool GetEnableLightAdjust() const { return Loaded(light_adjust_.byEnable); }
  tsPOINT GetLightAdjustCenter() const { return accessors::CenterOf(Loaded(light_adjust_.sArea)); }
  tsSIZE GetLightAdjustSize() const { return accessors::SizeOf(Loaded(light_adjust_.sArea)); }
  int32_t GetOutPattern(int16_t output) const { return At(out_patterns_, output); }
  bool GetTriggerError() const { return Loaded(trigger_error_); }
  int32_t GetTotalType() const { return Loaded(total_type_); }

 private:
  void LoadData() override;

  int16_t index_ = 0;
  bool valid_ = false;
  bool configured_ = false;
  accessors::WideName name_ = {};
  bool has_master_image_ = false;
  tsTRIGGER_SETTINGS trigger_ = {};
  tsPICTURE_SETTING picture_ = {};
  accessors::ExposureTimes exposure_ = {};
  tsLIGHT_ADJUST_SETTING light_adjust_ = {};
  std::array<uint8_t, MAX_OUT_NUM> out_patterns_ = {};
  bool trigger_error_ = false;
  uint8_t total_type_ = TotalType::AllOk;
};

class OutputPatternAccessor : public AccessorBase {
 public:
  int32_t GetPattern(int16_t output) const { return At(patterns_, output); }
  bool GetTriggerError() const { return Loaded(trigger_error_); }
  int32_t GetTotalType() const { return Loaded(total_type_); }

 private:
  void LoadData() override;

  std::array<uint8_t, MAX_OUT_NUM> patterns_ = {};
  bool trigger_error_ = false;
  uint8_t total_type_ = TotalType::AllOk;
};

// One logic output of the running bank or of a cached one.
class LogicOutputAccessor : public AccessorBase {
 public:
  // Clears the snapshot. An index that names no output is recorded, and the last one stays.
  void SetIndex(int16_t output);
  void SetForGuiDoc(bool cached, int16_t bank = accessors::kCurrentBank) {
    bank_ = cached ? bank : accessors::kCurrentBank;
  }

  int16_t GetIndex() const { return Loaded(index_); }
  tsLOGIC_OUTPUT GetSetting() const { return Loaded(setting_); }
  // Whether a tool that is not configured feeds the output.
  bool GetWarningExist() const { return Loaded(has_warning_); }

 private:
  void LoadData() override;

  int16_t index_ = 0;
  int16_t bank_ = accessors::kCurrentBank;
  tsLOGIC_OUTPUT setting_ = {};
  bool has_warning_ = false;
};

// The setting logic of the simulated sensor. A setting that equals the stored one changes nothing. Any other is applied
// as far as the field rules allow; if all of it was taken, whatever depends on it is checked and corrected.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/Records/Monitor.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"
#include "Simulator/Doc/SimDoc.h"
#include "Simulator/Manager/SettingFault.h"

// Bank and tool indices must be in range. In a bank mask, bit b stands for bank b.
class ConfigManager {
 public:
  explicit ConfigManager(const tsVISIONSENSOR_VERSION& model) : doc_(model) {}

  uint8_t GetCameraKind() const { return doc_.GetCameraKind(); }
  uint8_t GetAutoFocus() const { return doc_.GetAutoFocus(); }

  // The SensorMode that the sensor was last told to be in.
  uint8_t GetState() const { return state_; }
  void SetState(uint8_t state) { state_ = state; }

  const tsVISIONSENSOR_SYSTEM_SETTING& GetSystemSetting() const { return doc_.GetSystemSetting(); }
  SettingFaults SetSystemSetting(const tsVISIONSENSOR_SYSTEM_SETTING& setting);

  uint8_t GetCurrentBank() const { return GetSystemSetting().byInternalBankNo; }
  // Its counters move as a sensor's do: the running bank's when another bank starts to run or the running one is
  // stored, taken back, copied over, renamed or reset; the other one with any bank's.
  tsSETTING_CHANGE_INFO GetSettingChangeInfo() const {
    return {.byActiveBankNo = GetCurrentBank(),
            .dwActiveSettingChangeCounter = running_bank_changes_,
            .dwAnySettingChangeCounter = bank_changes_};
  }
  SettingFaults SwitchBank(uint8_t bank);

  // The working copy.
  const tsBANK_SETTING_ALL& GetBank(size_t bank) const { return doc_.GetBank(bank); }
  void GetBankSummary(size_t bank, tsBANK_LIST& summary) const;

  // Overwrites the summaries' counters, which count the changes that make a bank's tools measure something else.
  void SetBankSummaryTail(std::span<const uint32_t, BANK_MAX_NUM> change_counters);

  // Never changes whether the bank counts as configured; a copy takes that from its source.
  SettingFaults SetBankSetting(const tsBANK_SETTING_ALL& setting, size_t bank);
  SettingFaults CopyBankSetting(size_t source, size_t target);
  void DeleteBank(size_t bank);
  void ChangeBankName(const tsBANK_NAME& name, size_t bank);
  void SetMasterImage(const tsMASTER_IMAGE& image, size_t bank);
  SettingFaults SetLightAdjust(const tsLIGHT_ADJUST_SETTING& setting, size_t bank);
  SettingFaults SetFocusPosition(uint16_t position, size_t bank);
  // Nothing else in a bank depends on it.
  SettingFaults SetBrightness(uint16_t level, size_t bank);

  // Saves the banks, and marks those as configured that are not in `keep_mask`.
  void ConfirmBanks(uint32_t bank_mask, uint32_t keep_mask);

  // Takes the banks back to what was last saved.
  SettingFaults RestoreBanks(uint32_t bank_mask);

  SettingFaults SetVsa(const tsBANK_SETTING_VSA& tool, size_t bank, size_t vsa);
  SettingFaults SetVsaOperation(const tsSENSOROPERATIONSETTINGDETAIL& operation, size_t bank, size_t vsa);
  void SetVsaName(const char (&name)[MAX_SENSOR_NAME_STR_LENGTH], size_t bank, size_t vsa);
  SettingFaults SetShapeScore(uint16_t score, size_t bank, size_t vsa);
  SettingFaults SetAreaScore(uint8_t threshold_type, uint32_t low, uint32_t high, size_t bank, size_t vsa);
  void DeleteVsa(size_t bank, size_t vsa);

  // Refuses an image whose area could not be a screen area.
  static SettingFaults CheckRegressionImage(const tuIMAGE_SET& image);

 private:
  SettingFaults ApplyBankCommon(size_t bank, const tsBANK_SETTING_ALL& setting);
  SettingFaults ApplyVsa(size_t bank, size_t vsa, const tsBANK_SETTING_VSA& tool);
  bool ApplyVsaRegister(size_t bank, size_t vsa, const tsSENSORREGISTERSETTING& wanted);
  bool ApplyVsaOperation(size_t bank, size_t vsa, const tsSENSOROPERATIONSETTINGDETAIL& operation);
  void ResetBank(size_t bank);
  void PropagateFocusPosition();

  void NoteThresholdTypeChange(size_t bank, size_t vsa, uint8_t threshold_type);
  void CountBankChange(size_t bank) { ++change_counters_[bank]; }

  // For a client to tell that what it has read of the banks is stale.
  void CountSettingChange(size_t bank);

  SimDoc doc_;
  uint8_t state_ = SensorMode::Setting;
  std::array<uint32_t, BANK_MAX_NUM> change_counters_{};
  uint32_t running_bank_changes_ = 0;
  uint32_t bank_changes_ = 0;
};

// The memory of the simulated sensor: its model, its system setting and its banks. Each bank is held twice. Commands
// change the working copy; the saved one stands for what a real sensor keeps when it is switched off.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Bank.h"
#include "Common/Records/System.h"
#include "Common/Records/Version.h"

// 19 MB. Bank and tool indices must be in range.
class SimDoc {
 public:
  // Every setting starts with its default, and no bank has a master image or a tool.
  explicit SimDoc(const tsVISIONSENSOR_VERSION& model);
  SimDoc(const SimDoc&) = delete;
  SimDoc& operator=(const SimDoc&) = delete;

  uint8_t GetCameraKind() const { return model_.sProof.sCameraSpec.byCmosSensorKind; }
  uint8_t GetFocusDistanceKind() const { return model_.sProof.sCameraSpec.byFocusDistanceKind; }
  uint8_t GetAutoFocus() const { return model_.sProof.sCameraSpec.sAutoFocus.byAutoFocus; }

  // Whoever writes through these keeps to the field rules.
  tsVISIONSENSOR_SYSTEM_SETTING& GetSystemSetting() { return system_; }
  const tsVISIONSENSOR_SYSTEM_SETTING& GetSystemSetting() const { return system_; }
  tsBANK_SETTING_ALL& GetBank(size_t bank) { return working_[bank]; }
  const tsBANK_SETTING_ALL& GetBank(size_t bank) const { return working_[bank]; }
  tsBANK_SETTING_COMMON& GetBankCommon(size_t bank) { return working_[bank].sBankSettingCommon; }
  tsBANK_SETTING_VSA& GetVsa(size_t bank, size_t vsa) { return working_[bank].asBankSettingVsa[vsa]; }

  // Each stores the whole record, reserved bytes included; or nothing, and returns false, when a field breaks its rule.
  [[nodiscard]] bool SetSystemSetting(const tsVISIONSENSOR_SYSTEM_SETTING& setting);
  [[nodiscard]] bool SetBankCommon(size_t bank, const tsBANK_SETTING_COMMON& common);

  // Resets the name and every field that has a rule. The tools and the master image's pixels stay.
  void SetBankDefaults(size_t bank);

  void SetMasterImage(size_t bank, const tsMASTER_IMAGE& image);
  void ResetVsa(size_t bank, size_t vsa);

  void SaveBank(size_t bank) { saved_[bank] = working_[bank]; }
  void RestoreBank(size_t bank) { working_[bank] = saved_[bank]; }

 private:
  void SetSystemDefaults();

  const tsVISIONSENSOR_VERSION model_;
  tsVISIONSENSOR_SYSTEM_SETTING system_{};
  std::array<tsBANK_SETTING_ALL, BANK_MAX_NUM> saved_;
  std::array<tsBANK_SETTING_ALL, BANK_MAX_NUM> working_;
};

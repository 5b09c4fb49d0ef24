#include "Simulator/Doc/SimDoc.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "Simulator/Doc/SettingRules.h"

namespace {

constexpr uint8_t kErasedFlash = 0xFF;

tsBANK_NAME DefaultBankName(size_t bank) {
  return {
      {u'P', u'R', u'O', u'G', u'_', static_cast<char16_t>(u'0' + bank / 10), static_cast<char16_t>(u'0' + bank % 10)}};
}

bool ValidateSystemSetting(const tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  return sim::ObeysRules(sim::kSystemRules, setting);
}

bool ValidateBankCommon(const tsBANK_SETTING_COMMON& common) {
  return sim::ObeysRules(sim::kBankRules, common) &&
         sim::ObeysRules(sim::kScreenAreaRules, common.sPicture.sScreenArea.sArea) &&
         sim::ObeysRules(sim::kLightAdjustRules, common.sLightAdjust);
}

}  // namespace

SimDoc::SimDoc(const tsVISIONSENSOR_VERSION& model) : model_(model) {
  SetSystemDefaults();
  for (size_t bank = 0; bank < BANK_MAX_NUM; ++bank) {
    Clear(working_[bank]);
    std::ranges::fill(WritableBytesOf(GetBankCommon(bank).sMasterImage), kErasedFlash);
    SetBankDefaults(bank);
    SaveBank(bank);
  }
}

void SimDoc::SetSystemDefaults() {
  sim::SetDefaults(sim::kSystemRules, system_);
  std::ranges::transform(model_.sProof.sCameraSpec.sModelName.acModelName, system_.sMachineName.awcMachineName,
                         [](char letter) { return static_cast<char16_t>(static_cast<int8_t>(letter)); });
}

bool SimDoc::SetSystemSetting(const tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  if (!ValidateSystemSetting(setting)) return false;
  system_ = setting;
  return true;
}

bool SimDoc::SetBankCommon(size_t bank, const tsBANK_SETTING_COMMON& common) {
  if (!ValidateBankCommon(common)) return false;
  GetBankCommon(bank) = common;
  return true;
}

void SimDoc::SetBankDefaults(size_t bank) {
  tsBANK_SETTING_COMMON& common = GetBankCommon(bank);
  common.sBankName = DefaultBankName(bank);
  sim::SetDefaults(sim::kBankRules, common);
  sim::SetDefaults(sim::kScreenAreaRules, common.sPicture.sScreenArea.sArea);
  sim::SetDefaults(sim::kLightAdjustRules, common.sLightAdjust);
}

void SimDoc::SetMasterImage(size_t bank, const tsMASTER_IMAGE& image) {
  tsMASTER_IMAGE& master = GetBankCommon(bank).sMasterImage;
  master = image;
  master.byEnable = true;
  if (GetCameraKind() == CameraKind::Mono) {
    std::ranges::fill(WritableBytesOf(master.sMasterImageSet.uColor), kErasedFlash);
  }
}

void SimDoc::ResetVsa(size_t bank, size_t vsa) { Clear(GetVsa(bank, vsa)); }

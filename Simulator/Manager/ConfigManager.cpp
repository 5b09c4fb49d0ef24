/*
 * Applies settings to the banks that doc_ holds, and counts the changes so that others can notice
 * them. A full setting is taken part by part, common part first and then each tool, and the faults
 * of the parts are combined; the check of dependent values follows only if there were none. Two
 * sorts of counters are kept: change_counters_ per bank for changes in what its tools measure, and
 * bank_changes_ with running_bank_changes_ for banks that have to be read again. Changes are
 * detected by comparison with the stored values, so the counting has to come before the storing.
 */
#include "Simulator/Manager/ConfigManager.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "Simulator/Doc/SettingRules.h"
#include "Simulator/Doc/SimDocEepSensorParamData.h"
#include "Simulator/Manager/SettingChecks.h"
#include "Simulator/Manager/ToolChecks.h"

namespace {

// Where the lens of a model with another focus distance than the standard one rests.
constexpr uint16_t kOtherDistanceFocusPosition = 10;

// Bit 0 is bank 0, so mask 5 holds banks 0 and 2. The index must be below 32, the width of the
// mask.
bool HasBank(uint32_t bank_mask, size_t bank) { return (bank_mask >> bank) & 1; }

// False for any tool that is not an area tool, so callers may pass the field on without looking at
// the type first.
bool ChangesThresholdType(const tsBANK_SETTING_VSA& stored, uint8_t threshold_type) {
  return IsAreaVsa(stored.sRegisterSetting.bySensorType) &&
         stored.sOperationSetting.sArea.byHiThresholdSettingType != threshold_type;
}

// Only the master image, the register parts and the threshold types of area tools count. New
// names, scores or threshold values leave the registration as it is.
bool ChangesRegistration(const tsBANK_SETTING_ALL& stored, const tsBANK_SETTING_ALL& wanted) {
  const auto measures_the_same = [](const tsBANK_SETTING_VSA& before, const tsBANK_SETTING_VSA& after) {
    return SameBytes(before.sRegisterSetting, after.sRegisterSetting) &&
           !ChangesThresholdType(before, after.sOperationSetting.sArea.byHiThresholdSettingType);
  };
  return !SameBytes(stored.sBankSettingCommon.sMasterImage, wanted.sBankSettingCommon.sMasterImage) ||
         !std::ranges::equal(stored.asBankSettingVsa, wanted.asBankSettingVsa, measures_the_same);
}

// Takes the first pixel of each square block and does not average. With a ratio of 4, these would
// be columns 0, 4, 8 and so on of rows 0, 4, 8. The rows of the plane must follow each other
// without gaps.
template <typename Pixel>
void MakeThumbnail(const Pixel* plane, Pixel* thumbnail) {
  for (int y = 0; y < IMAGE_HEIGHT; y += THUMBNAIL_RATIO) {
    for (int x = 0; x < IMAGE_WIDTH; x += THUMBNAIL_RATIO) *thumbnail++ = plane[y * IMAGE_WIDTH + x];
  }
}

}  // namespace

SettingFaults ConfigManager::SetSystemSetting(const tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  if (SameBytes(setting, GetSystemSetting())) return SettingFault::None;
  if (!doc_.SetSystemSetting(setting)) return SettingFault::System;
  return sim::CorrectSystemSetting(doc_.GetSystemSetting());
}

SettingFaults ConfigManager::SwitchBank(uint8_t bank) {
  if (bank == GetCurrentBank()) return SettingFault::None;
  doc_.GetSystemSetting().byInternalBankNo = bank;
  // Comes after the new number is stored, so that the bank counts as the running one. On a switch
  // from 2 to 5, both counters move; counted earlier, only bank_changes_ would.
  CountSettingChange(bank);
  return sim::RevalidateBank(doc_.GetBank(bank));
}

void ConfigManager::GetBankSummary(size_t bank, tsBANK_LIST& summary) const {
  const tsBANK_SETTING_COMMON& common = GetBank(bank).sBankSettingCommon;
  Clear(summary);
  summary.sBankName = common.sBankName;
  summary.sTriggerSetting = common.sTriggerSetting;
  summary.byConfiguredBank = common.byConfiguredBank;
  std::ranges::transform(GetBank(bank).asBankSettingVsa, summary.bySensorType,
                         [](const tsBANK_SETTING_VSA& tool) { return tool.sRegisterSetting.bySensorType; });
  summary.byEnable = common.sMasterImage.byEnable;
  summary.sScreenArea = common.sPicture.sScreenArea;
  Copy(summary.abyOutPattern, common.abyOutPattern);
  summary.dwSensorSettingChangeCounter = change_counters_[bank];

  const tsMASTER_IMAGE_SET& master = common.sMasterImage.sMasterImageSet;
  // Only the image of the camera's own kind is reduced, into the thumbnail member of the same
  // kind.
  if (GetCameraKind() == CameraKind::Color) {
    MakeThumbnail(master.uColor.awImageBuffer, summary.uThumbnailImage.uColor.awThumbnailImageBuffer);
  } else {
    MakeThumbnail(master.uMono.abyImageBuffer, summary.uThumbnailImage.uMono.abyThumbnailImageBuffer);
  }
}

void ConfigManager::SetBankSummaryTail(std::span<const uint32_t, BANK_MAX_NUM> change_counters) {
  std::ranges::copy(change_counters, change_counters_.begin());
}

SettingFaults ConfigManager::SetBankSetting(const tsBANK_SETTING_ALL& setting, size_t bank) {
  if (SameBytes(setting, GetBank(bank))) return SettingFault::None;
  // Must run before the tools are applied: it compares the whole stored bank with the wanted one,
  // tools included. The tools then count their own changes as well, so one call can move the
  // bank's counter more than once.
  SettingFaults faults = ApplyBankCommon(bank, setting);
  // A refused part does not stop the others, so each tool is still applied as far as it can be.
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) faults |= ApplyVsa(bank, vsa, setting.asBankSettingVsa[vsa]);
  return faults ? faults : sim::RevalidateBank(doc_.GetBank(bank));
}

SettingFaults ConfigManager::ApplyBankCommon(size_t bank, const tsBANK_SETTING_ALL& setting) {
  tsBANK_SETTING_COMMON& stored = doc_.GetBankCommon(bank);
  if (SameBytes(setting.sBankSettingCommon, stored)) return SettingFault::None;
  if (ChangesRegistration(GetBank(bank), setting)) CountBankChange(bank);

  // The incoming record carries a flag of its own, so the bank's is kept aside and put back once
  // the fields are taken.
  const uint8_t configured = stored.byConfiguredBank;
  if (!doc_.SetBankCommon(bank, setting.sBankSettingCommon)) return SettingFault::Bank;
  stored.byConfiguredBank = configured;
  return SettingFault::None;
}

SettingFaults ConfigManager::CopyBankSetting(size_t source, size_t target) {
  // Counted at once, and so even if both banks are already equal or a part is refused.
  CountSettingChange(target);
  if (const SettingFaults faults = SetBankSetting(GetBank(source), target)) return faults;
  // SetBankSetting keeps the target's own flag, so it is copied separately. After a fault, this is
  // not reached.
  doc_.GetBankCommon(target).byConfiguredBank = doc_.GetBankCommon(source).byConfiguredBank;
  return SettingFault::None;
}

// The default focus position only suits the standard focus distance, so other models get theirs
// afterwards.
void ConfigManager::ResetBank(size_t bank) {
  doc_.SetBankDefaults(bank);
  if (doc_.GetFocusDistanceKind() != FocusDistanceKind::Standard) {
    doc_.GetBankCommon(bank).sPicture.wAutoFocusAdjustPosition = kOtherDistanceFocusPosition;
  }
}

void ConfigManager::DeleteBank(size_t bank) {
  ResetBank(bank);
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) doc_.ResetVsa(bank, vsa);
  // Both sorts of counters move, even if the bank already held the defaults.
  CountBankChange(bank);
  CountSettingChange(bank);
}

// A name does not affect what the tools measure, so change_counters_ stays as it is.
void ConfigManager::ChangeBankName(const tsBANK_NAME& name, size_t bank) {
  doc_.GetBankCommon(bank).sBankName = name;
  CountSettingChange(bank);
}

void ConfigManager::SetMasterImage(const tsMASTER_IMAGE& image, size_t bank) {
  if (SameBytes(image, doc_.GetBankCommon(bank).sMasterImage)) return;
  CountBankChange(bank);
  doc_.SetMasterImage(bank, image);
}

SettingFaults ConfigManager::SetLightAdjust(const tsLIGHT_ADJUST_SETTING& setting, size_t bank) {
  tsLIGHT_ADJUST_SETTING& stored = doc_.GetBankCommon(bank).sLightAdjust;
  // Only these two fields decide whether anything changed; a difference elsewhere in the record is
  // ignored.
  if (setting.byEnable == stored.byEnable && SameBytes(setting.sArea, stored.sArea)) return SettingFault::None;
  if (!sim::ApplyFields(sim::kLightAdjustRules, setting, stored)) return SettingFault::Bank;
  return sim::RevalidateBank(doc_.GetBank(bank));
}

SettingFaults ConfigManager::SetFocusPosition(uint16_t position, size_t bank) {
  uint16_t& stored = doc_.GetBankCommon(bank).sPicture.wAutoFocusAdjustPosition;
  if (position == stored) return SettingFault::None;
  if (!sim::SetIfValid(stored, position, sim::kFocusPosition)) return SettingFault::Bank;
  return sim::RevalidateBank(doc_.GetBank(bank));
}

// Needs no comparison with the stored level: storing the same value again moves no counter and
// starts no check.
SettingFaults ConfigManager::SetBrightness(uint16_t level, size_t bank) {
  uint16_t& stored = doc_.GetBankCommon(bank).sPicture.wBrightness;
  return sim::SetIfValid(stored, level, sim::kBrightness) ? SettingFault::None : SettingFault::Bank;
}

// With bank_mask 6 and keep_mask 4, banks 1 and 2 are saved, but only bank 1 is marked. A bank
// that is in keep_mask alone is left out.
void ConfigManager::ConfirmBanks(uint32_t bank_mask, uint32_t keep_mask) {
  // Before the loop, so that the common focus position is part of what gets saved.
  PropagateFocusPosition();
  for (size_t bank = 0; bank < BANK_MAX_NUM; ++bank) {
    if (!HasBank(bank_mask, bank)) continue;
    // Set before saving, or the saved copy would lack the mark.
    if (!HasBank(keep_mask, bank)) doc_.GetBankCommon(bank).byConfiguredBank = true;
    doc_.SaveBank(bank);
    CountSettingChange(bank);
  }
}

// Applies only to auto focus with the common option switched on. The running bank's position goes
// to all working copies, also to banks that are not being saved.
void ConfigManager::PropagateFocusPosition() {
  if (GetAutoFocus() != FocusKind::Auto || !GetSystemSetting().byCommonAutoFocus) return;
  const uint16_t position = doc_.GetBankCommon(GetCurrentBank()).sPicture.wAutoFocusAdjustPosition;
  for (size_t bank = 0; bank < BANK_MAX_NUM; ++bank) {
    doc_.GetBankCommon(bank).sPicture.wAutoFocusAdjustPosition = position;
  }
}

SettingFaults ConfigManager::RestoreBanks(uint32_t bank_mask) {
  SettingFaults faults = SettingFault::None;
  for (size_t bank = 0; bank < BANK_MAX_NUM; ++bank) {
    if (!HasBank(bank_mask, bank)) continue;
    doc_.RestoreBank(bank);
    CountSettingChange(bank);
    // Collects the faults, so that one bad bank does not keep the others from being restored.
    faults |= sim::RevalidateBank(doc_.GetBank(bank));
  }
  return faults;
}

// Changes to single tools do not come through here; they are counted when ConfirmBanks saves the
// bank or RestoreBanks takes it back.
void ConfigManager::CountSettingChange(size_t bank) {
  ++bank_changes_;
  if (bank == GetCurrentBank()) ++running_bank_changes_;
}

SettingFaults ConfigManager::SetVsa(const tsBANK_SETTING_VSA& tool, size_t bank, size_t vsa) {
  if (SameBytes(tool, doc_.GetVsa(bank, vsa))) return SettingFault::None;
  // After a refusal, the fields that were accepted stay stored, and the check is skipped.
  if (const SettingFaults faults = ApplyVsa(bank, vsa, tool)) return faults;
  return sim::ValidateVsa(doc_.GetBank(bank), vsa);
}

// The register part goes first, because it sets the type of the tool to which the operation fields
// are then applied. The operation part and the name are taken even if the register part is
// refused. A refusal in either part is reported as Register.
SettingFaults ConfigManager::ApplyVsa(size_t bank, size_t vsa, const tsBANK_SETTING_VSA& tool) {
  bool taken = ApplyVsaRegister(bank, vsa, tool.sRegisterSetting);
  taken &= ApplyVsaOperation(bank, vsa, tool.sOperationSetting);
  SetVsaName(tool.acSensorName, bank, vsa);
  return taken ? SettingFault::None : SettingFault::Register;
}

bool ConfigManager::ApplyVsaRegister(size_t bank, size_t vsa, const tsSENSORREGISTERSETTING& wanted) {
  tsSENSORREGISTERSETTING& stored = doc_.GetVsa(bank, vsa).sRegisterSetting;
  // Compared before the reset below, which alters the stored side.
  if (!SameBytes(wanted, stored)) CountBankChange(bank);
  if (wanted.bySensorType != stored.bySensorType) {
    // A new type starts from a reset slot, so that no parameter of the old type lives on. With an
    // unknown type, the slot stays reset.
    doc_.ResetVsa(bank, vsa);
    if (RecordError(!IsValidVsaType(wanted.bySensorType))) return false;
    stored.bySensorType = wanted.bySensorType;
  }
  return sim::ApplyRegisterFields(wanted, stored);
}

bool ConfigManager::ApplyVsaOperation(size_t bank, size_t vsa, const tsSENSOROPERATIONSETTINGDETAIL& operation) {
  // Has to look at the stored threshold type before the next step replaces it.
  NoteThresholdTypeChange(bank, vsa, operation.sArea.byHiThresholdSettingType);
  return sim::ApplyOperationFields(operation, doc_.GetVsa(bank, vsa));
}

void ConfigManager::NoteThresholdTypeChange(size_t bank, size_t vsa, uint8_t threshold_type) {
  if (ChangesThresholdType(doc_.GetVsa(bank, vsa), threshold_type)) CountBankChange(bank);
}

SettingFaults ConfigManager::SetVsaOperation(const tsSENSOROPERATIONSETTINGDETAIL& operation, size_t bank, size_t vsa) {
  if (SameBytes(operation, doc_.GetVsa(bank, vsa).sOperationSetting)) return SettingFault::None;
  if (!ApplyVsaOperation(bank, vsa, operation)) return SettingFault::Operation;
  return sim::ValidateVsaOperation(doc_.GetBank(bank), vsa);
}

void ConfigManager::SetVsaName(const char (&name)[MAX_SENSOR_NAME_STR_LENGTH], size_t bank, size_t vsa) {
  Copy(doc_.GetVsa(bank, vsa).acSensorName, name);
}

// A score changes the verdict and not the measurement, so no counter moves here.
SettingFaults ConfigManager::SetShapeScore(uint16_t score, size_t bank, size_t vsa) {
  if (!sim::SetScore(score, doc_.GetVsa(bank, vsa))) return SettingFault::Operation;
  return sim::ValidateVsaOperation(doc_.GetBank(bank), vsa);
}

SettingFaults ConfigManager::SetAreaScore(uint8_t threshold_type, uint32_t low, uint32_t high, size_t bank,
                                          size_t vsa) {
  // Comes before SetThresholds, after which the old threshold type could no longer be compared.
  NoteThresholdTypeChange(bank, vsa, threshold_type);
  const tsAREACOLORSENSOROPERATIONSETTING thresholds = {
      .byHiThresholdSettingType = threshold_type, .dwHiThreshold = high, .dwLowThreshold = low};
  if (!sim::SetThresholds(thresholds, doc_.GetVsa(bank, vsa))) return SettingFault::Operation;
  return sim::ValidateVsaOperation(doc_.GetBank(bank), vsa);
}

void ConfigManager::DeleteVsa(size_t bank, size_t vsa) {
  doc_.ResetVsa(bank, vsa);
  CountBankChange(bank);
}

// Looks only at the image's area, not at its pixels or any stored setting.
SettingFaults ConfigManager::CheckRegressionImage(const tuIMAGE_SET& image) {
  return sim::CheckImageArea(image.sImageSetMono.sArea) ? SettingFault::None : SettingFault::ImageArea;
}

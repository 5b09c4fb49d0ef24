/*
 * Fills the snapshots behind the bank screens by copying from the shared data model into members,
 * so that getters need not read the model again. The accessors with a SetIndex expect it before
 * Load, because LoadData reads the chosen slot or output; selecting another one marks or clears
 * the old snapshot until the next Load.
 */
#include "SharedSource/ControlLayer/Accessors/BankAccessors.h"

#include <algorithm>
#include <span>

#include "SharedSource/DataIO/Model/BankStores.h"

using namespace accessors;

void SelectBankAccessor::LoadData() {
  active_bank_ = RunningBankNumber();
  internal_bank_ = CommData_SystemSetting.byInternalBankNo;
  external_switch_ = CommData_SystemSetting.byExternalBankSwitch;
  common_focus_ = CommData_SystemSetting.byCommonAutoFocus;
  // Must come before the summaries, which are limited to this count.
  bank_count_ = SensorBankCount();
  banks_ = SummariesOf(CommData_BankList, bank_count_);
  bytes_of_pixel_ = BytesOfPixel();
}

void ZuaBankListAccessor::LoadData() {
  banks_ = SummariesOf(GUIData_ZuaBankList, BANK_MAX_NUM);
  bytes_of_pixel_ = BytesOfPixel();
}

void ChangeBankSettingAccessor::LoadData() {
  external_switch_ = CommData_SystemSetting.byExternalBankSwitch;
  common_focus_ = CommData_SystemSetting.byCommonAutoFocus;
  has_auto_focus_ = HasAutoFocus();
  const tsIN_SETTING& inputs = CommData_SystemSetting.sInOutSetting.sIn;
  // Skips the first input, so a bank select function there does not count; the other inputs count
  // only with the Standard input type.
  const auto after_trigger = std::span(inputs.abyPattern).subspan(1);
  has_bank_input_ = inputs.byInType == InputType::Standard && std::ranges::any_of(after_trigger, IsBankSelectInput);
}

void TemporaryBankAccessor::SetIndex(int16_t bank) {
  // A refused number leaves both the previous index and its loaded snapshot in force.
  if (RecordError(!IsBankSlot(bank))) return;
  index_ = bank;
  valid_ = false;
}

void TemporaryBankAccessor::LoadData() {
  const tsBANK_SETTING_ALL* bank = GUIData_FindCachedBank(index_);
  // When the bank is not cached, the other members keep the values of an earlier load, and only
  // valid_ tells that they do not apply.
  valid_ = bank != nullptr;
  if (!valid_) return;
  const tsBANK_SETTING_COMMON& common = bank->sBankSettingCommon;
  configured_ = common.byConfiguredBank;
  name_ = WideNameOf(common.sBankName.awcBankName);
  has_master_image_ = common.sMasterImage.byEnable;
  trigger_ = TriggerSettingsOf(common.sTriggerSetting);
  picture_ = common.sPicture;
  // Works from the copy made one line earlier, so the order matters.
  exposure_ = ExposureTimesOf(picture_);
  light_adjust_ = common.sLightAdjust;
  out_patterns_ = std::to_array(common.abyOutPattern);
  trigger_error_ = common.byTriggerError;
  total_type_ = common.byTotalType;
}

void OutputPatternAccessor::LoadData() {
  patterns_ = std::to_array(CurrentCommon().abyOutPattern);
  trigger_error_ = CurrentCommon().byTriggerError;
  total_type_ = CurrentCommon().byTotalType;
}

void LogicOutputAccessor::SetIndex(int16_t output) {
  // Cleared even when the index is refused, whereas index_ then keeps its old value.
  setting_ = {};
  has_warning_ = false;
  if (!RecordError(output < 0 || output >= LOGIC_OUTPUT_MAX)) index_ = output;
}

void LogicOutputAccessor::LoadData() {
  setting_ = {};
  has_warning_ = false;
  const tsBANK_SETTING_ALL* bank = FindBank(bank_);
  if (!bank) return;

  const tsBANK_SETTING_COMMON& common = bank->sBankSettingCommon;
  setting_.eOperator = common.abyLogicOperator[index_];
  for (int source = 0; source < LogicSource::Count; ++source) {
    // Each source has one bit in both masks. With assign 0b101 and invert 0b110, source 0 is
    // Direct and source 2 Inverted; source 1 is skipped, because an invert bit without its assign
    // bit has no effect.
    if (!(common.adwLogicAssign[index_] >> source & 1)) continue;
    const bool inverted = common.adwLogicInvert[index_] >> source & 1;
    setting_.aeAssign[source] = inverted ? teLOGIC_ASSIGNS::Inverted : teLOGIC_ASSIGNS::Direct;
  }
  for (int vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    const bool assigned = setting_.aeAssign[LogicSourceOfVsa(vsa)] != teLOGIC_ASSIGNS::Unused;
    // Warns when the output depends on a slot that holds no tool, whether directly or inverted.
    if (assigned && TypeOf(bank->asBankSettingVsa[vsa]) == VsaType::None) has_warning_ = true;
  }
}

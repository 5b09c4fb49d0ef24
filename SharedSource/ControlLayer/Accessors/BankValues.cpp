#include "SharedSource/ControlLayer/Accessors/BankValues.h"

#include <algorithm>

#include "Common/RecordError.h"

namespace accessors {
namespace {

BankSummary SummaryOf(const tsBANK_LIST& entry) {
  return {
      .configured = entry.byConfiguredBank != 0,
      .name = WideNameOf(entry.sBankName.awcBankName),
      .trigger = TriggerSettingsOf(entry.sTriggerSetting),
      .has_position_vsa = entry.bySensorType[POS_VSA_INDEX] != VsaType::None,
      .vsa_count = static_cast<uint16_t>(VSA_MAX_NUM - std::ranges::count(entry.bySensorType, VsaType::None)),
      .has_thumbnail = entry.byEnable != 0,
      .thumbnail = &entry.uThumbnailImage,
  };
}

}  // namespace

tsTRIGGER_SETTINGS TriggerSettingsOf(const tsTRIGGER_SETTING& trigger) {
  return {trigger.byExternalTrigger ? TriggerType::External : TriggerType::Internal, trigger.wDelay,
          trigger.wInternalCycleTime};
}

ExposureTimes ExposureTimesOf(const tsPICTURE_SETTING& picture) {
  const tsVISIONSENSOR_PROOF& proof = CommData_SystemInfo.sProof;
  uint16_t step = picture.wBrightness - BRIGHTNESS_MIN;
  // The pulse table's offset serves both tables.
  if (picture.byBrightnessMode != BrightnessMode::WideRange) {
    step += proof.sBrightnessTablePulse.byBrightnessTableOffset;
  }
  if (RecordError(step >= BRIGHTNESS_TABLE_MAX_NUM)) return {};
  return {static_cast<int32_t>(proof.sBrightnessTablePulse.adwExposureTime[step]),
          static_cast<int32_t>(proof.sBrightnessTableDC.adwExposureTime[step])};
}

BankSummaries SummariesOf(const BankList& list, int count) {
  BankSummaries summaries = {};
  std::transform(list.begin(), list.begin() + count, summaries.begin(), SummaryOf);
  return summaries;
}

}  // namespace accessors

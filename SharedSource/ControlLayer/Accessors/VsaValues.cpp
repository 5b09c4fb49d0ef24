/*
 * Turns the type-dependent parts of a tool's setting and result into common forms, so that callers
 * need not know which member holds them. The type passed in must be that of the record, for it
 * alone decides which member is read.
 */
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"

#include <algorithm>

#include "Common/RecordError.h"

namespace accessors {

bool CheckMeasuringVsa(uint8_t type) {
  // None gives false without an error, since the check to its right is then not reached.
  return type != VsaType::None && !RecordError(!IsPatternVsa(type) && !IsAreaVsa(type));
}

int16_t MaxAreaThreshold(uint8_t threshold_type) {
  switch (threshold_type) {
    case ThresholdType::UpTo200: return AREA_DTETECT_AREA_200_LIMIT;
    case ThresholdType::UpTo999: return AREA_DTETECT_AREA_999_LIMIT;
    default: return AREA_DTETECT_AREA_100_LIMIT;
  }
}

tsSENSOROPERATIONSETTINGDETAIL OperationOf(uint8_t type, const tsSENSOR_SETTING& setting) {
  if (type == VsaType::Count) return {.sCount = setting.sCount.sOperationSetting};
  // Any area type is read through the sColorArea member.
  if (IsAreaVsa(type)) return {.sArea = setting.sColorArea.sOperationSetting};
  return {.sShape = setting.sShape.sOperationSetting};
}

VsaThresholds ThresholdsOf(uint8_t type, const tsSENSOROPERATIONSETTINGDETAIL& operation) {
  // Count is decided first, so its limits are work counts and not a score, whatever IsPatternVsa
  // says of it.
  if (type == VsaType::Count) {
    const auto& count = operation.sCount;
    return {count.byLowerWorkCnt, count.byUpperWorkCnt, count.byEnableUpperCntLimit != 0, kMaxWorkCount};
  }
  if (IsAreaVsa(type)) {
    const auto& area = operation.sArea;
    return {static_cast<int32_t>(area.dwLowThreshold), static_cast<int32_t>(area.dwHiThreshold),
            HasUpperThreshold(area.byHiThresholdSettingType), MaxAreaThreshold(area.byHiThresholdSettingType)};
  }
  // A pattern tool has only a lower limit, so upper stays 0 and upper_enabled false.
  if (IsPatternVsa(type)) return {.lower = operation.sShape.wScore, .max_upper = MAX_SHAPESENSOR_SCORE};
  return {};
}

VsaScores ScoresOf(uint8_t type, const tsSENSORRESULT& result) {
  if (type == VsaType::Count) {
    VsaScores found = {static_cast<int16_t>(result.sCount.wDetectedCount)};
    // The whole result array is copied, not just detected_count entries, so a reader must stop at
    // the count.
    std::ranges::transform(result.sCount.asResults, found.scores.begin(), &tsSHAPESEARCHRESULTITEM::wScore);
    return found;
  }
  if (IsAreaVsa(type)) return {1, {result.sArea.wMatchPercent}};
  if (IsPatternVsa(type)) return {static_cast<int16_t>(result.sShape.wDetectedCount), {result.sShape.sResult.wScore}};
  return {};
}

uint16_t MeasuredValueOf(uint8_t type, const tsSENSORRESULT& result) {
  if (type == VsaType::Count) return result.sCount.wDetectedCount;
  if (IsAreaVsa(type)) return result.sArea.wMatchPercent;
  return IsPatternVsa(type) ? result.sShape.sResult.wScore : 0;
}

int32_t FullBinCountOf(uint8_t type) {
  return IsPatternVsa(type) || IsAreaVsa(type) ? HistogramBinCount(type, ThresholdType::UpTo100) : 0;
}

}  // namespace accessors

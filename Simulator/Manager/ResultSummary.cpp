/*
 * Gathers the tools' judgements into one status word and derives every verdict from it. The word
 * grows in a fixed order: tool bits first, then the three overall verdicts, then the logic
 * outputs, which may read all of these. The total comes last because it only picks one of the
 * values already written to the result. Separately, the settings that belong to the result are
 * copied into a snapshot, tool by tool.
 */
#include "Simulator/Manager/ResultSummary.h"

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "Common/TerminalCommon.h"
#include "Simulator/Manager/LogicOutput.h"

namespace sim {
namespace {

// A position adjustment has a bit of its own, wherever it lies; any other tool has the bit of its place.
int LogicSourceOfTool(uint8_t type, int vsa) {
  // Places count from 0, so place 1 has the bit FirstTool and place 3 has FirstTool + 2.
  return type == VsaType::PositionAdjust ? LogicSource::PositionAdjust : LogicSource::FirstTool + vsa - 1;
}

// Sets the source's bit in `status` if the statement holds.
uint8_t Conclude(bool holds, int source, uint32_t& status) {
  // Bits are only ever set here, never cleared, so the caller must start from a status of 0.
  if (holds) status |= 1u << source;
  return holds ? Condition::On : Condition::Off;
}

void SetDetectOk(uint8_t total_type, tsVSA_RUNNING_INFO& result) {
  switch (total_type) {
    case TotalType::AllOk: result.byDetectOk = result.byAllOK; break;
    case TotalType::AnyOk: result.byDetectOk = result.byAnyOK; break;
    case TotalType::AnyNg: result.byDetectOk = result.byAnyNG; break;
    default:
      // A total type past the last logic output would index beyond abyLogic; it is recorded and
      // gives None. FirstLogic + 2 reads abyLogic[2].
      const bool unknown = RecordError(total_type > TotalType::LastLogic);
      result.byDetectOk = unknown ? Judgement::None : result.abyLogic[total_type - TotalType::FirstLogic];
  }
}

// The colour that was picked first; without one, the middle of the range.
tsHSV GetFirstHsvPoint(const tsAREAREGISTERRECORD& extraction) {
  const tsAREAEXTARCTHSVSETTINGS& picked = extraction.sAreaExtractHsvSettings;
  if (picked.byExtractTotalNum > 0) return picked.sAreaHsv[0];

  // The sum is formed as int, so two large ends cannot overflow 16 bits. Halves are dropped: 10
  // and 15 give 12.
  const auto middle = [](const uint16_t(&ends)[2]) { return static_cast<uint16_t>((ends[0] + ends[1]) / 2); };
  const tsAREAHSVTHRESHOLD& range = extraction.sAreaHsvThreshold;
  return {middle(range.awThresholdH), NarrowU16ToU8(middle(range.awThresholdS)),
          NarrowU16ToU8(middle(range.awThresholdV))};
}

template <typename View>
void CopyAreaTool(const tsBANK_SETTING_VSA& tool, View& view) {
  const tsAREAREGISTERRECORD& extraction = tool.sRegisterSetting.sArea.sAreaTuningConfig;
  view.sAreaHsvThreshold = extraction.sAreaHsvThreshold;
  view.sTemplateVector = tool.sRegisterSetting.sArea.sTemplateVector;
  view.sOperationSetting = tool.sOperationSetting.sArea;
  // Tells a picked colour from the middle of the range, which GetFirstHsvPoint puts in the same
  // field.
  view.byFirstPointValid = extraction.sAreaExtractHsvSettings.byExtractTotalNum > 0;
  view.sHSVFirstPoint = GetFirstHsvPoint(extraction);
}

void CopyTool(const tsBANK_SETTING_VSA& tool, tsSENSOR_SETTING& view) {
  const tsVECTORAREAITEM& pattern = tool.sRegisterSetting.sShape.sTemplateVector;
  switch (tool.sRegisterSetting.bySensorType) {
    case VsaType::PositionAdjust: view.sPositionAdjust = {pattern, tool.sOperationSetting.sShape}; break;
    case VsaType::Shape: view.sShape = {pattern, tool.sOperationSetting.sShape}; break;
    case VsaType::Count: view.sCount = {pattern, tool.sOperationSetting.sCount}; break;
    case VsaType::ColorArea: CopyAreaTool(tool, view.sColorArea); break;
    case VsaType::MonoArea: CopyAreaTool(tool, view.sMonoArea); break;
    // An empty place leaves its entry, name included, as the caller passed it.
    default: return;
  }
  Copy(view.acSensorName, tool.acSensorName);
}

}  // namespace

void BuildResultSummary(const tsBANK_SETTING_ALL& bank, tsVSA_RUNNING_INFO& result) {
  uint32_t status = 0;
  bool any_ok = false;
  bool any_ng = false;
  for (int vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    const uint8_t type = bank.asBankSettingVsa[vsa].sRegisterSetting.bySensorType;
    if (type == VsaType::None) continue;
    // Any judgement but Ok counts as NG, also None for a tool that was not measured, and the
    // tool's bit stays 0.
    if (result.asSensorResult[vsa].byResult != Judgement::Ok) {
      any_ng = true;
      continue;
    }
    status |= 1u << LogicSourceOfTool(type, vsa);
    // Finding the part says nothing about its quality.
    any_ok |= type != VsaType::PositionAdjust;
  }
  // With a found position adjustment as the only tool, all-OK is On while any-OK and any-NG are
  // both Off.
  result.byAllOK = Conclude(!any_ng, LogicSource::AllOk, status);
  result.byAnyOK = Conclude(any_ok, LogicSource::AnyOk, status);
  result.byAnyNG = Conclude(any_ng, LogicSource::AnyNg, status);
  EvaluateLogicOutputs(bank.sBankSettingCommon, status, result.abyLogic);
  SetDetectOk(bank.sBankSettingCommon.byTotalType, result);
}

void CopySettingsSnapshot(const tsBANK_SETTING_ALL& bank, tsRUNNING_INFO_SETTING& snapshot) {
  const tsBANK_SETTING_COMMON& common = bank.sBankSettingCommon;
  snapshot.byBrightnessMode = common.sPicture.byBrightnessMode;
  snapshot.byTotalType = common.byTotalType;
  snapshot.sLightAdjust = common.sLightAdjust;
  for (int vsa = 0; vsa < VSA_MAX_NUM; ++vsa) CopyTool(bank.asBankSettingVsa[vsa], snapshot.asSensor[vsa]);
}

}  // namespace sim

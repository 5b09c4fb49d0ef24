/*
 * Loads the snapshots for the simulator's log and for its finished run. The log's statistics are
 * computed here, entry by entry, for a tool of the running bank. Those of the run come ready-made
 * from the summary and are joined with the settings in GUIData_SimulatorResultBank, which may
 * differ from the running bank. Each load first clears its result, so leaving early gives an empty
 * snapshot.
 */
#include "SharedSource/ControlLayer/Accessors/SimulatorAccessors.h"

#include <algorithm>

#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

using namespace accessors;

namespace {

// How many measured values share a bin.
int BinWidthOf(const tsBANK_SETTING_VSA& vsa) {
  // The threshold type is consulted for area tools only. With UpTo999, a value of 457 falls into
  // bin 45; with UpTo200, 150 falls into bin 75.
  if (!IsAreaVsa(TypeOf(vsa))) return 1;
  switch (vsa.sOperationSetting.sArea.byHiThresholdSettingType) {
    case ThresholdType::UpTo200: return 2;
    case ThresholdType::UpTo999: return 10;
    default: return 1;
  }
}

}  // namespace

void SimulatorLogInfoAccessor::LoadData() {
  const auto entries = UsedPart(GUIData_SimulatorLog.entries);
  log_count_ = entries.size();
  // The member pointer serves as the predicate, so this counts the used entries whose processed
  // flag is set.
  processed_count_ = std::ranges::count_if(entries, &tsSIMULATOR_LOG::processed);
  active_index_ = GUIData_SimulatorLog.active_index;
  trash_count_ = UsedPart(GUIData_SimulatorLogUndo).size();
  capacity_ = PictureLogCapacity();
  active_vsa_ = GUIData_ViewState.regression_active_vsa;
}

void SimulatorLogHistogramAccessor::SetIndex(int16_t vsa) {
  // A bad index is recorded here but still stored, which is why LoadData tests it again.
  RecordError(!IsVsaSlot(vsa));
  index_ = vsa;
}

void SimulatorLogHistogramAccessor::LoadData() {
  type_ = VsaType::None;
  summary_ = {};
  bins_ = {};
  if (!IsVsaSlot(index_)) return;
  type_ = TypeOf(CurrentVsa(index_));
  const int bin_width = BinWidthOf(CurrentVsa(index_));

  uint32_t count = 0;
  uint32_t sum = 0;
  for (const tsSIMULATOR_LOG& entry : GUIData_SimulatorLog.entries) {
    const tsSENSORRESULT& result = entry.result.sAttr.asSensorResult[index_];
    // The loop walks the whole store, including free places, and an entry without a judgement must
    // not enter the average.
    if (!entry.used || !entry.processed || result.byResult == Judgement::None) continue;
    // Any judgement other than Ok counts as NG, None having been left out above.
    ++(result.byResult == Judgement::Ok ? summary_.dwOkCounter : summary_.dwNgCounter);
    // Of a count tool, only the judgements are gathered.
    const uint32_t value = type_ == VsaType::Count ? 0 : MeasuredValueOf(type_, result);
    // The first value seeds the minimum; starting from the cleared 0, it could never rise.
    summary_.dwValueMin = count == 0 ? value : std::min(summary_.dwValueMin, value);
    summary_.dwValueMax = std::max(summary_.dwValueMax, value);
    sum += value;
    // A running average, rounded down: after 10, 15 and 20 it has been 10, 12 and 15.
    summary_.dwValueAve = sum / ++count;
    // A value beyond the last bin is missing from the histogram but still counts in the minimum,
    // maximum and average.
    if (const uint32_t bin = value / bin_width; bin < HISTOGRAM_DIVIDE) ++bins_.adwCount[bin];
  }
}

void SimulatorHistogramInfoAccessor::LoadData() {
  summary_ = Summary().byValid ? Summary() : tsSUMMARY{};
  // Tests the cleared copy, so an invalid summary also leaves the name empty.
  bank_name_ = summary_.byAvailableBankNo ? WideNameOf(GUIData_SimulatorResultBank.name.awcBankName) : WideName{};
}

void SimulatorHistogramAccessor::SetIndex(int16_t vsa) {
  RecordError(!IsVsaSlot(vsa));
  index_ = vsa;
}

void SimulatorHistogramAccessor::LoadData() {
  run_ = {};
  if (!IsVsaSlot(index_)) return;
  const tsBANK_SETTING_VSA& vsa = GUIData_SimulatorResultBank.vsas[index_];
  run_.type = TypeOf(vsa);
  run_.bins = VsaHistogram(index_);
  // Type and bins are already set at this point; without a valid result bank, the name, summary
  // and thresholds stay empty.
  if (!GUIData_SimulatorResultBank.valid) return;
  run_.name = VsaNameOf(vsa.acSensorName);
  run_.summary = VsaSummary(index_);
  if (CheckMeasuringVsa(run_.type) && run_.type != VsaType::Count) {
    run_.thresholds = ThresholdsOf(run_.type, vsa.sOperationSetting);
  }
}

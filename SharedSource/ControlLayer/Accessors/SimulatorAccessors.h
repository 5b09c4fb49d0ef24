// The state of the simulator's log, and the statistics of the images run through the simulator. A tool's "threshold" in
// a minimum, maximum or average is its measured value.

#pragma once

#include <cstdint>

#include "Common/Records/Monitor.h"
#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

class SimulatorLogInfoAccessor : public AccessorBase {
 public:
  int16_t GetLogCount() const { return Loaded(log_count_); }
  int16_t GetProcessedLogCount() const { return Loaded(processed_count_); }
  int16_t GetActiveIndex() const { return Loaded(active_index_); }
  int16_t GetTrashCount() const { return Loaded(trash_count_); }
  int16_t GetMaxLogCount() const { return Loaded(capacity_); }
  uint8_t GetActiveVsaIndex() const { return Loaded(active_vsa_); }

 private:
  void LoadData() override;

  int16_t log_count_ = 0;
  int16_t processed_count_ = 0;
  uint16_t active_index_ = kNoSimulatorLogEntry;
  int16_t trash_count_ = 0;
  int16_t capacity_ = 0;
  uint8_t active_vsa_ = kNoVsa;
};

// One tool of the running bank, over all the processed entries of the log.
class SimulatorLogHistogramAccessor : public AccessorBase {
 public:
  // An index that names no tool is recorded, and loads as an empty snapshot.
  void SetIndex(int16_t vsa);

  int32_t GetVsaType() const { return Loaded(type_); }
  int32_t GetMinThreshold() const { return Loaded(summary_.dwValueMin); }
  int32_t GetMaxThreshold() const { return Loaded(summary_.dwValueMax); }
  int32_t GetAverageThreshold() const { return Loaded(summary_.dwValueAve); }
  int32_t GetOKCount() const { return Loaded(summary_.dwOkCounter); }
  int32_t GetNGCount() const { return Loaded(summary_.dwNgCounter); }
  int32_t GetDivideCount() const { return accessors::FullBinCountOf(Loaded(type_)); }
  int32_t GetHistogram(int16_t bin) const { return At(bins_.adwCount, bin); }

 private:
  void LoadData() override;

  int16_t index_ = 0;
  uint8_t type_ = VsaType::None;
  tsVSA_SUMMARY summary_ = {};
  tsVSA_HISTOGRAM bins_ = {};
};

// The totals of the simulated sensor's own run.
class SimulatorHistogramInfoAccessor : public AccessorBase {
 public:
  bool GetValid() const { return Loaded(summary_.byValid); }
  bool GetBankNoEnabled() const { return Loaded(summary_.byAvailableBankNo); }
  int16_t GetBankNo() const { return Loaded(summary_.byAvailableBankNo ? summary_.byBankNo : 0); }
  const char16_t* GetBankName() const { return Loaded(bank_name_.data()); }
  int32_t GetOKCount() const { return Loaded(summary_.dwDetectOkCounter); }
  int32_t GetNGCount() const { return Loaded(summary_.dwDetectNgCounter); }
  int32_t GetMaxTime() const { return Loaded(summary_.dwDetectTimeMax); }
  int32_t GetMinTime() const { return Loaded(summary_.dwDetectTimeMin); }
  int32_t GetAverageTime() const { return Loaded(summary_.dwDetectTimeAve); }
  int32_t GetTriggerCount() const { return Loaded(summary_.dwTriggerCounter); }
  int32_t GetTriggerError() const { return Loaded(summary_.dwTriggerErrorCounter); }

 private:
  void LoadData() override;

  tsSUMMARY summary_ = {};
  accessors::WideName bank_name_ = {};
};

// One tool in that run, with the settings that it had then.
class SimulatorHistogramAccessor : public AccessorBase {
 public:
  // An index that names no tool is recorded, and loads as an empty snapshot.
  void SetIndex(int16_t vsa);

  int32_t GetVsaType() const { return Loaded(run_.type); }
  const char16_t* GetVsaName() const { return Loaded(run_.name.data()); }
  int32_t GetDivideCount() const { return accessors::FullBinCountOf(Loaded(run_.type)); }
  int32_t GetHistogram(int16_t bin) const { return At(run_.bins.adwCount, bin); }
  int32_t GetMinThreshold() const { return Loaded(run_.summary.dwValueMin); }
  int32_t GetMaxThreshold() const { return Loaded(run_.summary.dwValueMax); }
  int32_t GetAverageThreshold() const { return Loaded(run_.summary.dwValueAve); }
  int32_t GetOKCount() const { return Loaded(run_.summary.dwOkCounter); }
  int32_t GetNGCount() const { return Loaded(run_.summary.dwNgCounter); }

  // All 0 for a count tool.
  bool GetUpperThresholdState() const { return Loaded(run_.thresholds.upper_enabled); }
  int32_t GetUpperThreshold() const { return Loaded(run_.thresholds.upper); }
  int32_t GetLowerThreshold() const { return Loaded(run_.thresholds.lower); }
  int32_t GetMaxUpperThreshold() const { return Loaded(run_.thresholds.max_upper); }
  int32_t GetMinLowerThreshold() const { return Loaded(accessors::kMinLowerThreshold); }

 private:
  struct VsaRun {
    uint8_t type;
    accessors::VsaName name;
    tsVSA_HISTOGRAM bins;
    tsVSA_SUMMARY summary;
    accessors::VsaThresholds thresholds;
  };

  void LoadData() override;

  int16_t index_ = 0;
  VsaRun run_ = {};
};

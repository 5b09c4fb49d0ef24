// The running bank's tools, and what the monitoring cycle last said of them.

#pragma once

#include <array>
#include <cstdint>
#include <source_location>

#include "Common/Records/Monitor.h"
#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"

// Which tools are configured, and which of them is the active one.
class ActiveVsaIndexAccessor : public AccessorBase {
 public:
  // Records nothing, whatever the index.
  bool IsValidVsaIndex(int16_t vsa) const { return IsVsaSlot(vsa) && types_[vsa] != VsaType::None; }
  uint8_t GetActiveVsaIndex() const { return Loaded(active_vsa_); }
  bool GetPosVsaState() const { return Loaded(IsValidVsaIndex(POS_VSA_INDEX)); }
  int32_t GetVsaType(int16_t vsa) const { return Has(types_, vsa) ? types_[vsa] : VsaType::PositionAdjust; }

 protected:
  void LoadData() override;

  uint8_t active_vsa_ = kNoVsa;
  std::array<uint8_t, VSA_MAX_NUM> types_ = {};
};

// What the front end says that it will read from a RunningInfoAccessor.
namespace InfoType {
inline constexpr uint32_t Totals = 1 << 0;
inline constexpr uint32_t Judgements = 1 << 1;
inline constexpr uint32_t Statistics = 1 << 2;
inline constexpr uint32_t Histogram = 1 << 3;
inline constexpr uint32_t All = Totals | Judgements | Statistics | Histogram;
}  // namespace InfoType

// The last inspection and the statistics. Reading an InfoType that was not asked for, or a tool that is not configured,
// records an error and still gives the value. The "threshold" of a tool is its measured value; its limits are the
// "settings".
class RunningInfoAccessor : public ActiveVsaIndexAccessor {
 public:
  RunningInfoAccessor() = default;
  explicit RunningInfoAccessor(uint32_t info_types) { SetInfoTypes(info_types, false); }

  // With `active_only`, the values of all other tools are 0.
  void SetInfoTypes(uint32_t info_types, bool active_only);

  int32_t GetColorType() const { return Loaded(color_type_); }
  const char16_t* GetCameraName() const { return Loaded(camera_name_.data()); }
  uint8_t GetActiveBankNumber() const { return Loaded(active_bank_); }
  const char16_t* GetBankName() const { return Loaded(bank_name_.data()); }
  bool GetWaitForTriggerFlg() const { return Loaded(waits_for_trigger_); }

  int32_t GetTotalTriggerCount() const { return Loaded(trigger_number_); }
  int32_t GetExecTime() const { return Loaded(detect_time_); }
  int32_t GetTotalJudge() const { return Checked(total_judge_ != Judgement::Unknown, Loaded(total_judge_)); }
  // The Condition that the part is NG: the total judge with its two values swapped.
  int32_t GetTotalNG() const { return Loaded(total_ng_); }
  bool GetPosVsaJudge() const { return Loaded(position_found_); }
  int32_t GetLogicOutput(int16_t output) const { return At(logic_outputs_, output); }

  bool GetTotalDataState() const { return Loaded(summary_.byValid); }
  int32_t GetTriggerCount() const { return Loaded(summary_.dwTriggerCounter); }
  int32_t GetTotalOKCount() const { return Total(summary_.dwDetectOkCounter); }
  int32_t GetTotalNGCount() const { return Total(summary_.dwDetectNgCounter); }
  int32_t GetTotalSkipCount() const { return Total(skip_count_); }
  int32_t GetTotalErrorCount() const { return Total(summary_.dwTriggerErrorCounter); }
  int32_t GetMaxTime() const { return Total(summary_.dwDetectTimeMax); }
  int32_t GetMinTime() const { return Total(summary_.dwDetectTimeMin); }
  int32_t GetAverageTime() const { return Total(summary_.dwDetectTimeAve); }

  int32_t GetJudge(int16_t vsa) const { return Offers(InfoType::Judgements, vsa) ? vsas_[vsa].judge : kNoSuchVsaJudge; }
  int32_t GetVsaThreshold(int16_t vsa) const { return Statistics(vsa).value; }
  int32_t GetVsaSetting1(int16_t vsa) const { return Statistics(vsa).thresholds.lower; }
  int32_t GetVsaSetting2(int16_t vsa) const { return Statistics(vsa).thresholds.upper; }
  bool GetVsaSetting2State(int16_t vsa) const { return Statistics(vsa).thresholds.upper_enabled; }
  int32_t GetVsaMinThreshold(int16_t vsa) const { return Statistics(vsa).summary.dwValueMin; }
  int32_t GetVsaMaxThreshold(int16_t vsa) const { return Statistics(vsa).summary.dwValueMax; }
  int32_t GetVsaAverageThreshold(int16_t vsa) const { return Statistics(vsa).summary.dwValueAve; }
  int32_t GetVsaOKCount(int16_t vsa) const { return Statistics(vsa).summary.dwOkCounter; }
  int32_t GetVsaNGCount(int16_t vsa) const { return Statistics(vsa).summary.dwNgCounter; }
  int32_t GetVsaSkipCount(int16_t vsa) const { return Statistics(vsa).skip_count; }

  int32_t GetActiveVsaType() const { return Loaded(active_.type); }
  int32_t GetActiveVsaThreshold() const { return Loaded(active_.value); }
  int32_t GetHistogram(uint16_t bin) const {
    return Checked(Asked(InfoType::Histogram), At(active_.bins.adwCount, bin));
  }
  int32_t GetHistogramDivideCount() const { return Loaded(active_.bin_count); }

 private:
  static constexpr uint8_t kNoSuchVsaJudge = 5;

  struct VsaInfo {
    uint8_t judge;
    uint16_t value;
    accessors::VsaThresholds thresholds;
    tsVSA_SUMMARY summary;
    uint32_t skip_count;
  };

  struct ActiveVsaInfo {
    uint8_t type = VsaType::None;
    uint16_t value = 0;
    tsVSA_HISTOGRAM bins = {};
    int32_t bin_count = HISTOGRAM_DIVIDE;
  };

  void LoadData() override;
  void LoadInspection();
  void LoadTotals();
  void LoadVsa(int index);

  bool Asked(uint32_t info_type) const { return info_types_ & info_type; }
  static uint32_t Checked(bool sound, uint32_t value, std::source_location where = std::source_location::current());
  uint32_t Total(uint32_t value, std::source_location where = std::source_location::current()) const;
  bool Offers(uint32_t info_type, int16_t vsa, std::source_location where = std::source_location::current()) const;
  VsaInfo Statistics(int16_t vsa, std::source_location where = std::source_location::current()) const;

  uint32_t info_types_ = 0;
  bool active_only_ = false;

  uint8_t color_type_ = CameraKind::Mono;
  accessors::WideName camera_name_ = {};
  uint8_t active_bank_ = 0;
  accessors::WideName bank_name_ = {};
  bool waits_for_trigger_ = false;
  uint32_t trigger_number_ = 0;
  uint32_t detect_time_ = 0;
  uint8_t total_judge_ = Judgement::Unknown;
  uint8_t total_ng_ = Condition::None;
  bool position_found_ = false;
  std::array<uint8_t, LOGIC_OUTPUT_MAX> logic_outputs_ = {};
  tsSUMMARY summary_ = {};
  uint32_t skip_count_ = 0;
  std::array<VsaInfo, VSA_MAX_NUM> vsas_ = {};
  ActiveVsaInfo active_;
};

// The sensor's histogram of any one tool.
class AllHistogramAccessor : public AccessorBase {
 public:
  // An index that names no tool is recorded, and loads as an empty snapshot.
  void SetIndex(int16_t vsa);

  int32_t GetVsaType() const { return Loaded(type_); }
  int32_t GetDivideCount() const { return Loaded(bin_count_); }
  int32_t GetHistogram(int16_t bin) const { return At(bins_.adwCount, bin); }

 private:
  void LoadData() override;

  int16_t index_ = 0;
  uint8_t type_ = VsaType::None;
  int32_t bin_count_ = 0;
  tsVSA_HISTOGRAM bins_ = {};
};

// How teaching the master image and the tools went.
class RegistStatusAccessor : public AccessorBase {
 public:
  bool GetExistWarning() const { return Loaded(has_warning_); }
  bool GetExistError() const { return Loaded(has_error_); }
  int32_t GetMasterStatus() const { return Loaded(status_.dwRegStatusMasterImg); }
  uint16_t GetVsaStatus(int16_t vsa) const { return At(status_.awRegStatusSensor, vsa); }

 private:
  void LoadData() override;

  tsREG_STATUS status_ = {};
  bool has_warning_ = false;
  bool has_error_ = false;
};

// The active tool's scores during a test run, with the thresholds that were in force for them.
class TestRunningInfoAccessor : public AccessorBase {
 public:
  bool GetWaitForTriggerFlg() const { return Loaded(waits_for_trigger_); }
  int32_t GetDetectTime() const { return Loaded(detect_time_); }
  int16_t GetDetectedCount() const { return Loaded(found_.detected_count); }
  // Whether the tool ran, which it does not when the position adjustment fails.
  bool GetScoreState() const { return Loaded(has_score_); }
  int32_t GetScore(uint16_t place) const { return At(found_.scores, place); }
  int32_t GetScoreLowThreshold() const { return Loaded(thresholds_.lower); }
  int32_t GetScoreHiThreshold() const { return Loaded(thresholds_.upper); }
  bool GetScoreHiThresholdState() const { return Loaded(thresholds_.upper_enabled); }

 private:
  void LoadData() override;

  bool waits_for_trigger_ = false;
  uint32_t detect_time_ = 0;
  bool has_score_ = false;
  accessors::VsaScores found_ = {};
  accessors::VsaThresholds thresholds_ = {};
};

// The thresholds that can be adjusted while the sensor runs. A count tool's lower one is its score.
class ThresholdAdjustmentAccessor : public AccessorBase {
 public:
  bool GetLowerThresholdState(int16_t vsa) const { return At(adjustable_, vsa); }
  int32_t GetLowerThreshold(int16_t vsa) const { return At(thresholds_, vsa).lower; }
  bool GetUpperThresholdState(int16_t vsa) const { return At(thresholds_, vsa).upper_enabled; }
  int32_t GetUpperThreshold(int16_t vsa) const { return At(thresholds_, vsa).upper; }

 private:
  void LoadData() override;

  std::array<bool, VSA_MAX_NUM> adjustable_ = {};
  std::array<accessors::VsaThresholds, VSA_MAX_NUM> thresholds_ = {};
};

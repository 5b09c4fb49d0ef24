// A setting helper holds a private copy of one tool's record. The front end changes single settings in it, and hands
// the result to qtxSetVsaSetting.
//
// The setters write whether or not the helper is valid, and return it so that calls can be chained. A value that does
// not fit its byte is recorded, and its low byte is stored.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"
#include "Common/Records/Values.h"
#include "Common/TerminalCommon.h"

class VsaSettingHelperBase {
 public:
  virtual ~VsaSettingHelperBase() = default;

  // False, with an error recorded and the copy zeroed, for the record of another type of tool.
  bool SetData(const tsBANK_SETTING_VSA& record);

  // Records an error unless the helper is valid.
  const tsBANK_SETTING_VSA* GetData() const;

  bool IsValid() const { return valid_; }

  // Keeps the first 8 bytes of the name in the system's code page. Null is recorded.
  virtual void SetName(const char16_t* name);

 protected:
  explicit VsaSettingHelperBase(uint8_t type) : type_(type) {}

  tsBANK_SETTING_VSA record_ = {};

 private:
  bool TakeData(const tsBANK_SETTING_VSA& record);

  uint8_t type_;
  bool valid_ = false;
};

// A setting that only some of the types have is exported only for those; see swig/Accessors.i.
template <uint8_t kType>
class PatternVsaSettingHelper : public VsaSettingHelperBase {
 public:
  PatternVsaSettingHelper() : VsaSettingHelperBase(kType) {}

  // The position-adjust tool has no name: giving it one is recorded and changes nothing.
  void SetName(const char16_t* name) override {
    if (!RecordError(kType == VsaType::PositionAdjust)) return VsaSettingHelperBase::SetName(name);
    RecordError(!name);
  }

  PatternVsaSettingHelper& SetSearchArea(const tsVECTORAREAITEMRECTANGLE& area) {
    return Set(Operation().sSearchAreaBody, area);
  }
  PatternVsaSettingHelper& SetMaximizeSearchArea(bool maximize) {
    return Set(Operation().sSearchAreaHeader.byMaximizeRegion, maximize);
  }
  PatternVsaSettingHelper& SetSearchPrecision(int32_t precision) {
    return Set(Register().bySearchPrecision, Narrow<uint8_t>(precision));
  }
  PatternVsaSettingHelper& SetEdgeSensitivity(int32_t sensitivity) {
    return Set(Register().byEdgeSensitivity, Narrow<uint8_t>(sensitivity));
  }
  PatternVsaSettingHelper& SetScore(uint16_t score) { return Set(Operation().wScore, score); }

  // The pattern is searched for this far to either side.
  PatternVsaSettingHelper& SetAngle(int32_t angle) {
    const auto end = static_cast<int16_t>(angle);
    return Set(Operation().nStartAngle, -end).Set(Operation().nEndAngle, end);
  }

  PatternVsaSettingHelper& SetAngleMargin(int32_t margin) {
    static_assert(kType != VsaType::Count);
    return Set(Operation().byAngleMargin, Narrow<uint8_t>(margin));
  }

  PatternVsaSettingHelper& SetLowerWorkCount(uint8_t count) { return Set(Counting().byLowerWorkCnt, count); }
  PatternVsaSettingHelper& SetUpperWorkCount(uint8_t count) { return Set(Counting().byUpperWorkCnt, count); }
  PatternVsaSettingHelper& SetEnableUpperCountLimit(bool enable) {
    return Set(Counting().byEnableUpperCntLimit, enable);
  }

 private:
  tsSHAPESENSORREGISTERSETTING& Register() { return record_.sRegisterSetting.sShape; }
  tsSHAPESENSOROPERATIONSETTING& Operation() { return record_.sOperationSetting.sShape; }
  tsCOUNTSENSOROPERATIONSETTING& Counting() {
    static_assert(kType == VsaType::Count);
    return record_.sOperationSetting.sCount;
  }

  template <typename Member, typename Value>
  PatternVsaSettingHelper& Set(Member& member, const Value& value) {
    member = value;
    return *this;
  }
};

template <uint8_t kType>
class AreaVsaSettingHelper : public VsaSettingHelperBase {
 public:
  AreaVsaSettingHelper() : VsaSettingHelperBase(kType) {}

  AreaVsaSettingHelper& SetLowThreshold(uint32_t percent) {
    record_.sOperationSetting.sArea.dwLowThreshold = percent;
    return *this;
  }
  AreaVsaSettingHelper& SetHiThreshold(uint32_t percent) {
    record_.sOperationSetting.sArea.dwHiThreshold = percent;
    return *this;
  }
  AreaVsaSettingHelper& SetHiThresholdType(int32_t type) {
    record_.sOperationSetting.sArea.byHiThresholdSettingType = Narrow<uint8_t>(type);
    return *this;
  }
  AreaVsaSettingHelper& SetBaseAreaFixMode(int32_t mode) {
    record_.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode = Narrow<uint8_t>(mode);
    return *this;
  }
};

using PositionVsaSettingHelper = PatternVsaSettingHelper<VsaType::PositionAdjust>;
using ShapeVsaSettingHelper = PatternVsaSettingHelper<VsaType::Shape>;
using CountVsaSettingHelper = PatternVsaSettingHelper<VsaType::Count>;
using ColorAreaVsaSettingHelper = AreaVsaSettingHelper<VsaType::ColorArea>;
using MonoAreaVsaSettingHelper = AreaVsaSettingHelper<VsaType::MonoArea>;

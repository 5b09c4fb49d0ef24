// The tools of a bank, and the settings of one of them. They come from the running bank, or after SetForGuiDoc(true, n)
// from entry n of the bank cache; a bank that is not cached is recorded, and leaves the values as they were.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"
#include "SharedSource/ControlLayer/Accessors/VsaSnapshot.h"
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"

class VsaSettingAccessor : public AccessorBase {
 public:
  void SetForGuiDoc(bool cached, int16_t bank) { bank_ = cached ? bank : accessors::kCurrentBank; }

  // The VsaTypeBit of each type that the sensor has.
  int32_t GetValidVsaTypes() const { return Loaded(available_types_); }
  int16_t GetMaxVsaCount() const { return Loaded(max_count_); }
  int16_t GetValidVsaCount() const { return Loaded(valid_count_); }
  uint8_t GetActiveVsaIndex() const { return Loaded(active_vsa_); }
  bool GetValid(int16_t vsa) const { return At(types_, vsa) != VsaType::None; }
  int32_t GetType(int16_t vsa) const { return Has(types_, vsa) ? types_[vsa] : VsaType::PositionAdjust; }

  // A tool that is not valid is recorded, and has an empty name.
  const char16_t* GetName(uint16_t vsa) const;

 private:
  void LoadData() override;

  int16_t bank_ = accessors::kCurrentBank;
  uint32_t available_types_ = 0;
  int16_t max_count_ = 0;
  int16_t valid_count_ = 0;
  uint8_t active_vsa_ = kNoVsa;
  std::array<uint8_t, VSA_MAX_NUM> types_ = {};
  std::array<accessors::VsaName, VSA_MAX_NUM> names_ = {};
};

// VsaSnapshot.h has the rules for selecting and loading a tool. A setting that only some of the types have is exported
// only for those; see swig/Accessors.i.
template <uint8_t kType>
class PatternVsaAccessor : public AccessorBase {
 public:
  void SetIndex(int16_t vsa) { vsa_.SelectVsa(vsa); }
  void SetForGuiDoc(bool cached, int16_t bank) { vsa_.SelectBank(cached, bank); }
  bool MakeHelper(VsaSettingHelperBase* helper) const { return vsa_.MakeHelper(helper); }

  int16_t GetVsaIndex() const { return Loaded(vsa_.index); }
  bool GetValid() const { return Loaded(vsa_.valid); }
  const char16_t* GetName() const { return Loaded(vsa_.name.data()); }
  int32_t GetVectorType() const { return Loaded(vsa_.region.vector_type); }
  tsPOINTW GetVectorCenter() const { return Loaded(vsa_.region.center); }
  tsSIZEW GetVectorSize() const { return Loaded(vsa_.region.size); }
  int16_t GetVectorAngle() const { return Loaded(vsa_.region.angle); }
  bool GetExistEraser() const { return Loaded(vsa_.has_erased_pixels); }

  int32_t GetSearchPrecision() const { return Loaded(Register().bySearchPrecision); }
  int32_t GetEdgeSensitivity() const { return Loaded(Register().byEdgeSensitivity); }
  tsVECTORAREAITEMRECTANGLE GetSearchArea() const { return Loaded(Operation().sSearchAreaBody); }
  bool GetMaximizeSearchArea() const { return Loaded(Operation().sSearchAreaHeader.byMaximizeRegion); }
  int16_t GetAngle() const { return Loaded(Operation().nEndAngle); }
  int32_t GetAngleMargin() const { return Loaded(Operation().byAngleMargin); }
  int16_t GetScore() const { return Loaded(Operation().wScore); }
  uint8_t GetLowerWorkCount() const { return Loaded(Counting().byLowerWorkCnt); }
  uint8_t GetUpperWorkCount() const { return Loaded(Counting().byUpperWorkCnt); }
  bool GetEnableUpperCountLimit() const { return Loaded(Counting().byEnableUpperCntLimit); }

 private:
  void LoadData() override { vsa_.Load(); }

  const tsSHAPESENSORREGISTERSETTING& Register() const { return vsa_.record.sRegisterSetting.sShape; }
  const tsSHAPESENSOROPERATIONSETTING& Operation() const { return vsa_.record.sOperationSetting.sShape; }
  const tsCOUNTSENSOROPERATIONSETTING& Counting() const { return vsa_.record.sOperationSetting.sCount; }

  accessors::VsaSnapshot vsa_ = accessors::VsaSnapshot(kType);
};

template <uint8_t kType>
class AreaVsaAccessor : public AccessorBase {
 public:
  void SetIndex(int16_t vsa) { vsa_.SelectVsa(vsa); }
  void SetForGuiDoc(bool cached, int16_t bank) { vsa_.SelectBank(cached, bank); }
  bool MakeHelper(VsaSettingHelperBase* helper) const { return vsa_.MakeHelper(helper); }

  int16_t GetVsaIndex() const { return Loaded(vsa_.index); }
  bool GetValid() const { return Loaded(vsa_.valid); }
  const char16_t* GetName() const { return Loaded(vsa_.name.data()); }
  bool GetVectorValid() const { return Loaded(Register().sTemplateVector.sHeader.byValid); }
  int32_t GetVectorType() const { return Loaded(vsa_.region.vector_type); }
  tsPOINTW GetVectorCenter() const { return Loaded(vsa_.region.center); }
  tsSIZEW GetVectorSize() const { return Loaded(vsa_.region.size); }
  int16_t GetVectorAngle() const { return Loaded(vsa_.region.angle); }

  // The masks.
  int16_t GetVectorCount() const { return Loaded(UsedMaskCount(MaskCount())); }
  int16_t GetMaxVectorCount() const { return Loaded(MAX_VECTORITEM_COUNT); }

  int32_t GetDetectArea() const { return Loaded(Extraction().dwDetectArea); }
  uint16_t GetExtractPosition(int16_t axis) const { return At(Extraction().awExtractPosition, axis); }
  uint8_t GetExtractLevel() const { return Loaded(Extraction().byExtractLevel); }
  int32_t GetBaseAreaFixMode() const { return Loaded(Extraction().byBaseAreaFixMode); }

  // The range of colours. End 0 is the low one.
  uint8_t GetAreaDetectMode() const { return Loaded(Extraction().sAreaHsvThreshold.byAreaDetectMode); }
  uint16_t GetThresholdH(int16_t end) const { return At(Extraction().sAreaHsvThreshold.awThresholdH, end); }
  uint16_t GetThresholdS(int16_t end) const { return At(Extraction().sAreaHsvThreshold.awThresholdS, end); }
  uint16_t GetThresholdV(int16_t end) const { return At(Extraction().sAreaHsvThreshold.awThresholdV, end); }
  int16_t GetMaxThresholdH() const { return Loaded(AREA_HSV_H_MAX); }
  int16_t GetMaxThresholdS() const { return Loaded(AREA_HSV_S_MAX); }
  int16_t GetMaxThresholdV() const { return Loaded(AREA_HSV_V_MAX); }

  int32_t GetLowThreshold() const { return Loaded(Operation().dwLowThreshold); }
  int32_t GetHiThreshold() const { return Loaded(Operation().dwHiThreshold); }
  int32_t GetHiThresholdType() const { return Loaded(Operation().byHiThresholdSettingType); }
  int16_t GetMaxThreshold() const { return accessors::MaxAreaThreshold(Loaded(Operation().byHiThresholdSettingType)); }

 private:
  void LoadData() override { vsa_.Load(); }

  const tsAREACOLORSENSORREGISTERSETTING& Register() const { return vsa_.record.sRegisterSetting.sArea; }
  const tsAREAREGISTERRECORD& Extraction() const { return Register().sAreaTuningConfig; }
  const tsAREACOLORSENSOROPERATIONSETTING& Operation() const { return vsa_.record.sOperationSetting.sArea; }
  uint8_t MaskCount() const { return Register().sTemplateMaskVectorItems.byCount; }

  accessors::VsaSnapshot vsa_ = accessors::VsaSnapshot(kType);
};

using PositionVsaAccessor = PatternVsaAccessor<VsaType::PositionAdjust>;
using ShapeVsaAccessor = PatternVsaAccessor<VsaType::Shape>;
using CountVsaAccessor = PatternVsaAccessor<VsaType::Count>;
using ColorAreaVsaAccessor = AreaVsaAccessor<VsaType::ColorArea>;
using MonoAreaVsaAccessor = AreaVsaAccessor<VsaType::MonoArea>;

// Each getter alone: only the member that it names holds a value, so a getter that reads a neighbour, another element
// or another store gives 0 or the wrong width.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "SharedSource/ControlLayer/Accessors/BankAccessors.h"
#include "SharedSource/ControlLayer/Accessors/LogAccessors.h"
#include "SharedSource/ControlLayer/Accessors/NetworkAccessors.h"
#include "SharedSource/ControlLayer/Accessors/RunningAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ShootingAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SimulatorAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SystemAccessors.h"
#include "SharedSource/ControlLayer/Accessors/TuningAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ViewAccessors.h"
#include "SharedSource/ControlLayer/Accessors/VsaAccessors.h"
#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"

namespace {

// Positive in every width that it is cut to.
constexpr int64_t kMarker = 0x1A2B3C4D;

// Writes a value into one member and gives what its getter should say; without a value, puts back what it held.
using Put = std::function<int64_t(std::optional<int64_t>)>;

// The closure refers to the member, so the member must outlive the Put. The earlier value is kept
// inside the closure: a call with a value must be followed by one without, on the same Put, before
// another value is put, or the first saved value is lost. A call without a value that follows none
// writes Member{}.
template <typename Member>
Put Store(Member& member, bool as_flag) {
  return [&member, as_flag, saved = Member{}](std::optional<int64_t> value) mutable -> int64_t {
    if (!value) {
      member = saved;
      return 0;
    }
    saved = member;
    // The cast cuts the value to the member's width, and the result is read back from the member,
    // so the expected value is cut alike. From kMarker an 8-bit member gets 0x4D = 77, a 16-bit
    // one 0x3C4D = 15437, and a 32-bit one the whole 439041101. As a flag, each of these gives 1.
    member = static_cast<Member>(*value);
    return as_flag ? member != Member{} : static_cast<int64_t>(member);
  };
}

template <typename Member>
Put Value(Member& member) {
  return Store(member, false);
}

// For a getter that says whether its member is not 0.
template <typename Member>
Put Flag(Member& member) {
  return Store(member, true);
}

// For a getter that says whether its member is 0.
template <typename Member>
Put NotFlag(Member& member) {
  Put put = Store(member, true);
  // With the marker in the member the expected answer is 0, while a getter that looks at a
  // neighbour holding 0 answers 1. The call without a value is passed on for its effect alone, to
  // restore the member. The wrapped Put can change its saved value although this lambda is not
  // mutable, because std::function's call operator is const.
  return [put](std::optional<int64_t> value) { return value ? !put(value) : put(value); };
}

// One row of a table: how to ask the accessor, and how to prepare the store that it should ask.
// READ supplies the first two members of the aggregate, so their order must stay name, then get.
template <typename Accessor>
struct Getter {
  const char* name;
  std::function<int64_t(const Accessor&)> get;
  Put put;
  // Replaced in rows whose getter needs a value of a certain kind, such as a tool type, a count
  // within its limit or a number that divides by ten.
  int64_t value = kMarker;
};

// The getter call, as the name of a row and as the way to make it.
#define READ(call) #call, [](const auto& snapshot) { return static_cast<int64_t>(snapshot.call); }

// Takes each row through put, load, get and restore. Load has to follow put, since an accessor
// answers from the snapshot that it took. Restoring at the end keeps one row's value out of the
// next, so a wrong getter cannot meet a leftover marker; the check is an EXPECT, so the restore
// runs after a mismatch too. What the caller set up before the call, such as an index, a tool type
// or a valid flag, stays in force for the whole table.
template <typename Accessor>
void ExpectEachReadsItsMember(Accessor& accessor, std::initializer_list<Getter<Accessor>> getters) {
  for (const Getter<Accessor>& getter : getters) {
    // The expected number comes from the Put and not from the row's value, because the member may
    // have cut it or the getter may give only a flag.
    const int64_t expected = getter.put(getter.value);
    accessor.Load();
    EXPECT_EQ(getter.get(accessor), expected) << getter.name;
    getter.put(std::nullopt);
  }
}

// Some snapshots hold whole images, which do not belong on the stack.
template <typename Accessor>
void ExpectEachReadsItsMember(std::initializer_list<Getter<Accessor>> getters) {
  const auto accessor = std::make_unique<Accessor>();
  ExpectEachReadsItsMember(*accessor, getters);
}

using GetterTable = AccessorFixture;

TEST_F(GetterTable, ViewAndToolIndexGettersReadTheirMembers) {
  tsGUI_SYSTEM_INFO& gui = GUIData_SystemInfo;
  // The store keeps the position and the view size in tenths of the unit that the getters use.
  // -100 is put, the getter says -10, and the row multiplies by ten to compare with -100; 6400
  // becomes 640 in the same way. The marker would not do, as its last digit would be lost in the
  // division.
  ExpectEachReadsItsMember<ViewInfoAccessor>({
      {READ(GetZoomRate()), Value(gui.zoom), 3},
      {READ(GetColorType()), Value(CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind)},
      {READ(GetDisplayPattern(8)), Value(gui.vsa_display_pattern[8]), 2},
      {READ(GetDisplayPattern(0)), Value(gui.vsa_display_pattern[0]), 1},
      {READ(GetExInfoPattern()), Value(gui.display_pattern), 8},
      {READ(GetPosition().lX * 10), Value(gui.position_x), -100},
      {READ(GetPosition().lY * 10), Value(gui.position_y), -100},
      {READ(GetViewSize().lCx * 10), Value(GUIData_ViewState.width), 6400},
      {READ(GetViewSize().lCy * 10), Value(GUIData_ViewState.height), 4800},
      {READ(GetPictureType()), Value(GUIData_ViewState.source), 6},
      {READ(GetWaitForTriggerFlg()), Flag(CommData_MonitorData.state.Current().byWaitForTrigger)},
  });
  // The tool types are put at different ends of the array, 16 and 0. The position state is a yes
  // or no drawn from the type of tool 0, so its row expects 1 and not the type's number.
  ExpectEachReadsItsMember<ActiveVsaIndexAccessor>({
      {READ(GetActiveVsaIndex()), Value(gui.active_vsa)},
      {READ(GetVsaType(16)), Value(CurrentVsa(16).sRegisterSetting.bySensorType), VsaType::Count},
      {READ(GetPosVsaState()), Flag(CurrentVsa(0).sRegisterSetting.bySensorType), VsaType::PositionAdjust},
  });
  ExpectEachReadsItsMember<DisplaySettingAccessor>({
      {READ(GetManualTriggerDisp()), Value(gui.manual_trigger_display), true},
      {READ(GetRunningImageDisp()), Value(gui.running_image_display), true},
  });
  ExpectEachReadsItsMember<OperationInfoAccessor>({{READ(GetBackupPictureLog()), Value(gui.save_log), true}});
  ExpectEachReadsItsMember<ImageBufferIndexAccessor>({{READ(GetIndex()), Value(GUIData_ViewState.history_index)}});
}

// Tool 4 is a shape tool, 6 a colour-area tool and 7 a count tool; 4, 6 and 7 found what they looked for.
class RunningGetterTable : public AccessorFixture {
 protected:
  // Tool 5 gets a type and a valid summary but no Ok result, since the judgement row puts its own
  // there. The valid flags are set here once because the rows touch a single member each and
  // restore it. Tool 6 is the active one, so the getters without a tool index have to answer for a
  // colour-area tool.
  RunningGetterTable() {
    AddVsa(4, VsaType::Shape);
    AddVsa(5, VsaType::Shape);
    AddVsa(6, VsaType::ColorArea);
    AddVsa(7, VsaType::Count);
    for (const int vsa : {4, 6, 7}) running_.asSensorResult[vsa].byResult = Judgement::Ok;
    summary_.byValid = true;
    for (const int vsa : {4, 5, 6, 7}) summary_.asVsaSummary[vsa].byValid = true;
    GUIData_SystemInfo.active_vsa = 6;
  }

  tsSENSORRESULT* const results_ = running_.asSensorResult;
  tsSHAPESENSOROPERATIONSETTING& shape_ = CurrentVsa(4).sOperationSetting.sShape;
  tsAREACOLORSENSOROPERATIONSETTING& area_ = CurrentVsa(6).sOperationSetting.sArea;
  tsCOUNTSENSOROPERATIONSETTING& count_ = CurrentVsa(7).sOperationSetting.sCount;
};

// The same getter reads a different member for each type of tool. GetVsaThreshold gives the score
// of shape tool 4, the match percentage of colour-area tool 6 and the detected count of count tool
// 7; GetVsaSetting1 gives the score limit, the low threshold and the lower work count. The second
// setting and its state are asked for the area and count tools. Each of these branches has a row
// of its own, so a mistake in one shows up by tool number.
TEST_F(RunningGetterTable, RunningInformationGettersReadTheirMembers) {
  tsVSA_SUMMARY& entry = summary_.asVsaSummary[5];
  RunningInfoAccessor info(InfoType::All);
  ExpectEachReadsItsMember(
      info,
      {
          {READ(GetColorType()), Value(CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind)},
          {READ(GetActiveBankNumber()), Value(CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo)},
          {READ(GetWaitForTriggerFlg()), Flag(CommData_MonitorData.state.Current().byWaitForTrigger)},
          {READ(GetTriggerCount()), Value(summary_.dwTriggerCounter)},
          {READ(GetTotalTriggerCount()), Value(running_.dwTriggerNo)},
          {READ(GetExecTime()), Value(running_.dwDetectTime)},
          {READ(GetTotalJudge()), Value(running_.byDetectOk), Judgement::Ng},
          {READ(GetTotalOKCount()), Value(summary_.dwDetectOkCounter)},
          {READ(GetTotalNGCount()), Value(summary_.dwDetectNgCounter)},
          {READ(GetTotalErrorCount()), Value(summary_.dwTriggerErrorCounter)},
          {READ(GetMaxTime()), Value(summary_.dwDetectTimeMax)},
          {READ(GetMinTime()), Value(summary_.dwDetectTimeMin)},
          {READ(GetAverageTime()), Value(summary_.dwDetectTimeAve)},
          {READ(GetLogicOutput(3)), Value(running_.abyLogic[3])},
          {READ(GetLogicOutput(0)), Value(running_.abyLogic[0])},
          {READ(GetJudge(5)), Value(results_[5].byResult), Judgement::BelowLowerLimit},
          {READ(GetVsaMinThreshold(5)), Value(entry.dwValueMin)},
          {READ(GetVsaMaxThreshold(5)), Value(entry.dwValueMax)},
          {READ(GetVsaAverageThreshold(5)), Value(entry.dwValueAve)},
          {READ(GetVsaOKCount(5)), Value(entry.dwOkCounter)},
          {READ(GetVsaNGCount(5)), Value(entry.dwNgCounter)},
          {READ(GetVsaThreshold(4)), Value(results_[4].sShape.sResult.wScore)},
          {READ(GetVsaSetting1(4)), Value(shape_.wScore)},
          {READ(GetVsaThreshold(6)), Value(results_[6].sArea.wMatchPercent)},
          {READ(GetVsaSetting1(6)), Value(area_.dwLowThreshold)},
          {READ(GetVsaSetting2(6)), Value(area_.dwHiThreshold)},
          {READ(GetVsaSetting2State(6)), Flag(area_.byHiThresholdSettingType), ThresholdType::UpTo200},
          {READ(GetVsaThreshold(7)), Value(results_[7].sCount.wDetectedCount)},
          {READ(GetVsaSetting1(7)), Value(count_.byLowerWorkCnt)},
          {READ(GetVsaSetting2(7)), Value(count_.byUpperWorkCnt)},
          {READ(GetVsaSetting2State(7)), Flag(count_.byEnableUpperCntLimit)},
          {READ(GetActiveVsaThreshold()), Value(results_[6].sArea.wMatchPercent)},
          {READ(GetHistogram(100)), Value(CommData_MonitorData.histogram.Current().asVsaHistogram[6].adwCount[100])},
          {READ(GetHistogram(0)), Value(CommData_MonitorData.histogram.Current().asVsaHistogram[6].adwCount[0])},
      });

  AllHistogramAccessor histogram;
  // Tool 7 is asked for while tool 6 is active, so an accessor that followed the active tool would
  // find 0.
  histogram.SetIndex(7);
  ExpectEachReadsItsMember(
      histogram,
      {
          {READ(GetHistogram(100)), Value(CommData_MonitorData.histogram.Current().asVsaHistogram[7].adwCount[100])},
          {READ(GetHistogram(1)), Value(CommData_MonitorData.histogram.Current().asVsaHistogram[7].adwCount[1])},
      });
  ExpectEachReadsItsMember<RegistStatusAccessor>({
      {READ(GetMasterStatus()), Value(CommData_RegStatus.dwRegStatusMasterImg)},
      {READ(GetVsaStatus(16)), Value(CommData_RegStatus.awRegStatusSensor[16])},
      {READ(GetVsaStatus(0)), Value(CommData_RegStatus.awRegStatusSensor[0])},
  });
}

TEST_F(RunningGetterTable, TestRunAndAdjustmentGettersReadTheirMembers) {
  // Settings as they were logged with the result. The threshold rows put their values here and
  // leave the current bank alone, so a getter that took the limit from the bank would give 0.
  tsSENSOR_SETTING* const logged = running_.sSettingInfo.asSensor;
  ExpectEachReadsItsMember<TestRunningInfoAccessor>({
      {READ(GetWaitForTriggerFlg()), Flag(CommData_MonitorData.state.Current().byWaitForTrigger)},
      {READ(GetDetectTime()), Value(running_.dwDetectTime)},
      {READ(GetScore(0)), Value(results_[6].sArea.wMatchPercent)},
      {READ(GetScoreLowThreshold()), Value(logged[6].sColorArea.sOperationSetting.dwLowThreshold)},
      {READ(GetScoreHiThreshold()), Value(logged[6].sColorArea.sOperationSetting.dwHiThreshold)},
      {READ(GetScoreHiThresholdState()), Flag(logged[6].sColorArea.sOperationSetting.byHiThresholdSettingType), 2},
  });
  // With the count tool active the same getters change their meaning: the score index now selects
  // one of the found items, and the low threshold is the score limit logged for the count tool.
  // Items 20 and 0 show that the index is used.
  GUIData_SystemInfo.active_vsa = 7;
  ExpectEachReadsItsMember<TestRunningInfoAccessor>({
      {READ(GetDetectedCount()), Value(results_[7].sCount.wDetectedCount)},
      {READ(GetScore(20)), Value(results_[7].sCount.asResults[20].wScore)},
      {READ(GetScore(0)), Value(results_[7].sCount.asResults[0].wScore)},
      {READ(GetScoreLowThreshold()), Value(logged[7].sCount.sOperationSetting.wScore)},
  });
  // For the count tool the lower threshold here is the score limit, while RunningInfoAccessor's
  // first setting for the same tool is the lower work count. The upper threshold is the upper work
  // count in both. These values come from the bank's operation settings, not from the logged ones.
  ExpectEachReadsItsMember<ThresholdAdjustmentAccessor>({
      {READ(GetLowerThreshold(4)), Value(shape_.wScore)},
      {READ(GetLowerThreshold(6)), Value(area_.dwLowThreshold)},
      {READ(GetUpperThreshold(6)), Value(area_.dwHiThreshold)},
      {READ(GetUpperThresholdState(6)), Flag(area_.byHiThresholdSettingType), ThresholdType::UpTo999},
      {READ(GetLowerThreshold(7)), Value(count_.wScore)},
      {READ(GetUpperThreshold(7)), Value(count_.byUpperWorkCnt)},
      {READ(GetUpperThresholdState(7)), Flag(count_.byEnableUpperCntLimit)},
  });
}

// The getters that the position, shape and count accessors share, for the tool at `index`.
template <typename Accessor>
void ExpectPatternGettersReadTheirMembers(Accessor& accessor, tsBANK_SETTING_VSA& vsa) {
  // The members are written through the shape settings for a count tool as well, so this relies on
  // both kinds of tool keeping these members at the same place in the record. The callers set the
  // tool's type first.
  tsSHAPESENSORREGISTERSETTING& pattern = vsa.sRegisterSetting.sShape;
  tsSHAPESENSOROPERATIONSETTING& operation = vsa.sOperationSetting.sShape;
  tsVECTORAREAITEMRECTANGLE& region = pattern.sTemplateVector.sRectangle;
  // One angle stands for a range that is symmetric about 0, so this Put writes two members: 450
  // sets the end to 450 and the start to -450. It saves nothing: the call without a value sets
  // both to 0, so an angle that the record held before would be lost. The negation works in int
  // and needs the cast back to 16 bits.
  Put angle = [&operation](std::optional<int64_t> value) -> int64_t {
    operation.nEndAngle = static_cast<int16_t>(value.value_or(0));
    operation.nStartAngle = static_cast<int16_t>(-operation.nEndAngle);
    return operation.nEndAngle;
  };
  ExpectEachReadsItsMember(
      accessor, {
                    {READ(GetSearchPrecision()), Value(pattern.bySearchPrecision)},
                    {READ(GetEdgeSensitivity()), Value(pattern.byEdgeSensitivity)},
                    {READ(GetSearchArea().sCenterPosition.wX), Value(operation.sSearchAreaBody.sCenterPosition.wX)},
                    {READ(GetSearchArea().sCenterPosition.wY), Value(operation.sSearchAreaBody.sCenterPosition.wY)},
                    {READ(GetSearchArea().wWidth), Value(operation.sSearchAreaBody.wWidth)},
                    {READ(GetSearchArea().wHeight), Value(operation.sSearchAreaBody.wHeight)},
                    {READ(GetSearchArea().nRotationAngle), Value(operation.sSearchAreaBody.nRotationAngle)},
                    {READ(GetMaximizeSearchArea()), Flag(operation.sSearchAreaHeader.byMaximizeRegion)},
                    {READ(GetAngle()), angle, 450},
                    {READ(GetScore()), Value(operation.wScore)},
                    {READ(GetVectorType()), Value(pattern.sTemplateVector.sHeader.byVectorType), VectorType::Ellipse},
                    {READ(GetVectorCenter().wX), Value(region.sCenterPosition.wX)},
                    {READ(GetVectorCenter().wY), Value(region.sCenterPosition.wY)},
                    {READ(GetVectorSize().wWidth), Value(region.wWidth)},
                    {READ(GetVectorSize().wHeight), Value(region.wHeight)},
                    {READ(GetVectorAngle()), Value(region.nRotationAngle)},
                });
}

TEST_F(GetterTable, ToolSettingGettersReadTheirMembers) {
  ExpectEachReadsItsMember<VsaSettingAccessor>({
      {READ(GetValidVsaTypes()), Value(CommData_SystemInfo.dwSensorKindAvailable)},
      {READ(GetMaxVsaCount()), Value(CommData_SystemInfo.byMaxNumVsa), 12},
      {READ(GetActiveVsaIndex()), Value(GUIData_SystemInfo.active_vsa)},
      {READ(GetType(16)), Value(CurrentVsa(16).sRegisterSetting.bySensorType), VsaType::MonoArea},
      {READ(GetValid(16)), Flag(CurrentVsa(16).sRegisterSetting.bySensorType), VsaType::Shape},
  });
  // Bank 5 of the cache is marked valid and the accessor is switched to it. The type must then
  // come from the cached bank and the active tool from the separate member for the temporary bank,
  // while the current bank holds nothing at tool 16 that could be mistaken for it.
  GUIData_BankCache[5].valid = true;
  VsaSettingAccessor cached;
  cached.SetForGuiDoc(true, 5);
  ExpectEachReadsItsMember(
      cached,
      {
          {READ(GetActiveVsaIndex()), Value(GUIData_ViewState.temp_bank_active_vsa)},
          {READ(GetType(16)), Value(GUIData_BankCache[5].bank.asBankSettingVsa[16].sRegisterSetting.bySensorType), 8},
      });

  // The position tool is tool 0, so its accessor is used without an index. AddVsa is evaluated
  // before the call and sets the type, which stays for the rows after it as well.
  PositionVsaAccessor position;
  ExpectPatternGettersReadTheirMembers(position, AddVsa(0, VsaType::PositionAdjust));
  ExpectEachReadsItsMember(position,
                           {
                               {READ(GetAngleMargin()), Value(CurrentVsa(0).sOperationSetting.sShape.byAngleMargin)},
                           });
  ShapeVsaAccessor shape;
  shape.SetIndex(3);
  ExpectPatternGettersReadTheirMembers(shape, AddVsa(3, VsaType::Shape));
  ExpectEachReadsItsMember(shape,
                           {
                               {READ(GetAngleMargin()), Value(CurrentVsa(3).sOperationSetting.sShape.byAngleMargin)},
                           });
  CountVsaAccessor count;
  count.SetIndex(16);
  tsCOUNTSENSOROPERATIONSETTING& counting = AddVsa(16, VsaType::Count).sOperationSetting.sCount;
  ExpectPatternGettersReadTheirMembers(count, CurrentVsa(16));
  ExpectEachReadsItsMember(count, {
                                      {READ(GetLowerWorkCount()), Value(counting.byLowerWorkCnt)},
                                      {READ(GetUpperWorkCount()), Value(counting.byUpperWorkCnt)},
                                      {READ(GetEnableUpperCountLimit()), Flag(counting.byEnableUpperCntLimit)},
                                  });
}

template <typename Accessor>
void ExpectAreaGettersReadTheirMembers(int16_t index, uint8_t type) {
  // Both area tools keep their settings in the same members, so one function serves the colour and
  // the monochrome accessor. The type is written straight into the bank and stays after the call.
  CurrentVsa(index).sRegisterSetting.bySensorType = type;
  tsAREACOLORSENSORREGISTERSETTING& area = CurrentVsa(index).sRegisterSetting.sArea;
  tsAREAREGISTERRECORD& extraction = area.sAreaTuningConfig;
  // The ranges are pairs for H, S and V, and each half gets its own row. While one half holds the
  // marker the other five are 0, so a getter that ignores its index or takes the wrong channel
  // fails.
  tsAREAHSVTHRESHOLD& range = extraction.sAreaHsvThreshold;
  tsAREACOLORSENSOROPERATIONSETTING& operation = CurrentVsa(index).sOperationSetting.sArea;
  tsVECTORAREAITEMRECTANGLE& region = area.sTemplateVector.sRectangle;
  Accessor accessor;
  accessor.SetIndex(index);
  ExpectEachReadsItsMember(
      accessor, {
                    {READ(GetDetectArea()), Value(extraction.dwDetectArea)},
                    {READ(GetExtractPosition(0)), Value(extraction.awExtractPosition[0])},
                    {READ(GetExtractPosition(1)), Value(extraction.awExtractPosition[1])},
                    {READ(GetExtractLevel()), Value(extraction.byExtractLevel)},
                    {READ(GetBaseAreaFixMode()), Value(extraction.byBaseAreaFixMode)},
                    {READ(GetAreaDetectMode()), Value(range.byAreaDetectMode)},
                    {READ(GetThresholdH(0)), Value(range.awThresholdH[0])},
                    {READ(GetThresholdH(1)), Value(range.awThresholdH[1])},
                    {READ(GetThresholdS(0)), Value(range.awThresholdS[0])},
                    {READ(GetThresholdS(1)), Value(range.awThresholdS[1])},
                    {READ(GetThresholdV(0)), Value(range.awThresholdV[0])},
                    {READ(GetThresholdV(1)), Value(range.awThresholdV[1])},
                    {READ(GetVectorCount()), Value(area.sTemplateMaskVectorItems.byCount), MAX_VECTORITEM_COUNT},
                    {READ(GetVectorValid()), Flag(area.sTemplateVector.sHeader.byValid)},
                    {READ(GetVectorType()), Value(area.sTemplateVector.sHeader.byVectorType), VectorType::Ellipse},
                    {READ(GetVectorCenter().wX), Value(region.sCenterPosition.wX)},
                    {READ(GetVectorCenter().wY), Value(region.sCenterPosition.wY)},
                    {READ(GetVectorSize().wWidth), Value(region.wWidth)},
                    {READ(GetVectorSize().wHeight), Value(region.wHeight)},
                    {READ(GetVectorAngle()), Value(region.nRotationAngle)},
                    {READ(GetLowThreshold()), Value(operation.dwLowThreshold)},
                    {READ(GetHiThreshold()), Value(operation.dwHiThreshold)},
                    {READ(GetHiThresholdType()), Value(operation.byHiThresholdSettingType), ThresholdType::UpTo999},
                });
}

TEST_F(GetterTable, AreaToolGettersReadTheirMembers) {
  ExpectAreaGettersReadTheirMembers<ColorAreaVsaAccessor>(2, VsaType::ColorArea);
  ExpectAreaGettersReadTheirMembers<MonoAreaVsaAccessor>(16, VsaType::MonoArea);
}

// The picture settings and the common part of a bank, as the running bank and the bank cache give them.
template <typename Accessor>
void ExpectPictureGettersReadTheirMembers(Accessor& accessor, tsBANK_SETTING_COMMON& common) {
  // The bank is a parameter, but the two exposure tables belong to the sensor and are the same for
  // both callers. The brightness and the area flag set here stay after the return.
  tsPICTURE_SETTING& picture = common.sPicture;
  tsRECT_AREA& capture = picture.sScreenArea.sArea;
  tsTRIGGER_SETTING& trigger = common.sTriggerSetting;
  tsBRIGHTNESS_TABLE& pulse = CommData_SystemInfo.sProof.sBrightnessTablePulse;
  tsBRIGHTNESS_TABLE& dc = CommData_SystemInfo.sProof.sBrightnessTableDC;
  // Exposure times are looked up by brightness, counted from BRIGHTNESS_MIN: one step above the
  // minimum selects element 1. Element 1 and not 0 is used so that a getter that ignored the
  // brightness, or read the other table, would find 0. The brightness row puts BRIGHTNESS_MIN for
  // a moment, and its restore brings back the value that the exposure rows need.
  picture.wBrightness = BRIGHTNESS_MIN + 1;
  // The fixture switches the maximised area on. It is off here because the four capture rows
  // expect the stored centre and size, and so that the flag's own row changes something.
  picture.sScreenArea.byMaximizeArea = false;
  ExpectEachReadsItsMember(accessor,
                           {
                               {READ(GetBrightLevel()), Value(picture.wBrightness), BRIGHTNESS_MIN},
                               {READ(GetExposureTime()), Value(pulse.adwExposureTime[1])},
                               {READ(GetExposureTimeDC()), Value(dc.adwExposureTime[1])},
                               {READ(GetLightState()), Flag(picture.byInternalLight)},
                               {READ(GetBrightnessMode()), Value(picture.byBrightnessMode), BrightnessMode::WideRange},
                               {READ(GetLightingMode()), Value(picture.byLightingMode)},
                               {READ(GetColorFilter()), Value(picture.byColorFilterKind)},
                               {READ(GetFocusPosition()), Value(picture.wAutoFocusAdjustPosition)},
                               {READ(GetZoomState()), Flag(picture.byDoubleZoom)},
                               {READ(GetCaptureCenter().lX), Value(capture.wCx)},
                               {READ(GetCaptureCenter().lY), Value(capture.wCy)},
                               {READ(GetCaptureSize().lCx), Value(capture.wWidth)},
                               {READ(GetCaptureSize().lCy), Value(capture.wHeight)},
                               {READ(GetMaximizeCaptureSize()), Flag(picture.sScreenArea.byMaximizeArea)},
                               {READ(GetTriggerSetting().eTypes), Flag(trigger.byExternalTrigger)},
                               {READ(GetTriggerSetting().wDelay), Value(trigger.wDelay)},
                               {READ(GetTriggerSetting().wInterval), Value(trigger.wInternalCycleTime)},
                           });
}

// The light adjustment and the master image of a bank.
template <typename Accessor>
void ExpectLightAdjustGettersReadTheirMembers(Accessor& accessor, tsBANK_SETTING_COMMON& common) {
  // The four area rows expect the stored numbers although the enable flag is back at 0 by then, so
  // a light adjustment that is switched off must not hide its area.
  tsRECT_AREA& area = common.sLightAdjust.sArea;
  ExpectEachReadsItsMember(accessor, {
                                         {READ(GetMasterImageExist()), Flag(common.sMasterImage.byEnable)},
                                         {READ(GetEnableLightAdjust()), Flag(common.sLightAdjust.byEnable)},
                                         {READ(GetLightAdjustCenter().lX), Value(area.wCx)},
                                         {READ(GetLightAdjustCenter().lY), Value(area.wCy)},
                                         {READ(GetLightAdjustSize().lCx), Value(area.wWidth)},
                                         {READ(GetLightAdjustSize().lCy), Value(area.wHeight)},
                                     });
}

TEST_F(GetterTable, ShootingGettersReadTheirMembers) {
  tsCAMERA_SPEC& camera = CommData_SystemInfo.sProof.sCameraSpec;
  ShootingConditionAccessor shooting;
  ExpectPictureGettersReadTheirMembers(shooting, common_);
  // GetMaxFocusPosition has two rows, one for the near range and one for the far range. Each time
  // the other range is 0, and the getter must give the one that is set. GetAutoFocus is the
  // reverse of its member, so the marker makes it 0.
  ExpectEachReadsItsMember(
      shooting, {
                    {READ(GetFocusDistanceType()), Value(camera.byFocusDistanceKind), FocusDistanceKind::Last},
                    {READ(GetColorType()), Value(camera.byCmosSensorKind)},
                    {READ(GetAutoFocus()), NotFlag(camera.sAutoFocus.byAutoFocus)},
                    {READ(GetMaxFocusPosition()), Value(camera.sAutoFocus.wNearRange)},
                    {READ(GetMaxFocusPosition()), Value(camera.sAutoFocus.wFarRange)},
                    {READ(GetMaxBrightLevel()),
                     Value(CommData_SystemInfo.sProof.sBrightnessTablePulse.byBrightnessTableActiveSize)},
                    {READ(GetMaxBrightLevelDC()),
                     Value(CommData_SystemInfo.sProof.sBrightnessTableDC.byBrightnessTableActiveSize)},
                    {READ(GetFocusValue()), Value(running_.byFocusValue)},
                    {READ(GetAutoFocusSameAll()), Flag(CommData_SystemSetting.byCommonAutoFocus)},
                });

  ShootingMasterImageAccessor master;
  ExpectLightAdjustGettersReadTheirMembers(master, common_);
  ExpectEachReadsItsMember(
      master, {
                  {READ(GetWaitForTriggerFlg()), Flag(CommData_MonitorData.state.Current().byWaitForTrigger)},
                  {READ(GetDetectTime()), Value(running_.dwDetectTime)},
                  {READ(GetColorType()), Value(camera.byCmosSensorKind)},
              });

  tsADJUSTFOCUSRESULT& focus = CommData_AutoFocusResult.sAdjustFocusResult;
  // Set to the maximum first, so that position 11 is among the found ones when it is asked for.
  // The count's own row puts 7 and restores the maximum, which the two position rows after it
  // depend on.
  focus.wFoundCount = MAX_ADJUSTFOCUS_RESULTCOUNT;
  ExpectEachReadsItsMember<AutoFocusResultAccessor>({
      {READ(GetCount()), Value(focus.wFoundCount), 7},
      {READ(GetPosition(11)), Value(focus.awFoundPositions[11])},
      {READ(GetPosition(0)), Value(focus.awFoundPositions[0])},
  });
}

TEST_F(GetterTable, BankGettersReadTheirMembers) {
  ExpectEachReadsItsMember<OutputPatternAccessor>({
      {READ(GetPattern(3)), Value(common_.abyOutPattern[3])},
      {READ(GetPattern(0)), Value(common_.abyOutPattern[0])},
      {READ(GetTriggerError()), Flag(common_.byTriggerError)},
      {READ(GetTotalType()), Value(common_.byTotalType)},
  });
  LogicOutputAccessor logic;
  // The index has to be set before the table runs, as each row loads the accessor again; output 3
  // is then the one whose operator it gives.
  logic.SetIndex(3);
  ExpectEachReadsItsMember(logic, {{READ(GetSetting().eOperator), Value(common_.abyLogicOperator[3]), 1}});

  tsVISIONSENSOR_SYSTEM_SETTING& system = CommData_SystemSetting;
  // The bank-bit row assigns BankBit4 to input 5 and leaves the other inputs alone, so the getter
  // has to look through the inputs and not just at the first.
  ExpectEachReadsItsMember<ChangeBankSettingAccessor>({
      {READ(GetOuterProgramSwitch()), Flag(system.byExternalBankSwitch)},
      {READ(GetAutoFocusSameAll()), Flag(system.byCommonAutoFocus)},
      {READ(GetAutoFocus()), NotFlag(CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus.byAutoFocus)},
      {READ(GetBankBitExists()), Flag(system.sInOutSetting.sIn.abyPattern[5]), ToByte(teIN_PATTERN::BankBit4)},
  });

  // The shared rows run again, now on bank 7 of the cache. The running bank keeps no marker, so an
  // accessor that read it by mistake would fail. The cached bank gets its valid flag before the
  // first Load.
  GUIData_BankCache[7].valid = true;
  tsBANK_SETTING_COMMON& cached = GUIData_BankCache[7].bank.sBankSettingCommon;
  TemporaryBankAccessor temporary;
  temporary.SetIndex(7);
  ExpectPictureGettersReadTheirMembers(temporary, cached);
  ExpectLightAdjustGettersReadTheirMembers(temporary, cached);
  ExpectEachReadsItsMember(temporary, {
                                          {READ(GetConfigured()), Flag(cached.byConfiguredBank)},
                                          {READ(GetOutPattern(3)), Value(cached.abyOutPattern[3])},
                                          {READ(GetOutPattern(0)), Value(cached.abyOutPattern[0])},
                                          {READ(GetTriggerError()), Flag(cached.byTriggerError)},
                                          {READ(GetTotalType()), Value(cached.byTotalType)},
                                      });
}

// The lines of a list of banks, as the sensor's list and a backup file's give them.
template <typename Accessor>
void ExpectBankListGettersReadTheirMembers(tsBANK_LIST& last) {
  // With only tool 16 set, GetValidVsaCount gives 1, which is just what Flag expects. The restore
  // after the position row matters here, since a second tool could raise the count.
  ExpectEachReadsItsMember<Accessor>({
      {READ(GetConfigured(31)), Flag(last.byConfiguredBank)},
      {READ(GetTriggerSetting(31).eTypes), Flag(last.sTriggerSetting.byExternalTrigger)},
      {READ(GetTriggerSetting(31).wDelay), Value(last.sTriggerSetting.wDelay)},
      {READ(GetTriggerSetting(31).wInterval), Value(last.sTriggerSetting.wInternalCycleTime)},
      {READ(GetPosVsaState(31)), Flag(last.bySensorType[POS_VSA_INDEX]), VsaType::PositionAdjust},
      {READ(GetValidVsaCount(31)), Flag(last.bySensorType[16]), VsaType::Count},
      {READ(GetThumbnailState(31)), Flag(last.byEnable)},
  });
}

TEST_F(GetterTable, BankListGettersReadTheirMembers) {
  // The two accessors get the same rows but separate stores, so one that reads the other's list
  // finds 0.
  ExpectBankListGettersReadTheirMembers<SelectBankAccessor>(CommData_BankList[31]);
  ExpectBankListGettersReadTheirMembers<ZuaBankListAccessor>(GUIData_ZuaBankList[31]);
  tsVISIONSENSOR_SYSTEM_SETTING& system = CommData_SystemSetting;
  // These getters have no counterpart in the rows shared with the backup list. The active bank is
  // the one that monitoring reports, while the internal bank number is the one kept in the system
  // setting.
  ExpectEachReadsItsMember<SelectBankAccessor>({
      {READ(GetActiveBankNumber()), Value(CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo)},
      {READ(GetInternalBankNumber()), Value(system.byInternalBankNo)},
      {READ(GetOuterBankSwitch()), Flag(system.byExternalBankSwitch)},
      {READ(GetAutoFocusSameAll()), Flag(system.byCommonAutoFocus)},
      {READ(GetMaxBankCount()), Value(CommData_SystemInfo.byMaxNumBank), 20},
  });
}

TEST_F(GetterTable, SystemGettersReadTheirMembers) {
  tsVISIONSENSOR_SYSTEM_SETTING& system = CommData_SystemSetting;
  tsIN_SETTING& in = system.sInOutSetting.sIn;
  tsOUT_SETTING& out = system.sInOutSetting.sOut;
  // The word holds one bit per input, and the next one a bit per output. Putting 1 << 5 = 32 makes
  // input 5 read as on; the getter must answer 1 and not 32, which is why these rows use Flag.
  uint16_t& inputs = CommData_MonitorData.state.Current().wInputState;
  uint16_t& outputs = CommData_MonitorData.state.Current().wOutputState;
  ExpectEachReadsItsMember<InOutSettingAccessor>({
      {READ(GetInputSetting().eTypes), Value(in.byInType)},
      {READ(GetInputSetting().eFuncs[5]), Value(in.abyPattern[5])},
      {READ(GetInputSetting().eFuncs[0]), Value(in.abyPattern[0])},
      {READ(GetInputSetting().bSaveMaster), Flag(system.bySaveMaster)},
      {READ(GetOutputSetting().eStyle[3]), Flag(out.abyNC[3])},
      {READ(GetOutputSetting().eStyle[0]), Flag(out.abyNC[0])},
      {READ(GetOutputSetting().eMode), Value(out.byOutType)},
      {READ(GetOutputSetting().wDelay), Value(out.wDelayTime)},
      {READ(GetOutputSetting().wPulse), Value(out.wOneShotTime)},
      {READ(GetOutputSetting().wExtLight), Value(out.wExtLightTime)},
      {READ(GetInputState(5)), Flag(inputs), 1 << 5},
      {READ(GetInputState(0)), Flag(inputs), 1 << 0},
      {READ(GetOutputState(3)), Flag(outputs), 1 << 3},
      {READ(GetOutputState(0)), Flag(outputs), 1 << 0},
      {READ(GetIOType()), Value(system.sInOutSetting.byIoType)},
      {READ(GetOuterProgramSwitch()), Flag(system.byExternalBankSwitch)},
  });
  ExpectEachReadsItsMember<PictureLogConditionAccessor>({
      {READ(GetStoredType()), Value(system.byPictureLogCondition)},
      {READ(GetMaxCount()), Value(CommData_SystemInfo.wMaxLogImageAvailable),
       MONO_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM},
  });
  tsSETUP& setup = system.sSetup;
  // The three gain ratios have a row each, so a getter that mixes up two colours reads a 0.
  ExpectEachReadsItsMember<InstallSettingAccessor>({
      {READ(GetColorType()), Value(CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind)},
      {READ(GetTrapezoidDir()), Value(setup.sTrapezoidAdjust.byCorrectSkewDir)},
      {READ(GetTrapezoidHorizontal()), Value(setup.sTrapezoidAdjust.nHorizontalAngle)},
      {READ(GetTrapezoidVertical()), Value(setup.sTrapezoidAdjust.nVerticalAngle)},
      {READ(GetWhiteBalanceState()), Flag(setup.sWhiteBalance.byEnable)},
      {READ(GetWhiteBalanceRGB(0)), Value(setup.sWhiteBalance.adwGainRatio[0])},
      {READ(GetWhiteBalanceRGB(1)), Value(setup.sWhiteBalance.adwGainRatio[1])},
      {READ(GetWhiteBalanceRGB(2)), Value(setup.sWhiteBalance.adwGainRatio[2])},
      {READ(GetPictureReverseState()), Flag(setup.byReverse)},
  });
  ExpectEachReadsItsMember<CameraSystemSettingAccessor>({
      {READ(GetPasswordState()), Flag(system.byPasswordEnable)},
  });
  ExpectEachReadsItsMember<FieldNetworkAccessor>({
      {READ(GetProtocol()), Value(system.sFieldNetwork.byProtocol)},
      {READ(GetHandshake()), Value(system.sFieldNetwork.byDataHandshake)},
  });
}

TEST_F(GetterTable, NetworkGettersReadTheirMembers) {
  tsNETWORK_SETTING& network = CommData_NetworkSetting;
  tsVISIONSENSOR_PROOF& proof = CommData_SystemInfo.sProof;
  // Of each four-byte address the first and the last byte are checked, in rows of their own. A
  // getter that turned the order round would read byte 3 when asked for byte 0 and give 0. The MAC
  // address is split into two parts, and the first byte of one and the last of the other are
  // taken.
  ExpectEachReadsItsMember<CameraNetworkSettingAccessor>({
      {READ(GetEnabled()), Flag(network.byEnable)},
      {READ(GetNetwork().abyIP[0]), Value(network.abyIp[0])},
      {READ(GetNetwork().abyIP[3]), Value(network.abyIp[3])},
      {READ(GetNetwork().abyMask[0]), Value(network.abySubnetMask[0])},
      {READ(GetNetwork().abyMask[3]), Value(network.abySubnetMask[3])},
      {READ(GetNetwork().abyGateway[0]), Value(network.abyDefaultGateway[0])},
      {READ(GetNetwork().abyGateway[3]), Value(network.abyDefaultGateway[3])},
      {READ(GetPortNo()), Value(network.wPortNo)},
      {READ(GetMacAddress().abyOui[0]), Value(proof.sMacAddress.abyOui[0])},
      {READ(GetMacAddress().abyNicSpecific[2]), Value(proof.sMacAddress.abyNicSpecific[2])},
      {READ(GetSettingVersion().wMajorVersion), Value(CommData_SystemInfo.sSettingVersion.wMajorVersion)},
      {READ(GetSettingVersion().wMinorVersion), Value(CommData_SystemInfo.sSettingVersion.wMinorVersion)},
      {READ(GetSettingVersion().wSpecialOrderVersion), Value(CommData_SystemInfo.sSettingVersion.wSpecialOrderVersion)},
  });
  ExpectEachReadsItsMember<CameraSystemInfoAccessor>({
      {READ(GetNetworkEnabled()), Flag(network.byEnable)},
      {READ(GetIpAddress().abyAddr[0]), Value(network.abyIp[0])},
      {READ(GetIpAddress().abyAddr[3]), Value(network.abyIp[3])},
      {READ(GetMacAddress().abyOui[0]), Value(proof.sMacAddress.abyOui[0])},
      {READ(GetMacAddress().abyNicSpecific[2]), Value(proof.sMacAddress.abyNicSpecific[2])},
  });

  tsFTPConfig& ftp = CommData_SystemSetting.sFTP;
  // GetSetting gives the whole FTP setting at once, so a row checks one member of the result.
  // Members that are a flag in the store must arrive as 0 or 1, while the trigger and the image
  // format keep their number.
  ExpectEachReadsItsMember<FtpSettingAccessor>({
      {READ(GetEnabled()), Flag(ftp.byEnable)},
      {READ(GetSetting().sConnection.sAddr.abyAddr[0]), Value(ftp.sConnection.abyIp[0])},
      {READ(GetSetting().sConnection.sAddr.abyAddr[3]), Value(ftp.sConnection.abyIp[3])},
      {READ(GetSetting().sConnection.wPortNo), Value(ftp.sConnection.wPortNo)},
      {READ(GetSetting().sConnection.bPassive), Flag(ftp.sConnection.byPASV)},
      {READ(GetSetting().sTransfer.eTrigger), Value(ftp.byTransferTrig)},
      {READ(GetSetting().sTransfer.bSubDir), Flag(ftp.byCreateSubDir)},
      {READ(GetSetting().sTransfer.wMaxFileIndex), Value(ftp.wMaxFileIndex)},
      {READ(GetSetting().bError), Flag(ftp.byFTPError)},
      {READ(GetSetting().eImageFormat), Value(ftp.byFileType)},
      {READ(GetSetting().bAppendResult), Flag(ftp.byAppendResult)},
  });

  // One sensor counts as found, which puts index 0 within the list. The count has no row and stays
  // 1 throughout the table.
  GUIData_SearchResult.count = 1;
  tsCAMERA_SEARCH_RSP& answer = GUIData_SearchResult.sensors[0];
  ExpectEachReadsItsMember<CameraSearchResultAccessor>({
      {READ(GetPortNo(0)), Value(answer.sNetwork.wPortNo)},
      {READ(GetNetwork(0).abyIP[3]), Value(answer.sNetwork.abyIp[3])},
      {READ(GetNetwork(0).abyMask[3]), Value(answer.sNetwork.abySubnetMask[3])},
      {READ(GetNetwork(0).abyGateway[3]), Value(answer.sNetwork.abyDefaultGateway[3])},
      {READ(GetMacAddress(0).abyOui[0]), Value(answer.sMacAddress.abyOui[0])},
      {READ(GetMacAddress(0).abyNicSpecific[2]), Value(answer.sMacAddress.abyNicSpecific[2])},
  });

  ExpectEachReadsItsMember<ConnectionInfoAccessor>({
      {READ(GetType()), Value(GUIData_ConnectInfo.type), 1},
      {READ(GetEnableNetwork()), Value(GUIData_ConnectInfo.setting_enabled), true},
      {READ(GetIPAddr().abyAddr[0]), Value(GUIData_ConnectInfo.address.abyAddr[0])},
      {READ(GetIPAddr().abyAddr[3]), Value(GUIData_ConnectInfo.address.abyAddr[3])},
      {READ(GetPortNo()), Value(GUIData_ConnectInfo.port)},
  });
}

// The result logged with an image: tool 4 is a shape tool that found its pattern, 6 a colour-area tool and 7 a count
// tool.
template <typename Accessor>
void ExpectLoggedResultGettersReadTheirMembers(Accessor& accessor, tsVSA_RUNNING_INFO& logged, uint8_t& active_vsa) {
  // The active tool is passed separately from the log, because the two accessors that use this
  // keep it in different members of the view state.
  tsSENSORRESULT* const results = logged.asSensorResult;
  tsSENSOR_SETTING* const settings = logged.sSettingInfo.asSensor;
  // Assigning a whole record sets its remaining members to 0, so the shape tool has one detected
  // pattern and a score of 0 until its row puts one. The other two tools get just their type.
  results[4] = {.bySensorType = VsaType::Shape, .sShape = {.wDetectedCount = 1}};
  results[6].bySensorType = VsaType::ColorArea;
  results[7].bySensorType = VsaType::Count;
  // The limits come from the settings logged beside the results, not from the current bank, so
  // changing the bank later must not change what a logged image reports.
  tsAREACOLORSENSOROPERATIONSETTING& area = settings[6].sColorArea.sOperationSetting;
  tsCOUNTSENSOROPERATIONSETTING& count = settings[7].sCount.sOperationSetting;
  ExpectEachReadsItsMember(
      accessor, {
                    {READ(GetTriggerNumber()), Value(logged.dwBankTriggerNo)},
                    {READ(GetProgramNumber()), Value(logged.byActiveBankNo)},
                    {READ(GetRunningTime()), Value(logged.dwRunningTimer)},
                    {READ(GetDetectTime()), Value(logged.dwDetectTime)},
                    {READ(GetTotalResult()), Value(logged.byDetectOk)},
                    {READ(GetEnableLightAdjust()), Flag(logged.sSettingInfo.sLightAdjust.byEnable)},
                    {READ(GetActiveVsaIndex()), Value(active_vsa)},
                    {READ(GetVsaType(16)), Value(results[16].bySensorType), VsaType::MonoArea},
                    {READ(GetValidVsa(16)), Flag(results[16].bySensorType), VsaType::Shape},
                    {READ(GetEachResult(16)), Value(results[16].byResult)},
                    {READ(GetEachResult(0)), Value(results[0].byResult)},
                    {READ(GetMatchingRate(4)), Value(results[4].sShape.sResult.wScore)},
                    {READ(GetLowerThreshold(4)), Value(settings[4].sShape.sOperationSetting.wScore)},
                    {READ(GetMatchingRate(6)), Value(results[6].sArea.wMatchPercent)},
                    {READ(GetLowerThreshold(6)), Value(area.dwLowThreshold)},
                    {READ(GetUpperThreshold(6)), Value(area.dwHiThreshold)},
                    {READ(GetUpperThresholdState(6)), Flag(area.byHiThresholdSettingType), ThresholdType::UpTo200},
                    {READ(GetMatchingRate(7)), Value(results[7].sCount.wDetectedCount)},
                    {READ(GetLowerThreshold(7)), Value(count.byLowerWorkCnt)},
                    {READ(GetUpperThreshold(7)), Value(count.byUpperWorkCnt)},
                    {READ(GetUpperThresholdState(7)), Flag(count.byEnableUpperCntLimit)},
                });
}

TEST_F(GetterTable, LoggedResultGettersReadTheirMembers) {
  // The entries below are filled through their colour member, so the camera kind has to be colour
  // before an accessor loads them.
  UseCamera(CameraKind::Color);
  tsLOGGED_IMAGE_COLOR& entry = CommData_HistoryImages[300].sLoggedImageColor;
  // Image and result are marked present separately; both are set, because the rows ask for the
  // image number and for the logged result.
  entry.byEnable = entry.byAttr = true;
  ImageBufferAccessor history;
  history.SetIndex(300);
  ExpectLoggedResultGettersReadTheirMembers(history, entry.sAttr, GUIData_ViewState.history_active_vsa);
  ExpectEachReadsItsMember(history, {{READ(GetImageNo()), Value(entry.wLogNo)}});

  // The simulator's log keeps the image and the result in two records: the image number is put in
  // the first and the judgements in the second. The entry is also marked used and processed before
  // it is loaded.
  tsSIMULATOR_LOG& logged = GUIData_SimulatorLog.entries[299];
  logged.image.sLoggedImageColor.byEnable = true;
  logged.used = logged.processed = true;
  SimulatorLogAccessor simulated;
  simulated.SetIndex(299);
  ExpectLoggedResultGettersReadTheirMembers(simulated, logged.result.sAttr, GUIData_ViewState.regression_active_vsa);
  ExpectEachReadsItsMember(simulated, {{READ(GetImageNo()), Value(logged.image.sLoggedImageColor.wLogNo)}});
}

TEST_F(GetterTable, RegisteredImageGettersReadTheirMembers) {
  AddVsa(6, VsaType::ColorArea);
  // The first row puts 3 as the active tool; its restore brings back 6, on which the later rows
  // depend. For tool 6 the judgement and match percentage come from the result of image 1, but the
  // thresholds and the type from the current bank. The GetPre getters take no index and read entry
  // 0 of the image information.
  GUIData_ViewState.regression_active_vsa = 6;
  GUIData_RegisteredImageInfo[0].byEnable = GUIData_RegisteredImageInfo[1].byEnable = true;
  tsAREACOLORSENSOROPERATIONSETTING& area = CurrentVsa(6).sOperationSetting.sArea;
  tsVSA_RUNNING_INFO& result = CommData_RegisteredResults[1].sAttr;
  ExpectEachReadsItsMember<RegisteredImageAccessor>({
      {READ(GetVsaIndex()), Value(GUIData_ViewState.regression_active_vsa), 3},
      {READ(GetPictureIndex()), Value(GUIData_ViewState.registered_image_index)},
      {READ(GetPreBankNo()), Value(GUIData_RegisteredImageInfo[0].byBankNo)},
      {READ(GetPreVsaIndex()), Value(GUIData_RegisteredImageInfo[0].byVsaNum)},
      {READ(GetPreVsaType()), Value(GUIData_RegisteredImageInfo[0].byVsaKind)},
      {READ(GetTotalJudge(1)), Value(result.byDetectOk)},
      {READ(GetActiveVsaJudge(1)), Value(result.asSensorResult[6].byResult)},
      {READ(GetActiveVsaScore(1)), Value(result.asSensorResult[6].sArea.wMatchPercent)},
      {READ(GetActiveVsaThreshold1()), Value(area.dwLowThreshold)},
      {READ(GetActiveVsaThreshold2()), Value(area.dwHiThreshold)},
      {READ(GetActiveVsaThreshold2State()), Flag(area.byHiThresholdSettingType), ThresholdType::UpTo200},
      {READ(GetActiveVsaType()), Value(CurrentVsa(6).sRegisterSetting.bySensorType), VsaType::MonoArea},
  });
}

TEST_F(GetterTable, SimulatorGettersReadTheirMembers) {
  ExpectEachReadsItsMember<RegressionResultAccessor>({
      {READ(GetDetectTime()), Value(GUIData_RegressionResult.sAttr.dwDetectTime)},
  });
  ExpectEachReadsItsMember<SimulatorLogInfoAccessor>({
      {READ(GetActiveIndex()), Value(GUIData_SimulatorLog.active_index)},
      {READ(GetActiveVsaIndex()), Value(GUIData_ViewState.regression_active_vsa)},
  });

  summary_.byValid = true;
  ExpectEachReadsItsMember<SimulatorHistogramInfoAccessor>({
      {READ(GetOKCount()), Value(summary_.dwDetectOkCounter)},
      {READ(GetNGCount()), Value(summary_.dwDetectNgCounter)},
      {READ(GetMaxTime()), Value(summary_.dwDetectTimeMax)},
      {READ(GetMinTime()), Value(summary_.dwDetectTimeMin)},
      {READ(GetAverageTime()), Value(summary_.dwDetectTimeAve)},
      {READ(GetTriggerCount()), Value(summary_.dwTriggerCounter)},
      {READ(GetTriggerError()), Value(summary_.dwTriggerErrorCounter)},
      {READ(GetBankNoEnabled()), Flag(summary_.byAvailableBankNo)},
  });
  // GetBankNo gets a table of its own, because it needs byAvailableBankNo set for the whole run,
  // while the table above puts and restores that flag as one of its rows.
  summary_.byAvailableBankNo = true;
  ExpectEachReadsItsMember<SimulatorHistogramInfoAccessor>({{READ(GetBankNo()), Value(summary_.byBankNo)}});

  // Settings kept for the bank that was simulated, apart from the current bank. The type and
  // limits must come from here, while counts and values come from the monitor's summary and the
  // bins from its histogram, at the same tool index 5.
  GUIData_SimulatorResultBank.valid = true;
  tsBANK_SETTING_VSA& then = GUIData_SimulatorResultBank.vsas[5];
  then.sRegisterSetting.bySensorType = VsaType::ColorArea;
  tsAREACOLORSENSOROPERATIONSETTING& area = then.sOperationSetting.sArea;
  tsVSA_SUMMARY& entry = summary_.asVsaSummary[5];
  entry.byValid = true;
  SimulatorHistogramAccessor run;
  run.SetIndex(5);
  ExpectEachReadsItsMember(
      run,
      {
          {READ(GetVsaType()), Value(then.sRegisterSetting.bySensorType), VsaType::MonoArea},
          {READ(GetMinThreshold()), Value(entry.dwValueMin)},
          {READ(GetMaxThreshold()), Value(entry.dwValueMax)},
          {READ(GetAverageThreshold()), Value(entry.dwValueAve)},
          {READ(GetOKCount()), Value(entry.dwOkCounter)},
          {READ(GetNGCount()), Value(entry.dwNgCounter)},
          {READ(GetHistogram(100)), Value(CommData_MonitorData.histogram.Current().asVsaHistogram[5].adwCount[100])},
          {READ(GetLowerThreshold()), Value(area.dwLowThreshold)},
          {READ(GetUpperThreshold()), Value(area.dwHiThreshold)},
          {READ(GetUpperThresholdState()), Flag(area.byHiThresholdSettingType), ThresholdType::UpTo999},
      });
}

// Fills a text member to its last unit, as a sensor may, and gives the text that its getter should return.
template <typename Char, size_t kLength>
std::basic_string<Char> Fill(Char (&member)[kLength], char letter) {
  // No terminator is left in the member, so a getter that searched for one would run into whatever
  // follows. The expected text is exactly kLength units long; kLength is taken from the array's
  // type, so it follows any change of the member's size.
  std::ranges::fill(member, static_cast<Char>(letter));
  return std::basic_string<Char>(kLength, static_cast<Char>(letter));
}

std::u16string Widened(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// Each text has its own letter, so that a getter that reads a neighbour of the same length shows another one.
TEST_F(GetterTable, TextGettersReadTheirMembers) {
  tsVISIONSENSOR_VERSION& info = CommData_SystemInfo;
  tsVISIONSENSOR_SYSTEM_SETTING& system = CommData_SystemSetting;
  const std::string model = Fill(info.sProof.sCameraSpec.sModelName.acModelName, 'm');
  const std::string special_order = Fill(info.sProof.sCameraSpec.sModelName.acSOName, 'o');
  const std::string serial = Fill(info.sProof.acSerialNo, 's');
  // No getter is checked against this one. It is filled so that a serial number read from the
  // wrong member, or past its end into this one, shows a g.
  Fill(info.sProof.acGearModuleSerialNo, 'g');
  const std::string boot = Fill(info.acBootVersion, 'b');
  const std::string firmware = Fill(info.acAplVersion, 'a');
  const std::string fpga = Fill(info.acFpgaVersion, 'f');
  const std::string update = Fill(info.acUpdateVersion, 'u');
  const std::string fixture = Fill(info.acJiguVersion, 'j');
  const std::u16string sensor_name = Fill(system.sMachineName.awcMachineName, 'n');
  const std::string password = Fill(system.acPassword, 'p');
  // Makes the byte differ from 0, so that a password getter that ran on into it would return an x
  // too many instead of stopping as if at a terminator.
  system.byPadding = 'x';

  const auto system_info = Load<CameraSystemInfoAccessor>();
  EXPECT_EQ(system_info->GetModelName(), model);
  EXPECT_EQ(system_info->GetSOName(), special_order);
  EXPECT_EQ(system_info->GetSerialNo(), serial);
  EXPECT_EQ(system_info->GetBootVersion(), boot);
  EXPECT_EQ(system_info->GetVersion(), firmware);
  EXPECT_EQ(system_info->GetFpgaVersion(), fpga);
  EXPECT_EQ(system_info->GetUpdateVersion(), update);
  EXPECT_EQ(system_info->GetJiguVersion(), fixture);
  EXPECT_EQ(system_info->GetCameraName(), sensor_name);
  EXPECT_EQ(Load<CameraOperationSettingAccessor>()->GetCurrentVersion(), firmware);
  const auto system_setting = Load<CameraSystemSettingAccessor>();
  EXPECT_EQ(system_setting->GetPassword(), password);
  EXPECT_EQ(system_setting->GetCameraName(), sensor_name);

  tsFTPConfig& ftp = system.sFTP;
  const std::string user = Fill(ftp.sConnection.acUserName, 'U');
  const std::string secret = Fill(ftp.sConnection.acPassword, 'P');
  const std::string directory = Fill(ftp.acDirectory, 'D');
  const std::string prefix = Fill(ftp.acFilePrefix, 'F');
  // The accessor is a temporary that ends with this statement, so the setting is kept as a copy.
  // The store has byte text and the setting wide text, so the expected strings are widened.
  const tsFTP_SETTING setting = Load<FtpSettingAccessor>()->GetSetting();
  EXPECT_EQ(setting.sConnection.awcUserName, Widened(user));
  EXPECT_EQ(setting.sConnection.awcPassword, Widened(secret));
  EXPECT_EQ(setting.sTransfer.awcDirectory, Widened(directory));
  EXPECT_EQ(setting.sTransfer.awcFilePrefix, Widened(prefix));

  GUIData_SearchResult.count = 1;
  tsCAMERA_SEARCH_RSP& answer = GUIData_SearchResult.sensors[0];
  // Capital letters here, against small ones for the connected sensor, which is still filled: an
  // accessor that read the other store shows the wrong case.
  const std::string found_model = Fill(answer.sModelName.acModelName, 'M');
  const std::string found_special_order = Fill(answer.sModelName.acSOName, 'O');
  const std::string found_serial = Fill(answer.acSerialNo, 'S');
  const std::u16string found_name = Fill(answer.sMachineName.awcMachineName, 'N');
  // The version of a found sensor is carried in the reserved bytes, and GetVersion must return
  // MAX_VERSION_STR_LENGTH characters of them.
  std::ranges::fill(answer.abyReserved, 'r');
  const auto found = Load<CameraSearchResultAccessor>();
  EXPECT_EQ(found->GetModelName(0), found_model);
  EXPECT_EQ(found->GetSOName(0), found_special_order);
  EXPECT_EQ(found->GetSerialNo(0), found_serial);
  EXPECT_EQ(found->GetVersion(0), std::string(MAX_VERSION_STR_LENGTH, 'r'));
  EXPECT_EQ(found->GetCameraName(0), found_name);
}

TEST_F(GetterTable, NameGettersReadTheirMembers) {
  const std::u16string sensor_name = Fill(CommData_SystemSetting.sMachineName.awcMachineName, 'n');
  const std::u16string bank_name = Fill(common_.sBankName.awcBankName, 'b');
  const auto running = Load<RunningInfoAccessor>();
  EXPECT_EQ(running->GetCameraName(), sensor_name);
  EXPECT_EQ(running->GetBankName(), bank_name);

  AddVsa(3, VsaType::Shape);
  AddVsa(16, VsaType::Count);
  // Three more 3s after Tool3 make Tool3333, the eight characters copied below. The view leaves
  // out a terminator, so where a name is shorter than its member, the zeros already there have to
  // end it.
  const std::u16string third = u"Tool3" + std::u16string(3, u'3');
  std::ranges::copy(std::string_view("Tool3333"), CurrentVsa(3).acSensorName);
  std::ranges::copy(std::string_view("Last"), CurrentVsa(16).acSensorName);
  const auto tools = Load<VsaSettingAccessor>();
  EXPECT_EQ(tools->GetName(3), third);
  EXPECT_EQ(tools->GetName(16), std::u16string(u"Last"));
  EXPECT_EQ(Load<ShapeVsaAccessor>(3)->GetName(), third);

  GUIData_BankCache[9].valid = true;
  const std::u16string cached_name = Fill(GUIData_BankCache[9].bank.sBankSettingCommon.sBankName.awcBankName, 'c');
  // The fixture gives a brightness to the running bank alone; the cached bank gets one of its own
  // before the accessor loads it, as an error recorded on the way would fail the test.
  GUIData_BankCache[9].bank.sBankSettingCommon.sPicture.wBrightness = BRIGHTNESS_MIN;
  EXPECT_EQ(Load<TemporaryBankAccessor>(9)->GetBankName(), cached_name);

  UseCamera(CameraKind::Color);
  tsLOGGED_IMAGE_COLOR& entry = CommData_HistoryImages[0].sLoggedImageColor;
  entry.byEnable = entry.byAttr = true;
  // The names of a logged image come from the settings stored with it. The current bank has other
  // names at this point, a row of b for itself and Last for tool 16, so a getter that read the
  // bank would show them.
  const std::u16string logged_bank = Fill(entry.sAttr.sSettingInfo.sBankName.awcBankName, 'l');
  std::ranges::copy(std::string_view("Logged16"), entry.sAttr.sSettingInfo.asSensor[16].acSensorName);
  const auto logged = Load<ImageBufferAccessor>(0);
  EXPECT_EQ(logged->GetBankName(), logged_bank);
  EXPECT_EQ(logged->GetVsaName(16), std::u16string(u"Logged16"));

  summary_.byValid = summary_.byAvailableBankNo = true;
  const std::u16string result_bank = Fill(GUIData_SimulatorResultBank.name.awcBankName, 'r');
  // The name is read before the result bank is marked valid, so it must not depend on that mark;
  // the tool's name below is read after it.
  EXPECT_EQ(Load<SimulatorHistogramInfoAccessor>()->GetBankName(), result_bank);
  GUIData_SimulatorResultBank.valid = true;
  std::ranges::copy(std::string_view("Then"), GUIData_SimulatorResultBank.vsas[16].acSensorName);
  EXPECT_EQ(Load<SimulatorHistogramAccessor>(16)->GetVsaName(), std::u16string(u"Then"));
}

TEST_F(GetterTable, AddressGettersPointIntoTheirOwnStore) {
  UseCamera(CameraKind::Color);
  CommData_BankList[31].byEnable = true;
  // The master thumbnail of the registered images is asked for without a bank number; making bank
  // 31 active is what leads the accessor to that bank's picture further down.
  CommData_MonitorData.state.Current().sSettingChangeInfo.byActiveBankNo = 31;
  const auto banks = Load<SelectBankAccessor>();
  // The pointers are compared, not the pictures: the getter has to give the address inside the
  // global store and not that of a copy. An element far into the array and element 0 are both
  // checked, so an ignored index shows. Bank 0 has no thumbnail enabled here and still gets its
  // address.
  EXPECT_EQ(banks->GetThumbnailImage(31), &CommData_BankList[31].uThumbnailImage);
  EXPECT_EQ(banks->GetThumbnailImage(0), &CommData_BankList[0].uThumbnailImage);

  const auto thumbnails = Load<ThumbnailBufferAccessor>();
  EXPECT_EQ(thumbnails->GetThumbnailImage(300), &HistoryThumbnails.color[300]);
  EXPECT_EQ(thumbnails->GetThumbnailImageMono(300), &HistoryThumbnails.mono[300]);
  EXPECT_EQ(thumbnails->GetThumbnailImage(0), &HistoryThumbnails.color[0]);

  tsIMAGE_SET_COLOR& last = CommData_RegisteredImages[23].sImageSet.sImageSetColor;
  // Setting the area to the whole image is what makes the width and height getters give
  // IMAGE_WIDTH and IMAGE_HEIGHT; nothing else is filled in for them.
  last.sArea = kWholeImageArea;
  const auto registered = Load<RegisteredImageAccessor>();
  EXPECT_EQ(registered->GetMasterThumbnail(), &CommData_BankList[31].uThumbnailImage);
  EXPECT_EQ(registered->GetRegisteredImage(23), &last.uColor);
  EXPECT_EQ(registered->GetRegisteredImageMono(23), &last.uMono);
  EXPECT_EQ(registered->GetRegisteredImage(0), &CommData_RegisteredImages[0].sImageSet.sImageSetColor.uColor);
  EXPECT_TRUE(SameBytes(*registered->GetRegisteredArea(23), kWholeImageArea));
  EXPECT_EQ(registered->GetRegisteredWidth(23), IMAGE_WIDTH);
  EXPECT_EQ(registered->GetRegisteredHeight(23), IMAGE_HEIGHT);
}

#undef READ

// One row for a setter: the call on the helper, and the same change made by hand on a plain
// record.
template <typename Helper>
struct Setter {
  const char* name;
  std::function<void(Helper&)> set;
  std::function<void(tsBANK_SETTING_VSA&)> expect;  // On the record that the helper took.
};

// Each setter changes its own member of the helper's copy, and nothing else.
template <typename Helper>
void ExpectEachWritesItsMember(uint8_t type, std::initializer_list<Setter<Helper>> setters) {
  // A row starts from this record, a type and zeros, in a new helper, so changes do not add up
  // from row to row. The whole record is then compared by bytes with a hand-edited copy: a setter
  // that wrote too little, too much or to a neighbour differs somewhere.
  tsBANK_SETTING_VSA taken = {};
  taken.sRegisterSetting.bySensorType = type;
  for (const auto& [name, set, expect] : setters) {
    Helper helper;
    // A refused record ends this function, so the rest of the table goes unchecked, but the
    // calling test goes on with its next table.
    ASSERT_TRUE(helper.SetData(taken));
    set(helper);
    tsBANK_SETTING_VSA expected = taken;
    expect(expected);
    EXPECT_TRUE(SameBytes(*helper.GetData(), expected)) << name;
  }
}

template <typename Helper>
void ExpectPatternSettersWriteTheirMembers(uint8_t type) {
  using Record = tsBANK_SETTING_VSA;
  // Centre x and y, width, height and angle, each a different number, so that a swap of two of
  // them shows in the byte comparison.
  const tsVECTORAREAITEMRECTANGLE area = {{1205, 905}, 400, 200, -300};
  // The shape settings are the ones expected to change for the position, shape and count helpers
  // alike. The score is 0x3C4D, what is left of kMarker in 16 bits; precision and sensitivity get
  // 2, which differs from the 0 in the record.
  ExpectEachWritesItsMember<Helper>(
      type, {
                {"SetSearchArea", [&](Helper& h) { h.SetSearchArea(area); },
                 [&](Record& r) { r.sOperationSetting.sShape.sSearchAreaBody = area; }},
                {"SetMaximizeSearchArea", [](Helper& h) { h.SetMaximizeSearchArea(true); },
                 [](Record& r) { r.sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion = 1; }},
                {"SetSearchPrecision", [](Helper& h) { h.SetSearchPrecision(2); },
                 [](Record& r) { r.sRegisterSetting.sShape.bySearchPrecision = 2; }},
                {"SetEdgeSensitivity", [](Helper& h) { h.SetEdgeSensitivity(2); },
                 [](Record& r) { r.sRegisterSetting.sShape.byEdgeSensitivity = 2; }},
                {"SetAngle", [](Helper& h) { h.SetAngle(450); },
                 [](Record& r) {
                   // One call writes both ends of the range, mirrored about 0.
                   r.sOperationSetting.sShape.nStartAngle = -450;
                   r.sOperationSetting.sShape.nEndAngle = 450;
                 }},
                {"SetScore", [](Helper& h) { h.SetScore(0x3C4D); },
                 [](Record& r) { r.sOperationSetting.sShape.wScore = 0x3C4D; }},
            });
}

template <typename Helper>
void ExpectAreaSettersWriteTheirMembers(uint8_t type) {
  using Record = tsBANK_SETTING_VSA;
  // SetName takes wide text and must store it as bytes. The expected bytes are copied from a
  // literal together with its terminator; as the record is zero there, the same bytes result
  // whether or not the helper writes one.
  ExpectEachWritesItsMember<Helper>(
      type,
      {
          {"SetLowThreshold", [](Helper& h) { h.SetLowThreshold(kMarker); },
           [](Record& r) { r.sOperationSetting.sArea.dwLowThreshold = kMarker; }},
          {"SetHiThreshold", [](Helper& h) { h.SetHiThreshold(kMarker); },
           [](Record& r) { r.sOperationSetting.sArea.dwHiThreshold = kMarker; }},
          {"SetHiThresholdType", [](Helper& h) { h.SetHiThresholdType(ThresholdType::UpTo999); },
           [](Record& r) { r.sOperationSetting.sArea.byHiThresholdSettingType = ThresholdType::UpTo999; }},
          {"SetBaseAreaFixMode", [](Helper& h) { h.SetBaseAreaFixMode(BaseAreaMode::FixedSmall); },
           [](Record& r) { r.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode = BaseAreaMode::FixedSmall; }},
          {"SetName", [](Helper& h) { h.SetName(u"Label"); },
           [](Record& r) { std::ranges::copy("Label", r.acSensorName); }},
      });
}

TEST_F(GetterTable, EachSetterOfAHelperWritesItsOwnMember) {
  using Record = tsBANK_SETTING_VSA;
  ExpectPatternSettersWriteTheirMembers<PositionVsaSettingHelper>(VsaType::PositionAdjust);
  ExpectPatternSettersWriteTheirMembers<ShapeVsaSettingHelper>(VsaType::Shape);
  ExpectPatternSettersWriteTheirMembers<CountVsaSettingHelper>(VsaType::Count);
  ExpectEachWritesItsMember<ShapeVsaSettingHelper>(
      VsaType::Shape,
      {
          {"SetAngleMargin", [](auto& h) { h.SetAngleMargin(77); },
           [](Record& r) { r.sOperationSetting.sShape.byAngleMargin = 77; }},
          {"SetName", [](auto& h) { h.SetName(u"Rim"); }, [](Record& r) { std::ranges::copy("Rim", r.acSensorName); }},
      });
  // The limits of the count tool lie in its own settings. The bool passed to the last setter must
  // be stored as 1, since the comparison is by bytes.
  ExpectEachWritesItsMember<CountVsaSettingHelper>(
      VsaType::Count, {
                          {"SetLowerWorkCount", [](auto& h) { h.SetLowerWorkCount(3); },
                           [](Record& r) { r.sOperationSetting.sCount.byLowerWorkCnt = 3; }},
                          {"SetUpperWorkCount", [](auto& h) { h.SetUpperWorkCount(9); },
                           [](Record& r) { r.sOperationSetting.sCount.byUpperWorkCnt = 9; }},
                          {"SetEnableUpperCountLimit", [](auto& h) { h.SetEnableUpperCountLimit(true); },
                           [](Record& r) { r.sOperationSetting.sCount.byEnableUpperCntLimit = 1; }},
                      });
  ExpectAreaSettersWriteTheirMembers<ColorAreaVsaSettingHelper>(VsaType::ColorArea);
  ExpectAreaSettersWriteTheirMembers<MonoAreaVsaSettingHelper>(VsaType::MonoArea);
}

}  // namespace

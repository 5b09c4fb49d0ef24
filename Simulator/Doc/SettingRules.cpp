#include "Simulator/Doc/SettingRules.h"

#include "Common/Records/Values.h"

namespace sim {
namespace {

using System = tsVISIONSENSOR_SYSTEM_SETTING;
using Bank = tsBANK_SETTING_COMMON;

constexpr ValueRange kInputFunction = {0, ToByte(teIN_PATTERN::BankBit4)};
constexpr ValueRange kOutputFunction = {0, ToByte(teOUT_PATTERN::Logic4)};
constexpr ValueRange kSkewAngle = {CORRECT_SKEW_ANGLE_MIN, CORRECT_SKEW_ANGLE_MAX};
constexpr int64_t kUnitGain = 8192;

// A rule for one element follows that of its array, and so has the last word on the default.
constexpr FieldRule<System> kSystemTable[] = {
    {SIM_FIELD(System, byPasswordEnable), kFlag},
    {SIM_FIELD(System, sInOutSetting.byIoType), {0, IoType::Last}},
    {SIM_FIELD(System, sInOutSetting.sIn.byInType), {0, InputType::Last}},
    {SIM_FIELD(System, sInOutSetting.sIn.abyPattern), kInputFunction},
    {SIM_FIELD(System, sInOutSetting.sIn.abyPattern[0]), kInputFunction, ToByte(teIN_PATTERN::Trigger1)},
    {SIM_FIELD(System, sInOutSetting.sOut.byOutType), {0, OutputMode::Last}},
    {SIM_FIELD(System, sInOutSetting.sOut.wOneShotTime), {OUT_ONESHOT_TIME_MIN, OUT_ONESHOT_TIME_MAX}, 100},
    {SIM_FIELD(System, sInOutSetting.sOut.wDelayTime), {OUT_DELAY_TIME_MIN, OUT_DELAY_TIME_MAX}, 100},
    {SIM_FIELD(System, sInOutSetting.sOut.wExtLightTime), {EXLIGHT_TRGAHEADTIME_MIN, EXLIGHT_TRGAHEADTIME_MAX}},
    {SIM_FIELD(System, sInOutSetting.sOut.abyNC), kFlag},
    {SIM_FIELD(System, sInOutSetting.sOut.abyNC[2]), kFlag, ToByte(teOUTPUT_STYLES::NormallyClosed)},
    {SIM_FIELD(System, bySaveMaster), kFlag},
    {SIM_FIELD(System, byPictureLogCondition), {0, kMaxPictureLogCondition}},
    {SIM_FIELD(System, sSetup.byReverse), kFlag},
    {SIM_FIELD(System, sSetup.sWhiteBalance.byEnable), kFlag},
    {SIM_FIELD(System, sSetup.sWhiteBalance.adwGainRatio), {0, 8191 * kUnitGain}, kUnitGain},
    {SIM_FIELD(System, sSetup.sTrapezoidAdjust.byCorrectSkewDir), {SkewDirection::None, SkewDirection::Vertical}},
    {SIM_FIELD(System, sSetup.sTrapezoidAdjust.nHorizontalAngle), kSkewAngle},
    {SIM_FIELD(System, sSetup.sTrapezoidAdjust.nVerticalAngle), kSkewAngle},
    {SIM_FIELD(System, byExternalBankSwitch), kFlag},
    {SIM_FIELD(System, byCommonAutoFocus), kFlag},
    {SIM_FIELD(System, byInternalBankNo), {0, BANK_MAX_NUM - 1}},
    {SIM_FIELD(System, sFieldNetwork.byProtocol), {0, FieldNetworkProtocol::Last}},
    {SIM_FIELD(System, sFieldNetwork.byDataHandshake), kFlag},
    {SIM_FIELD(System, sFTP.byEnable), kFlag},
    {SIM_FIELD(System, sFTP.byTransferTrig), {0, kMaxFtpTrigger}},
    {SIM_FIELD(System, sFTP.byFTPError), kFlag},
    {SIM_FIELD(System, sFTP.byCreateSubDir), kFlag},
    {SIM_FIELD(System, sFTP.wMaxFileIndex), kAnyValue, 999},
    {SIM_FIELD(System, sFTP.byFileType), kFlag},
    {SIM_FIELD(System, sFTP.byAppendResult), kFlag},
    {SIM_FIELD(System, sFTP.sConnection.abyIp[0]), kAnyValue, 192},
    {SIM_FIELD(System, sFTP.sConnection.abyIp[1]), kAnyValue, 168},
    {SIM_FIELD(System, sFTP.sConnection.abyIp[2]), kAnyValue, 0},
    {SIM_FIELD(System, sFTP.sConnection.abyIp[3]), kAnyValue, 100},
    {SIM_FIELD(System, sFTP.sConnection.wPortNo), kAnyValue, 21},
    {SIM_FIELD(System, sFTP.sConnection.byPASV), kFlag},
};

constexpr FieldRule<Bank> kBankTable[] = {
    {SIM_FIELD(Bank, byConfiguredBank), kFlag},
    {SIM_FIELD(Bank, byTriggerError), kFlag},
    {SIM_FIELD(Bank, abyOutPattern[0]), kOutputFunction, 1},
    {SIM_FIELD(Bank, abyOutPattern[1]), kOutputFunction, 2},
    {SIM_FIELD(Bank, abyOutPattern[2]), kOutputFunction, 3},
    {SIM_FIELD(Bank, abyOutPattern[3]), kOutputFunction},
    {SIM_FIELD(Bank, byTotalType), {TotalType::AllOk, TotalType::LastLogic}},
    {SIM_FIELD(Bank, sMasterImage.byEnable), kFlag},
    {SIM_FIELD(Bank, sTriggerSetting.byExternalTrigger), {TriggerType::Internal, TriggerType::External}},
    {SIM_FIELD(Bank, sTriggerSetting.wInternalCycleTime), {INTERNAL_CYCLE_TIME_MIN, INTERNAL_CYCLE_TIME_MAX}, 50},
    {SIM_FIELD(Bank, sTriggerSetting.wDelay), {TRG_DELAY_MIN, TRG_DELAY_MAX}},
    {SIM_FIELD(Bank, sPicture.wBrightness), kBrightness, 20},
    {SIM_FIELD(Bank, sPicture.byBrightnessMode), {0, BrightnessMode::Last}},
    {SIM_FIELD(Bank, sPicture.byInternalLight), kFlag, 1},
    {SIM_FIELD(Bank, sPicture.byLightingMode), {0, kMaxLightingMode}},
    {SIM_FIELD(Bank, sPicture.wAutoFocusAdjustPosition), kFocusPosition, 20},
    {SIM_FIELD(Bank, sPicture.byDoubleZoom), kFlag},
    {SIM_FIELD(Bank, sPicture.sScreenArea.byMaximizeArea), kFlag, 1},
    {SIM_FIELD(Bank, sPicture.byColorFilterKind), {0, kMaxColorFilter}},
    {SIM_FIELD(Bank, abyLogicOperator), {LogicOperator::And, LogicOperator::Or}},
    {SIM_FIELD(Bank, adwLogicAssign), kAnyValue},
    {SIM_FIELD(Bank, adwLogicInvert), kAnyValue},
};

constexpr FieldRule<tsRECT_AREA> kScreenAreaTable[] = {
    {SIM_FIELD(tsRECT_AREA, wCx), kScreenCenterX, kWholeImageArea.wCx},
    {SIM_FIELD(tsRECT_AREA, wCy), kScreenCenterY, kWholeImageArea.wCy},
    {SIM_FIELD(tsRECT_AREA, wWidth), kScreenWidth, kWholeImageArea.wWidth},
    {SIM_FIELD(tsRECT_AREA, wHeight), kScreenHeight, kWholeImageArea.wHeight},
};

// The sensor lets this centre lie five pixels lower than a screen area's.
constexpr ValueRange kLightAdjustCenterY = {SCREEN_AREA_CENTER_Y_MIN, 2295, kCenterStep};

constexpr FieldRule<tsLIGHT_ADJUST_SETTING> kLightAdjustTable[] = {
    {SIM_FIELD(tsLIGHT_ADJUST_SETTING, byEnable), kFlag},
    {SIM_FIELD(tsLIGHT_ADJUST_SETTING, sArea.wCx), kScreenCenterX, kWholeImageArea.wCx},
    {SIM_FIELD(tsLIGHT_ADJUST_SETTING, sArea.wCy), kLightAdjustCenterY, kWholeImageArea.wCy},
    {SIM_FIELD(tsLIGHT_ADJUST_SETTING, sArea.wWidth), kScreenWidth, kWholeImageArea.wWidth},
    {SIM_FIELD(tsLIGHT_ADJUST_SETTING, sArea.wHeight), kScreenHeight, kWholeImageArea.wHeight},
};

}  // namespace

constinit const FieldRules<System> kSystemRules = kSystemTable;
constinit const FieldRules<Bank> kBankRules = kBankTable;
constinit const FieldRules<tsLIGHT_ADJUST_SETTING> kLightAdjustRules = kLightAdjustTable;
constinit const FieldRules<tsRECT_AREA> kScreenAreaRules = kScreenAreaTable;

}  // namespace sim

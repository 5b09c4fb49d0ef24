#include "Simulator/Manager/SettingChecks.h"

#include <algorithm>
#include <memory>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "Simulator/Doc/SettingRules.h"
#include "Simulator/Manager/AreaGeometry.h"
#include "Simulator/Manager/LogicOutput.h"
#include "Simulator/Manager/ToolChecks.h"

namespace sim {
namespace {

// Takes as much from both sides as the worse one overshoots, so that the centre stays. True when one did.
bool ShrinkIntoImage(uint16_t& size, int first, int last, int image_last, const ValueRange& sizes) {
  const int overshoot = std::max(-first, last - image_last);
  if (overshoot <= 0) return false;
  SetIfValid(size, size - 2 * overshoot, sizes);
  return true;
}

SettingFaults CorrectScreenArea(tsSCREEN_AREA& screen) {
  tsRECT_AREA& area = screen.sArea;
  const tsREGIONN bounds = RectToBounds(area);
  bool corrected =
      ShrinkIntoImage(area.wWidth, bounds.nLeft, bounds.nRight, SCREEN_AREA_WIDTH_COORDINATE_MAX, kScreenWidth);
  corrected |=
      ShrinkIntoImage(area.wHeight, bounds.nTop, bounds.nBottom, SCREEN_AREA_HEIGHT_COORDINATE_MAX, kScreenHeight);
  if (screen.byMaximizeArea && !SameBytes(area, kWholeImageArea)) {
    screen.byMaximizeArea = false;
    corrected = true;
  }
  return corrected ? SettingFault::Bank : SettingFault::None;
}

}  // namespace

SettingFaults CorrectSystemSetting(tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  SettingFaults faults = SettingFault::None;
  tsOUT_SETTING& outputs = setting.sInOutSetting.sOut;
  if (outputs.wDelayTime < outputs.wExtLightTime) {
    outputs.wExtLightTime = outputs.wDelayTime;
    faults = SettingFault::System;
  }
  if (setting.sFTP.byEnable &&
      !ConnectLib_IsUnicastAddress(ConnectLib_AddressToNumber(setting.sFTP.sConnection.abyIp))) {
    setting.sFTP.byEnable = false;
    faults = SettingFault::System;
  }
  return faults;
}

SettingFaults RevalidateBank(tsBANK_SETTING_ALL& bank) {
  tsBANK_SETTING_COMMON& common = bank.sBankSettingCommon;
  SettingFaults faults = CorrectScreenArea(common.sPicture.sScreenArea);
  if (common.sLightAdjust.byEnable && !IsRectInside(common.sLightAdjust.sArea, common.sPicture.sScreenArea.sArea)) {
    common.sLightAdjust.byEnable = false;
    faults |= SettingFault::Bank;
  }
  if (!CheckLogicSources(common.adwLogicAssign) || !CheckLogicOrder(common.adwLogicAssign)) {
    Clear(common.adwLogicAssign);
    faults |= SettingFault::Bank;
  }
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) faults |= ValidateVsa(bank, vsa);
  return faults;
}

// A region that the geometry here cannot judge, such as an ellipse, is no fault when a client only asks, and a record
// on every question would push the real failures out of the short system log.
SettingFaults Corrections(const tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  const UnreportedChecks preview;
  tsVISIONSENSOR_SYSTEM_SETTING corrected = setting;
  return CorrectSystemSetting(corrected);
}

SettingFaults Corrections(const tsBANK_SETTING_ALL& bank) {
  const UnreportedChecks preview;
  const auto corrected = std::make_unique<tsBANK_SETTING_ALL>(bank);
  return RevalidateBank(*corrected);
}

bool CheckImageArea(const tsRECT_AREA& area) {
  return ObeysRules(kScreenAreaRules, area) && IsRectInside(area, kWholeImageArea);
}

}  // namespace sim

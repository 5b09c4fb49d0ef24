#include "SharedSource/DataIO/Model/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr tsSETTING_VERSION kOld = {1, 1, 7, {}};
constexpr tsSETTING_VERSION kNew = {1, 2, 0, {}};

tsBANK_SETTING_VSA& ToolOfType(uint8_t type) {
  tsBANK_SETTING_VSA& vsa = CommData_CurrentBank.asBankSettingVsa[VSA_MAX_NUM - 1];
  vsa.sRegisterSetting.bySensorType = type;
  return vsa;
}

// An area tool whose region, circular first mask and rectangular second mask have these sizes.
void AddAreaTool(uint16_t width, uint16_t diameter, uint16_t mask_height) {
  tsAREACOLORSENSORREGISTERSETTING& area = ToolOfType(VsaType::MonoArea).sRegisterSetting.sArea;
  area.sTemplateVector.sRectangle = {{}, width, 300, 0, {}};
  const uint16_t items[] = {VectorType::Circle, 0, 0, 0, diameter, 0, VectorType::Rectangle, 0, 0, 0, 200, mask_height};
  area.sTemplateMaskVectorItems.byCount = 2;
  std::memcpy(area.sTemplateMaskVectorItems.adwBuffer, items, sizeof items);
}

TEST(VersionGates, CompareMajorThenMinorVersion) {
  EXPECT_FALSE(VersionInfo_IsSupported(kOld, VersionGate::RebootSensor));
  EXPECT_FALSE(VersionInfo_IsSupported({0, 9, 0, {}}, VersionGate::RebootSensor));
  EXPECT_TRUE(VersionInfo_IsSupported(kNew, VersionGate::RebootSensor));
  EXPECT_TRUE(VersionInfo_IsSupported({2, 0, 0, {}}, VersionGate::RebootSensor));

  EXPECT_EQ(VersionInfo_GetGUIVersion(), 0x100);
  CommData_SystemInfo.sCommVersion = kNew;
  EXPECT_EQ(VersionInfo_GetGUIVersion(), 0x200);
}

TEST(VersionGates, AFileNeedsTheNewVersionOnlyForAFeatureInUseThatTheSensorHas) {
  const struct {
    const char* name;
    void (*prepare)();
    uint16_t minor;
  } cases[] = {
      {"nothing", [] {}, 1},
      {"field network", [] { CommData_SystemSetting.sFieldNetwork.byProtocol = 1; }, 2},
      {"FTP", [] { CommData_SystemSetting.sFTP.byEnable = 1; }, 2},
      {"total type", [] { CommData_CurrentBank.sBankSettingCommon.byTotalType = 1; }, 2},
      {"last plain output", [] { CommData_CurrentBank.sBankSettingCommon.abyOutPattern[3] = 21; }, 1},
      {"extended output", [] { CommData_CurrentBank.sBankSettingCommon.abyOutPattern[3] = 22; }, 2},
      {"angle margin", [] { ToolOfType(VsaType::Shape).sOperationSetting.sShape.byAngleMargin = 1; }, 2},
      {"lower count", [] { ToolOfType(VsaType::Count).sOperationSetting.sCount.byLowerWorkCnt = 1; }, 1},
      {"smallest old regions", [] { AddAreaTool(300, 200, 200); }, 1},
      {"small region", [] { AddAreaTool(299, 200, 200); }, 2},
      {"small first mask", [] { AddAreaTool(300, 199, 200); }, 2},
      {"small second mask", [] { AddAreaTool(300, 200, 199); }, 2},
      {"own gateway", [] { CommData_NetworkSetting.abyDefaultGateway[0] = 10; }, 2},
  };
  for (const auto& test : cases) {
    Clear(CommData_CurrentBank);
    Clear(CommData_SystemSetting);
    Clear(CommData_NetworkSetting);
    CommData_NetworkSetting.abyIp[0] = 10;
    test.prepare();

    CommData_SystemInfo.sSettingVersion = kNew;
    EXPECT_EQ(VersionInfo_GetRequiredVersion().wMinorVersion, test.minor) << test.name;
    CommData_SystemInfo.sSettingVersion = kOld;
    EXPECT_EQ(VersionInfo_GetRequiredVersion().wMinorVersion, 1) << test.name;
  }
}

TEST(VersionGates, StripOnlyWhatTheTargetLacks) {
  CommData_SystemInfo.sSettingVersion = kNew;
  tsVISIONSENSOR_SYSTEM_SETTING setting;
  std::memset(&setting, 1, sizeof setting);
  VersionInfo_StripUnsupported(kNew, setting);
  EXPECT_EQ(setting.sFTP.byEnable, 1);

  VersionInfo_StripUnsupported(kOld, setting);
  EXPECT_EQ(setting.sFieldNetwork.byProtocol, 0);
  EXPECT_EQ(setting.sFTP.byEnable, 0);
  EXPECT_EQ(setting.sFTP.wMaxFileIndex, 999);
  EXPECT_EQ(setting.sFTP.sConnection.wPortNo, 21);
  EXPECT_EQ(setting.sFTP.sConnection.acPassword[15], 0);
  EXPECT_EQ(setting.sFTP.abyEepReserved[0], 1);

  tsBANK_SETTING_VSA* tools = CommData_CurrentBank.asBankSettingVsa;
  std::memset(&CommData_CurrentBank, VsaType::Shape, sizeof CommData_CurrentBank);
  tools[1].sRegisterSetting.bySensorType = VsaType::Count;
  tools[2].sRegisterSetting.bySensorType = VsaType::ColorArea;
  VersionInfo_StripUnsupported(kOld, CommData_CurrentBank);
  EXPECT_EQ(CommData_CurrentBank.sBankSettingCommon.adwLogicInvert[3], 0u);
  EXPECT_EQ(tools[0].sOperationSetting.sShape.byAngleMargin, 0);
  EXPECT_EQ(tools[1].sOperationSetting.sCount.byLowerWorkCnt, VsaType::Shape);
  EXPECT_EQ(tools[2].sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode, 0);
}

}  // namespace

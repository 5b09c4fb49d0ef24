#include "Simulator/Manager/ConfigManager.h"

#include <gtest/gtest.h>

#include <array>

#include "Common/Bytes.h"
#include "tests/Simulator/StoredSettings.h"
#include "tests/support/RecordedErrors.h"

namespace {

class Settings : public StoredSettings {
 protected:
  SettingFaults Send(size_t bank = 0) { return config_->SetBankSetting(*bank_, bank); }

  tsBANK_LIST Summary(size_t bank = 0) const {
    tsBANK_LIST summary;
    config_->GetBankSummary(bank, summary);
    return summary;
  }
};

TEST_F(Settings, OneBadFieldRefusesAllSharedSettingsButOnlyItselfInATool) {
  common_.sPicture.wBrightness = 99;
  common_.sTriggerSetting.wInternalCycleTime = 0;
  bank_->asBankSettingVsa[1] = valid::PatternTool(VsaType::Shape, valid::Box(100, 100, 40, 40));
  bank_->asBankSettingVsa[1].sOperationSetting.sShape.wScore = 101;
  bank_->asBankSettingVsa[2].sRegisterSetting.bySensorType = 9;

  EXPECT_EQ(Send(), SettingFault::Bank | SettingFault::Register);
  EXPECT_EQ(Stored().sPicture.wBrightness, 20);
  EXPECT_EQ(StoredTool(1).sOperationSetting.sShape.wScore, 0);
  EXPECT_EQ(StoredTool(1).sOperationSetting.sShape.nEndAngle, 200);
  EXPECT_EQ(StoredTool(2).sRegisterSetting.bySensorType, VsaType::None);
}

TEST_F(Settings, ScreenAreaShrinksIntoTheImageAroundItsCentre) {
  const std::pair<tsRECT_AREA, tsRECT_AREA> cases[] = {{{1600, 1195, 3200, 2400}, {1600, 1195, 3190, 2400}},
                                                       {{145, 2245, 3200, 2400}, {145, 2245, 300, 300}},
                                                       {{1595, 495, 1000, 1200}, {1595, 495, 1000, 1000}},
                                                       {{1595, 1195, 1000, 1000}, {1595, 1195, 1000, 1000}}};
  for (const auto& [sent, stored] : cases) {
    common_.sPicture.sScreenArea = {.byMaximizeArea = true, .sArea = sent};
    EXPECT_EQ(Send(), SettingFault::Bank);
    EXPECT_TRUE(SameBytes(Stored().sPicture.sScreenArea, {.sArea = stored})) << sent.wCx << ", " << sent.wCy;
  }
}

TEST_F(Settings, WhatNoLongerFitsTheBankIsSwitchedOff) {
  common_.sPicture.sScreenArea = {.sArea = {1595, 1195, 1000, 1000}};
  common_.sLightAdjust = {.byEnable = true, .sArea = {1595, 1195, 1000, 1000}};
  common_.adwLogicAssign[0] = common_.adwLogicInvert[0] = 1u << LogicSource::FirstTool;
  ASSERT_EQ(Send(), SettingFault::None);

  common_.sLightAdjust.sArea.wCx += 5;
  EXPECT_EQ(config_->SetLightAdjust(common_.sLightAdjust, 0), SettingFault::Bank);
  EXPECT_FALSE(Stored().sLightAdjust.byEnable);

  common_.sLightAdjust.byEnable = false;
  common_.adwLogicAssign[1] = 1u << (LogicSource::FirstLogic + 1);
  bank_->asBankSettingVsa[16] = valid::AreaTool(VsaType::MonoArea, valid::Box(0, 0, 20, 20));
  EXPECT_EQ(Send(), SettingFault::Bank | SettingFault::Register);
  EXPECT_TRUE(SameBytes(Stored().adwLogicAssign, {0, 0, 0, 0}));
  EXPECT_EQ(Stored().adwLogicInvert[0], common_.adwLogicInvert[0]);
  EXPECT_EQ(StoredTool(16).sRegisterSetting.bySensorType, VsaType::None);
}

// A refused bank is stored as far as its fields allow, and is checked only when something makes the sensor look again.
TEST_F(Settings, SwitchingChecksTheBankItGoesToButNotTheOneAlreadyCurrent) {
  common_.sPicture.sScreenArea = {.sArea = {1595, 1195, 1000, 1000}};
  ASSERT_EQ(Send(), SettingFault::None);
  common_.sPicture.wBrightness = BRIGHTNESS_TABLE_MAX_NUM + 1;
  bank_->asBankSettingVsa[1] = valid::PatternTool(VsaType::Shape, valid::Box(0, 0, 40, 40));
  ASSERT_EQ(Send(), SettingFault::Bank);
  ASSERT_EQ(StoredTool(1).sRegisterSetting.bySensorType, VsaType::Shape);

  EXPECT_EQ(config_->SwitchBank(0), SettingFault::None);
  EXPECT_EQ(StoredTool(1).sRegisterSetting.bySensorType, VsaType::Shape);
  EXPECT_EQ(config_->SwitchBank(1), SettingFault::None);
  EXPECT_NE(config_->SwitchBank(0), SettingFault::None);
  EXPECT_EQ(config_->GetCurrentBank(), 0);
  EXPECT_EQ(StoredTool(1).sRegisterSetting.bySensorType, VsaType::None);
}

TEST_F(Settings, ExternalLightCannotLeadByMoreThanTheDelay) {
  tsVISIONSENSOR_SYSTEM_SETTING setting = config_->GetSystemSetting();
  setting.sInOutSetting.sOut.wExtLightTime = 100;
  EXPECT_EQ(config_->SetSystemSetting(setting), SettingFault::None);
  setting.sInOutSetting.sOut.wDelayTime = 50;
  EXPECT_EQ(config_->SetSystemSetting(setting), SettingFault::System);
  EXPECT_EQ(config_->GetSystemSetting().sInOutSetting.sOut.wExtLightTime, 50);
}

TEST_F(Settings, UnusableFtpAddressMattersOnlyWhileFtpIsOn) {
  const std::pair<tsNETWORK_ADDR, bool> cases[] = {{{0, 0, 0, 0}, false},
                                                   {{127, 0, 0, 1}, false},
                                                   {{224, 0, 0, 1}, false},
                                                   {{223, 255, 255, 255}, true},
                                                   {{0, 0, 0, 1}, true}};
  tsVISIONSENSOR_SYSTEM_SETTING setting = config_->GetSystemSetting();
  for (const auto& [address, usable] : cases) {
    Copy(setting.sFTP.sConnection.abyIp, address.abyAddr);
    setting.sFTP.byEnable = false;
    EXPECT_EQ(config_->SetSystemSetting(setting), SettingFault::None);
    setting.sFTP.byEnable = true;
    EXPECT_EQ(config_->SetSystemSetting(setting), usable ? SettingFault::None : SettingFault::System);
    EXPECT_EQ(config_->GetSystemSetting().sFTP.byEnable, usable);
  }
}

TEST_F(Settings, RestoringGoesBackToWhatWasConfirmed) {
  common_.byConfiguredBank = true;
  common_.sPicture.wBrightness = 30;
  for (const size_t bank : {1, 2, 31}) ASSERT_EQ(Send(bank), SettingFault::None);
  EXPECT_FALSE(Stored(1).byConfiguredBank);

  config_->ConfirmBanks(1u << 1 | 1u << 31, 1u << 1);
  common_.sPicture.wBrightness = 40;
  for (const size_t bank : {1, 2, 3, 31}) ASSERT_EQ(Send(bank), SettingFault::None);
  EXPECT_EQ(config_->RestoreBanks(~(1u << 3)), SettingFault::None);

  const std::array<int, 3> expected[] = {{1, 30, false}, {2, 20, false}, {3, 40, false}, {31, 30, true}};
  for (const auto& [bank, brightness, configured] : expected) {
    EXPECT_EQ(Stored(bank).sPicture.wBrightness, brightness) << bank;
    EXPECT_EQ(Stored(bank).byConfiguredBank, configured) << bank;
  }
}

TEST_F(Settings, ConfirmingSharesTheFocusOnlyWhenAnAutoFocusModelIsToldTo) {
  for (const uint8_t fixed_focus : {0, 1}) {
    for (const bool shared : {false, true}) {
      tsVISIONSENSOR_VERSION model = valid::Model();
      model.sProof.sCameraSpec.sAutoFocus.byAutoFocus = fixed_focus;
      UseModel(model);
      tsVISIONSENSOR_SYSTEM_SETTING setting = config_->GetSystemSetting();
      setting.byCommonAutoFocus = shared;
      setting.byInternalBankNo = 4;
      ASSERT_EQ(config_->SetSystemSetting(setting), SettingFault::None);
      ASSERT_EQ(config_->SetFocusPosition(400, 4), SettingFault::None);
      ASSERT_EQ(config_->SetFocusPosition(401, 4), SettingFault::Bank);

      config_->ConfirmBanks(0, 0);
      EXPECT_EQ(Stored(9).sPicture.wAutoFocusAdjustPosition, shared && !fixed_focus ? 400 : 20);
    }
  }
}

TEST_F(Settings, DeletedBankFocusesAsItsModelDoes) {
  for (const uint8_t distance_kind : {0, 1, 2}) {
    tsVISIONSENSOR_VERSION model = valid::Model();
    model.sProof.sCameraSpec.byFocusDistanceKind = distance_kind;
    UseModel(model);
    config_->DeleteBank(0);
    EXPECT_EQ(Stored().sPicture.wAutoFocusAdjustPosition, distance_kind == 0 ? 20 : 10);
  }
}

TEST_F(Settings, CounterMovesOnlyWhenTheToolsMeasureSomethingElse) {
  bank_->asBankSettingVsa[1] = valid::AreaTool(VsaType::MonoArea, valid::Box(0, 0, 20, 20));
  tsAREACOLORSENSOROPERATIONSETTING& thresholds = bank_->asBankSettingVsa[1].sOperationSetting.sArea;
  ASSERT_EQ(Send(), SettingFault::None);
  config_->SetBankSummaryTail(std::array<uint32_t, BANK_MAX_NUM>{100, 7});
  const auto counter_after = [&](SettingFaults faults) { return faults ? 0 : Summary().dwSensorSettingChangeCounter; };

  EXPECT_EQ(counter_after(Send()), 100u);
  common_.sPicture.wBrightness = 30;
  thresholds.dwLowThreshold = 50;
  EXPECT_EQ(counter_after(Send()), 100u);
  thresholds.byHiThresholdSettingType = ThresholdType::UpTo200;
  EXPECT_EQ(counter_after(Send()), 101u);
  common_.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[5] = 0;
  EXPECT_EQ(counter_after(Send()), 102u);
  EXPECT_EQ(counter_after(config_->SetAreaScore(ThresholdType::UpTo200, 10, 20, 0, 1)), 102u);
  EXPECT_EQ(counter_after(config_->SetAreaScore(ThresholdType::UpTo999, 10, 20, 0, 1)), 103u);
  config_->DeleteVsa(0, 1);
  config_->DeleteBank(0);
  EXPECT_EQ(Summary().dwSensorSettingChangeCounter, 105u);
  EXPECT_EQ(Summary(1).dwSensorSettingChangeCounter, 7u);
}

TEST_F(Settings, ScoreOfTheOtherToolFamilyIsRefused) {
  bank_->asBankSettingVsa[1] = valid::AreaTool(VsaType::MonoArea, valid::Box(0, 0, 20, 20));
  bank_->asBankSettingVsa[2] = valid::PatternTool(VsaType::Shape, valid::Box(100, 100, 40, 40));
  ASSERT_EQ(Send(), SettingFault::None);

  RecordedErrors errors;
  EXPECT_EQ(config_->SetShapeScore(50, 0, 1), SettingFault::Operation);
  EXPECT_EQ(errors.Take(), 1);
  EXPECT_EQ(config_->SetAreaScore(ThresholdType::UpTo100, 10, 20, 0, 2), SettingFault::Operation);
  EXPECT_GE(errors.Take(), 1);
  // A score that no tool could take is refused for what it is, whatever the tool.
  EXPECT_EQ(config_->SetShapeScore(101, 0, 1), SettingFault::Operation);
  EXPECT_EQ(config_->SetShapeScore(101, 0, 2), SettingFault::Operation);
  EXPECT_EQ(errors.Take(), 0);
  EXPECT_TRUE(SameBytes(config_->GetBank(0), *bank_));
}

TEST_F(Settings, ThumbnailTakesEveryFourthPixelOfTheModelsPlane) {
  for (const uint8_t camera_kind : {CameraKind::Mono, CameraKind::Color}) {
    UseModel(valid::Model(camera_kind));
    tsMASTER_IMAGE_SET& planes = common_.sMasterImage.sMasterImageSet;
    planes.uColor.awImageBuffer[236 * 320 + 316] = 0x1234;
    planes.uMono.abyImageBuffer[236 * 320 + 316] = 0x56;
    config_->SetMasterImage(common_.sMasterImage, 0);

    const tsBANK_LIST summary = Summary();
    EXPECT_TRUE(summary.byEnable);
    if (camera_kind == CameraKind::Color) {
      EXPECT_EQ(summary.uThumbnailImage.uColor.awThumbnailImageBuffer[59 * 80 + 79], 0x1234);
    } else {
      EXPECT_EQ(summary.uThumbnailImage.uMono.abyThumbnailImageBuffer[59 * 80 + 79], 0x56);
      EXPECT_EQ(Stored().sMasterImage.sMasterImageSet.uColor.awImageBuffer[236 * 320 + 316], 0xFFFF);
    }
  }
}

}  // namespace

/*
 * Checks the accessors for banks, shooting conditions, network, system and view settings against
 * stores filled by hand. Much of it is about edges: values one past a table, counts larger than a
 * list, and texts that fill their member with no terminator. Out-of-range requests must give a
 * neutral value and record an error, which each test collects with errors_.Take. Accessors are
 * loaded again after a store changes, because they answer from their last snapshot.
 */
#include <algorithm>

#include "Common/SettingsKey.h"
#include "SharedSource/ControlLayer/Accessors/BankAccessors.h"
#include "SharedSource/ControlLayer/Accessors/NetworkAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ShootingAccessors.h"
#include "SharedSource/ControlLayer/Accessors/SystemAccessors.h"
#include "SharedSource/ControlLayer/Accessors/ViewAccessors.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"
#include "tests/support/MemorySettingsStore.h"

namespace {

using SettingAccessors = AccessorFixture;

TEST_F(SettingAccessors, TheExposureComesFromTheBrightnessStep) {
  tsVISIONSENSOR_PROOF& proof = CommData_SystemInfo.sProof;
  // Each step gets its own value, so the time read back tells both the table and the step used.
  for (int step = 0; step < BRIGHTNESS_TABLE_MAX_NUM; ++step) {
    proof.sBrightnessTablePulse.adwExposureTime[step] = 1000 + step;
    proof.sBrightnessTableDC.adwExposureTime[step] = 2000 + step;
  }
  proof.sBrightnessTablePulse.byBrightnessTableOffset = 20;
  proof.sBrightnessTableDC.byBrightnessTableOffset = 50;
  const struct {
    uint16_t brightness;
    uint8_t mode;
    // Wide range starts at step 0, while the other modes start at the offset: brightness 1 gives
    // 20 + 1 - 1 = 20, so 1020, and 180 gives step 199. The offset of the pulse table, 20, also
    // serves the DC table, whose own 50 would have given 2050.
    int32_t pulse, dc;
  } cases[] = {{1, BrightnessMode::WideRange, 1000, 2000},
               {0, BrightnessMode::WideRange, 0, 0},
               {1, BrightnessMode::Normal, 1020, 2020},
               {180, BrightnessMode::HighGain, 1199, 2199},
               {181, BrightnessMode::HighGain, 0, 0}};
  GUIData_BankCache[7].valid = true;
  for (const auto& [brightness, mode, pulse, dc] : cases) {
    // The same picture goes into the current bank and into cached bank 7, because the two
    // accessors read different places.
    common_.sPicture = GUIData_BankCache[7].bank.sBankSettingCommon.sPicture = {brightness, mode};
    EXPECT_EQ(Load<ShootingConditionAccessor>()->GetExposureTime(), pulse);
    EXPECT_EQ(Load<TemporaryBankAccessor>(7)->GetExposureTimeDC(), dc);
    // Brightness 0 and 181 lie outside the range, and each of the two accessors records that once.
    EXPECT_EQ(errors_.Take(), pulse == 0 ? 2 : 0);
  }
}

// A front end may show a default before the first snapshot, which records only that it came too early.
TEST_F(SettingAccessors, TheDefaultAreasAreTheSameBeforeAndAfterASnapshot) {
  using Area = std::array<int32_t, 4>;
  const auto area = [](tsPOINT center, tsSIZE size) { return Area{center.lX, center.lY, size.lCx, size.lCy}; };
  ShootingMasterImageAccessor master;
  ShootingConditionAccessor shooting;
  for (const bool loaded : {false, true}) {
    EXPECT_EQ(area(master.GetLightAdjustCenterDef(), master.GetLightAdjustSizeDef()), (Area{495, 495, 600, 600}));
    EXPECT_EQ(area(shooting.GetDefaultCaptureCenter(), shooting.GetDefaultCaptureSize()),
              (Area{1595, 1195, 3200, 2400}));
    // Four getters were called before any Load, so there are four errors in the first round only.
    // The loads therefore have to stay at the end of the loop.
    EXPECT_EQ(errors_.Take(), loaded ? 0 : 4);
    master.Load();
    shooting.Load();
  }
}

TEST_F(SettingAccessors, ABankThatTheCacheLacksIsNotValidAndKeepsTheValuesItHad) {
  GUIData_BankCache[7].valid = true;
  GUIData_BankCache[7].bank.sBankSettingCommon.byTotalType = TotalType::AnyNg;
  // A brightness of 0 has no exposure time and counts as an error, so the cached bank needs at
  // least the minimum.
  GUIData_BankCache[7].bank.sBankSettingCommon.sPicture.wBrightness = BRIGHTNESS_MIN;
  const auto bank = Load<TemporaryBankAccessor>(7);
  EXPECT_TRUE(bank->GetValid());
  EXPECT_EQ(bank->GetTotalType(), TotalType::AnyNg);
  GUIData_BankCache[7].valid = false;
  bank->Load();
  EXPECT_FALSE(bank->GetValid());
  // A failed Load clears the valid flag but not the values, so callers must ask GetValid first.
  EXPECT_EQ(bank->GetTotalType(), TotalType::AnyNg);
  // A new accessor has no earlier values to keep and gives its default.
  EXPECT_EQ(Load<TemporaryBankAccessor>(8)->GetTotalType(), TotalType::AllOk);
}

TEST_F(SettingAccessors, AutoFocusPositionsEndWithTheirCountOrTheirList) {
  tsADJUSTFOCUSRESULT& result = CommData_AutoFocusResult.sAdjustFocusResult;
  std::ranges::fill(result.awFoundPositions, 40);
  AutoFocusResultAccessor focus;
  // The list has 12 places. A count of 15 is cut to 12 silently, 0x8000 is cut as well but
  // recorded as an error, and 11 is taken as it is.
  for (const auto& [found, count, errors] : {std::tuple{15, 12, 0}, {0x8000, 12, 1}, {11, 11, 0}}) {
    result.wFoundCount = found;
    focus.Load();
    EXPECT_EQ(focus.GetCount(), count) << found;
    // With a count of 11, place 11 gives 0 although the store holds 40 there.
    EXPECT_EQ(focus.GetPosition(11), count == 12 ? 40 : 0) << found;
    EXPECT_EQ(errors_.Take(), errors) << found;
  }
}

TEST_F(SettingAccessors, ALogicOutputWarnsOfAToolThatIsNotConfigured) {
  AddVsa(0, VsaType::PositionAdjust);
  common_.adwLogicAssign[3] = 1 << 4 | 1 << 7 | 1 << 30;
  // Bit 8 is inverted but not assigned, so it must not appear in the setting. Bit 7 is in both
  // masks and becomes Inverted, while 4 and 30 are Direct.
  common_.adwLogicInvert[3] = 1 << 7 | 1 << 8;
  const auto output = Load<LogicOutputAccessor>(3);
  tsLOGIC_OUTPUT expected = {};
  expected.aeAssign[4] = expected.aeAssign[30] = teLOGIC_ASSIGNS::Direct;
  expected.aeAssign[7] = teLOGIC_ASSIGNS::Inverted;
  EXPECT_TRUE(SameBytes(output->GetSetting(), expected));
  EXPECT_TRUE(output->GetWarningExist());
  // Adding tool 2 is enough to end the warning, so it was the only assigned tool missing.
  AddVsa(2, VsaType::Shape);
  output->Load();
  EXPECT_FALSE(output->GetWarningExist());
}

TEST_F(SettingAccessors, BankListsSummariseTheirEntries) {
  tsBANK_LIST& last = CommData_BankList[31];
  // All 16 characters are used and no terminator is left, so the name has to end with its array.
  std::ranges::fill(last.sBankName.awcBankName, u'x');
  last.byEnable = true;
  last.bySensorType[0] = VsaType::PositionAdjust;
  // A position tool alone does not make a bank valid; it takes another tool beside it.
  EXPECT_FALSE(Load<InstallSettingAccessor>()->GetValidBankExists());
  last.bySensorType[16] = VsaType::Shape;
  EXPECT_TRUE(Load<InstallSettingAccessor>()->GetValidBankExists());

  // More banks than the list of 32 can hold. The count is cut to 32, and this and the request for
  // bank 32 make the two errors below.
  CommData_SystemInfo.byMaxNumBank = 40;
  const auto banks = Load<SelectBankAccessor>();
  EXPECT_EQ(banks->GetBankName(32), nullptr);
  EXPECT_EQ(errors_.Take(), 2);
  EXPECT_EQ(banks->GetMaxBankCount(), 32);
  EXPECT_EQ(banks->GetBankName(31), std::u16string(16, u'x'));
  // The position tool is included in this count.
  EXPECT_EQ(banks->GetValidVsaCount(31), 2);
  // Comparing addresses shows that the thumbnail is handed out from the store itself, not copied.
  EXPECT_EQ(Load<ZuaBankListAccessor>()->GetThumbnailImage(31), &GUIData_ZuaBankList[31].uThumbnailImage);
}

TEST_F(SettingAccessors, AFullTextEndsWithItsMember) {
  tsFTPConnectionConfig& connection = CommData_SystemSetting.sFTP.sConnection;
  std::ranges::fill(connection.acUserName, 'u');
  std::ranges::fill(connection.acPassword, 'p');
  std::ranges::fill(CommData_SystemInfo.acAplVersion, '1');
  // A different character, so that text taken from the wrong member would show.
  std::ranges::fill(CommData_SystemInfo.acFpgaVersion, '2');
  EXPECT_STREQ(Load<CameraSystemInfoAccessor>()->GetVersion(), "11111111");

  const auto ftp = Load<FtpSettingAccessor>();
  tsFTP_SETTING setting = ftp->GetSetting();
  // The store keeps the name in 8-bit characters and the setting in 16-bit ones, so Load widens
  // it.
  EXPECT_EQ(TextOf(setting.sConnection.awcUserName), std::u16string(16, u'u'));
  EXPECT_TRUE(ftp->CompareSetting(setting));
  // Changes the last character only, which a comparison that stops one short would miss.
  setting.sConnection.awcPassword[15] = u'q';
  EXPECT_FALSE(ftp->CompareSetting(setting));
}

TEST_F(SettingAccessors, TheMasterPasswordIsTheStoredOneOrUnguessable) {
  const auto master = [] { return std::string(Load<CameraSystemSettingAccessor>()->GetMasterPassword()); };
  const std::string random = master();
  EXPECT_EQ(random.size(), 8u);
  // The generated password is not written to the settings.
  EXPECT_TRUE(TestSettings().IsEmpty());
  for (const auto& [stored, given] : {std::pair{"", random.c_str()}, {"Open1234", "Open1234"}}) {
    ASSERT_TRUE(TestSettings().WriteText(kSettingsKey, "MasterPassword", stored));
    EXPECT_EQ(master(), given);
  }
}

TEST_F(SettingAccessors, FoundSensorsWithAnAddressComeFirst) {
  GUIData_SearchResult.count = GUIData_BootpResult.count = 2;
  // The port numbers state the expected slot. Sensors with byEnable set come first, the search
  // result before the BOOTP result, followed by the others in the same order: 1, 2, 3, 4.
  GUIData_SearchResult.sensors[0].sNetwork = {.byEnable = false, .wPortNo = 3};
  GUIData_SearchResult.sensors[1].sNetwork = {.byEnable = true, .wPortNo = 1};
  GUIData_BootpResult.sensors[0].sNetwork = {.byEnable = false, .wPortNo = 4};
  GUIData_BootpResult.sensors[1].sNetwork = {.byEnable = true, .wPortNo = 2};
  // The version lies at byte 72 of the sensor's raw record. Only eight characters belong to it, so
  // the plus sign must be cut off.
  std::ranges::copy(std::string_view("R1.02.03+"), &WritableBytesOf(GUIData_SearchResult.sensors[1])[72]);
  const auto found = Load<CameraSearchResultAccessor>();
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(found->GetPortNo(slot), slot + 1);
  EXPECT_STREQ(found->GetVersion(0), "R1.02.03");
  // Slot 4 is within the table but empty and gives an empty text, while slot 24 is past the end
  // and gives null. Both are recorded.
  EXPECT_STREQ(found->GetVersion(4), "");
  EXPECT_EQ(found->GetVersion(24), nullptr);
  EXPECT_EQ(errors_.Take(), 2);

  GUIData_SearchResult.count = 16;
  GUIData_BootpResult.count = 10;
  found->Load();
  // The two lists hold 16 + 10 = 26 sensors, but the table ends at 24, and the cut is recorded
  // once.
  EXPECT_EQ(found->GetResultCount(), 24);
  EXPECT_EQ(errors_.Take(), 1);
}

TEST_F(SettingAccessors, TheEraserOffersWhatItsRingHolds) {
  // The ring is global, so it is put into a known state first.
  EraserRing_Reset();
  const auto eraser = Load<EraserSpaceAccessor>();
  const auto offers = [&] { return std::array{eraser->GetCanUndo(), eraser->GetCanRedo(), eraser->GetCanClear()}; };
  EXPECT_EQ(eraser->GetEraserSize(), 3);
  EXPECT_EQ(offers(), (std::array{false, false, false}));
  EraserRing.oldest_slot = 0;
  // Undo needs an older slot than the current one, and redo a newer one. Here the current slot is
  // also the newest, so only undo is offered.
  EraserRing.current_slot = EraserRing.newest_slot = 1;
  // One erased element, the very last of the mask, must be enough to offer clearing.
  EraserRing.masks[1].back() = kEraserErased;
  EraserRing.eraser_size = 4;
  eraser->Load();
  EXPECT_EQ(eraser->GetEraserSize(), 10);
  EXPECT_EQ(offers(), (std::array{true, false, true}));
}

}  // namespace

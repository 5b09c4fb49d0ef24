// Fields are given by their place in the record, as a sensor knows them, so that a rule on the wrong member shows.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/Bytes.h"
#include "Simulator/Doc/SimDoc.h"
#include "Simulator/Doc/SimDocEepSensorParamData.h"
#include "tests/support/ValidSettings.h"

namespace {

struct Limits {
  std::vector<size_t> offsets;
  size_t width;
  int64_t min;
  int64_t max;
  int64_t step = 1;
};

// Sends `record` with each field at and just beyond each limit. `send` stores what it accepts in `stored`.
template <typename T>
void ExpectLimits(const std::vector<Limits>& table, const T& record, const T& stored,
                  const std::function<bool(const T&)>& send) {
  const auto changed = std::make_unique<T>();
  for (const auto& [offsets, width, min, max, step] : table) {
    std::vector<std::pair<int64_t, bool>> values = {{min, true}, {min - step, false}, {max + step, false}, {max, true}};
    if (step > 1) values.insert(values.end(), {{min + step / 2, false}, {min + step, true}});
    for (const size_t offset : offsets) {
      for (const auto& [value, accepted] : values) {
        SCOPED_TRACE("offset " + std::to_string(offset) + ", value " + std::to_string(value));
        *changed = record;
        std::memcpy(&WritableBytesOf(*changed)[offset], &value, width);
        EXPECT_EQ(send(*changed), accepted);
        EXPECT_EQ(std::memcmp(&BytesOf(stored)[offset], &value, width) == 0, accepted);
      }
    }
  }
}

void ExpectToolLimits(const tsBANK_SETTING_VSA& tool, const std::vector<Limits>& table) {
  tsBANK_SETTING_VSA stored = tool;
  ExpectLimits<tsBANK_SETTING_VSA>(table, tool, stored, [&](const tsBANK_SETTING_VSA& wanted) {
    return sim::ApplyRegisterFields(wanted.sRegisterSetting, stored.sRegisterSetting) &&
           sim::ApplyOperationFields(wanted.sOperationSetting, stored);
  });
}

TEST(FieldRules, SystemSettingIsTakenUpToEachLimitAndNoFurther) {
  const auto doc = std::make_unique<SimDoc>(valid::Model());
  const tsVISIONSENSOR_SYSTEM_SETTING defaults = doc->GetSystemSetting();
  ExpectLimits<tsVISIONSENSOR_SYSTEM_SETTING>(
      {{{0, 11, 34, 42, 43, 44, 45, 94, 95, 120, 136, 156, 157, 176, 177, 178, 179, 214, 215, 222, 261}, 1, 0, 1},
       {{10, 112, 260}, 1, 0, 2},
       {{12, 13, 14, 15, 16, 17}, 1, 0, 9},
       {{158}, 1, 0, 31},
       {{36}, 2, 1, 1000},
       {{38}, 2, 0, 5000},
       {{40}, 2, 0, 1000},
       {{114, 116}, 2, -450, 450},
       {{124, 128, 132}, 4, 0, 67'100'672}},
      defaults, doc->GetSystemSetting(), [&](const auto& setting) { return doc->SetSystemSetting(setting); });
}

TEST(FieldRules, BankIsTakenUpToEachLimitAndNoFurther) {
  const auto doc = std::make_unique<SimDoc>(valid::Model());
  ExpectLimits<tsBANK_SETTING_COMMON>(
      {{{0, 1, 40, 230448, 230469, 230470, 230474, 230476, 230504, 230544, 230545, 230546, 230547}, 1, 0, 1},
       {{34, 35, 36, 37}, 1, 0, 30},
       {{39, 230486}, 1, 0, 6},
       {{230468}, 1, 0, 2},
       {{230444}, 2, 1, 10000},
       {{230446}, 2, 0, 1000},
       {{230466}, 2, 0, 200},
       {{230472}, 2, 0, 400},
       {{230478, 230506}, 2, 145, 3045, 5},
       {{230480}, 2, 145, 2245, 5},
       {{230508}, 2, 145, 2295, 5},
       {{230482, 230510}, 2, 300, 3200, 10},
       {{230484, 230512}, 2, 300, 2400, 10}},
      doc->GetBankCommon(1), doc->GetBankCommon(0), [&](const auto& common) { return doc->SetBankCommon(0, common); });
}

TEST(FieldRules, PatternToolsAreTakenUpToEachLimitAndNoFurther) {
  const tsVECTORAREAITEM box = valid::Box(100, 100, 40, 40);
  for (const uint8_t type : {VsaType::PositionAdjust, VsaType::Shape, VsaType::Count}) {
    ExpectToolLimits(valid::PatternTool(type, box), {{{12, 13, 1084}, 1, 0, 2},
                                                     {{1085, 1086, 3904, 3905, 3906}, 1, 0, 1},
                                                     {{1088, 3908}, 2, 145, 3045, 5},
                                                     {{1090, 3910}, 2, 145, 2245, 5},
                                                     {{1092, 1094}, 2, 300, 4000, 10},
                                                     {{3912}, 2, 300, 3200, 20},
                                                     {{3914}, 2, 300, 2400, 20},
                                                     {{1096, 3916}, 2, -1800, 1800},
                                                     {{3920}, 2, 0, 100},
                                                     {{3922}, 2, -1800, 0},
                                                     {{3924}, 2, 0, 1800}});
  }
  ExpectToolLimits(valid::PatternTool(VsaType::Shape, box), {{{3926}, 1, 0, 1}});
  ExpectToolLimits(valid::PatternTool(VsaType::Count, box), {{{3926, 3927}, 1, 0, 20}, {{3928}, 1, 0, 1}});
  ExpectToolLimits(valid::PatternTool(VsaType::Shape, valid::Circle(100, 100, 40)), {{{1092}, 2, 300, 4000, 10}});
}

TEST(FieldRules, AreaToolsAndTheirMasksAreTakenUpToEachLimitAndNoFurther) {
  tsBANK_SETTING_VSA tool = valid::AreaTool(VsaType::ColorArea, valid::Box(100, 100, 40, 40));
  tool.sRegisterSetting.sArea.sTemplateMaskVectorItems =
      valid::Masks({valid::Circle(100, 100, 10), valid::Box(120, 120, 10, 10)});
  ExpectToolLimits(tool, {{{17, 440, 3904}, 1, 0, 2},
                          {{37, 441, 442, 461, 473}, 1, 0, 1},
                          {{38}, 1, 0, 100},
                          {{24, 26}, 2, 0, 359},
                          {{444, 464, 476}, 2, 45, 3145, 5},
                          {{446, 466, 478}, 2, 45, 2345, 5},
                          {{448, 450, 468, 480, 482}, 2, 100, 4000, 10},
                          {{452}, 2, -1800, 1800},
                          {{484}, 2, -1799, 1800},
                          {{3908, 3912}, 4, 0, 76800}});
}

TEST(FieldRules, MaskListThatIsTooLongOrRunsPastItsEndLeavesNoMasks) {
  struct Case {
    tsVECTORAREAITEM item;
    size_t item_size;
    uint8_t count;
    bool accepted;
  };
  const tsVECTORAREAITEM circle = valid::Circle(10, 10, 10);
  const tsVECTORAREAITEM box = valid::Box(10, 10, 10, 10);
  for (const auto& [item, size, count, accepted] :
       {Case{circle, 12, 35, true}, {circle, 12, 36, false}, {box, 16, 31, true}, {box, 16, 32, false}}) {
    tsSENSORREGISTERSETTING wanted = valid::AreaTool(VsaType::MonoArea, box).sRegisterSetting;
    tsVECTORAREAITEMS& masks = wanted.sArea.sTemplateMaskVectorItems;
    masks.byCount = count;
    // The pattern goes on behind the list, so that a reader that does not stop finds valid items there.
    for (size_t i = 0; i < count; ++i) std::memcpy(&WritableBytesOf(wanted)[452 + i * size], &item, size);

    tsSENSORREGISTERSETTING stored = wanted;
    EXPECT_EQ(sim::ApplyRegisterFields(wanted, stored), accepted) << int{count};
    EXPECT_EQ(stored.sArea.sTemplateMaskVectorItems.byCount, accepted ? count : 0);
  }
}

// An ellipse takes its 4-byte header in a list, and its own values are not looked at.
TEST(FieldRules, MasksBehindAnEllipseAreCheckedToo) {
  const tsVECTORAREAITEMHEADER ellipse = {VectorType::Ellipse, 7, 7};
  const tsVECTORAREAITEM box = valid::Box(10, 10, 10, 10);
  tsVECTORAREAITEM bad_box = box;
  bad_box.sRectangle.wWidth += 5;
  for (const auto& [behind, accepted] : {std::pair{box, true}, {bad_box, false}}) {
    tsSENSORREGISTERSETTING wanted = valid::AreaTool(VsaType::MonoArea, box).sRegisterSetting;
    tsVECTORAREAITEMS& masks = wanted.sArea.sTemplateMaskVectorItems;
    masks.byCount = 2;
    std::memcpy(&masks.adwBuffer[0], &ellipse, sizeof ellipse);
    std::memcpy(&masks.adwBuffer[1], &behind, 16);

    tsSENSORREGISTERSETTING stored = wanted;
    EXPECT_EQ(sim::ApplyRegisterFields(wanted, stored), accepted);
    EXPECT_EQ(stored.sArea.sTemplateMaskVectorItems.byCount, accepted ? 2 : 0);
  }
}

TEST(FieldRules, NewSensorHoldsTheDefaults) {
  const auto doc = std::make_unique<SimDoc>(valid::Model());
  const tsVISIONSENSOR_SYSTEM_SETTING& system = doc->GetSystemSetting();
  EXPECT_EQ(std::u16string(system.sMachineName.awcMachineName), u"ZU-TEST");
  EXPECT_TRUE(SameBytes(system.sInOutSetting.sIn.abyPattern, {1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(SameBytes(system.sInOutSetting.sOut, {.wOneShotTime = 100, .wDelayTime = 100, .abyNC = {0, 0, 1, 0}}));
  EXPECT_TRUE(SameBytes(system.sSetup.sWhiteBalance.adwGainRatio, {8192, 8192, 8192}));
  EXPECT_EQ(system.sFTP.wMaxFileIndex, 999);
  EXPECT_EQ(system.sFTP.sConnection.wPortNo, 21);

  const tsBANK_SETTING_COMMON& bank = doc->GetBankCommon(7);
  EXPECT_EQ(std::u16string(bank.sBankName.awcBankName), u"PROG_07");
  EXPECT_EQ(std::u16string(doc->GetBankCommon(31).sBankName.awcBankName), u"PROG_31");
  EXPECT_TRUE(SameBytes(bank.abyOutPattern, {1, 2, 3, 0}));
  EXPECT_TRUE(SameBytes(bank.sTriggerSetting, {.wInternalCycleTime = 50}));
  EXPECT_TRUE(SameBytes(bank.sPicture, {.wBrightness = 20,
                                        .byInternalLight = 1,
                                        .wAutoFocusAdjustPosition = 20,
                                        .sScreenArea = {1, 0, {1595, 1195, 3200, 2400}}}));
  EXPECT_TRUE(SameBytes(bank.sLightAdjust, {.sArea = {1595, 1195, 3200, 2400}}));
  EXPECT_EQ(bank.sMasterImage.byEnable, 0);
  EXPECT_EQ(bank.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[76799], 0xFF);
}

}  // namespace

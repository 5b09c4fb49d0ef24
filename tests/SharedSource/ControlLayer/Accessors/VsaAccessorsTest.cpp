/*
 * Exercises the accessors that read one tool record out of a bank and the helpers that prepare a
 * changed copy of it. A test plants a record with AddVsa, loads an accessor for the same index,
 * and checks its getters or compares whole records with SameBytes. A helper gets its copy through
 * MakeHelper or SetData, and the bank changes only where a test assigns the record back. Misuse is
 * reported through errors_, whose Take() gives the errors since the last call, so a test has to
 * take them in step with the calls that cause them.
 */
#include "SharedSource/ControlLayer/Accessors/VsaAccessors.h"

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "tests/SharedSource/ControlLayer/Accessors/AccessorFixture.h"

namespace {

using VsaAccessors = AccessorFixture;

TEST_F(VsaAccessors, ReadTheCachedBankOnlyWhenAskedAndPresent) {
  AddVsa(3, VsaType::Shape).sOperationSetting.sShape.wScore = 70;
  // Index 3 exists twice with different scores, so the score alone tells which bank was read: 70
  // from the default one, 45 from cache slot 5.
  AddVsa(3, VsaType::Shape, GUIData_BankCache[5].bank).sOperationSetting.sShape.wScore = 45;
  AddVsa(4, VsaType::Count, GUIData_BankCache[5].bank);
  const auto shape = Load<ShapeVsaAccessor>(3);
  shape->SetForGuiDoc(true, 5);
  shape->Load();
  // Slot 5 is not marked valid yet, so loading from it records one error and leaves the accessor
  // invalid, with the score still at 70.
  EXPECT_EQ(errors_.Take(), 1);
  EXPECT_FALSE(shape->GetValid());
  EXPECT_EQ(shape->GetScore(), 70);

  GUIData_BankCache[5].valid = true;
  shape->Load();
  EXPECT_EQ(shape->GetScore(), 45);
  VsaSettingAccessor list;
  // The cached bank holds tools 3 and 4 and the other only tool 3, hence the counts 2 and 1, and
  // tool 4 is valid only in the cached pass.
  for (const auto& [cached, count] : {std::pair{true, 2}, {false, 1}}) {
    list.SetForGuiDoc(cached, 5);
    list.Load();
    EXPECT_EQ(list.GetValidVsaCount(), count);
    EXPECT_EQ(list.GetValid(4), cached);
  }
}

TEST_F(VsaAccessors, ShowEveryShapeOfRegionAsABox) {
  auto& area = AddVsa(1, VsaType::MonoArea).sRegisterSetting.sArea;
  // The mask has items, yet GetVectorCount() gives 0 for each header tried, because the region is
  // shown as a box and not as a list of items.
  area.sTemplateMaskVectorItems.byCount = DEFAULT_VECTORITEM_COUNT;
  area.sTemplateVector.sRectangle = {{805, 605}, 400, 200, -300};
  const auto view = [&](tsVECTORAREAITEMHEADER header) {
    area.sTemplateVector.sHeader = header;
    const auto vsa = Load<MonoAreaVsaAccessor>(1);
    EXPECT_EQ(vsa->GetVectorCount(), 0);
    return std::array<int32_t, 5>{vsa->GetVectorType(), vsa->GetVectorCenter().wX, vsa->GetVectorSize().wWidth,
                                  vsa->GetVectorSize().wHeight, vsa->GetVectorAngle()};
  };
  // An ellipse keeps the stored box. A circle uses the width 400 for both sides and drops the
  // angle. A maximized region gives type 3 and zeros, whatever box is stored.
  EXPECT_EQ(view({VectorType::Ellipse}), (std::array{2, 805, 400, 200, -300}));
  EXPECT_EQ(view({VectorType::Circle}), (std::array{1, 805, 400, 400, 0}));
  EXPECT_EQ(view({.byMaximizeRegion = true}), (std::array{3, 0, 0, 0, 0}));
}

TEST_F(VsaAccessors, RecordALopsidedAngleRange) {
  // The accessor has a single angle for a range that should be symmetric. With -100 to 90 it gives
  // the end angle, 90, and one error is recorded.
  AddVsa(0, VsaType::PositionAdjust).sOperationSetting.sShape = {.nStartAngle = -100, .nEndAngle = 90};
  EXPECT_EQ(Load<PositionVsaAccessor>()->GetAngle(), 90);
  EXPECT_EQ(errors_.Take(), 1);
}

TEST_F(VsaAccessors, AHelperChangesOnlyItsCopyAndOnlyWhatIsSet) {
  tsBANK_SETTING_VSA& stored = AddVsa(2, VsaType::Count);
  // No setter below touches this byte, so the comparison of whole records also shows that the
  // helper carries over what it was not asked to change.
  stored.sRegisterSetting.sShape.sTemplateMask.abyBuff[7] = 0x5A;
  tsBANK_SETTING_VSA expected = stored;
  CountVsaSettingHelper helper;
  ASSERT_TRUE(Load<CountVsaAccessor>(2)->MakeHelper(&helper));
  helper.SetAngle(200).SetScore(65).SetUpperWorkCount(9).SetSearchPrecision(300).SetName(u"Screwheads");
  EXPECT_EQ(errors_.Take(), 1);
  EXPECT_TRUE(SameBytes(stored, expected));

  // The one angle of 200 becomes the range -200 to 200. The precision is kept in one byte, so 300
  // is stored as 300 - 256 = 44, and the name is cut to eight characters.
  expected.sOperationSetting.sCount = {.wScore = 65, .nStartAngle = -200, .nEndAngle = 200, .byUpperWorkCnt = 9};
  expected.sRegisterSetting.sShape.bySearchPrecision = 44;
  std::ranges::copy(std::string_view("Screwhea"), expected.acSensorName);
  EXPECT_TRUE(SameBytes(*helper.GetData(), expected));
  stored = expected;
  EXPECT_EQ(std::u16string(Load<CountVsaAccessor>(2)->GetName()), u"Screwhea");
}

TEST_F(VsaAccessors, AShapeHelperWritesItsSearchAndTheAccessorReadsItBack) {
  tsBANK_SETTING_VSA& stored = AddVsa(6, VsaType::Shape);
  ShapeVsaSettingHelper helper;
  const auto shape = Load<ShapeVsaAccessor>(6);
  ASSERT_TRUE(shape->MakeHelper(&helper));
  const tsVECTORAREAITEMRECTANGLE search = {{1200, 900}, 1400, 1000, 150};
  helper.SetSearchArea(search).SetMaximizeSearchArea(true).SetEdgeSensitivity(EdgeSensitivity::Low).SetAngleMargin(15);

  tsBANK_SETTING_VSA expected = stored;
  expected.sOperationSetting.sShape.sSearchAreaBody = search;
  expected.sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion = 1;
  expected.sOperationSetting.sShape.byAngleMargin = 15;
  expected.sRegisterSetting.sShape.byEdgeSensitivity = EdgeSensitivity::Low;
  ASSERT_TRUE(SameBytes(*helper.GetData(), expected));

  // stored refers to the record in the bank, so this assignment puts the new settings where the
  // next Load() finds them.
  stored = expected;
  shape->Load();
  EXPECT_TRUE(SameBytes(shape->GetSearchArea(), search));
  EXPECT_TRUE(shape->GetMaximizeSearchArea());
  EXPECT_EQ(shape->GetEdgeSensitivity(), EdgeSensitivity::Low);
  EXPECT_EQ(shape->GetAngleMargin(), 15);
}

TEST_F(VsaAccessors, AnAreaToolShowsItsColourRangeAndItsHelperWritesItsThresholds) {
  tsBANK_SETTING_VSA& stored = AddVsa(5, VsaType::ColorArea);
  tsAREAREGISTERRECORD& extraction = stored.sRegisterSetting.sArea.sAreaTuningConfig;
  extraction = {.awExtractPosition = {120, 95}, .byExtractLevel = 3, .dwDetectArea = 4321};
  // The hue pair starts above its end, 350 to 20. The getters return both ends as stored and do
  // not sort them.
  extraction.sAreaHsvThreshold = {{350, 20}, {40, 200}, {60, 250}, ColorClass::PaleMid};
  ColorAreaVsaAccessor area;
  ColorAreaVsaSettingHelper helper;
  EXPECT_FALSE(area.MakeHelper(&helper)) << "before it is loaded";
  EXPECT_EQ(errors_.Take(), 1);

  area.SetIndex(5);
  area.Load();
  EXPECT_EQ((std::array<int32_t, 10>{area.GetExtractPosition(0), area.GetExtractPosition(1), area.GetExtractLevel(),
                                     area.GetDetectArea(), area.GetThresholdH(0), area.GetThresholdH(1),
                                     area.GetThresholdS(1), area.GetThresholdV(0), area.GetAreaDetectMode(),
                                     area.GetMaxThreshold()}),
            (std::array<int32_t, 10>{120, 95, 3, 4321, 350, 20, 200, 60, ColorClass::PaleMid, 100}));

  ASSERT_TRUE(area.MakeHelper(&helper));
  helper.SetLowThreshold(40).SetHiThreshold(700).SetHiThresholdType(ThresholdType::UpTo999);
  // The argument is one byte range too high: an error is recorded, and the low byte, FixedSmall,
  // is what the record gets.
  helper.SetBaseAreaFixMode(256 + BaseAreaMode::FixedSmall);
  EXPECT_EQ(errors_.Take(), 1);
  tsBANK_SETTING_VSA expected = stored;
  expected.sOperationSetting.sArea.dwLowThreshold = 40;
  expected.sOperationSetting.sArea.dwHiThreshold = 700;
  expected.sOperationSetting.sArea.byHiThresholdSettingType = ThresholdType::UpTo999;
  expected.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode = BaseAreaMode::FixedSmall;
  ASSERT_TRUE(SameBytes(*helper.GetData(), expected));

  stored = expected;
  area.Load();
  // The threshold type also decides the maximum: it was 100 before, and UpTo999 raises it to 999.
  EXPECT_EQ((std::array<int32_t, 5>{area.GetLowThreshold(), area.GetHiThreshold(), area.GetHiThresholdType(),
                                    area.GetMaxThreshold(), area.GetBaseAreaFixMode()}),
            (std::array{40, 700, 2, 999, 2}));
}

TEST_F(VsaAccessors, AHelperTakesNoToolOfAnotherType) {
  const tsBANK_SETTING_VSA& shape = AddVsa(1, VsaType::Shape);
  CountVsaSettingHelper helper;
  EXPECT_FALSE(Load<CountVsaAccessor>(1)->MakeHelper(&helper));
  EXPECT_EQ(errors_.Take(), 1);
  ASSERT_TRUE(helper.SetData(AddVsa(2, VsaType::Count)));
  EXPECT_FALSE(helper.SetData(shape));
  // A refused record also clears the one accepted before it, so the helper ends up all zero and
  // not with the Count tool.
  EXPECT_TRUE(SameBytes(*helper.GetData(), tsBANK_SETTING_VSA{}));
  EXPECT_EQ(errors_.Take(), 2);
}

TEST_F(VsaAccessors, ThePositionToolTakesNoName) {
  PositionVsaSettingHelper helper;
  ASSERT_TRUE(helper.SetData(AddVsa(0, VsaType::PositionAdjust)));
  helper.SetName(u"Edge");
  EXPECT_EQ(errors_.Take(), 1);
  EXPECT_EQ(TextOf(helper.GetData()->acSensorName), "");
}

}  // namespace

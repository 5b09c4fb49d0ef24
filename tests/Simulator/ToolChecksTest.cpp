/*
 * Sends single tools to ConfigManager::SetVsa and checks both the faults it returns and the tool
 * that is stored afterwards. Expect applies a change to a valid tool, sends it, then applies the
 * correction of the case to its own copy and compares that with the stored bytes. A tool is thus
 * stored as sent, stored with a repaired field, or stored with its sensor type cleared. The limits
 * that the cases probe follow from the screen area, which SetUp has to store first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Common/Bytes.h"
#include "tests/Simulator/StoredSettings.h"

namespace {

using Tool = tsBANK_SETTING_VSA;
using valid::Box;

// The screen area is the pixels 20 to 299 by 20 to 219.
class ToolChecks : public StoredSettings {
 protected:
  struct Case {
    const char* what;
    std::function<void(Tool&)> change;
    SettingFaults faults;
    std::function<void(Tool&)> correction = [](Tool&) {};
  };

  // The base must run first, as it creates config_ and fills bank_, in which common_ lies. The
  // area is smaller than the image, so a shape can leave the screen area and still lie on the
  // image, which the unmasking cases need.
  void SetUp() override {
    StoredSettings::SetUp();
    common_.sPicture.sScreenArea = {.sArea = {1595, 1195, 2800, 2000}};
    ASSERT_EQ(config_->SetBankSetting(*bank_, 0), SettingFault::None);
  }

  // Clears the sensor type alone; Expect compares whole tools, so the other bytes of a removed
  // tool must stay as they were sent.
  static void Removed(Tool& tool) { tool.sRegisterSetting.bySensorType = VsaType::None; }

  static Tool Pattern(uint8_t type) {
    Tool tool = valid::PatternTool(type, Box(100, 100, 40, 40));
    tool.sOperationSetting.sShape.sSearchAreaBody = Box(20, 20, 280, 200).sRectangle;
    return tool;
  }

  void Expect(const Tool& start, std::initializer_list<Case> cases) {
    for (const auto& [what, change, faults, correction] : cases) {
      Tool tool = start;
      change(tool);
      // Empties the slot, so that a tool left by the case before cannot pass for the one stored
      // now.
      config_->DeleteVsa(0, 0);
      EXPECT_EQ(config_->SetVsa(tool, 0, 0), faults) << what;
      correction(tool);
      EXPECT_TRUE(SameBytes(StoredTool(0), tool)) << what;
    }
  }
};

// The search area spans columns 100 to 199 and rows 60 to 159. A pattern of 40 pixels at 160, 120
// ends exactly at 199, 159; at 161 it reaches column 200. A pattern at column 261 ends at 300, so
// it leaves both the screen and the search area, yet only Register is reported.
TEST_F(ToolChecks, PatternMustLieInASearchAreaThatLiesInTheScreenArea) {
  const auto place = [](tsVECTORAREAITEM region, tsVECTORAREAITEM search, int16_t search_angle = 0) {
    return [=](Tool& tool) {
      tool.sRegisterSetting.sShape.sTemplateVector = region;
      // Also drops the maximised flag, which would be false for these smaller areas.
      tool.sOperationSetting.sShape.sSearchAreaHeader = {};
      tool.sOperationSetting.sShape.sSearchAreaBody = search.sRectangle;
      tool.sOperationSetting.sShape.sSearchAreaBody.nRotationAngle = search_angle;
    };
  };
  const auto header = [](Tool & tool) -> auto& { return tool.sOperationSetting.sShape.sSearchAreaHeader; };
  const tsVECTORAREAITEM search = Box(100, 60, 100, 100);
  // Angles are in tenths of a degree. Turned by 45 degrees, the search area holds the points whose
  // horizontal and vertical distances from its centre add up to at most about 70 pixels. The
  // centred pattern needs 20 + 20 = 40, the one in the corner 50 + 50 = 100.
  Expect(Pattern(VsaType::Shape),
         {{"maximised", [](Tool&) {}, SettingFault::None},
          {"on the search area's edges", place(Box(160, 120, 40, 40), search), SettingFault::None},
          {"one pixel beyond", place(Box(161, 120, 40, 40), search), SettingFault::Operation, Removed},
          {"a circle inside", place(valid::Circle(102, 62, 40), search), SettingFault::None},
          {"a circle beyond", place(valid::Circle(102, 58, 40), search), SettingFault::Operation, Removed},
          {"in a turned search area", place(Box(130, 90, 40, 40), search, 450), SettingFault::None},
          {"in its lost corner", place(Box(160, 120, 40, 40), search, 450), SettingFault::Operation, Removed},
          {"searching off the screen", place(Box(40, 70, 40, 40), Box(19, 60, 100, 100)), SettingFault::Operation,
           Removed},
          {"a pattern off the screen", place(Box(261, 120, 40, 40), search), SettingFault::Register, Removed},
          {"an ellipse",
           [](Tool& tool) { tool.sRegisterSetting.sShape.sTemplateVector.sHeader.byVectorType = VectorType::Ellipse; },
           SettingFault::Register, Removed},
          {"a round search area", [=](Tool& tool) { header(tool).byVectorType = VectorType::Circle; },
           SettingFault::Operation, [=](Tool& tool) { header(tool).byVectorType = VectorType::Rectangle; }},
          {"not really maximised", [](Tool& tool) { tool.sOperationSetting.sShape.sSearchAreaBody.wHeight -= 20; },
           SettingFault::Operation, [=](Tool& tool) { header(tool).byMaximizeRegion = false; }}});
}

TEST_F(ToolChecks, PositionAdjustmentAlwaysSearchesPrecisely) {
  const auto precision = [](uint8_t value) {
    return [=](Tool& tool) { tool.sRegisterSetting.sShape.bySearchPrecision = value; };
  };
  Expect(Pattern(VsaType::PositionAdjust), {{"position", precision(1), SettingFault::Register, precision(2)}});
  Expect(Pattern(VsaType::Shape), {{"shape", precision(1), SettingFault::None}});
}

// The upper limit matters only while it is enabled. Crossed limits remove the tool, whereas
// crossed area thresholds are repaired.
TEST_F(ToolChecks, CountLimitsMustNotCross) {
  const auto limits = [](uint8_t lower, uint8_t upper, bool use_upper) {
    return [=](Tool& tool) {
      tool.sOperationSetting.sCount.byLowerWorkCnt = lower;
      tool.sOperationSetting.sCount.byUpperWorkCnt = upper;
      tool.sOperationSetting.sCount.byEnableUpperCntLimit = use_upper;
    };
  };
  Expect(Pattern(VsaType::Count), {{"equal", limits(5, 5, true), SettingFault::None},
                                   {"upper unused", limits(5, 3, false), SettingFault::None},
                                   {"crossed", limits(5, 3, true), SettingFault::Operation, Removed}});
}

TEST_F(ToolChecks, AreaAndItsMasksMustLieInTheScreenArea) {
  const auto region = [](tsVECTORAREAITEM item, tsVECTORAREAITEMHEADER header = {}) {
    item.sHeader = header;
    return [=](Tool& tool) { tool.sRegisterSetting.sArea.sTemplateVector = item; };
  };
  const auto mask = [](tsVECTORAREAITEM item, tsVECTORAREAITEMHEADER header = {}) {
    item.sHeader = header;
    return [=](Tool& tool) {
      // The item under test comes second, after a valid circle, so a check of the first item alone
      // would miss it.
      tool.sRegisterSetting.sArea.sTemplateMaskVectorItems = valid::Masks({valid::Circle(50, 50, 10), item});
    };
  };
  const tsVECTORAREAITEM small = Box(30, 30, 20, 20);
  // An item with byValid set unmasks: it may leave the screen area but not the image, so it passes
  // at column 0 and fails at -1. A false maximised flag costs only the flag, as region(small)
  // gives the same box with an empty header.
  Expect(valid::AreaTool(VsaType::MonoArea, small),
         {{"maximised", region(Box(20, 20, 280, 200), {.byMaximizeRegion = true}), SettingFault::None},
          {"not really maximised", region(small, {.byMaximizeRegion = true}), SettingFault::Register, region(small)},
          {"off the screen", region(Box(281, 30, 20, 20)), SettingFault::Register, Removed},
          {"an ellipse", region(small, {VectorType::Ellipse}), SettingFault::Register, Removed},
          {"a mask on the edge", mask(Box(20, 20, 10, 10)), SettingFault::None},
          {"a mask off the screen", mask(Box(19, 20, 10, 10)), SettingFault::Register, Removed},
          {"an unmasking off the screen", mask(Box(0, 0, 10, 10), {.byValid = true}), SettingFault::None},
          {"an unmasking off the image", mask(Box(-1, 0, 20, 10), {.byValid = true}), SettingFault::Register, Removed},
          {"an ellipse as a mask", mask(small, {VectorType::Ellipse, true}), SettingFault::Register, Removed}});
}

TEST_F(ToolChecks, ThresholdsEndInOrderAndWithinTheirScale) {
  const auto range = [](uint8_t type, uint32_t low, uint32_t high) {
    return [=](Tool& tool) { tool.sOperationSetting.sArea = {type, {}, high, low}; };
  };
  // Type 0 ignores the upper threshold, so 100 with 5 passes and a high of 500 stays. On the other
  // types a low value above the high one raises the high one: 150 and 100 become 150 and 150. With
  // 250 and 100 on type 1 the end of the scale applies too, and both become 200.
  Expect(valid::AreaTool(VsaType::ColorArea, Box(30, 30, 20, 20)),
         {{"no upper threshold", range(0, 100, 5), SettingFault::None},
          {"low above 100", range(0, 101, 500), SettingFault::Operation, range(0, 100, 500)},
          {"at 200", range(1, 200, 200), SettingFault::None},
          {"crossed", range(1, 150, 100), SettingFault::Operation, range(1, 150, 150)},
          {"both above 200", range(1, 250, 300), SettingFault::Operation, range(1, 200, 200)},
          {"crossed and above 200", range(1, 250, 100), SettingFault::Operation, range(1, 200, 200)},
          {"crossed on the wide scale", range(2, 900, 300), SettingFault::Operation, range(2, 900, 900)}});
}

}  // namespace

#include "Simulator/Manager/LogicOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "Simulator/Manager/ResultSummary.h"

namespace {

constexpr uint32_t kFound = 1u << 4;
constexpr uint32_t kTool1 = 1u << 6;
constexpr uint32_t kTool2 = 1u << 7;
constexpr uint32_t kAllOk = 1u << 24;
constexpr uint32_t kAnyOk = 1u << 25;
constexpr uint32_t kAnyNg = 1u << 26;
constexpr uint32_t kOutput1 = 1u << 27;
constexpr uint32_t kOutput2 = 1u << 28;
constexpr uint32_t kOutput4 = 1u << 30;

class LogicOutput : public testing::Test {
 protected:
  void SetUp() override {
    bank_->asBankSettingVsa[0].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
    bank_->asBankSettingVsa[1].sRegisterSetting.bySensorType = VsaType::Shape;
    bank_->asBankSettingVsa[2].sRegisterSetting.bySensorType = VsaType::Count;
  }

  void Define(int output, uint8_t logic_operator, uint32_t assign, uint32_t invert = 0) {
    common_.abyLogicOperator[output] = logic_operator;
    common_.adwLogicAssign[output] = assign;
    common_.adwLogicInvert[output] = invert;
  }

  // The total for a part that was found, with tools 1 and 2 NG NG, NG OK, OK NG and OK OK. Every way of
  // not being OK must give the same.
  std::string TruthTable(uint8_t total_type) {
    common_.byTotalType = total_type;
    const std::string table = TruthTableWith(Judgement::Ng);
    for (const uint8_t not_ok : {Judgement::None, Judgement::AboveUpperLimit, Judgement::BelowLowerLimit}) {
      EXPECT_EQ(TruthTableWith(not_ok), table) << "with judgement " << int{not_ok};
    }
    return table;
  }

  std::string TruthTableWith(uint8_t not_ok) {
    std::string table;
    for (const uint8_t first : {not_ok, Judgement::Ok}) {
      for (const uint8_t second : {not_ok, Judgement::Ok}) {
        tsVSA_RUNNING_INFO result{};
        result.asSensorResult[0].byResult = Judgement::Ok;
        result.asSensorResult[1].byResult = first;
        result.asSensorResult[2].byResult = second;
        sim::BuildResultSummary(*bank_, result);
        table += "?10"[result.byDetectOk];
      }
    }
    return table;
  }

  const std::unique_ptr<tsBANK_SETTING_ALL> bank_ = std::make_unique<tsBANK_SETTING_ALL>();
  tsBANK_SETTING_COMMON& common_ = bank_->sBankSettingCommon;
};

TEST_F(LogicOutput, CombinesItsSources) {
  const struct {
    const char* meaning;
    uint8_t logic_operator;
    uint32_t assign;
    uint32_t invert;
    const char* table;
  } cases[] = {
      {"1 AND 2", LogicOperator::And, kTool1 | kTool2, 0, "0001"},
      {"1 AND NOT 2", LogicOperator::And, kTool1 | kTool2, kTool2, "0010"},
      {"1 OR 2", LogicOperator::Or, kTool1 | kTool2, 0, "0111"},
      {"NOT 1 OR 2", LogicOperator::Or, kTool1 | kTool2, kTool1, "1101"},
      {"found AND NOT 1", LogicOperator::And, kFound | kTool1, kTool1, "1100"},
      {"an inverted source that is not assigned", LogicOperator::Or, kTool1, kTool2, "0011"},
      {"any OK AND any NG", LogicOperator::And, kAnyOk | kAnyNg, 0, "0110"},
      {"NOT all OK", LogicOperator::And, kAllOk, kAllOk, "1110"},
      {"AND of nothing", LogicOperator::And, 0, 0, "0000"},
      {"OR of nothing", LogicOperator::Or, 0, ~0u, "0000"},
  };
  for (const auto& [meaning, logic_operator, assign, invert, table] : cases) {
    Define(2, logic_operator, assign, invert);
    EXPECT_EQ(TruthTable(TotalType::FirstLogic + 2), table) << meaning;
  }
}

TEST_F(LogicOutput, UsesEarlierOutputsOfTheSameInspection) {
  Define(0, LogicOperator::And, kTool1 | kTool2, kTool2);
  Define(1, LogicOperator::And, kTool1 | kTool2, kTool1);
  Define(3, LogicOperator::Or, kOutput1 | kOutput2);
  EXPECT_EQ(TruthTable(TotalType::LastLogic), "0110");
}

TEST_F(LogicOutput, FindingThePartDoesNotCountAsAnOkTool) {
  EXPECT_EQ(TruthTable(TotalType::AllOk), "0001");
  EXPECT_EQ(TruthTable(TotalType::AnyOk), "0111");
  EXPECT_EQ(TruthTable(TotalType::AnyNg), "1110");
}

// A hostile bank may put tools anywhere. Bit 5 is that of tool 0 when it is no position adjustment.
TEST_F(LogicOutput, SourceOfAToolFollowsItsTypeAndItsPlace) {
  bank_->asBankSettingVsa[0].sRegisterSetting.bySensorType = VsaType::Shape;
  bank_->asBankSettingVsa[1].sRegisterSetting.bySensorType = VsaType::None;
  bank_->asBankSettingVsa[3].sRegisterSetting.bySensorType = VsaType::PositionAdjust;
  const uint32_t sources[] = {kFound, 1u << 5, 1u << (5 + 3), 1u << (5 + 2)};
  for (int output = 0; output < LOGIC_OUTPUT_MAX; ++output) Define(output, LogicOperator::Or, sources[output]);

  tsVSA_RUNNING_INFO result{};
  for (const int vsa : {0, 2, 3}) result.asSensorResult[vsa].byResult = Judgement::Ok;
  sim::BuildResultSummary(*bank_, result);
  EXPECT_TRUE(SameBytes(result.abyLogic, {Condition::On, Condition::On, Condition::Off, Condition::On}));
  EXPECT_EQ(result.byAnyOK, Condition::On);
}

TEST_F(LogicOutput, DefinitionNeedsOneCleanMaskAndNoLoop) {
  using Masks = std::array<uint32_t, 4>;
  EXPECT_FALSE(CheckLogicSources(Masks{1u << 0, 1u << 2, 1u << 3, 1u << 5}));
  EXPECT_FALSE(CheckLogicSources(Masks{1u << 22, 1, 1, 1}));
  EXPECT_TRUE(CheckLogicSources(Masks{1, 1, 1, kTool1 | 1u << 1}));

  EXPECT_TRUE(CheckLogicOrder(Masks{kAnyNg | 1u << 31, kOutput1, kOutput2, kOutput1 | kOutput2}));
  EXPECT_FALSE(CheckLogicOrder(Masks{kOutput2, 0, 0, 0}));
  EXPECT_FALSE(CheckLogicOrder(Masks{0, 0, 0, kOutput4}));
}

}  // namespace

/*
 * Fills tables of trial results, each image scored under pairings of precision and angle range,
 * and checks which setting the tuning proposes from them. PatternTuning_Calculate takes the trials
 * and writes a proposal; PatternTuning_Verify and PatternTuning_Evaluate are called once
 * sCandidateResult holds a result for each image. The tests share tables, and AddImage writes only
 * the slot it is given. All but the last test invent their scores; that one gets them by running a
 * tool in a bank.
 */
#include "VisionAlgorithms/PatternTuning.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "tests/support/Scenes/Tools.h"

namespace {

using namespace scenes;
using testing::FieldsAre;
using Config = tsSHAPE_AUTOTUNING_CONFIG;
using enum PatternTuningResult;

constexpr int kTrials = SHAPE_AUTOTUNING_ANGLE_MAX * SHAPE_AUTOTUNING_PRECISION_MAX;
constexpr int16_t kEndAngles[] = {0, 50, 100, 200, 300, 450, 900, 1800};
constexpr int kNoImage = -1;

std::array<tsSHAPE_AUTOTUNING_TABLE, TAT_IMAGE_MAX> tables;

Config Setting(uint8_t precision, uint16_t score, int16_t angle) {
  return {precision, 0, score, static_cast<int16_t>(-angle), angle};
}

tsSENSORRESULT Scored(int score, int threshold = 0) {
  tsSENSORRESULT result = {.byResult = score >= threshold ? Judgement::Ok : Judgement::Ng};
  result.sShape.sResult.wScore = score;
  return result;
}

void AddImage(int index, uint8_t kind, const std::function<tsSENSORRESULT(const Config&)>& run) {
  tables[index].byValid = 1;
  tables[index].byRegType = kind;
  for (int trial = 0; trial < kTrials; ++trial) {
    // Precision is the slow index and the angle the fast one: with eight angles, trial 11 has
    // precision 1 and end angle 200. The threshold is 0, as a trial only gathers a score.
    tables[index].asConfig[trial] =
        Setting(trial / std::size(kEndAngles), 0, kEndAngles[trial % std::size(kEndAngles)]);
    tables[index].asResult[trial] = run(tables[index].asConfig[trial]);
  }
}

// Up to one image of each kind, which scores the same in every trial and was last judged by `threshold`.
void UseScores(int ok, int ng, int threshold = 0) {
  // Clears the images of the case before, so that a kind marked kNoImage is really absent. Each
  // kind then uses its own value as its slot.
  PatternTuning_Reset(tables);
  for (const auto& [kind, score] : {std::pair(RegType::Ok, ok), std::pair(RegType::Ng, ng)}) {
    if (score == kNoImage) continue;
    const tsSENSORRESULT result = Scored(score, threshold);
    AddImage(kind, kind, [&](const Config&) { return result; });
    tables[kind].sCandidateResult = result;
  }
}

// Both case tables unpack this by position, so the order of the fields counts. threshold goes in
// with the current setting, and threshold_after is the wScore expected back.
struct ScoreCase {
  int ok, ng;
  uint16_t threshold;
  PatternTuningResult result;
  uint16_t threshold_after;
};

TEST(PatternTuning, MovesTheThresholdOnlyWhenItLacksAMargin) {
  // With both kinds the threshold goes to the midpoint, rounded down: 85 and 30 give 57. A gap of
  // 5 is enough for that, one of 4 is not. With one kind it keeps 15 from the score, as 70 gives
  // 55 and 60 gives 75, or less near the top, where 80 gives 90.
  const ScoreCase cases[] = {{100, kNoImage, 60, Unchanged, 60},
                             {70, kNoImage, 60, ScoreChanged, 55},
                             {kNoImage, 40, 70, Unchanged, 70},
                             {kNoImage, 60, 70, ScoreChanged, 75},
                             {kNoImage, 80, 70, ScoreChanged, 90},
                             {90, 30, 70, Unchanged, 70},
                             {85, 30, 70, ScoreChanged, 57},
                             {45, 40, 70, ScoreChanged, 42},
                             {44, 40, 70, NotSeparable, 0},
                             {29, kNoImage, 70, NoSettingWithOneKind, 0},
                             {kNoImage, 96, 70, NoSettingWithOneKind, 0},
                             {kNoImage, kNoImage, 70, NoImages, 0}};
  for (const auto& [ok, ng, threshold, result, threshold_after] : cases) {
    UseScores(ok, ng);
    Config proposal = {};
    EXPECT_EQ(PatternTuning_Calculate(tables, Setting(1, threshold, 250), proposal), result) << ok << ' ' << ng;
    EXPECT_EQ(proposal.wScore, threshold_after) << ok << ' ' << ng;
  }
}

TEST(PatternTuning, NotesEachOkImagesBestScoreInEachPrecisionGroup) {
  constexpr uint16_t kStale[] = {77, 88};
  const auto stale = [&](int index) { std::ranges::copy(kStale, tables[index].awScoreMaxByAngle); };
  // Within a precision the widest range scores best, at 1800 / 100 = 18; the second precision adds
  // 40 and so reaches 58.
  const auto score = [](const Config& trial) { return Scored(trial.bySearchPrecision * 40 + trial.nEndAngle / 100); };
  Config proposal;

  PatternTuning_Reset(tables);
  AddImage(1, RegType::Ok, score);
  AddImage(2, RegType::Ng, [](const Config&) { return Scored(10); });
  stale(2);
  stale(3);
  // The stale figures went in after the reset, so the zeros expected for the NG and the empty slot
  // come from this call.
  PatternTuning_Calculate(tables, Setting(0, 50, 100), proposal);
  EXPECT_THAT(tables[1].awScoreMaxByAngle, testing::ElementsAre(18, 58));
  EXPECT_THAT(tables[2].awScoreMaxByAngle, testing::ElementsAre(0, 0));
  EXPECT_THAT(tables[3].awScoreMaxByAngle, testing::ElementsAre(0, 0));

  // Without an OK image nothing is measured against a best score, and the figures stay.
  PatternTuning_Reset(tables);
  AddImage(2, RegType::Ng, score);
  stale(2);
  stale(3);
  EXPECT_EQ(PatternTuning_Calculate(tables, Setting(0, 50, 100), proposal), Unchanged);
  EXPECT_THAT(tables[2].awScoreMaxByAngle, testing::ElementsAreArray(kStale));
  EXPECT_THAT(tables[3].awScoreMaxByAngle, testing::ElementsAreArray(kStale));
}

TEST(PatternTuning, ChoosesAnAngleRangeThatFindsTheOkImageAndNotTheNgOne) {
  AddImage(0, RegType::Ok, [](const Config& trial) { return Scored(trial.nEndAngle >= 200 ? 95 : 30); });
  AddImage(5, RegType::Ng, [](const Config& trial) { return Scored(trial.nEndAngle >= 900 ? 95 : 20); });
  // Only 200, 300 and 450 find the OK image and spare the NG one. The range moves to the nearest
  // of these, from 50 up to 200 and from 1800 down to 450; 333 lies between two good ones and
  // stays, though it was no trial.
  for (const auto& [angle, angle_after] : {std::pair(50, 200), std::pair(333, 333), std::pair(1800, 450)}) {
    Config proposal;
    EXPECT_EQ(PatternTuning_Calculate(tables, Setting(0, 60, angle), proposal),
              angle == angle_after ? Unchanged : AnglesChanged);
    EXPECT_THAT(proposal, FieldsAre(0, 0, 60, -angle_after, angle_after));
  }
}

TEST(PatternTuning, ChangesThePrecisionOnlyForAClearGain) {
  const struct {
    uint8_t precision;
    int low_score;
    uint8_t precision_after;
  } cases[] = {{SearchPrecision::Low, 75, SearchPrecision::Low},
               {SearchPrecision::Low, 55, SearchPrecision::Medium},
               {SearchPrecision::High, 95, SearchPrecision::Medium}};
  for (const auto& each : cases) {
    // A gain of 15 (75 to 90) leaves Low in place, one of 35 does not. Starting from High, the 5
    // points that Low has over the others are not enough to go down to Low, and the choice ends at
    // Medium.
    AddImage(0, RegType::Ok,
             [&](const Config& trial) { return Scored(trial.bySearchPrecision ? 90 : each.low_score); });
    Config proposal;
    PatternTuning_Calculate(tables, Setting(each.precision, 50, 100), proposal);
    EXPECT_EQ(proposal.bySearchPrecision, each.precision_after);
  }
}

TEST(PatternTuning, VerifyingMendsAThresholdThatCanBeMended) {
  // Images judged rightly but close to the threshold are only reported: 62 and 57 around 60 leave
  // it as it is. It moves when an image was misjudged and there is room, as 55 and 45 give 50,
  // while 55 and 51 are too close to part.
  const ScoreCase cases[] = {{80, 40, 60, Unchanged, 60},
                             {62, 57, 60, Narrow, 60},
                             {55, 45, 60, ScoreChanged, 50},
                             {55, 51, 60, Misjudged, 60},
                             {30, kNoImage, 20, NarrowWithoutNg, 20},
                             {30, kNoImage, 60, ScoreChanged, 15},
                             {29, kNoImage, 60, MisjudgedWithOneKind, 60},
                             {kNoImage, 95, 99, NarrowWithoutOk, 99},
                             {kNoImage, 95, 60, ScoreChanged, 97},
                             {kNoImage, 96, 60, MisjudgedWithOneKind, 60}};
  for (const auto& [ok, ng, threshold, result, threshold_after] : cases) {
    UseScores(ok, ng, threshold);
    Config adjusted;
    PatternTuning_Calculate(tables, Setting(1, threshold, 100), adjusted);
    EXPECT_EQ(PatternTuning_Verify(tables, Setting(1, threshold, 100), adjusted), result) << ok << ' ' << ng;
    EXPECT_EQ(adjusted.wScore, threshold_after) << ok << ' ' << ng;
  }
}

TEST(PatternTuning, ItsProposalJudgesEveryTrainingImageRightly) {
  const Part good = Bracket(Grey(200), 60);
  const std::vector<std::pair<uint8_t, Picture>> images = {
      {RegType::Ok, Scene().Draw(good, {1505, 1255, 0}).AddNoise(6, 1)},
      {RegType::Ok, Scene().Draw(good, {1655, 1105, 250}).AddNoise(6, 2)},
      {RegType::Ng, Scene().Draw(Washer(Grey(200), 60), kCentered).AddNoise(6, 3)}};
  Bank bank(Scene().Draw(good, kCentered));
  const auto run = [&bank](const Picture& picture, const Config& setting) {
    tsBANK_SETTING_VSA tool = PatternTool(VsaType::Shape, {126, 86, 68, 68});
    tool.sRegisterSetting.sShape.bySearchPrecision = setting.bySearchPrecision;
    tool.sOperationSetting.sShape.sSearchAreaBody = UprightRegion({100, 60, 120, 120}).sRectangle;
    tool.sOperationSetting.sShape.wScore = setting.wScore;
    tool.sOperationSetting.sShape.nStartAngle = setting.nStartAngle;
    tool.sOperationSetting.sShape.nEndAngle = setting.nEndAngle;
    // Precision belongs to the registration settings, so the tool is registered anew for every
    // trial. The lambda returns a value, hence EXPECT: an ASSERT would need it to return void.
    EXPECT_EQ(bank.Register(1, tool), VisionResult::Ok);
    EXPECT_EQ(bank.Run(picture), VisionResult::Ok);
    return bank.results[1];
  };
  const Config current = Setting(SearchPrecision::Medium, 99, 50);
  // The second image is turned by 250, outside the current range of 50, so there is something to
  // mend.
  ASSERT_EQ(run(images[1].second, current).byResult, Judgement::Ng);

  for (size_t index = 0; index < images.size(); ++index) {
    AddImage(index, images[index].first, [&](const Config& trial) { return run(images[index].second, trial); });
  }
  Config proposal;
  ASSERT_EQ(PatternTuning_Calculate(tables, current, proposal), AnglesChanged);
  for (size_t index = 0; index < images.size(); ++index) {
    tables[index].sCandidateResult = run(images[index].second, proposal);
    EXPECT_EQ(tables[index].sCandidateResult.byResult == Judgement::Ok, images[index].first == RegType::Ok);
  }
  EXPECT_EQ(PatternTuning_Evaluate(tables, proposal), AnglesChanged);
}

}  // namespace

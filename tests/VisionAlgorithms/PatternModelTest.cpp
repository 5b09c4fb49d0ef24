#include "VisionAlgorithms/Pattern/PatternModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VisionAlgorithms/Pattern/ModelFeatures.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using namespace scenes;

constexpr int kTool = 1;
constexpr PixelRect kRegion = {110, 70, 100, 100};

void Store(int tool, size_t size) {
  ModelMem_Begin(tool);
  std::fill_n(ModelMem_Reserve(size), size, tool);
  ASSERT_TRUE(ModelMem_Commit());
}

TEST(ModelMemory, FreeingClosesTheGap) {
  const uint8_t* const start = ModelMem_NextFree();
  Store(1, 1000);
  Store(2, 1025);
  Store(3, 5000);
  EXPECT_EQ(ModelMem_Find(3), start + 3072);
  EXPECT_EQ(ModelMem_Free(2), VisionResult::Ok);
  EXPECT_EQ(ModelMem_Free(2), VisionResult::NotRegistered);
  ASSERT_EQ(ModelMem_Find(3), start + 1024);
  EXPECT_EQ(std::count(start + 1024, start + 6024, 3), 5000);
  EXPECT_EQ(ModelMem_NextFree(), start + 6144);
}

TEST(ModelMemory, HoldsSeventeenModels) {
  for (int tool = 0; tool < VSA_MAX_NUM; ++tool) Store(tool, 1);
  ModelMem_Begin(VSA_MAX_NUM);
  EXPECT_FALSE(ModelMem_Commit());
}

TEST(PatternModel, ReportsFullMemoryAtTheHeaderAndAtThePoints) {
  const auto master = Scene().Draw(Bracket(), kCentered).Mono();
  for (const size_t room : {1024, 100 * 1024}) {
    ModelMem_Clear();
    Store(2, kModelMemorySize - room);
    EXPECT_EQ(Teach(kTool, master, kRegion, SearchPrecision::High), PatternModelResult::MemoryFull);
    EXPECT_EQ(PatternModel_Find(kTool), nullptr);
  }
}

TEST(PatternModel, TheLevelsFollowTheRegionAndThePrecision) {
  const auto master = Scene().AddNoise(120, 1).Mono();
  const struct {
    int width, height;
    uint8_t precision;
    int two_thirds_levels, half_levels;
  } cases[] = {{100, 44, 1, 4, 1}, {100, 45, 1, 5, 1}, {143, 143, 1, 6, 1}, {240, 40, 0, 5, 3},
               {82, 82, 2, 6, 1},  {81, 200, 2, 5, 1}, {320, 48, 2, 5, 1}};
  for (const auto& c : cases) {
    Teach(kTool, master, {0, 0, c.width, c.height}, c.precision);
    const tsPATTERN_MODEL& model = *PatternModel_Find(kTool);
    EXPECT_EQ(model.wTwoThirdsLevels, c.two_thirds_levels) << c.width << " x " << c.height;
    EXPECT_EQ(model.wHalfLevels, c.half_levels) << c.width << " x " << c.height;
    EXPECT_LE(model.asLevels[model.wStartLevel].asRotations[255].dwCount, 101u);
  }
}

TEST(PatternModel, AFlatOrTinyMasterIsWeakAndStillHasSteps) {
  const Part speck = {{Shape::Kind::Box, 0, 0, 2, 2, Grey(255)}};
  for (const auto& master : {Scene().Mono(), Scene().Draw(speck, kCentered).Mono()}) {
    for (uint8_t precision = 0; precision <= SearchPrecision::Last; ++precision) {
      ASSERT_EQ(Teach(kTool, master, {10, 110, 300, 20}, precision), PatternModelResult::Weak);
      const tsPATTERN_MODEL& model = *PatternModel_Find(kTool);
      for (int level = 0; level <= vision::TopLevel(model); ++level) EXPECT_GE(vision::RotationStep(model, level), 1);
      EXPECT_EQ(Search(kTool, Scene().Mono(), Request(180, 0)).wCount, 0);
    }
  }
}

TEST(PatternModel, RecordsEdgesOnlyWhileThePointPoolLasts) {
  const tsSIZEW size = {4, 3};
  const vision::EdgeImages edges = {ImageOp_Alloc8(teWORK_POOL::Large, size, true),
                                    ImageOp_Alloc16Cleared(teWORK_POOL::Large, size)};
  const tsWORK_IMAGE mask = ImageOp_Alloc8(teWORK_POOL::Large, size, true);
  for (int y = 0; y < size.wHeight; ++y) {
    std::fill_n(ImageOp_Row<uint16_t>(edges.thinned, y), size.wWidth, 100);
    std::fill_n(ImageOp_Row(mask, y), size.wWidth, kMaskThreshold);
  }
  std::vector<tsFEATURE_POINT> pool(17);
  std::span<tsFEATURE_POINT> room = pool;
  for (const size_t recorded : {12, 5, 0}) {
    const tsMODEL_LEVEL_FEATURES level = vision::CollectFeatures(edges, mask, {}, room);
    EXPECT_EQ(level.points.size(), recorded);
    EXPECT_EQ(level.size.lCy, size.wHeight);
  }
}

TEST(PatternModel, TheStartLevelKeepsAboutAHundredPoints) {
  for (const auto& [edges, kept] : {std::pair{99, 99}, {100, 100}, {101, 100}, {150, 101}, {199, 101}, {1000, 101}}) {
    std::vector<tsFEATURE_POINT> points(edges);
    // Out of step with the period, so that the even selection leaves more than a hundred.
    for (int i = 0; i < edges; ++i) points[i].byDirection = static_cast<uint8_t>(i % 7 * 32);
    tsMODEL_LEVEL_FEATURES level = {.points = points};
    vision::SelectForStartLevel(level);
    EXPECT_EQ(level.selected_count, kept) << edges;
    EXPECT_EQ(std::ssize(vision::GatherSelected(level)), kept) << edges;
  }
}

TEST(PatternModel, TheDisplayPointsLieOnThePartsEdges) {
  ASSERT_EQ(Teach(kTool, Scene().Draw(Washer(), kCentered).Mono(), kRegion, SearchPrecision::High),
            PatternModelResult::Built);
  const tsMODEL_DISPLAY_POINTS& display = PatternModel_Find(kTool)->sDisplayPoints;
  EXPECT_GT(display.wCount, 200);
  for (const tsPOINTN point : std::span(display.asPoints, display.wCount)) {
    const double radius = std::hypot(point.nX, point.nY) / 64;
    EXPECT_LT(std::min(std::abs(radius - 42), std::abs(radius - 18)), 1.5);
  }
}

}  // namespace

/*
 * Checks how pattern models are stored, how their points are chosen, and how they are turned.
 * Teach builds a model under a tool number in the shared model memory, where PatternModel_Find
 * looks it up; the storage tests use ModelMem_Begin, ModelMem_Reserve and ModelMem_Commit in that
 * order. Other tests call the building steps directly and repeat their integer arithmetic.
 * Rotations count 256 to a turn, and the memory lasts across tests, so those that need room clear
 * it first.
 */
#include "VisionAlgorithms/Pattern/PatternModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "Common/Bytes.h"
#include "VisionAlgorithms/Pattern/DirectionMasks.h"
#include "VisionAlgorithms/Pattern/ModelFeatures.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"
#include "VisionAlgorithms/Pattern/ModelRotations.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using namespace scenes;

constexpr int kTool = 1;
constexpr PixelRect kRegion = {110, 70, 100, 100};

// Each byte holds the tool number, so a test can tell whose data lies where after a move.
void Store(int tool, size_t size) {
  ModelMem_Begin(tool);
  std::fill_n(ModelMem_Reserve(size), size, tool);
  ASSERT_TRUE(ModelMem_Commit());
}

TEST(ModelMemory, FreeingClosesTheGap) {
  // Sizes round up to 1024 bytes: 1000 takes 1024 and 1025 takes 2048, which puts the third model
  // at 3072. Its 5000 bytes take 5120, so the next free byte after the gap closes is 1024 + 5120 =
  // 6144.
  const uint8_t* const start = ModelMem_NextFree();
  Store(1, 1000);
  Store(2, 1025);
  Store(3, 5000);
  EXPECT_EQ(ModelMem_Find(3), start + 3072);
  EXPECT_EQ(ModelMem_Free(2), VisionResult::Ok);
  EXPECT_EQ(ModelMem_Free(2), VisionResult::NotRegistered);
  // Freeing moves the later models down, so a pointer from an earlier ModelMem_Find no longer
  // holds and must be fetched again.
  ASSERT_EQ(ModelMem_Find(3), start + 1024);
  EXPECT_EQ(std::count(start + 1024, start + 6024, 3), 5000);
  EXPECT_EQ(ModelMem_NextFree(), start + 6144);
}

TEST(ModelMemory, HoldsSeventeenModels) {
  for (int tool = 0; tool < VSA_MAX_NUM; ++tool) Store(tool, 1);
  ModelMem_Begin(VSA_MAX_NUM);
  // One model too many is turned away at the commit, although no bytes were reserved for it.
  EXPECT_FALSE(ModelMem_Commit());
}

TEST(PatternModel, ReportsFullMemoryAtTheHeaderAndAtThePoints) {
  const auto master = Scene().Draw(Bracket(), kCentered).Mono();
  // The smaller room is too little for the header with its rotation tables; the larger takes the
  // header and runs out at the points. Neither may leave a half-built model to be found.
  for (const size_t room : {1024, 100 * 1024}) {
    ModelMem_Clear();
    Store(2, kModelMemorySize - room);
    EXPECT_EQ(Teach(kTool, master, kRegion, SearchPrecision::High), PatternModelResult::MemoryFull);
    EXPECT_EQ(PatternModel_Find(kTool), nullptr);
  }
}

TEST(PatternModel, TheLevelsFollowTheRegionAndThePrecision) {
  const auto master = Scene().AddNoise(120, 1).Mono();
  // Neighbouring cases lie on both sides of a limit: height 44 gives four levels and 45 five. The
  // shorter side decides, since 81 by 200 gets fewer levels than 82 by 82.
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
    // The start level is stored at every rotation, so even the last, odd entry holds its points.
    EXPECT_LE(model.asLevels[model.wStartLevel].asRotations[255].dwCount, 101u);
  }
}

TEST(PatternModel, AFlatOrTinyMasterIsWeakAndStillHasSteps) {
  const Part speck = {{Shape::Kind::Box, 0, 0, 2, 2, Grey(255)}};
  for (const auto& master : {Scene().Mono(), Scene().Draw(speck, kCentered).Mono()}) {
    for (uint8_t precision = 0; precision <= SearchPrecision::Last; ++precision) {
      ASSERT_EQ(Teach(kTool, master, {10, 110, 300, 20}, precision), PatternModelResult::Weak);
      const tsPATTERN_MODEL& model = *PatternModel_Find(kTool);
      // A step of zero would keep a loop over the rotations from ever advancing, even for a model
      // without points.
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
    // Every pixel is an edge and the mask is exactly at its threshold, so all 4 * 3 = 12 pixels
    // qualify.
    std::fill_n(ImageOp_Row<uint16_t>(edges.thinned, y), size.wWidth, 100);
    std::fill_n(ImageOp_Row(mask, y), size.wWidth, kMaskThreshold);
  }
  std::vector<tsFEATURE_POINT> pool(17);
  std::span<tsFEATURE_POINT> room = pool;
  // Each call takes its points from the front of the room and leaves the rest to the next: 12 of
  // 17, then 5, then none. The measured size stays complete although points are missing.
  for (const size_t recorded : {12, 5, 0}) {
    const tsMODEL_LEVEL_FEATURES level = vision::CollectFeatures(edges, mask, {}, room);
    EXPECT_EQ(level.points.size(), recorded);
    EXPECT_EQ(level.size.lCy, size.wHeight);
  }
}

TEST(PatternModel, TheEvenSelectionStaggersEachDirectionAndKeepsEveryOctant) {
  Random random(9);
  for (const int count : {1, 7, 63, 64, 65, 200, 1000, 5000}) {
    std::vector<tsFEATURE_POINT> points(count);
    // Few directions, some octants with a single point.
    for (tsFEATURE_POINT& point : points) point.byDirection = static_cast<uint8_t>(random.Between(0, 12) * 20);
    tsMODEL_LEVEL_FEATURES level = {.points = points};
    vision::SelectEvenly(level, 64);

    // About one point in every period is kept; 200 points give 200 / 64 = 3. Below 128 points the
    // period is 1 and all stay.
    const int period = std::max(1, count / 64);
    int waits[256] = {}, running = 0;
    bool unserved[8] = {};
    for (const tsFEATURE_POINT& point : points) ++waits[point.byDirection], unserved[point.byDirection >> 5] = true;
    // Turns the counts into a first wait for each direction. With period 3 and directions of 5 and
    // 4 points, the running sums 5 and 9 give waits 2 and 0, so the directions do not all start
    // with their first point.
    for (int& wait : waits) wait = (running += wait) % period;
    int selected = 0;
    for (const tsFEATURE_POINT& point : points) {
      int& wait = waits[point.byDirection];
      bool& octant = unserved[point.byDirection >> 5];
      // The first point of each octant is kept whatever its wait, so that no octant present in the
      // edges disappears.
      const bool keep = wait == 0 || octant;
      // The count goes on as usual after a point kept only for its octant; just a wait of zero
      // starts a new period.
      wait = wait == 0 ? period - 1 : wait - 1;
      octant = octant && !keep;
      ASSERT_EQ(point.bDropped, !keep) << count;
      selected += keep;
    }
    EXPECT_EQ(level.selected_count, selected);
  }
}

TEST(PatternModel, TheStartLevelKeepsAboutAHundredPoints) {
  // Up to a hundred points all stay, and beyond that no more than 101 do, however many edges there
  // are.
  for (const auto& [edges, kept] : {std::pair{99, 99}, {100, 100}, {101, 100}, {150, 101}, {199, 101}, {1000, 101}}) {
    std::vector<tsFEATURE_POINT> points(edges);
    // Out of step with the period, so that the even selection leaves more than a hundred.
    for (int i = 0; i < edges; ++i) points[i].byDirection = static_cast<uint8_t>(i % 7 * 32);
    tsMODEL_LEVEL_FEATURES level = {.points = points};
    vision::SelectForStartLevel(level);
    EXPECT_EQ(level.selected_count, kept) << edges;
    // The gathered points must agree in number with the count, which the rotation tables depend
    // on.
    EXPECT_EQ(std::ssize(vision::GatherSelected(level)), kept) << edges;
  }
}

TEST(PatternModel, EachLevelTurnsByTheStepThatMovesItsCornerFarEnough) {
  // The root of a Q16 value in Q16, from a parabola between 1 and 2 and powers of the root of 2.
  const auto root = [](int64_t x) -> int64_t {
    if (x <= 0) return 0;
    // Shifts x until it lies between 1 and 2, with e counting left shifts as positive. A value of
    // 4.0 needs two right shifts, so e is -2.
    int e = 0;
    while ((x << std::max(e, 0) >> std::max(-e, 0)) >= 131'072) --e;
    while ((x << std::max(e, 0) >> std::max(-e, 0)) < 65'536) ++e;
    const int64_t t = x << std::max(e, 0) >> std::max(-e, 0);
    // The fit is slightly off the true root, 65,623 instead of 65,536 at 1.0. The steps depend on
    // comparisons with fixed limits, so the test has to repeat that error and each truncation.
    const int64_t p = ((((t * t) >> 16) * -4'602) >> 16) + ((t * 40'796) >> 16) + 29'429;
    int64_t power = 65'536;
    for (int k = 0; k < std::abs(e); ++k) power = (power * 92'682) >> 16;
    // Undoes the shift: 92,682 is the root of 2 in Q16. For 4.0 the power is 131,072 and the
    // result 131,246, about 2.003.
    return e > 0 ? (p << 16) / power : (p * power) >> 16;
  };
  const auto sine = [](int r) {
    return static_cast<int>(std::floor(16384 * std::sin(2 * std::numbers::pi * r / 256)));
  };
  // How far a corner moves when the box turns by the step, in Q16 pixels: its diagonal times the
  // sine. The sides are in Q8, so their squares are in Q16 as the root expects. A scale of 512
  // halves the box.
  const auto sweep = [&](tsSIZE box, int scale, int step) {
    const int64_t w = (int64_t{box.lCx} << 16) / scale, h = (int64_t{box.lCy} << 16) / scale;
    // Boxes with a side of 30 or more are measured in quarters and multiplied back, which drops
    // two low bits of each side.
    const int64_t diagonal =
        std::max(box.lCx, box.lCy) < 30 ? root(w * w + h * h) : 4 * root((w >> 2) * (w >> 2) + (h >> 2) * (h >> 2));
    return (diagonal * sine(step)) >> 14;
  };
  // The step doubles when the corner moves less than 104,901 / 65,536, about 1.6 pixels. A 40 by
  // 30 box with diagonal 50 moves about 1.23 at step 1, so it goes to 2. It doubles at most once
  // per level and never beyond half a turn.
  const auto next = [&](tsSIZE box, int scale, int step) {
    return step < 128 && sweep(box, scale, step) < 104'901 ? 2 * step : step;
  };
  Random random(4);
  for (int round = 0; round < 200; ++round) {
    tsPATTERN_MODEL model = {};
    model.dwPrecision = static_cast<uint32_t>(round % 3);
    model.wHalfLevels = static_cast<uint16_t>(random.Between(1, 3));
    std::vector<tsMODEL_LEVEL_FEATURES> levels(static_cast<size_t>(random.Between(4, 6)));
    int side = random.Between(1, 240);
    for (tsMODEL_LEVEL_FEATURES& level : levels) {
      level.size = {std::max(1, side - random.Between(0, side / 2)), std::max(1, side - random.Between(0, side / 2))};
      side = std::max(1, side * 2 / 3);
    }
    model.wTwoThirdsLevels = static_cast<uint16_t>(levels.size());
    vision::ChooseRotationSteps(levels, model);

    int step = 1;
    // Only low precision may start coarser than 1. Its first step grows until the corner moves
    // 0.71 pixels for a small box, or half a pixel for a larger one.
    if (model.dwPrecision == SearchPrecision::Low) {
      const int least = std::max(levels[0].size.lCx, levels[0].size.lCy) < 30 ? 46'592 : 32'768;
      while (step < 128 && sweep(levels[0].size, 256, step) < least) step *= 2;
    }
    for (size_t level = 0; level < levels.size(); ++level) {
      if (level > 0) step = next(levels[level].size, 256, step);
      ASSERT_EQ(model.abySteps[level], step) << round << " level " << level;
    }
    // The half levels carry on from the last step and use the top level's box at half, quarter and
    // eighth size.
    for (int k = 0; k < model.wHalfLevels; ++k) {
      step = next(levels.back().size, 256 << (k + 1), step);
      ASSERT_EQ(model.abyHalfSteps[k], step) << round << " half level " << k;
    }
  }
}

TEST(PatternModel, EachTurnedCopyIsItsPointsTurnedAboutTheTopLevelsCentre) {
  using enum teMASK_RULE;
  ModelMem_Clear();
  // The model is laid out by hand in model memory; the reservation needs the Begin before it, and
  // the bytes may hold old data until cleared.
  ModelMem_Begin(kTool);
  auto& model = *reinterpret_cast<tsPATTERN_MODEL*>(ModelMem_Reserve(sizeof(tsPATTERN_MODEL)));
  Clear(model);
  model.dwPrecision = SearchPrecision::High;
  model.wTwoThirdsLevels = 4;
  model.wHalfLevels = 2;
  model.wStartLevel = 1;
  std::ranges::copy(std::array{Radius6, Radius6, Radius3, Radius3}, model.aeMaskRules);
  std::ranges::copy(std::array<uint8_t, 4>{1, 2, 4, 8}, model.abySteps);
  std::ranges::copy(std::array{Radius3, Radius3}, model.aeHalfMaskRules);
  std::ranges::copy(std::array<uint8_t, 2>{16, 32}, model.abyHalfSteps);

  // Points that are dropped must not be copied; the rest keep their order.
  Random random(3);
  std::vector<std::vector<tsFEATURE_POINT>> points(4);
  std::vector<tsMODEL_LEVEL_FEATURES> levels;
  for (int level = 0; level < 4; ++level) {
    for (int i = random.Between(5, 40); i > 0; --i) {
      points[level].push_back({static_cast<int16_t>(random.Between(-3000, 3000)),
                               static_cast<int16_t>(random.Between(-3000, 3000)),
                               static_cast<uint8_t>(random.Between(0, 255)), random.Between(0, 2) == 0});
    }
    // Zoom is in 256ths and grows by one half per level, as each level is two thirds the size of
    // the one before.
    const int zoom = std::array{256, 384, 576, 864}[level];
    levels.push_back({zoom, {random.Between(-900, 900), random.Between(-900, 900)}, {}, points[level], 0});
  }
  // The levels refer to the points themselves, so a separate copy is what the results are compared
  // with.
  const std::vector<std::vector<tsFEATURE_POINT>> original = points;
  ASSERT_TRUE(vision::WriteRotations(levels, model));

  // floor(16384 cos(2 pi k / 256)), by quarter turns.
  const auto cosine = [](int r) {
    // Rounding down within the first quarter and then changing the sign keeps the quarters
    // symmetric. Rotation 96 gives -11585, where a direct floor would give -11586.
    const auto quarter = [](int k) {
      return static_cast<int>(std::floor(16384 * std::cos(2 * std::numbers::pi * k / 256)));
    };
    r &= 255;
    return r <= 64 ? quarter(r) : r <= 128 ? -quarter(128 - r) : r <= 192 ? -quarter(r - 128) : quarter(256 - r);
  };
  const auto sine = [&](int r) { return cosine(r - 64); };
  const tsMODEL_LEVEL_FEATURES& top = levels[3];
  const auto check = [&](int level, int halvings, int step, const tsLEVEL_ROTATIONS& table, auto stored, auto mask_of) {
    const tsMODEL_LEVEL_FEATURES& source = levels[level];
    // Converts the top level's centre to pixels of this level: 864 against 384 gives 576 in
    // 256ths, a factor of 2.25.
    const int64_t ratio = (int64_t{top.zoom} << 8) / source.zoom;
    // The centres of the levels do not quite coincide. This offset in Q8 makes every level turn
    // about the same spot; a halved level comes from the top level itself and needs none.
    const tsPOINT offset = halvings > 0
                               ? tsPOINT{}
                               : tsPOINT{source.center.lX - static_cast<int32_t>((top.center.lX * ratio) >> 8),
                                         source.center.lY - static_cast<int32_t>((top.center.lY * ratio) >> 8)};
    const int64_t scale = 256 << halvings;
    // From Q8 to 64ths of a pixel, with one more halving for each half level.
    const int64_t rx = ((int64_t{source.center.lX} - offset.lX) << 6) / scale;
    const int64_t ry = ((int64_t{source.center.lY} - offset.lY) << 6) / scale;
    ASSERT_EQ(table.sReference.lX, rx);
    ASSERT_EQ(table.sReference.lY, ry);
    ASSERT_EQ(table.sReferencePixel.nX, (rx + 32) >> 6);
    ASSERT_EQ(table.sReferencePixel.nY, (ry + 32) >> 6);
    std::vector<tsFEATURE_POINT> kept;
    std::ranges::copy_if(original[level], std::back_inserter(kept), [](const auto& p) { return !p.bDropped; });
    for (int r = 0; r < 256; ++r) {
      const tsLEVEL_ROTATIONS::Entry entry = table.asRotations[r];
      // Rotations between the steps keep an empty entry, so the table can still be indexed by any
      // rotation.
      ASSERT_EQ(entry.dwCount, r % step == 0 ? kept.size() : 0u) << level << " " << r;
      for (size_t i = 0; i < entry.dwCount; ++i) {
        // The points are relative to their own level's centre in 64ths of a pixel, so the Q8
        // offset loses two bits before it is added.
        const int64_t x = kept[i].nX + (offset.lX >> 2), y = kept[i].nY + (offset.lY >> 2);
        // Removes the 14 bits of the cosine and the halvings at once. It is a division because
        // that truncates towards zero, where a shift would round negative values down; the shift
        // by 6 afterwards does round down.
        const int64_t divisor = int64_t{1} << (14 + halvings);
        const auto& point = stored(entry.dwFirstPoint + i);
        ASSERT_EQ(point.nX, ((x * cosine(r) - y * sine(r)) / divisor + rx + 32) >> 6) << level << " " << r << " " << i;
        ASSERT_EQ(point.nY, ((x * sine(r) + y * cosine(r)) / divisor + ry + 32) >> 6) << level << " " << r << " " << i;
        // Directions and rotations share the same 256 units, so turning an edge is an addition
        // that wraps.
        ASSERT_EQ(point.mask, mask_of((kept[i].byDirection + r) & 255));
      }
    }
  };
  const auto plain = [&](uint32_t i) { return vision::PlainPoints(model)[i]; };
  const auto fine = [&](uint32_t i) { return vision::FinePoints(model)[i]; };
  const auto radius = [](int r) { return [r](int d) { return DirMask_Rule(static_cast<uint8_t>(d), r); }; };
  // The start level is stored twice: finely, with 32-bit masks at its own step of 2, and plainly
  // at every rotation.
  check(1, 0, 2, model.sFineRotations, fine, [](int d) { return DirMask_Rule32(static_cast<uint8_t>(d)); });
  check(1, 0, 1, model.asLevels[1], plain, radius(6));
  check(2, 0, 4, model.asLevels[2], plain, radius(3));
  check(3, 0, 8, model.asLevels[3], plain, radius(3));
  // The half levels follow the four two-thirds levels in the table and are made from the last of
  // them.
  check(3, 1, 16, model.asLevels[4], plain, radius(3));
  check(3, 2, 32, model.asLevels[5], plain, radius(3));
  // Step 2 leaves 128 rotations, with 8 bytes for each point that was not dropped.
  EXPECT_EQ(model.dwFineDataBytes, 128 * 8 * std::ranges::count(original[1], false, &tsFEATURE_POINT::bDropped));
}

TEST(PatternModel, TheDisplayPointsLieOnThePartsEdges) {
  ASSERT_EQ(Teach(kTool, Scene().Draw(Washer(), kCentered).Mono(), kRegion, SearchPrecision::High),
            PatternModelResult::Built);
  const tsMODEL_DISPLAY_POINTS& display = PatternModel_Find(kTool)->sDisplayPoints;
  // Without this, an empty display list would pass the loop below unnoticed.
  EXPECT_GT(display.wCount, 200);
  for (const tsPOINTN point : std::span(display.asPoints, display.wCount)) {
    // Display points are in 64ths of a pixel from the part's centre, so each must lie within 1.5
    // pixels of the washer's outer radius of 42 or its inner radius of 18.
    const double radius = std::hypot(point.nX, point.nY) / 64;
    EXPECT_LT(std::min(std::abs(radius - 42), std::abs(radius - 18)), 1.5);
  }
}

}  // namespace

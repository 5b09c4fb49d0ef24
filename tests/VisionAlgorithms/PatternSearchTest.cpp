/*
 * Teaches the pattern search a drawn bracket, then searches synthetic scenes whose poses are known
 * and compares what comes back. TeachBracket stores the model under kTool, so it runs before
 * Search and again whenever precision or size changes. Poses are in tenths of a pixel and of a
 * degree, while results carry whole pixels, an angle with 16 fraction bits and a score whose high
 * byte is held against the threshold. Two tests leave Search aside and drive the candidate buffer
 * and the sort directly.
 */
#include "VisionAlgorithms/Pattern/PatternSearch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VisionAlgorithms/Pattern/Candidates.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using namespace scenes;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr int kTool = 1;
constexpr int kThreshold = 70;

// The taught box is centred on (160, 120): 70 percent gives {125, 85, 70, 70}. ASSERT_EQ returns
// from this helper alone, so it must stay void, and the test goes on after a failed teaching.
void TeachBracket(uint8_t precision, int percent = 100) {
  const auto master = Scene().Draw(Bracket(Grey(200), percent), kCentered).AddNoise(6, 1).Mono();
  ASSERT_EQ(Teach(kTool, master, {160 - percent / 2, 120 - percent / 2, percent, percent}, precision),
            PatternModelResult::Built);
}

std::vector<tsSEARCH_RESULT_ITEM> Items(const tsSEARCH_RESULT& result) {
  return {result.asItems, result.asItems + result.wCount};
}

std::vector<tsSEARCH_RESULT_ITEM> GoodItems(const tsSEARCH_RESULT& result) {
  auto items = Items(result);
  // The shift binds before the comparison, so 17920 (70 * 256) is the lowest score kept, and 25093
  // counts as 98.
  std::erase_if(items, [](const auto& item) { return item.wScore >> 8 < kThreshold; });
  return items;
}

double Distance(const tsSEARCH_RESULT_ITEM& item, Pose pose) {
  // Half a pixel is added since an item names a pixel and a pose a point: item (231, 95) against
  // pose (2311, 958) is off by 0.4 and -0.3, thus 0.5 pixels.
  return std::hypot(item.nX + 0.5 - pose.x / 10.0, item.nY + 0.5 - pose.y / 10.0);
}

double Degrees(const tsSEARCH_RESULT_ITEM& item) { return item.lAngle / 65536.0; }

// Each sorted.
struct Errors {
  std::vector<double> pixels;
  std::vector<double> degrees;
  std::vector<int> scores;
};

// A hundred poses all around, on plain and on cluttered ground in turn.
Errors MeasureErrors(uint8_t precision) {
  TeachBracket(precision);
  const Scene grounds[] = {Scene(), Scene().AddClutter(40, 1), Scene(), Scene().AddClutter(40, 2)};
  Random random(5);
  Errors errors;
  for (int i = 0; i < 100; ++i) {
    // Each pose gets its own slot of 3.6 degrees, from -180.0 up to 179.9. Braces evaluate their
    // members left to right, so the three draws fall in a fixed order.
    const Pose pose = {random.Between(700, 2500), random.Between(700, 1700), -1800 + 36 * i + random.Between(0, 35)};
    const auto image = Scene(grounds[i % 4]).Draw(Bracket(), pose).AddNoise(6, i).Mono();
    const tsSEARCH_RESULT_ITEM item = Search(kTool, image, Request(180, kThreshold)).asItems[0];
    errors.pixels.push_back(Distance(item, pose));
    // remainder takes the short way round the circle: 179.9 against -179.9 is 0.2 degrees off, not
    // 359.8.
    errors.degrees.push_back(std::abs(std::remainder(Degrees(item) - pose.angle / 10.0, 360)));
    errors.scores.push_back(item.wScore >> 8);
  }
  // Once sorted, index 49 is the 50th smallest of the hundred and 94 the 95th; the lists no longer
  // match each other by index.
  std::ranges::sort(errors.pixels);
  std::ranges::sort(errors.degrees);
  std::ranges::sort(errors.scores);
  return errors;
}

TEST(PatternSearch, FindsAPartAtAnyPoseToAPixelAndADegree) {
  const Errors errors = MeasureErrors(SearchPrecision::High);
  EXPECT_GE(errors.scores.front(), 85);
  EXPECT_LE(errors.pixels[49], 0.55);
  EXPECT_LE(errors.pixels[94], 1.0);
  EXPECT_LE(errors.pixels.back(), 2.0);
  EXPECT_LE(errors.degrees[49], 0.35);
  EXPECT_LE(errors.degrees[94], 1.1);
  EXPECT_LE(errors.degrees.back(), 2.5);
}

TEST(PatternSearch, TheLowestPrecisionIsGoodToAFewPixelsAndDegrees) {
  const Errors errors = MeasureErrors(SearchPrecision::Low);
  EXPECT_GE(errors.scores.front(), kThreshold);
  EXPECT_LE(errors.pixels[94], 2.7);
  EXPECT_LE(errors.degrees[94], 4.6);
}

TEST(PatternSearch, AnAbsentOrDifferentPartScoresBelowTheThreshold) {
  for (uint8_t precision = 0; precision <= SearchPrecision::Last; ++precision) {
    TeachBracket(precision);
    // AddNoise changes the scene itself, so the scenes are built anew for each precision;
    // otherwise the noise would pile up.
    for (Scene& scene : std::vector{Scene(), Scene().AddClutter(40, 1), Scene().Draw(Washer(), kCentered)}) {
      EXPECT_THAT(GoodItems(Search(kTool, scene.AddNoise(6, 2).Mono(), Request(180, kThreshold))), testing::IsEmpty());
    }
  }
}

TEST(PatternSearch, CountsEachPartOnce) {
  const Pose poses[] = {{603, 611, 0},     {1588, 640, 472},  {2610, 577, -1313},
                        {555, 1790, 1777}, {1620, 1762, -85}, {2575, 1804, 958}};
  for (uint8_t precision = 0; precision <= SearchPrecision::Last; ++precision) {
    TeachBracket(precision, 70);
    for (const size_t count : {1, 3, 6}) {
      Scene scene;
      for (const Pose pose : std::span(poses, count)) scene.Draw(Bracket(Grey(200), 70), pose);
      const auto items = GoodItems(Search(kTool, scene.AddNoise(6, 2).Mono(), Request(180, kThreshold, 10)));
      EXPECT_EQ(items.size(), count) << "precision " << int{precision};
      // The poses lie far more than 8 pixels apart, so no item can match two of them. Together
      // with the count this rules out double hits and strays.
      for (const Pose pose : std::span(poses, count)) {
        EXPECT_EQ(std::ranges::count_if(items, [&](const auto& item) { return Distance(item, pose) < 4; }), 1);
      }
    }
  }
}

// The levels of this search have some 40,000 candidates between them.
TEST(PatternSearch, FindsASmallPartAmongMoreCandidatesThanTheBufferHolds) {
  TeachBracket(SearchPrecision::High, 20);
  const Pose pose = {1503, 1277, -234};
  const auto image = Scene().AddClutter(400, 1).Draw(Bracket(Grey(200), 20), pose).AddNoise(20, 2).Mono();
  const auto items = GoodItems(Search(kTool, image, Request(180, 30, MAX_SHAPE_DETECT_COUNT)));
  ASSERT_FALSE(items.empty());
  EXPECT_LT(Distance(items[0], pose), 2);
}

TEST(PatternSearch, AFullBufferDropsTheRestAndGoesOnWithTheBestThatItHolds) {
  std::vector<tsSEARCH_CANDIDATE> storage(vision::CandidateBuffer::kCapacity);
  vision::CandidateBuffer buffer(storage);
  for (uint16_t score = 1; score <= 35'010; ++score) buffer.Append({0, score, 5, 5});
  const tsSEARCH_REQUEST request = Request(180);
  const CandidateList kept =
      PatternSearch_SelectCoarse(buffer.FinishList(), {request, SearchPrecision::High, kFullResolutionZoom, buffer});
  // They all lie on one spot, so only those go on that always do.
  ASSERT_EQ(kept.size(), 30u);
  // Scores were appended in rising order, so the ten above 35'000 came too late and are gone;
  // 35'000 down to 34'971 are the thirty best of those stored.
  EXPECT_EQ(kept.front().wScore, 35'000);
  EXPECT_EQ(kept.back().wScore, 34'971);

  buffer.Append({});
  EXPECT_EQ(buffer.FinishList().size(), 1u);
}

TEST(PatternSearch, KeepsToTheSearchRegion) {
  TeachBracket(SearchPrecision::High);
  const Pose pose = {2205, 1195, 0};  // The part spans x 180 to 260.
  const auto image = Scene().Draw(Bracket(), pose).Mono();
  tsSEARCH_REQUEST request = Request(20, kThreshold);
  const auto finds = [&](PixelRect region) {
    const auto items = GoodItems(Search(kTool, image, request, region));
    return items.size() == 1 && Distance(items[0], pose) < 2;
  };
  EXPECT_TRUE(finds({150, -30, 500, 500}));
  // The region cuts off the part's columns from 248 on, and it is still found; with bWholeImage
  // cleared below, the same region no longer does.
  EXPECT_TRUE(finds({0, 0, 248, 240}));
  EXPECT_FALSE(finds({0, 0, 170, 240}));
  EXPECT_FALSE(finds({220, 119, 1, 1}));
  EXPECT_FALSE(finds({400, 0, 100, 100}));
  request.bWholeImage = false;
  EXPECT_TRUE(finds({170, 70, 100, 100}));
  EXPECT_FALSE(finds({0, 0, 248, 240}));
}

TEST(PatternSearch, HoldsTheAngleToTheRangeWhenAsked) {
  TeachBracket(SearchPrecision::High);
  const auto image = Scene().Draw(Bracket(), {1595, 1195, 115}).Mono();
  tsSEARCH_REQUEST request = Request(10, kThreshold);
  EXPECT_NEAR(Degrees(Search(kTool, image, request).asItems[0]), 11.5, 1);
  // The part is turned 11.5 degrees, past the range of 10. With the flag cleared, the result stops
  // at the end of the range.
  request.bNoMargin = false;
  EXPECT_NEAR(Degrees(Search(kTool, image, request).asItems[0]), 10, 0.01);
}

// The numbers agree with a slow, scalar model of the same arithmetic. No build and no speed-up may change them.
TEST(PatternSearch, GivesTheSameResultsOnEveryBuild) {
  Scene scene;
  scene.AddClutter(40, 2).Draw(Bracket(), {903, 1277, 1234}).Draw(Bracket(), {2311, 958, -171}).AddNoise(12, 3);
  const auto search = [&](uint8_t precision) {
    TeachBracket(precision);
    return Items(Search(kTool, scene.Mono(), Request(180, kThreshold, 3)));
  };
  EXPECT_THAT(search(SearchPrecision::Low),
              ElementsAre(FieldsAre(91, 127, 8060928, 25600), FieldsAre(232, 96, -1048576, 25428),
                          FieldsAre(238, 129, 10682368, 11513), FieldsAre(63, 107, -3670016, 10248)));
  EXPECT_THAT(search(SearchPrecision::Medium),
              ElementsAre(FieldsAre(230, 95, -1092600, 25093), FieldsAre(90, 127, 8114400, 24332)));
  EXPECT_THAT(search(SearchPrecision::High),
              ElementsAre(FieldsAre(231, 95, -1108800, 25093), FieldsAre(90, 127, 8096400, 24332)));
}

TEST(PatternSearch, SortsTiesAsThePlainHeapSortDoes) {
  Random random(1);
  for (const int size : {1, 2, 3, 4, 5, 8, 9, 64, 333}) {
    std::vector<tsSEARCH_CANDIDATE> list(size);
    for (int16_t i = 0; i < size; ++i) list[i] = {0, static_cast<uint16_t>(random.Between(0, 1 + size / 16)), i, 0};

    std::vector<tsSEARCH_CANDIDATE> heap = list;
    const auto sift = [&](int at, int end) {
      // A min-heap whose root has the single child 1, while node k from 1 on has 2k and 2k + 1. A
      // tie takes the left child and equal scores do not swap, which fixes how ties come out.
      // Scores 5, 3, 4 build up to 3, 4, 5 and unload to 5, 4, 3.
      for (int child; (child = std::max(2 * at, 1)) < end; at = child) {
        if (at > 0 && child + 1 < end && heap[child + 1].wScore < heap[child].wScore) ++child;
        if (heap[child].wScore >= heap[at].wScore) break;
        std::swap(heap[at], heap[child]);
      }
    };
    for (int at = (size - 1) / 2; at >= 0; --at) sift(at, size);
    for (int last = size - 1; last > 0; --last) {
      std::swap(heap[0], heap[last]);
      sift(0, last);
    }

    PatternSearch_SortCandidates(list);
    EXPECT_TRUE(std::ranges::is_sorted(list, std::greater(), &tsSEARCH_CANDIDATE::wScore));
    // nX holds the starting index, so this compares the whole permutation; scores alone could not
    // tell tied candidates apart.
    EXPECT_TRUE(std::ranges::equal(list, heap, {}, &tsSEARCH_CANDIDATE::nX, &tsSEARCH_CANDIDATE::nX)) << size;
  }
}

}  // namespace

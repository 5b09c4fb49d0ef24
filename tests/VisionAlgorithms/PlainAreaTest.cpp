// The fast area kernels against a plain reading of their rules, on random images, masks, boxes and ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "VisionAlgorithms/Area/ColorModel.h"
#include "VisionAlgorithms/Area/Extraction.h"
#include "VisionAlgorithms/Area/HsvRange.h"
#include "VisionAlgorithms/Tuning/RangeFit.h"

namespace {

using vision::AreaWindow;

// The scene lives in three frame-sized buffers, all indexed y * IMAGE_WIDTH + x. Window points the
// kernels at them, and PlainCounted reads the same buffers for the expected answer. FillScene
// rewrites them in place. GoogleTest builds a new fixture for each test, so every test starts from
// the same seed, and one more draw in a round shifts all that follow.
class PlainArea : public testing::Test {
 protected:
  // Both ends are included, and low must not exceed high. The standard leaves the distribution's
  // algorithm open, so another library may draw other scenes from the same seed.
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  // Mostly pixels of a few colours, so that ranges take coherent patches and the 3 x 3 rule matters.
  void FillScene() {
    const uint16_t palette[] = {static_cast<uint16_t>(Between(0, 0xFFFF)), static_cast<uint16_t>(Between(0, 0xFFFF)),
                                static_cast<uint16_t>(Between(0, 0xFFFF))};
    for (int y = 0; y < IMAGE_HEIGHT; ++y) {
      for (int x = 0; x < IMAGE_WIDTH; ++x) {
        const int index = y * IMAGE_WIDTH + x;
        const bool noise = Between(0, 3) == 0;
        // Tiles of 7 x 5 pixels run through the three colours diagonally: at (20, 12) that is (2 +
        // 2) % 3 = 1. The grey image takes the low byte of the palette in tiles of 6 x 4, so the
        // two do not line up.
        color_[index] = noise ? static_cast<uint16_t>(Between(0, 0xFFFF)) : palette[(x / 7 + y / 5) % 3];
        grey_[index] =
            noise ? static_cast<uint8_t>(Between(0, 255)) : static_cast<uint8_t>(palette[(x / 6 + y / 4) % 3]);
        const int kind = Between(0, 9);
        // About one pixel in ten is masked out. 0x55 is there because any mask value but 0 lets a
        // pixel through, not just 0xFF.
        mask_[index] = kind == 0 ? 0 : kind == 1 ? 0x55 : 0xFF;
      }
    }
  }

  tsAREAHSVTHRESHOLD RandomRange() {
    tsAREAHSVTHRESHOLD range = {};
    range.awThresholdH[0] = static_cast<uint16_t>(Between(0, 359));
    range.awThresholdH[1] = static_cast<uint16_t>(Between(0, 359));
    for (vision::Bounds* bounds : {&range.awThresholdS, &range.awThresholdV}) {
      const int low = Between(0, 255);
      // Now and then bounds that pass each other, which take nothing.
      (*bounds)[0] = static_cast<uint16_t>(low);
      (*bounds)[1] = static_cast<uint16_t>(Between(0, 9) == 0 ? Between(0, 255) : Between(low, 255));
    }
    range.byValid = Between(0, 15) != 0;
    return range;
  }

  PixelRect RandomBox() {
    const int left = Between(-5, IMAGE_WIDTH - 1);
    const int top = Between(-5, IMAGE_HEIGHT - 1);
    // The box may run up to 10 pixels past the right and lower edges, and a small one can miss the
    // frame entirely, for example with left -5 and width 3.
    return {left, top, Between(1, IMAGE_WIDTH + 10 - std::max(left, 0)),
            Between(1, IMAGE_HEIGHT + 10 - std::max(top, 0))};
  }

  AreaWindow Window(bool mono, const PixelRect& box) {
    const tsIMAGEIMPORTEXPORT image = WholeFrameImage(mono ? grey_.data() : reinterpret_cast<uint8_t*>(color_.data()));
    return {ViewInFrame(image), mono, mask_.data(), box};
  }

  // The range test taken word for word: inclusive bounds, a hue minimum above the maximum wraps through 0.
  bool Passes(bool mono, int x, int y, const tsAREAHSVTHRESHOLD& range) const {
    const int index = y * IMAGE_WIDTH + x;
    if (mask_[index] == 0 || !range.byValid) return false;
    const auto inside = [](int level, const vision::Bounds& bounds) {
      return bounds[0] <= level && level <= bounds[1];
    };
    if (mono) return inside(grey_[index], range.awThresholdV);
    const tsHSV color = ColorExtract_HsvTable()[color_[index]];
    const auto [low, high] = range.awThresholdH;
    // For 350 to 10, hue 355 passes by the first half of the wrapped test and hue 5 by the second,
    // while 180 fails both.
    const bool hue_in = low <= high ? low <= color.wHue && color.wHue <= high : color.wHue >= low || color.wHue <= high;
    return hue_in && inside(color.bySat, range.awThresholdS) && inside(color.byVal, range.awThresholdV);
  }

  // Which pixels of the box (cut to the frame) the area count takes: those on the box's edge when extracted, inner
  // ones when extracted with more than three of the nine pixels around them, themselves included.
  std::vector<bool> PlainCounted(bool mono, const PixelRect& box, const tsAREAHSVTHRESHOLD& range) const {
    // Coordinates from here on are relative to the cut box, and so is the index of the result.
    // Results for the same box can therefore be compared pixel by pixel.
    const PixelRect cut = Intersection(box, kFrameRect);
    std::vector<bool> counted(static_cast<size_t>(cut.width) * cut.height);
    const auto extracted = [&](int x, int y) { return Passes(mono, cut.left + x, cut.top + y, range); };
    for (int y = 0; y < cut.height; ++y) {
      for (int x = 0; x < cut.width; ++x) {
        if (!extracted(x, y)) continue;
        const bool on_edge = x == 0 || y == 0 || x == cut.width - 1 || y == cut.height - 1;
        int block = 0;
        // The edge test keeps this loop from reading outside the cut box. With itself counted, an
        // inner pixel needs three extracted neighbours: two give 3 and it is dropped, three give 4
        // and it stays.
        for (int dy = -1; !on_edge && dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) block += extracted(x + dx, y + dy);
        }
        counted[y * cut.width + x] = on_edge || block > 3;
      }
    }
    return counted;
  }

  std::mt19937 random_{20261229};
  std::vector<uint16_t> color_ = std::vector<uint16_t>(IMAGE_WIDTH * IMAGE_HEIGHT);
  std::vector<uint8_t> grey_ = std::vector<uint8_t>(IMAGE_WIDTH * IMAGE_HEIGHT);
  std::vector<uint8_t> mask_ = std::vector<uint8_t>(IMAGE_WIDTH * IMAGE_HEIGHT);
};

TEST_F(PlainArea, TheCountOfARangeFollowsTheRuleForEveryPixel) {
  // Being static, both carry over what the round before left in them, so the table and the plane
  // have to be rewritten in full each time.
  static vision::BinaryPlane plane;
  static ExtractionTable table;
  int rounds_that_take_pixels = 0;
  for (int round = 0; round < 60; ++round) {
    if (round % 10 == 0) FillScene();
    const bool mono = round % 2 == 1;
    const PixelRect box = RandomBox();
    tsAREAHSVTHRESHOLD range = RandomRange();
    const AreaWindow window = Window(mono, box);
    const auto expected = static_cast<uint32_t>(std::ranges::count(PlainCounted(mono, box, range), true));
    rounds_that_take_pixels += expected != 0;

    EXPECT_EQ(vision::MeasureRange(window, range), expected) << round;
    if (!mono) {
      // The table of a run gives what the range test gives.
      range.byValid = 1;
      // An invalid range was just made valid, which may change the count, so the expectation is
      // worked out again instead of using the one above.
      ColorExtract_MakeTable(range, false, table);
      vision::Extract(window, table, plane);
      EXPECT_EQ(vision::CountArea(plane),
                static_cast<uint32_t>(std::ranges::count(PlainCounted(mono, box, range), true)))
          << round;
    }
  }
  // Otherwise the rounds would show little.
  EXPECT_GE(rounds_that_take_pixels, 20);
}

TEST_F(PlainArea, AComparisonCountsThePixelsThatOnlyOneRangeTakes) {
  for (int round = 0; round < 40; ++round) {
    if (round % 10 == 0) FillScene();
    const bool mono = round % 2 == 1;
    const PixelRect box = RandomBox();
    const tsAREAHSVTHRESHOLD range = RandomRange();
    // Often a neighbour of the first, as the tuning search compares them.
    tsAREAHSVTHRESHOLD reference = Between(0, 1) ? RandomRange() : range;
    if (reference.byValid && Between(0, 1)) vision::WidenLevels(reference.awThresholdV, Between(0, 20), Between(0, 20));

    const vision::RangeComparison comparison = vision::CompareRanges(Window(mono, box), range, reference);
    if (!range.byValid || !reference.byValid) {
      EXPECT_EQ(comparison.difference_percent, 100u);
      EXPECT_EQ(comparison.area + comparison.reference_area + comparison.difference, 0u);
      continue;
    }
    const std::vector<bool> taken = PlainCounted(mono, box, range);
    const std::vector<bool> taken_by_reference = PlainCounted(mono, box, reference);
    uint32_t difference = 0;
    // Positions are compared, not totals: two ranges that take 50 pixels each in wholly different
    // places differ by 100.
    for (size_t pixel = 0; pixel < taken.size(); ++pixel) difference += taken[pixel] != taken_by_reference[pixel];
    const auto reference_area = static_cast<uint32_t>(std::ranges::count(taken_by_reference, true));
    EXPECT_EQ(comparison.area, static_cast<uint32_t>(std::ranges::count(taken, true))) << round;
    EXPECT_EQ(comparison.reference_area, reference_area) << round;
    EXPECT_EQ(comparison.difference, difference) << round;
    // The percentage is relative to the reference and rounds down, 7 against 30 giving 23. It can
    // pass 100, and with an empty reference it is 100 even if the other range takes nothing
    // either.
    EXPECT_EQ(comparison.difference_percent, reference_area != 0 ? difference * 100 / reference_area : 100) << round;
  }
}

// The union read plainly: of all arcs that hold every hue of both ranges, the shortest; when only the whole circle
// does, the circle opens opposite the picked hue.
TEST_F(PlainArea, AUnionTakesTheShortestArcOverBothHueRanges) {
  const auto hues_of = [](uint16_t low, uint16_t high) {
    std::vector<bool> hues(kHueCount);
    // Stops after marking high, so equal bounds give one hue and 350 to 10 gives 21. high must be
    // below kHueCount, or the walk would never meet it.
    for (int hue = low;; hue = (hue + 1) % kHueCount) {
      hues[hue] = true;
      if (hue == high) break;
    }
    return hues;
  };
  for (int round = 0; round < 120; ++round) {
    tsAREAHSVTHRESHOLD first = RandomRange();
    tsAREAHSVTHRESHOLD second = RandomRange();
    first.byValid = second.byValid = 1;
    const auto picked = static_cast<uint16_t>(Between(0, 359));
    const tsAREAHSVTHRESHOLD united = vision::UniteRanges(first, second, false, picked);

    std::vector<bool> wanted = hues_of(first.awThresholdH[0], first.awThresholdH[1]);
    const std::vector<bool> more = hues_of(second.awThresholdH[0], second.awThresholdH[1]);
    for (int hue = 0; hue < kHueCount; ++hue) wanted[hue] = wanted[hue] || more[hue];
    // From each start, the arc must reach the farthest hue wanted.
    int shortest = kHueCount - 1;
    // With 350 to 10 and 20 to 30 wanted, the start 350 has to reach 30, 40 steps on, while the
    // start 20 needs 350 steps to get to 10. The least over all starts is the shortest arc. It
    // stays at kHueCount - 1 only if every hue is wanted, as an arc that starts just after a
    // missing hue is shorter.
    for (int start = 0; start < kHueCount; ++start) {
      int reach = 0;
      for (int hue = 0; hue < kHueCount; ++hue) {
        if (wanted[hue]) reach = std::max(reach, (hue - start + kHueCount) % kHueCount);
      }
      shortest = std::min(shortest, reach);
    }
    const auto [low, high] = united.awThresholdH;
    if (shortest == kHueCount - 1) {
      EXPECT_EQ(low, (picked + 180) % kHueCount) << round;
      EXPECT_EQ(high, (picked + 179) % kHueCount) << round;
    } else {
      // Only the length is fixed, since two arcs can tie: for hues 0 and 180 alone, either half
      // will do. The loop below makes sure that the chosen one covers everything wanted.
      EXPECT_EQ((high - low + kHueCount) % kHueCount, shortest) << round;
      const std::vector<bool> arc = hues_of(low, high);
      for (int hue = 0; hue < kHueCount; ++hue) EXPECT_TRUE(!wanted[hue] || arc[hue]) << round << ": " << hue;
    }
    for (int part = 0; part < 2; ++part) {
      EXPECT_EQ(united.awThresholdS[part], part == 0 ? std::min(first.awThresholdS[0], second.awThresholdS[0])
                                                     : std::max(first.awThresholdS[1], second.awThresholdS[1]));
      EXPECT_EQ(united.awThresholdV[part], part == 0 ? std::min(first.awThresholdV[0], second.awThresholdV[0])
                                                     : std::max(first.awThresholdV[1], second.awThresholdV[1]));
    }
  }
}

// The fit read plainly: each bound walks inward to the first level where the counted pixels summed from it exceed 2 %
// of them; the value bounds then get a margin back, up to the bounds that the fit started from.
TEST_F(PlainArea, AFitCutsTheTailsOfWhatTheRangeCounts) {
  int fitted_rounds = 0;
  for (int round = 0; round < 40; ++round) {
    if (round % 10 == 0) FillScene();
    const bool mono = round % 2 == 1;
    const PixelRect box = RandomBox();
    const tsAREAHSVTHRESHOLD range = RandomRange();
    const AreaWindow window = Window(mono, box);
    const tsAREAHSVTHRESHOLD fitted = vision::FitRange(window, range);

    const std::vector<bool> counted = PlainCounted(mono, box, range);
    const auto area = static_cast<uint32_t>(std::ranges::count(counted, true));
    // Stays the starting range when nothing is counted, which is also the case for an invalid
    // range.
    tsAREAHSVTHRESHOLD expected = range;
    if (area != 0) {
      ++fitted_rounds;
      std::vector<uint32_t> hues(kHueCount), saturations(256), values(256);
      const PixelRect cut = Intersection(box, kFrameRect);
      for (int y = 0; y < cut.height; ++y) {
        for (int x = 0; x < cut.width; ++x) {
          if (!counted[y * cut.width + x]) continue;
          const tsHSV color = window.ColorAt(x, y);
          ++hues[color.wHue];
          ++saturations[color.bySat];
          ++values[color.byVal];
        }
      }
      // Rounded down to whole pixels: an area of 1234 gives 24, and one under 50 gives 0, where a
      // bound stops at the first level that occurs at all.
      const uint32_t tail = area * 2 / 100;
      const auto walk = [tail](const std::vector<uint32_t>& histogram, int level, int step) {
        const int size = static_cast<int>(histogram.size());
        // With a tail of 24 and counts of 10, 14 and 5 from level 40 on, the sums are 10, 24 and
        // 29, so the bound stops at 42. The loop ends because the histogram holds the whole area,
        // which exceeds its own 2 %; the wrap by size serves hue ranges that pass through 0.
        for (uint32_t sum = 0;; level = (level + step + size) % size) {
          sum += histogram[level];
          if (sum > tail) return static_cast<uint16_t>(level);
        }
      };
      const auto trim = [&](vision::Bounds& bounds, const std::vector<uint32_t>& histogram) {
        // Each walk reads the untouched histogram. The two cannot pass each other, as together
        // they drop at most 4 % of the pixels, so the width below is not negative.
        bounds[0] = walk(histogram, bounds[0], 1);
        bounds[1] = walk(histogram, bounds[1], -1);
      };
      if (!mono) {
        trim(expected.awThresholdH, hues);
        trim(expected.awThresholdS, saturations);
      }
      trim(expected.awThresholdV, values);
      const int width = expected.awThresholdV[1] - expected.awThresholdV[0];
      // Colour gets at least 8 levels: a width of 40 gives 2 in a grey image and 8 in a colour
      // one.
      const int margin = mono ? width / 16 : std::max(width / 16, 8);
      expected.awThresholdV[0] =
          static_cast<uint16_t>(std::max<int>(expected.awThresholdV[0] - margin, range.awThresholdV[0]));
      expected.awThresholdV[1] =
          static_cast<uint16_t>(std::min<int>(expected.awThresholdV[1] + margin, range.awThresholdV[1]));
    }
    EXPECT_TRUE(vision::HasSameBounds(fitted, expected)) << round;
  }
  EXPECT_GE(fitted_rounds, 10);
}

// A variation read plainly: a bound moves by an eighth of the width, at least 1, held to 0..255 and, inward, to its
// half of the width; for the hue, outward to its half of the gap. The upper bound's half is one less where it is even.
TEST_F(PlainArea, AVariationMovesEachBoundByAnEighthOfTheWidth) {
  using enum vision::BoundMove;
  // Bounds that move inward together must not pass each other: a width of 10 allows 5 below and 4
  // above, leaving 1, and a width of 9 allows 4 and 4.
  const auto half = [](int room, bool upper) { return room / 2 - (upper && room % 2 == 0 && room != 0); };
  for (int round = 0; round < 400; ++round) {
    tsAREAHSVTHRESHOLD range = RandomRange();
    for (vision::Bounds* bounds : {&range.awThresholdS, &range.awThresholdV}) {
      if ((*bounds)[0] > (*bounds)[1]) std::swap((*bounds)[0], (*bounds)[1]);
    }
    const auto part = static_cast<vision::ColorPart>(Between(0, 2));
    const vision::Variation variation = {static_cast<vision::BoundMove>(Between(0, 2)),
                                         static_cast<vision::BoundMove>(Between(0, 2))};
    const tsAREAHSVTHRESHOLD varied = vision::VaryRange(range, part, variation);

    tsAREAHSVTHRESHOLD expected = range;
    const auto move = [&](vision::BoundMove how, int step, int outside, int inside) {
      return how == Outward ? std::min(step, outside) : how == Inward ? -std::min(step, inside) : 0;
    };
    if (part == vision::ColorPart::Hue) {
      const int width = (range.awThresholdH[1] - range.awThresholdH[0] + kHueCount) % kHueCount;
      const int gap = kHueCount - width;
      const int step = std::max(width / 8, 1);
      const int low = range.awThresholdH[0] - move(variation.low, step, half(gap, false), half(width, false));
      const int high = range.awThresholdH[1] + move(variation.high, step, half(gap, true), half(width, true));
      // 350 to 30 is 40 wide and moves by 5, outward to 345 and 35; a lower bound of 2 would go to
      // -3 and wrap to 357.
      expected.awThresholdH[0] = static_cast<uint16_t>((low + kHueCount) % kHueCount);
      expected.awThresholdH[1] = static_cast<uint16_t>((high + kHueCount) % kHueCount);
    } else {
      vision::Bounds& bounds = part == vision::ColorPart::Saturation ? expected.awThresholdS : expected.awThresholdV;
      const int width = bounds[1] - bounds[0];
      const int step = std::max(width / 8, 1);
      // Outward moves are held by the clamp below and not by the 255 here: with bounds 3 and 43
      // the lower one goes to -2 and ends at 0.
      const int low = bounds[0] - move(variation.low, step, 255, half(width, false));
      const int high = bounds[1] + move(variation.high, step, 255, half(width, true));
      bounds[0] = static_cast<uint16_t>(std::clamp(low, 0, 255));
      bounds[1] = static_cast<uint16_t>(std::clamp(high, 0, 255));
    }
    EXPECT_TRUE(vision::HasSameBounds(varied, expected)) << round;
  }
}

}  // namespace

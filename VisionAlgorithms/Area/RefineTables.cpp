/*
 * Keeps a row of limits, tolerances and weights for each colour class and turns it into the
 * numbers that a refinement pass works with. The lookups share RulesOf, and TolerancesAt also
 * scales the row by the level, in one way for widening and in another for narrowing.
 */
#include "VisionAlgorithms/Area/RefineTables.h"

#include <algorithm>
#include <array>

#include "Common/Records/Values.h"

namespace vision {
namespace {

// near_bound and near_picked are bare weights, as their limits follow from the level, whereas
// final_fill brings its own limit.
struct ClassRules {
  HsvAmounts step_limits;
  HsvAmounts first_pick_limits;
  HsvAmounts to_neighbour;  // For each level.
  HsvAmounts to_picked;     // In tenths, for each level and four more.
  HsvAmounts near_bound;
  HsvAmounts near_picked;
  ExtractWeights final_fill;
};

// By ColorClass.
constexpr std::array<ClassRules, ColorClass::Dark + 1> kClassRules = {{
    {{10, 20, 40}, {6, 16, 64}, {1, 8, 16}, {4, 32, 64}, {2, 2, 8}, {8, 8, 2}, {{8, 1, 1}, 8}},
    {{24, 20, 48}, {16, 32, 64}, {4, 4, 18}, {24, 8, 64}, {2, 2, 8}, {2, 2, 2}, {{16, 1, 1}, 16}},
    {{999, 30, 54}, {360, 8, 24}, {240, 12, 20}, {1998, 12, 64}, {0, 2, 2}, {0, 1, 1}, {{0, 1, 1}, 8}},
    {{30, 20, 40}, {64, 108, 32}, {8, 8, 10}, {72, 24, 48}, {4, 2, 2}, {2, 1, 1}, {{2, 1, 1}, 8}},
    {{20, 48, 48}, {32, 64, 64}, {4, 16, 16}, {16, 112, 96}, {4, 2, 2}, {4, 2, 2}, {{4, 2, 1}, 16}},
    {{180, 40, 30}, {999, 255, 16}, {60, 16, 8}, {120, 32, 8}, {0, 2, 2}, {0, 1, 1}, {{0, 1, 1}, 8}},
}};

const ClassRules& RulesOf(uint8_t color_class) {
  return kClassRules[color_class < kClassRules.size() ? color_class : ColorClass::VividBright];
}

HsvAmounts Scaled(HsvAmounts amounts, int numerator, int denominator) {
  // Multiplies first, since dividing first would turn 4 / 10 into 0.
  return {amounts.hue * numerator / denominator, amounts.saturation * numerator / denominator,
          amounts.value * numerator / denominator};
}

}  // namespace

HsvAmounts StepLimits(uint8_t color_class) { return RulesOf(color_class).step_limits; }

HsvAmounts FirstPickLimits(uint8_t color_class) { return RulesOf(color_class).first_pick_limits; }

PassTolerances TolerancesAt(uint8_t color_class, int level, RangeStep step) {
  const ClassRules& rules = RulesOf(color_class);
  // At level 2 the first row gives {2, 16, 32} for the neighbour and {4, 32, 64} * 6 / 10 = {2,
  // 19, 38} for the picked colours. The two narrowing members are left zero.
  if (step == RangeStep::Widen) return {Scaled(rules.to_neighbour, level, 1), Scaled(rules.to_picked, level + 4, 10)};
  // Level 2 gives {38, 152, 152}, a limit of 32 near a bound and one of 48 near a picked colour.
  // Higher levels reach further from the bounds and protect less around the picked colours.
  const HsvAmounts tolerance = Scaled({1, 4, 4}, std::max(40 - level, 0), 1);
  return {tolerance, tolerance, {rules.near_bound, 16 * level}, {rules.near_picked, 8 * std::max(8 - level, 0)}};
}

ExtractWeights FinalFillWeights(uint8_t color_class) { return RulesOf(color_class).final_fill; }

}  // namespace vision

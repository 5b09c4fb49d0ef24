#include "VisionAlgorithms/Area/Refine.h"

#include "VisionAlgorithms/Area/RefineSteps.h"
#include "VisionAlgorithms/Area/RefineTables.h"

namespace vision {
namespace {

// Above the low levels, narrowing gives up picked colours and a first pick is content with what it has found.
constexpr int kLastLowLevel = 5;
// From here on, a pass that changed nothing is followed by a blind step.
constexpr int kFirstHighLevel = 10;
constexpr int kLastColorLevel = 12;

// A change of this many pixels is plain to see, however large the area.
constexpr uint32_t kVisibleCountChange = 1200;

constexpr int kMaxRelaxSteps = 16;
constexpr int kColorRelaxSaturationStep = 2;
constexpr int kColorRelaxValueStep = 4;
constexpr uint32_t kColorRelaxPercent = 104;
constexpr int kMonoRelaxStep = 3;
constexpr uint32_t kMonoRelaxPercent = 110;

constexpr int kFinalFillPasses = 2;

BinaryPlane extracted;
BinaryPlane cleaned;

HsvAmounts WidthsOf(const tsAREAHSVTHRESHOLD& range) {
  return {HueWidth(range.awThresholdH), LevelWidth(range.awThresholdS), LevelWidth(range.awThresholdV)};
}

class Refinement {
 public:
  Refinement(const AreaWindow& window, RangeStep step, bool first_pick, tsAREAREGISTERRECORD& setting)
      : window_(window),
        step_(step),
        first_pick_(first_pick),
        setting_(setting),
        range_(setting.sAreaHsvThreshold),
        limits_(first_pick ? FirstPickLimits(range_.byAreaDetectMode) : StepLimits(range_.byAreaDetectMode)),
        start_widths_(first_pick && !window.mono() ? HsvAmounts{} : WidthsOf(range_)) {}

  void RefineColor() {
    if (PickedColors(setting_).empty()) return StepColorRange();
    SearchColor();
    if (Widening()) {
      Relax(Count(), kColorRelaxPercent, [this] {
        WidenLevels(range_.awThresholdS, kColorRelaxSaturationStep, kColorRelaxSaturationStep);
        WidenLevels(range_.awThresholdV, kColorRelaxValueStep, kColorRelaxValueStep);
      });
    }
    for (int pass = 0; first_pick_ && pass < kFinalFillPasses; ++pass) {
      Extract(window_, range_, extracted);
      FillColorRange(window_, Cleaned(), FinalFillWeights(range_.byAreaDetectMode), range_);
    }
    if (!Widening()) ExtendByPickedColors(range_, setting_);
    WrapHueBounds(range_);
  }

  void RefineMono() {
    if (PickedColors(setting_).empty()) return StepLevels(range_.awThresholdV, step_);
    SearchMono();
    // Relaxing after a narrowing would give back what the user asked to take away.
    if (!Widening()) return;
    const uint32_t count = Count();
    Relax(count, kMonoRelaxPercent, [this] { WidenLevels(range_.awThresholdV, kMonoRelaxStep, 0); });
    Relax(count, kMonoRelaxPercent, [this] { WidenLevels(range_.awThresholdV, 0, kMonoRelaxStep); });
  }

 private:
  bool Widening() const { return step_ == RangeStep::Widen; }

  // Extracts the range as it now stands.
  uint32_t Count() const {
    Extract(window_, range_, extracted);
    return CountMarks(extracted);
  }

  // The last extraction without the specks that would lead the next step astray.
  const BinaryPlane& Cleaned() const {
    (Widening() ? ColorExtract_RemoveIsolated : ColorExtract_FillHoles)(extracted, cleaned);
    return cleaned;
  }

  void StepColorRange() { (Widening() ? ColorExtract_Widen : ColorExtract_Narrow)(range_); }

  void FollowBorder() {
    const PassTolerances tolerances = TolerancesAt(range_.byAreaDetectMode, level_, step_);
    const auto follow = Widening() ? GrowRange : window_.mono() ? ShrinkMonoRange : ShrinkColorRange;
    follow(window_, Cleaned(), tolerances, setting_);
  }

  bool WidthChangedEnough() const {
    const HsvAmounts widths = WidthsOf(range_);
    const HsvAmounts extremes = Widening() ? HsvAmounts{AREA_HSV_H_MAX, AREA_HSV_S_MAX, AREA_HSV_V_MAX} : HsvAmounts{};
    bool at_extremes = true;
    for (const auto part : {&HsvAmounts::hue, &HsvAmounts::saturation, &HsvAmounts::value}) {
      if (window_.mono() && part != &HsvAmounts::value) continue;
      const int growth = widths.*part - start_widths_.*part;
      if ((Widening() ? growth : -growth) >= limits_.*part) return true;
      at_extremes &= widths.*part == extremes.*part;
    }
    return at_extremes;
  }

  // The change asked for falls from 19 percent to none at level 12, so that every search ends. A change in the wrong
  // direction wraps to a huge one, and ends it too.
  bool CountChangedEnough(uint32_t start_count, uint32_t count) const {
    const uint32_t percent = 120 - 5 * level_ / 3;
    const uint32_t larger = Widening() ? count : start_count;
    const uint32_t smaller = Widening() ? start_count : count;
    return larger - smaller >= kVisibleCountChange || 100 * larger >= percent * smaller;
  }

  bool FirstPickFoundEnough(uint32_t count) const {
    return level_ > kLastLowLevel && count > (level_ < kFirstHighLevel ? 1u : 0u);
  }

  void SearchColor() {
    const uint32_t start_count = Count();
    for (uint32_t previous = start_count;;) {
      if (!Widening() && level_ > kLastLowLevel) DropNewestPickedColor(setting_);
      FollowBorder();
      if (WidthChangedEnough()) return;
      uint32_t count = Count();
      if (first_pick_ ? FirstPickFoundEnough(count) : CountChangedEnough(start_count, count)) return;

      const bool made_progress = Widening() ? count > previous : count < previous;
      if (!made_progress) {
        if (level_ >= kFirstHighLevel || first_pick_) {
          StepColorRange();
          if (!Widening()) ExtendByPickedColors(range_, setting_);
          count = Count();
        }
        level_ += 2;
      }
      if (level_ > kLastColorLevel) return;
      if (Widening()) ++level_;
      previous = count;
    }
  }

  void SearchMono() {
    const uint32_t start_count = Count();
    for (uint32_t previous = start_count;;) {
      FollowBorder();
      if (WidthChangedEnough()) return;
      uint32_t count = Count();
      const bool is_last_pass = CountChangedEnough(start_count, count);
      if (is_last_pass && !first_pick_) return;
      if (count == previous) {
        ++level_;
        StepLevels(range_.awThresholdV, step_);
        // A blind step knows nothing of the picked levels, which the user meant to keep.
        if (!Widening()) ExtendByPickedGreys(range_, setting_);
        count = Count();
      }
      if (is_last_pass) return;
      previous = count;
    }
  }

  // Leaves room for changes of light: widens for as long as that takes in hardly anything new.
  template <typename Widen>
  void Relax(uint32_t start_count, uint32_t max_percent, Widen widen) {
    for (int step = 0; step < kMaxRelaxSteps; ++step) {
      const tsAREAHSVTHRESHOLD before = range_;
      widen();
      if (100 * Count() > max_percent * start_count) {
        range_ = before;
        return;
      }
    }
  }

  const AreaWindow& window_;
  const RangeStep step_;
  const bool first_pick_;
  tsAREAREGISTERRECORD& setting_;
  tsAREAHSVTHRESHOLD& range_;
  const HsvAmounts limits_;
  const HsvAmounts start_widths_;
  int level_ = 1;
};

}  // namespace

void ColorExtract_Refine(const AreaWindow& window, RangeStep step, bool first_pick, tsAREAREGISTERRECORD& setting) {
  Refinement(window, step, first_pick, setting).RefineColor();
}

void MonoExtract_Refine(const AreaWindow& window, RangeStep step, bool first_pick, tsAREAREGISTERRECORD& setting) {
  Refinement(window, step, first_pick, setting).RefineMono();
}

}  // namespace vision

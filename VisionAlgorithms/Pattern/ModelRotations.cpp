/*
 * Gives each level a rotation step that suits the size of its feature box, then writes one turned
 * copy of the selected points for each rotation. ChooseRotationSteps must run first, since
 * WriteRotations reads its steps. The copies are reserved piece by piece in model memory: the fine
 * run if there is one, then the plain run from the coarsest two-thirds level down to the start
 * level, and last the half levels. The tables hold indexes into these runs, so nothing else may
 * reserve model memory in between.
 */
#include "VisionAlgorithms/Pattern/ModelRotations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Core/TableMath.h"
#include "VisionAlgorithms/Pattern/DirectionMasks.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"

namespace {

constexpr int kQuarterTurnSteps = kRotationCount / 4;
constexpr int kHalfTurnSteps = kRotationCount / 2;
constexpr int kMaxStep = kHalfTurnSteps;

constexpr auto kCosines = []() consteval {
  std::array<int16_t, kQuarterTurnSteps + 1> table = {};
  for (int k = 0; k <= kQuarterTurnSteps; ++k) {
    table[k] =
        static_cast<int16_t>(vision::Floor((1 << kTrigShift) * vision::Cosine(k * vision::kPi / kHalfTurnSteps)));
  }
  return table;
}
();

int Cos(int rotation) {
  // The cast wraps the rotation into -128 to 127. So 200 becomes -56 and reads entry 56, while 100
  // lies past the quarter turn and gives -kCosines[28].
  const int size = std::abs(static_cast<int8_t>(rotation));
  return size <= kQuarterTurnSteps ? kCosines[size] : -kCosines[kHalfTurnSteps - size];
}

int Sin(int rotation) { return Cos(rotation - kQuarterTurnSteps); }

bool IsSmall(tsSIZE box) { return std::max(box.lCx, box.lCy) < 30; }

// How far a turn by `step` moves one end of the box's diagonal against the other, in Q16 pixels.
int64_t Sweep(tsSIZE box, int halvings, int step) {
  const int shift = IsSmall(box) ? 0 : 2;
  // Larger boxes are scaled down by 4 before squaring and back up after the root. A box of 40 by
  // 30 gives 2,560 and 1,920, a root of about 12.5, and so a diagonal of about 50 pixels.
  const int64_t width = (box.lCx << 8) >> (halvings + shift);
  const int64_t height = (box.lCy << 8) >> (halvings + shift);
  const int64_t diagonal = Fixed_SqrtQ16(width * width + height * height) << shift;
  return (diagonal * Sin(step)) >> kTrigShift;
}

int FirstStep(tsSIZE box) {
  const int least_sweep = IsSmall(box) ? 46'592 : 32'768;  // 0.711 and 0.5 pixel.
  int step = 1;
  while (step < kMaxStep && Sweep(box, 0, step) < least_sweep) step *= 2;
  return step;
}

// The step at most doubles from one level to the next. All steps thus stay powers of two that
// divide the full turn, and the rotations at a level's step are among those at the finer level's
// step.
int NextStep(tsSIZE box, int halvings, int finer_step) {
  constexpr int kLeastSweep = 104'901;  // 1.6 pixels.
  return finer_step < kMaxStep && Sweep(box, halvings, finer_step) < kLeastSweep ? 2 * finer_step : finer_step;
}

// Every level turns about the same spot of the master, the centre of the top level's box. This is the level's own
// centre as seen from there, in Q8.
tsPOINT OffsetFromPivot(const tsMODEL_LEVEL_FEATURES& level, const tsMODEL_LEVEL_FEATURES& top) {
  // In Q8. For the top level itself it is 256, and the offset comes out as exactly 0.
  const int64_t ratio = (top.zoom << 8) / level.zoom;
  return {level.center.lX - static_cast<int32_t>((top.center.lX * ratio) >> 8),
          level.center.lY - static_cast<int32_t>((top.center.lY * ratio) >> 8)};
}

// Appends the turned copies of levels to one of a model's two runs of points.
template <typename Point>
class CopyWriter {
 public:
  using Mask = decltype(Point::mask);

  explicit CopyWriter(const tsMODEL_LEVEL_FEATURES& top) : top_(top) {}

  uint32_t bytes() const { return written_ * sizeof(Point); }

  bool Write(const tsMODEL_LEVEL_FEATURES& level, int halvings, int step, const DirectionTable<Mask>& masks,
             tsLEVEL_ROTATIONS& table) {
    const std::span<const tsFEATURE_POINT> points = vision::GatherSelected(level);
    const tsPOINT offset = OffsetFromPivot(level, top_);
    const tsPOINT pivot = {(level.center.lX - offset.lX) / (4 << halvings),
                           (level.center.lY - offset.lY) / (4 << halvings)};
    table.sReference = pivot;
    table.sReferencePixel = {NearestPixel(pivot.lX), NearestPixel(pivot.lY)};

    const int divisor = 1 << (kTrigShift + halvings);
    for (int rotation = 0; rotation < kRotationCount; rotation += step) {
      // Successive reservations lie back to back, which is what makes written_ the index of this
      // copy's first point in the run.
      auto* copy = reinterpret_cast<Point*>(ModelMem_Reserve(points.size() * sizeof(Point)));
      if (!copy) return false;
      table.asRotations[rotation] = {static_cast<uint32_t>(points.size()), written_};
      written_ += points.size();
      const int cosine = Cos(rotation);
      const int sine = Sin(rotation);
      for (const tsFEATURE_POINT& point : points) {
        // Moves the origin from the box's centre to the pivot, with the offset brought from Q8 to
        // Q6. After the turn, the division takes out the scale of the cosines and the halvings
        // together, and adding the pivot leads back to the region's centre.
        const int64_t x = point.nX + (offset.lX >> 2);
        const int64_t y = point.nY + (offset.lY >> 2);
        *copy++ = {NearestPixel((x * cosine - y * sine) / divisor + pivot.lX),
                   NearestPixel((x * sine + y * cosine) / divisor + pivot.lY),
                   masks[(point.byDirection + rotation) % kRotationCount]};
      }
    }
    return true;
  }

 private:
  static int16_t NearestPixel(int64_t q6) { return static_cast<int16_t>((q6 + 32) >> 6); }

  const tsMODEL_LEVEL_FEATURES& top_;
  uint32_t written_ = 0;
};

}  // namespace

int64_t Fixed_SqrtQ16(int64_t value) {
  constexpr int64_t kRootOfTwo = 92'682;
  if (value <= 0) return 0;
  // A parabola fits the root between 1 and 2.
  const int exponent = 17 - static_cast<int>(std::bit_width(static_cast<uint64_t>(value)));
  // Brings the value to between 1 and 2 in Q16; the root is later scaled by one factor of root two
  // for each place shifted. For 4.0, or 262,144, the exponent is -2, t 65,536, the root 65,623 and
  // the power 131,072, which gives 131,246, about 2.003.
  const int64_t t = exponent >= 0 ? value << exponent : value >> -exponent;
  const int64_t root = ((((t * t) >> 16) * -4'602) >> 16) + ((t * 40'796) >> 16) + 29'429;
  int64_t power = 1 << 16;
  for (int k = 0; k < std::abs(exponent); ++k) power = (power * kRootOfTwo) >> 16;
  return exponent > 0 ? (root << 16) / power : (root * power) >> 16;
}

namespace vision {

void ChooseRotationSteps(std::span<const tsMODEL_LEVEL_FEATURES> levels, tsPATTERN_MODEL& model) {
  int step = HasFinePoints(model) ? 1 : FirstStep(levels[0].size);
  for (size_t level = 0; level < levels.size(); ++level) {
    if (level > 0) step = NextStep(levels[level].size, 0, step);
    model.abySteps[level] = static_cast<uint8_t>(step);
  }
  int halvings = 0;
  // Half levels have no features of their own. They take the box of the coarsest two-thirds level,
  // halved once more each time.
  for (uint8_t& half_step : std::span(model.abyHalfSteps).first(model.wHalfLevels)) {
    step = NextStep(levels.back().size, ++halvings, step);
    half_step = static_cast<uint8_t>(step);
  }
}

bool WriteRotations(std::span<const tsMODEL_LEVEL_FEATURES> levels, tsPATTERN_MODEL& model) {
  const int start = model.wStartLevel;
  if (HasFinePoints(model)) {
    DirectionTable<uint32_t> masks;
    DirMask_FillTable32(masks);
    CopyWriter<tsMODEL_POINT32> fine(levels.back());
    if (!fine.Write(levels[start], 0, model.abySteps[start], masks, model.sFineRotations)) return false;
    model.dwFineDataBytes = fine.bytes();
  }

  DirectionTable<uint16_t> masks;
  CopyWriter<tsMODEL_POINT> plain(levels.back());
  for (int level = model.wTwoThirdsLevels - 1; level >= start; --level) {
    DirMask_FillTable16(model.aeMaskRules[level], masks);
    // The start level gets plain points for all 256 rotations, whatever its entry in abySteps
    // says.
    const int step = level == start ? 1 : model.abySteps[level];
    if (!plain.Write(levels[level], 0, step, masks, model.asLevels[level])) return false;
  }
  for (int k = 0; k < model.wHalfLevels; ++k) {
    DirMask_FillTable16(model.aeHalfMaskRules[k], masks);
    tsLEVEL_ROTATIONS& table = model.asLevels[model.wTwoThirdsLevels + k];
    if (!plain.Write(levels.back(), k + 1, model.abyHalfSteps[k], masks, table)) return false;
  }
  return true;
}

}  // namespace vision

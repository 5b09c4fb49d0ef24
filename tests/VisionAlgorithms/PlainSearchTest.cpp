// Holds the fast search to a slow, plain reading of its rules. On the same pyramid and model, the plain search counts
// every point one by one and reads 0 wherever the search region ends, compares each candidate with every one kept,
// sorts with the textbook heap sort, and fits its parabolas as they are written. Both must give the same bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <tuple>
#include <vector>

#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/PatternSearch.h"
#include "VisionAlgorithms/Pattern/SearchPyramid.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

namespace {

using namespace scenes;

constexpr int kTool = 1;
constexpr int kFullScore = 25'600;
constexpr int kCapacity = 35'000;

// A pose on one pyramid level. The rotation is in 256ths of a turn, held as 0 to 255, and x and y
// are the origin to which the model's point offsets are added, so they can lie outside the region.
struct Candidate {
  int rotation;
  int score;
  int x;
  int y;
};

// The model's points for one rotation, as three lists that run in step: the same index gives a
// point's offsets and its mask.
struct Points {
  int count = 0;
  std::vector<int> xs, ys;
  std::vector<uint32_t> masks;
};

// Maps 0 to 255 onto -127 to 128: 192 becomes -64, while 128 itself stays positive. Refine wraps
// its angle to the same half-open range.
int Signed(int rotation) { return rotation > 128 ? rotation - 256 : rotation; }
int SquaredDistance(const Candidate& a, const Candidate& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
bool SamePose(const Candidate& a, const Candidate& b) { return a.x == b.x && a.y == b.y && a.rotation == b.rotation; }

// Children of i at 2i and 2i + 1, the smaller one moving up while it is smaller, the left one on a tie.
void HeapSort(std::vector<Candidate>& list) {
  // The key leaves out x and y, so candidates with equal score and rotation end up in whatever
  // order the swaps produce. That order decides which of them a selection keeps, so another
  // sorting algorithm could change the result.
  const auto key = [](const Candidate& c) { return c.score * 256 + c.rotation; };
  const auto sift = [&](size_t size, size_t at) {
    const Candidate moved = list[at];
    for (;;) {
      // The root has the single child 1, because 2 * 0 would name the root itself. For the same
      // reason it has no sibling to compare on the next lines.
      size_t child = at == 0 ? 1 : 2 * at;
      if (child >= size) break;
      if (at > 0 && child + 1 < size && key(list[child + 1]) < key(list[child])) ++child;
      // An equal child stays where it is. Moving it up would change the order of candidates with
      // equal keys.
      if (key(list[child]) >= key(moved)) break;
      list[at] = list[child];
      at = child;
    }
    list[at] = moved;
  };
  if (list.empty()) return;
  for (size_t at = (list.size() - 1) / 2 + 1; at-- > 0;) sift(list.size(), at);
  // The smallest key at the root goes behind the shrinking heap each time, so the list ends with
  // the largest key first.
  for (size_t last = list.size() - 1; last > 0; --last) {
    std::swap(list[0], list[last]);
    sift(last, 0);
  }
}

// The peak of three values that lie `spacing` apart, in Q16.
int64_t Parabola(int a, int b, int c, int64_t middle, int spacing) {
  const int64_t before = middle - spacing, after = middle + spacing;
  if (a > b) return before << 16;
  if (c > b) return after << 16;
  // With both neighbours no higher than b, this holds only when all three are equal, and it keeps
  // the division below from dividing by zero.
  if (2 * b <= a + c) return middle << 16;
  // Example: values 2, 5, 4 around middle 10 with spacing 1 give (42 + 76 - 200) * 65,536 / -8,
  // which is 10.25 in Q16. The multiplication comes before the division, which drops any
  // remainder.
  return ((middle + after) * a + (before + middle) * c - 4 * middle * b) * 65'536 / (2 * (a - 2 * b + c));
}

// The largest, the later of equal ones; at either end as it is, else with the parabola through its neighbours.
int64_t Peak(const std::vector<int>& values, const std::vector<int64_t>& positions, int spacing) {
  // The values must not be empty, since positions[best] is read in any case. As the later of equal
  // values wins, an inner peak is strictly above its right neighbour, so Parabola gets as far as
  // its formula.
  size_t best = 0;
  for (size_t k = 0; k < values.size(); ++k) best = values[k] >= values[best] ? k : best;
  if (best == 0 || best + 1 == values.size()) return positions[best] << 16;
  return Parabola(values[best - 1], values[best], values[best + 1], positions[best], spacing);
}

// Finds candidates on the top level, then follows them down to the start level, and turns the
// survivors into results. Each step hands its list to the next, while buffer_ carries the kept
// candidates along and limits how many new ones fit.
class PlainSearch {
 public:
  PlainSearch(const tsPATTERN_MODEL& model, const tsSEARCH_PYRAMID& pyramid, const tsSEARCH_REQUEST& request)
      : model_(model), pyramid_(pyramid), request_(request) {}

  // Meant for one call per object: Coarse appends to buffer_ without clearing it and then sorts
  // all it holds. If the top level is also the start level, the loop does not run and the coarse
  // list goes straight to Refine.
  std::vector<tsSEARCH_RESULT_ITEM> Run() {
    std::vector<Candidate> list = Coarse();
    for (int level = vision::TopLevel(model_) - 1; level >= model_.wStartLevel && !list.empty(); --level) {
      list = Expand(list, level);
      // Expand has to run before the selection, which replaces buffer_ with what it keeps. The
      // start level has its own selection, because only there are the angle limits and the final
      // spacing applied.
      list = level == model_.wStartLevel ? SelectFinest(list, level) : SelectNear(list, level);
    }
    std::vector<tsSEARCH_RESULT_ITEM> items;
    for (size_t i = 0; i < std::min<size_t>(list.size(), MAX_SHAPE_DETECT_COUNT); ++i) items.push_back(Refine(list[i]));
    return items;
  }

 private:
  // Coordinates are those of the plane, not of its region. The fine plane holds 32-bit cells and
  // the others 16-bit ones, so the flag must match the plane passed in.
  static uint32_t At(const tsWORK_IMAGE& plane, bool fine, int x, int y) {
    if (x < plane.wRoiX || x >= plane.wRoiX + plane.wRoiWidth || y < plane.wRoiY ||
        y >= plane.wRoiY + plane.wRoiHeight) {
      return 0;
    }
    return fine ? ImageOp_Row<uint32_t>(plane, y)[x] : ImageOp_Row<uint16_t>(plane, y)[x];
  }

  static int Count(const Points& points, const tsWORK_IMAGE& plane, bool fine, int x, int y) {
    int count = 0;
    for (int i = 0; i < points.count; ++i) {
      // One shared bit is enough for a hit. A point outside the region reads 0 and so counts as a
      // miss, yet it still belongs to the total by which scores are divided.
      count += (points.masks[i] & At(plane, fine, x + points.xs[i], y + points.ys[i])) != 0;
    }
    return count;
  }

  // The area's edges are inclusive, as Region builds them. A rotation without points passes.
  static bool AllWithin(const Points& points, const tsRECT& area, int x, int y) {
    for (int i = 0; i < points.count; ++i) {
      const int px = x + points.xs[i], py = y + points.ys[i];
      if (px < area.lLeft || px > area.lRight || py < area.lTop || py > area.lBottom) return false;
    }
    return true;
  }

  static tsRECT Region(const tsWORK_IMAGE& plane) {
    return {plane.wRoiX, plane.wRoiY, plane.wRoiX + plane.wRoiWidth - 1, plane.wRoiY + plane.wRoiHeight - 1};
  }

  Points Turned(int level, int rotation, bool fine) const {
    const tsLEVEL_ROTATIONS& table = fine ? model_.sFineRotations : model_.asLevels[level];
    const tsLEVEL_ROTATIONS::Entry entry = table.asRotations[rotation];
    Points points;
    points.count = static_cast<int>(entry.dwCount);
    for (uint32_t i = entry.dwFirstPoint; i < entry.dwFirstPoint + entry.dwCount; ++i) {
      // The two kinds of points have different types, so a generic lambda copies them into the one
      // form that Count and AllWithin take.
      const auto add = [&](const auto& point) {
        points.xs.push_back(point.nX);
        points.ys.push_back(point.nY);
        points.masks.push_back(point.mask);
      };
      fine ? add(vision::FinePoints(model_)[i]) : add(vision::PlainPoints(model_)[i]);
    }
    return points;
  }

  // A selection's list is all that the buffer then holds.
  void Append(const Candidate& candidate) {
    // Once full, the buffer drops further candidates silently. What the level above kept still
    // takes up room: with 500 kept, Expand can add 34,500.
    if (buffer_.size() < kCapacity) buffer_.push_back(candidate);
  }

  int Distance(int level) const {
    // The spacing shrinks as the zoom grows. At a zoom of 1,024 it is 7,680 / 1,024, cut to 7, or
    // 6 for medium precision.
    return (model_.dwPrecision == SearchPrecision::Medium ? 25 : 30) * 256 / pyramid_.asLevels[level].wZoom;
  }
  int AngleRange() const { return static_cast<int16_t>(request_.nEndAngle - request_.nStartAngle); }

  std::vector<Candidate> Coarse() {
    const int top = vision::TopLevel(model_);
    const tsLEVEL_ROTATIONS& table = model_.asLevels[top];
    const tsWORK_IMAGE& plane = pyramid_.asLevels[top];
    const int step = vision::RotationStep(model_, top);
    const int threshold = request_.wScoreThreshold;
    // The least share of points in 256ths, well below the requested threshold so that weak coarse
    // matches survive. A threshold of 80 gives 85 * 256 / 150 = 145, and 100 points then need
    // 14,500 >> 8 = 56 hits.
    const int share = threshold >= 70   ? (threshold + 5) * 256 / 150
                      : threshold >= 30 ? (threshold - 20) * 256 / 100
                                        : 26;
    // Rotation 0 sets the least count for all rotations, even where another one has a different
    // number of points.
    const int least = static_cast<int>(table.asRotations[0].dwCount) * share >> 8;
    // Rounds to a multiple of the step, outwards: with a step of 4, -5 becomes -8 and 5 becomes 8,
    // so a range around zero is covered to both ends.
    const auto away_from_zero = [&](int angle) {
      return (angle / step + (angle % step > 0) - (angle % step < 0)) * step;
    };
    const int width = plane.wRoiWidth, height = plane.wRoiHeight;
    for (int angle = away_from_zero(request_.nStartAngle); angle <= away_from_zero(request_.nEndAngle); angle += step) {
      const int rotation = angle & 255;
      const Points points = Turned(top, rotation, false);
      // The map covers the places where the reference pixel lies in the region. Subtracting that
      // pixel turns a map cell into the origin that the point offsets need.
      const int left = plane.wRoiX - table.sReferencePixel.nX, upper = plane.wRoiY - table.sReferencePixel.nY;
      std::vector<int> map(width * height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int count = Count(points, plane, false, left + x, upper + y);
          map[y * width + x] = count < least ? 0 : count;
        }
      }
      const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : map[y * width + x];
      };
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          int largest = 0;
          // Index 4 is the cell itself and is left out. Neighbours beyond the map read 0, so a
          // cell at the border can be a peak.
          for (int k = 0; k < 9; ++k) largest = k == 4 ? largest : std::max(largest, at(x + k % 3 - 1, y + k / 3 - 1));
          // A cell may be up to 2 hits below its best neighbour: 40 beside 42 stays, 39 does not.
          // The test for a positive count matters when least is 0, and it also keeps the division
          // below from meeting an empty rotation.
          if (at(x, y) > 0 && at(x, y) >= largest - 2) {
            // The division comes first and loses its remainder: 300 hits out of 300 points give 85
            // * 300 = 25,500, not 25,600.
            Append({rotation, kFullScore / points.count * at(x, y), left + x, upper + y});
          }
        }
      }
    }

    const int wanted = request_.byCountWanted;
    const bool low = model_.dwPrecision == SearchPrecision::Low;
    // The cap depends on the number wanted, and 0 is treated like 1 here. A single wanted result
    // over an angle range of 100 allows 1,500 candidates, or 400 at low precision.
    const int limit = wanted <= 1 ? (low ? 400 : 1000 + 5 * AngleRange()) : wanted <= 9 ? 1000 : 2000;
    const int distance = Distance(top);
    const int turn = model_.dwPrecision == SearchPrecision::High ? 32 : 64;
    std::vector<Candidate> list = buffer_;
    HeapSort(list);
    std::vector<Candidate> kept;
    for (const Candidate& candidate : list) {
      // The first 30 are kept untested. After that, a close rival with a similar rotation ousts a
      // candidate only if its score is strictly higher, so equal scores leave each other alone.
      const bool ousted = kept.size() >= 30 && std::ranges::any_of(kept, [&](const Candidate& rival) {
                            // The mask keeps the low 16 bits of the square, which changes nothing
                            // for distances below 256.
                            return SquaredDistance(rival, candidate) < ((distance * distance) & 0xFFFF) &&
                                   std::abs(static_cast<int8_t>(rival.rotation - candidate.rotation)) < turn &&
                                   rival.score > candidate.score;
                          });
      if (!ousted) kept.push_back(candidate);
      if (std::ssize(kept) == limit) break;
    }
    return buffer_ = kept;
  }

  std::vector<Candidate> Expand(const std::vector<Candidate>& upper, int level) {
    const bool fine = level == model_.wStartLevel && vision::HasFinePoints(model_);
    const tsWORK_IMAGE& plane = fine ? pyramid_.sFinePlane : pyramid_.asLevels[level];
    const tsWORK_IMAGE& above = pyramid_.asLevels[level + 1];
    const tsLEVEL_ROTATIONS& table = fine ? model_.sFineRotations : model_.asLevels[level];
    const int step = vision::RotationStep(model_, level);
    const int count = static_cast<int>(table.asRotations[0].dwCount);
    const int percent = request_.wScoreThreshold - (vision::HasFinePoints(model_) ? 35 : 30);
    // Example: a threshold of 60 without fine points leaves 30 percent, or 76 in 256ths, so 200
    // points need 15,200 >> 8 = 59 hits. Below 10 percent the share stays at 26.
    const int least = count * (percent < 10 ? 26 : percent * 256 / 100) >> 8;
    const tsRECT region = Region(plane);
    // Marks where this level's candidates begin, since buffer_ still starts with those of the
    // level above. Only the new part is returned.
    const size_t first = buffer_.size();
    for (const Candidate& candidate : upper) {
      // Goes through the scale shared by both levels and rounds to the nearest pixel. With zooms
      // of 512 above and 256 here, x = 10 and an offset difference of 128 give 5,248, which is
      // 20.5 pixels and becomes 21.
      const int x = (((candidate.x * above.wZoom + above.nOffsetX - plane.nOffsetX) * 256) / plane.wZoom + 128) >> 8;
      const int y = (((candidate.y * above.wZoom + above.nOffsetY - plane.nOffsetY) * 256) / plane.wZoom + 128) >> 8;
      if (x < region.lLeft || x > region.lRight || y < region.lTop || y > region.lBottom) continue;
      for (const int turn : {-step, 0, step}) {
        const int rotation = (candidate.rotation + turn) & 255;
        // Rotations below 128 are compared with the end angle and the others, as negative angles,
        // with the start angle. Both limits are widened by one step: a start of -20 with step 2
        // admits 234, which is -22.
        if (rotation < 128 ? rotation > request_.nEndAngle + step : rotation < request_.nStartAngle - step + 256) {
          continue;
        }
        const Points points = Turned(level, rotation, fine);
        int block[3][3];
        for (int k = 0; k < 9; ++k) {
          const int px = x + k % 3 - 1, py = y + k / 3 - 1;
          int value = Count(points, plane, fine, px, py);
          // Unless the whole image is allowed, a pose with even one point outside the region is
          // worth nothing. Otherwise its missing points only lower the count.
          if (!request_.bWholeImage && !AllWithin(points, region, px, py)) value = 0;
          block[k / 3][k % 3] = value < least ? 0 : value;
        }
        for (int k = 0; k < 9; ++k) {
          const int i = k % 3, j = k / 3;
          bool peak = block[j][i] >= 1;
          for (int n = 0; n < 9; ++n) {
            const int ni = n % 3, nj = n / 3;
            // Cells are compared only within this block of nine, so one at its edge can pass
            // although a higher one lies just outside. Equal cells all pass, and the blocks of
            // neighbouring parents can yield the same pose twice.
            if (std::abs(ni - i) <= 1 && std::abs(nj - j) <= 1) peak &= block[nj][ni] <= block[j][i];
          }
          if (peak) Append({rotation, kFullScore / points.count * block[j][i], x + i - 1, y + j - 1});
        }
      }
    }
    return {buffer_.begin() + static_cast<ptrdiff_t>(first), buffer_.end()};
  }

  std::vector<Candidate> SelectNear(std::vector<Candidate> list, int level) {
    const int wanted = request_.byCountWanted;
    // Example: an angle range of 60 allows 160 candidates, or 130 at low precision. As in Coarse,
    // 0 wanted counts as 1.
    const int limit = wanted <= 1
                          ? (model_.dwPrecision == SearchPrecision::Low ? AngleRange() >> 1 : AngleRange()) + 100
                      : wanted <= 9  ? 500
                      : wanted <= 15 ? 1000
                                     : 1500;
    const int distance = Distance(level);
    HeapSort(list);
    std::vector<Candidate> kept;
    size_t next = 0;
    // The first five distinct poses stay however close they are to each other. Only repeats of the
    // same pose are skipped.
    for (; next < list.size() && kept.size() < 5; ++next) {
      if (std::ranges::none_of(kept, [&](const Candidate& c) { return SamePose(c, list[next]); })) {
        kept.push_back(list[next]);
      }
    }
    for (; next < list.size() && std::ssize(kept) < limit; ++next) {
      const Candidate& candidate = list[next];
      const bool ousted = std::ranges::any_of(kept, [&](const Candidate& rival) {
        const int squared = SquaredDistance(rival, candidate);
        // A squared distance of up to 2 means the same pixel or one of its eight neighbours.
        // Except at low precision such candidates are spared, so close variants of a good pose
        // reach the next level. Unlike in Coarse, rotation plays no part in the distance test.
        const bool spared = model_.dwPrecision != SearchPrecision::Low && squared <= 2;
        return SamePose(rival, candidate) ||
               (squared < ((distance * distance) & 0xFFFF) && rival.score > candidate.score && !spared);
      });
      if (!ousted) kept.push_back(candidate);
    }
    return buffer_ = kept;
  }

  bool WithinAngles(int rotation) const {
    // The limits are in Q16 steps of a 256th of a turn, finer than the whole rotations, so the
    // rotation is scaled up before comparing.
    const int64_t angle = int64_t{Signed(rotation)} * 65'536;
    return request_.bNoMargin || (angle >= request_.lStartAngle24 && angle <= request_.lEndAngle24);
  }

  std::vector<Candidate> SelectFinest(std::vector<Candidate> list, int level) {
    // The order takes in every field of a candidate, so no sort can leave two of them otherwise than this one does.
    std::ranges::sort(list, [](const Candidate& a, const Candidate& b) {
      if (a.score != b.score) return a.score > b.score;
      if (a.x != b.x) return a.x < b.x;
      if (a.y != b.y) return a.y < b.y;
      return a.rotation > b.rotation;
    });
    // Candidates ahead of the first one within the angles are dropped, but those after it are not
    // checked for their angle. If none is within, the list stays empty and the loop below does not
    // run.
    const auto first = std::ranges::find_if(list, [&](const Candidate& c) { return WithinAngles(c.rotation); });
    std::vector<Candidate> kept;
    if (first != list.end()) kept.push_back(*first);
    const int distance = Distance(level);
    // Only a request for exactly 1 stops after the best. A request for 0 collects up to 50 here,
    // although the earlier selections treat it like 1.
    for (auto next = first; request_.byCountWanted != 1 && next != list.end() && kept.size() < 50; ++next) {
      if (next != first && std::ranges::none_of(kept, [&](const Candidate& rival) {
            // Being too close to anything kept is enough to be dropped, whatever the scores or
            // rotations.
            return SquaredDistance(rival, *next) < distance * distance;
          })) {
        kept.push_back(*next);
      }
    }
    return buffer_ = kept;
  }

  tsSEARCH_RESULT_ITEM ToResult(int64_t x, int64_t y, int32_t angle, int score) const {
    const tsWORK_IMAGE& plane = pyramid_.asLevels[model_.wStartLevel];
    const tsPOINT reference = model_.asLevels[model_.wStartLevel].sReference;
    const tsPOINT turned = Geometry_RotatePointRaw(
        (angle * 10) >> 16, {static_cast<int16_t>(reference.lX), static_cast<int16_t>(reference.lY)});
    const auto full = [&](int64_t position, int64_t reference_q6, int64_t turned_q20, int offset) {
      // Brings all three terms to Q16: the turned reference drops 4 bits from Q20 and the plain
      // one gains 10 from Q6.
      const int64_t center = position - (turned_q20 >> 4) + reference_q6 * 1024;
      // Scales by zoom / 256, adds the offset and rounds. A center of 100.25 at zoom 512 with
      // offset 128 gives 200.5 + 0.5 = 201, and the added half does not change that.
      return static_cast<int16_t>((((center * (plane.wZoom * 256)) >> 16) + offset * 256 + 32'768) >> 16);
    };
    return {full(x, reference.lX, turned.lX, plane.nOffsetX), full(y, reference.lY, turned.lY, plane.nOffsetY), angle,
            static_cast<uint16_t>(score)};
  }

  tsSEARCH_RESULT_ITEM Refine(const Candidate& candidate) const {
    if (!vision::HasFinePoints(model_)) {
      // Without fine points the pose stays on whole pixels and whole degrees: rotation 10 is 3,600
      // / 256, cut to 14 degrees. The added 128 is capped, so 25,500 becomes the full 25,600.
      return ToResult(int64_t{candidate.x} << 16, int64_t{candidate.y} << 16,
                      Signed(candidate.rotation) * 360 / 256 * 65'536, std::min(candidate.score + 128, kFullScore));
    }
    const int level = model_.wStartLevel;
    const int step = vision::RotationStep(model_, level);
    const tsWORK_IMAGE& plain = pyramid_.asLevels[level];
    // Poses may reach past the image by this margin, 100 pixels at a zoom of 512. Points out there
    // still read 0, because At stops at the region.
    const int margin = 51'200 / plain.wZoom;
    const tsRECT copy = {-margin, -margin, plain.wWidth - 1 + margin, plain.wHeight - 1 + margin};
    std::vector<int> tried;
    // Index 2 is the candidate's own rotation, with two steps to either side. Rotations more than
    // one step outside the limits are not tried, and their totals stay 0.
    for (int k = 0; k < 5; ++k) {
      const int64_t angle = int64_t{Signed((candidate.rotation + (k - 2) * step) & 255)} * 65'536;
      const int64_t slack = int64_t{step} * 65'536;
      if (request_.bNoMargin || (angle >= request_.lStartAngle24 - slack && angle <= request_.lEndAngle24 + slack)) {
        tried.push_back(k);
      }
    }

    // The score comes from the best fine count alone, while the position and angle come from the
    // totals, so the two may favour different poses. Starting at 1 point lets a search without any
    // hit divide and score 0.
    int best_points = 1, best_count = 0;
    int totals[5][5][5] = {};
    for (const int k : tried) {
      const int rotation = (candidate.rotation + (k - 2) * step) & 255;
      const Points fine = Turned(level, rotation, true);
      const Points points = Turned(level, rotation, false);
      for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
          const int x = candidate.x + i - 2, y = candidate.y + j - 2;
          const int count = AllWithin(fine, copy, x, y) ? Count(fine, pyramid_.sFinePlane, true, x, y) : 0;
          if (count > best_count) best_count = count, best_points = fine.count;
          if (!AllWithin(points, copy, x, y)) continue;
          for (int n = 0; n < points.count; ++n) {
            const int px = x + points.xs[n], py = y + points.ys[n];
            const auto meets = [&](std::initializer_list<tsPOINT> offsets) {
              uint32_t found = 0;
              for (const tsPOINT o : offsets) found |= points.masks[n] & At(plain, false, px + o.lX, py + o.lY);
              return found != 0;
            };
            // A direct hit is worth 4, one on a side neighbour 2 and one on a diagonal 1. The
            // partial credit makes the totals fall off gradually around the best pose, which the
            // parabolas rely on.
            totals[k][i][j] += meets({{0, 0}})                               ? 4
                               : meets({{-1, 0}, {1, 0}, {0, -1}, {0, 1}})   ? 2
                               : meets({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) ? 1
                                                                             : 0;
          }
        }
      }
    }
    // Here the multiplication comes first: 290 of 300 points give 24,746, where the division-first
    // form used for candidates would give 24,650.
    const int score = best_points == 0 ? 0 : kFullScore * best_count / best_points;

    // The first of the largest totals; the middle when all are 0.
    int bk = 2, bi = 2, bj = 2, largest = 0;
    for (int k = 0; k < 5; ++k) {
      for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
          if (totals[k][i][j] > largest) largest = totals[k][i][j], bk = k, bi = i, bj = j;
        }
      }
    }
    std::vector<int> by_angle, by_x, by_y;
    std::vector<int64_t> angles, xs, ys;
    for (const int k : tried) {
      by_angle.push_back(totals[k][bi][bj]);
      // The rotations are not wrapped, so they stay evenly spaced across zero, as in 254, 256,
      // 258. The wrap follows once the peak is found.
      angles.push_back(candidate.rotation + (k - 2) * step);
    }
    for (int n = 0; n < 5; ++n) {
      by_x.push_back(totals[bk][n][bj]), xs.push_back(candidate.x + n - 2);
      by_y.push_back(totals[bk][bi][n]), ys.push_back(candidate.y + n - 2);
    }
    // With exactly three rotations the middle one is the centre even if it is not the largest, and
    // Parabola then returns the better end. Without any, the candidate's own rotation stands.
    int64_t angle = tried.empty()       ? int64_t{candidate.rotation} << 16
                    : tried.size() == 3 ? Parabola(by_angle[0], by_angle[1], by_angle[2], angles[1], step)
                                        : Peak(by_angle, angles, step);
    // A full turn is 1 << 24 here, so this brings the angle above -128 and up to 128: 254 becomes
    // -2. It must come before the clamp, whose limits are signed.
    if (angle > 1 << 23) angle -= 1 << 24;
    if (angle <= -(1 << 23)) angle += 1 << 24;
    if (!request_.bNoMargin) angle = std::clamp<int64_t>(angle, request_.lStartAngle24, request_.lEndAngle24);
    // Dividing before multiplying drops the low 8 bits, which is part of the exact result. A
    // quarter turn, 64 << 16, becomes 16,384 * 360, or 90 degrees in Q16.
    return ToResult(Peak(by_x, xs, 1), Peak(by_y, ys, 1), static_cast<int32_t>(angle / 256 * 360), score);
  }

  // Held by reference, so all three must outlive the object. The test builds it and calls Run
  // within one expression.
  const tsPATTERN_MODEL& model_;
  const tsSEARCH_PYRAMID& pyramid_;
  const tsSEARCH_REQUEST& request_;
  std::vector<Candidate> buffer_;
};

using Fields = std::tuple<int, int, int, int>;

// Tuples compare field by field and can be printed by gtest. Comparing the lists also checks the
// number of results and their order.
std::vector<Fields> AllFields(std::span<const tsSEARCH_RESULT_ITEM> items) {
  std::vector<Fields> fields;
  for (const tsSEARCH_RESULT_ITEM& item : items) fields.emplace_back(item.nX, item.nY, item.lAngle, item.wScore);
  return fields;
}

TEST(PlainSearch, AgreesWithTheSearchToTheBit) {
  Random random(77);
  // The generator runs on from round to round, so a failing round can only be repeated by running
  // those before it as well.
  for (int round = 0; round < 45; ++round) {
    const uint8_t precision = static_cast<uint8_t>(round % 3);
    const int percents[] = {20, 40, 60, 100};
    const int percent = percents[random.Between(0, 3)];
    const auto master = Scene().Draw(Bracket(Grey(200), percent), kCentered).AddNoise(6, round).Mono();
    // The taught square is as wide as the percentage and centred on 160, 120: for 40 it starts at
    // 140, 100.
    Teach(kTool, master, {160 - percent / 2, 120 - percent / 2, percent, percent}, precision);

    Scene scene = random.Between(0, 1) ? Scene().AddClutter(random.Between(0, 60), round) : Scene();
    for (int part = random.Between(1, 4); part > 0; --part) {
      scene.Draw(Bracket(Grey(200), percent),
                 {random.Between(500, 2700), random.Between(500, 1900), random.Between(-1800, 1800)});
    }
    const auto image = scene.AddNoise(random.Between(0, 20), round).Mono();
    // These values reach each branch of the limits: up to 1, up to 9, up to 15 and above, with 0
    // as the case that the selections treat differently.
    const uint8_t counts[] = {1, 1, 3, 10, 25, 0};
    const int threshold = random.Between(0, 3) == 0 ? 10 : random.Between(20, 95);
    tsSEARCH_REQUEST request = Request(random.Between(0, 3) == 0 ? random.Between(5, 60) : 180,
                                       static_cast<uint16_t>(threshold), counts[random.Between(0, 5)]);
    request.bWholeImage = random.Between(0, 2) != 0;
    request.bNoMargin = random.Between(0, 2) != 0;
    PixelRect region = {0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};
    if (random.Between(0, 2) == 0) {
      region.left = random.Between(0, 100);
      region.top = random.Between(0, 80);
      // The width and height end at the image's edge, so the region never reaches past it.
      region.width = random.Between(100, IMAGE_WIDTH - region.left);
      region.height = random.Between(80, IMAGE_HEIGHT - region.top);
    }
    const tsSEARCH_RESULT found = Search(kTool, image, request, region);

    WorkMem_Reset();
    tsWORK_IMAGE view = ImageOp_InitView(WholeImage(const_cast<uint8_t*>(image.data())));
    // The plain search must get the same region as Search did, or the two would look at different
    // pixels.
    view.wRoiX = static_cast<uint16_t>(region.left);
    view.wRoiY = static_cast<uint16_t>(region.top);
    view.wRoiWidth = static_cast<uint16_t>(region.width);
    view.wRoiHeight = static_cast<uint16_t>(region.height);
    const tsPATTERN_MODEL& model = *PatternModel_Find(kTool);
    // The taught model and the pyramid are taken as given, so the comparison covers the search
    // steps and not how those two are made.
    const std::vector<tsSEARCH_RESULT_ITEM> expected = PlainSearch(model, Pyramid_Build(view, model), request).Run();
    EXPECT_EQ(AllFields({found.asItems, found.wCount}), AllFields(expected)) << "round " << round;
  }
}

}  // namespace

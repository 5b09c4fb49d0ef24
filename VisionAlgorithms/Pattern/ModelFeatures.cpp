/*
 * Turns the edge images of one level into a list of feature points, and thins that list by marking
 * points rather than removing them. CollectFeatures fills the caller's memory, SelectEvenly or
 * SelectForStartLevel then sets bDropped and selected_count, and GatherSelected brings the kept
 * points to the front. The points stay in the memory behind `room`, which must therefore outlive
 * the level.
 */
#include "VisionAlgorithms/Pattern/ModelFeatures.h"

#include <algorithm>
#include <array>
#include <utility>

#include "VisionAlgorithms/Pattern/Lanes.h"

namespace vision {

tsMODEL_LEVEL_FEATURES CollectFeatures(const EdgeImages& edges, const tsWORK_IMAGE& mask, tsPOINT region_center,
                                       std::span<tsFEATURE_POINT>& room) {
  const auto for_each_feature = [&](auto visit) {
    ForEachNonZero(edges.thinned, [&](int x, int y) {
      if (ImageOp_Row(mask, y)[x] >= kMaskThreshold) visit(x, y);
    });
  };

  tsRECT box = {INT32_MAX, INT32_MAX, -1, -1};
  for_each_feature([&](int x, int y) {
    box = {std::min(box.lLeft, x), std::min(box.lTop, y), std::max(box.lRight, x), std::max(box.lBottom, y)};
  });
  if (box.lRight < 0) return {.zoom = edges.thinned.wZoom, .size = {1, 1}};

  // Twice the centre stays whole where the centre itself may end in a half: columns 10 to 21 give
  // 31, and a point at 10 gets 640 - 992 = -352, which is -5.5 pixels in Q6.
  const tsPOINT twice_center = {box.lLeft + box.lRight, box.lTop + box.lBottom};
  size_t count = 0;
  for_each_feature([&](int x, int y) {
    if (count == room.size()) return;
    room[count++] = {static_cast<int16_t>(64 * x - 32 * twice_center.lX),
                     static_cast<int16_t>(64 * y - 32 * twice_center.lY), ImageOp_Row(edges.direction, y)[x], false};
  });
  return {.zoom = edges.thinned.wZoom,
          .center = {128 * twice_center.lX - region_center.lX, 128 * twice_center.lY - region_center.lY},
          .size = {box.lRight - box.lLeft + 1, box.lBottom - box.lTop + 1},
          .points = std::exchange(room, room.subspan(count)).first(count)};
}

void SelectEvenly(tsMODEL_LEVEL_FEATURES& level, int wanted) {
  const int period = std::max(1, static_cast<int>(level.points.size()) / wanted);

  // How many points of each direction are passed over before the next is taken. Starting from the running sum keeps
  // rare directions from all being taken, or all being missed.
  std::array<int, 256> waits = {};
  for (const tsFEATURE_POINT& point : level.points) ++waits[point.byDirection];
  int total = 0;
  for (int& wait : waits) {
    total += std::min(wait, UINT16_MAX);
    wait = total % period;
  }

  std::array<bool, 8> octant_has_point = {};
  level.selected_count = 0;
  for (tsFEATURE_POINT& point : level.points) {
    int& wait = waits[point.byDirection];
    const bool first_of_octant = !std::exchange(octant_has_point[point.byDirection >> 5], true);
    point.bDropped = wait != 0 && !first_of_octant;
    // The wait runs on even for a point kept only as the first of its octant, so the direction's
    // rhythm does not shift. With period 3 and a wait of 1, the 2nd and 5th points of that
    // direction are due.
    wait = (wait == 0 ? period : wait) - 1;
    if (!point.bDropped) ++level.selected_count;
  }
}

void SelectForStartLevel(tsMODEL_LEVEL_FEATURES& level) {
  constexpr int kWanted = 100;
  SelectEvenly(level, kWanted);
  if (level.selected_count < kWanted) return;

  // In Q8 points. With 150 selected it is 380: the first point brings 256 and is dropped, the
  // second brings 512 and is kept with 132 left over, and 101 remain in the end.
  const int spacing = level.selected_count * 256 / (kWanted + 1);
  int distance = 0;
  for (tsFEATURE_POINT& point : level.points) {
    if (point.bDropped) continue;
    distance += 256;
    if (distance > spacing) {
      distance -= spacing;
    } else {
      point.bDropped = true;
      --level.selected_count;
    }
  }
}

std::span<const tsFEATURE_POINT> GatherSelected(const tsMODEL_LEVEL_FEATURES& level) {
  size_t count = 0;
  for (tsFEATURE_POINT& point : level.points) {
    // A second call swaps each selected point with itself, so a level can be gathered for several
    // runs and keep its order.
    if (!point.bDropped) std::swap(point, level.points[count++]);
  }
  return level.points.first(count);
}

}  // namespace vision

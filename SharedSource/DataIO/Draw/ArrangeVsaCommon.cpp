/*
 * Holds the geometry that the region rules share: turning a pointer drag into image units, and
 * moving or resizing a box between an outer limit and an optional inner one. Boxes name their
 * first and last pixel, both inclusive, and Overflow measures how far one sticks out of another.
 * PushBack, MoveArea and DragEdge turn those distances into corrections. Nothing is stored here,
 * and a rule that finds no place returns no area.
 */
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Bytes.h"
#include "Common/RecordError.h"

namespace arrange {
namespace {

// One direction of a box, so that a rule is written once for both.
struct Axis {
  int32_t tsRECT::*first;
  int32_t tsRECT::*last;

  // The last pixel belongs to the box, hence the added pixel: from 200 to 790 is 600 units, or 60
  // pixels.
  int32_t Size(const tsRECT& box) const { return box.*last - box.*first + kPixel; }
};
constexpr Axis kAcross = {&tsRECT::lLeft, &tsRECT::lRight};
constexpr Axis kDown = {&tsRECT::lTop, &tsRECT::lBottom};

// Compares by magnitude but keeps the sign, so -30 wins over 20. On a tie the first is returned.
int32_t LargerOf(int32_t first, int32_t second) { return std::abs(second) > std::abs(first) ? second : first; }

tsSIZE SnappedToPairs(tsSIZE shift) { return {GUILibIF_SnapTo2Pixels(shift.lCx), GUILibIF_SnapTo2Pixels(shift.lCy)}; }

// `side` is as EdgesOf gives it. False when the limits leave the edge no place.
bool DragEdge(tsRECT& box, Axis axis, int32_t side, int32_t drag, const AreaLimits& limits) {
  // The handle does not touch this direction, so the box keeps both edges and is not tested
  // against the limits.
  if (side == 0) return true;
  const auto edge = side < 0 ? axis.first : axis.last;
  box.*edge += GUILibIF_SnapTo2Pixels(drag);
  // Moves the edge outward again until the minimum is reached. With a minimum of 100 and a size of
  // 60, a left edge moves by -40 and a right edge by +40.
  box.*edge += side * std::max(limits.min_size - axis.Size(box), 0);

  // Overflow names its distances after the edges, so the same member pointer picks the distance
  // that belongs to this edge.
  const int32_t inward = Overflow(box, limits.outer).*edge;
  const int32_t outward = limits.inner ? Overflow(*limits.inner, box).*edge : 0;
  // Positive is outward here, and side turns it into a direction. A left edge 20 beyond the outer
  // limit gives -1 * -20, which moves it 20 to the right.
  box.*edge += side * GUILibIF_SnapTo2Pixels(LargerOf(-inward, outward));
  // Pulling the edge back may have made the box too small, and holding the inner box may have
  // pushed it out, so both are tested again.
  return Overflow(box, limits.outer).*edge == 0 && axis.Size(box) >= limits.min_size;
}

}  // namespace

tsRECT_AREA AreaOf(const tsVECTORAREAITEMRECTANGLE& rectangle) {
  return {rectangle.sCenterPosition.wX, rectangle.sCenterPosition.wY, rectangle.wWidth, rectangle.wHeight};
}

tsSIZE DragVector(tsPOINT point, tsPOINT start_point) {
  // Beyond any view, and still safe to calculate with.
  constexpr int64_t kLongest = 1'000'000;
  const auto distance = [](int64_t to, int64_t from) {
    // Subtracting in 64 bits and clamping before the cast keeps far-apart coordinates from
    // overflowing.
    return static_cast<int32_t>(std::clamp(to - from, -kLongest, +kLongest));
  };
  return GUILibIF_DisplayToImageSize({distance(point.lX, start_point.lX), distance(point.lY, start_point.lY)});
}

tsSIZE ShiftToPixelCenter(tsPOINTW center, tsSIZE drag) {
  // Every limit lies within the image, so a centre beyond it would be pushed back to the same place.
  const auto shift = [](int32_t from, int32_t distance, int32_t last) {
    // Returns the distance to the snapped centre and not the centre itself, so the caller can
    // shift all edges alike and keep the size.
    return GUILibIF_SnapToPixelCenter(std::clamp(from + distance, 0, last)) - from;
  };
  return {shift(center.wX, drag.lCx, kImageBox.lRight), shift(center.wY, drag.lCy, kImageBox.lBottom)};
}

tsRECT Overflow(const tsRECT& box, const tsRECT& limit) {
  // Each side is 0 or positive. A box from 200 to 790 in a limit from 0 to 700 gives 90 on the
  // right and 0 on the left.
  return {std::max(limit.lLeft - box.lLeft, 0), std::max(limit.lTop - box.lTop, 0),
          std::max(box.lRight - limit.lRight, 0), std::max(box.lBottom - limit.lBottom, 0)};
}

bool IsInside(const tsRECT& box, const tsRECT& limit) { return SameBytes(Overflow(box, limit), tsRECT{}); }

tsSIZE PushBack(const tsRECT& box, const tsRECT& limit) {
  const auto [left, top, right, bottom] = Overflow(box, limit);
  // Too far left asks for a positive shift and too far right for a negative one. A box larger than
  // the limit can overflow on both sides, and then only the larger distance is corrected, so the
  // result may still stick out.
  return {LargerOf(left, -right), LargerOf(top, -bottom)};
}

tsRECT Shifted(const tsRECT& box, tsSIZE shift) {
  return {box.lLeft + shift.lCx, box.lTop + shift.lCy, box.lRight + shift.lCx, box.lBottom + shift.lCy};
}

tsRECT Evened(tsRECT box, const tsRECT& limit) {
  for (const Axis axis : {kAcross, kDown}) {
    if (axis.Size(box) % kPixelPair == 0) continue;
    // Grows towards the left or top first, and towards the other side only when that would leave
    // the limit. A span from 30 to 210 is 19 pixels and becomes 20 to 210. With no room on either
    // side an error is recorded and the size stays odd.
    if (box.*axis.first - kPixel >= limit.*axis.first) {
      box.*axis.first -= kPixel;
    } else if (!RecordError(box.*axis.last + kPixel > limit.*axis.last)) {
      box.*axis.last += kPixel;
    }
  }
  return box;
}

tsRECT BoxToRestore(const tsRECT_AREA& saved) {
  const tsRECT box = GUILibIF_CenterSizeToRect(saved);
  // The arguments are this way round to measure how far the image reaches beyond the saved box on
  // each side.
  const auto [left, top, right, bottom] = Overflow(kImageBox, box);
  const bool nearly_whole = std::max({left, top, right, bottom}) < kDefaultMargin;
  // A saved box that leaves less than the margin on every side would hardly differ from a
  // maximised one, so the default area takes its place.
  return nearly_whole || IsEmptyRect(box) ? GUILibIF_CenterSizeToRect(kDefaultArea) : box;
}

std::optional<tsPOINT> EdgesOf(HandleId handle) {
  // -1 stands for the left or top edge, 1 for the right or bottom one and 0 for neither, which is
  // what DragEdge expects as its side.
  switch (handle) {
    case HandleId::Top: return tsPOINT{0, -1};
    case HandleId::Bottom: return tsPOINT{0, 1};
    case HandleId::Left: return tsPOINT{-1, 0};
    case HandleId::Right: return tsPOINT{1, 0};
    case HandleId::TopLeft: return tsPOINT{-1, -1};
    case HandleId::BottomLeft: return tsPOINT{-1, 1};
    case HandleId::TopRight: return tsPOINT{1, -1};
    case HandleId::BottomRight: return tsPOINT{1, 1};
    default: return std::nullopt;
  }
}

std::optional<tsRECT_AREA> MoveArea(const tsRECT_AREA& start, tsSIZE drag, const AreaLimits& limits) {
  const tsSIZE shift = limits.moves_by_pairs ? SnappedToPairs(drag) : ShiftToPixelCenter({start.wCx, start.wCy}, drag);
  tsRECT box = Shifted(GUILibIF_CenterSizeToRect(start), shift);

  const tsSIZE inside = PushBack(box, limits.outer);
  // This is the shift that would bring the inner box into the moved one. It is the outer box that
  // has to move, so the sign is reversed below: an inner box 50 too far right gives -50, and the
  // box moves by +50.
  const tsSIZE held = limits.inner ? PushBack(*limits.inner, box) : tsSIZE{};
  const tsSIZE correction = {LargerOf(inside.lCx, -held.lCx), LargerOf(inside.lCy, -held.lCy)};
  box = Shifted(box, limits.moves_by_pairs ? SnappedToPairs(correction) : correction);
  // When the two limits pull in opposite directions the larger correction wins, which can leave
  // the box outside.
  if (!IsInside(box, limits.outer)) return std::nullopt;

  const tsRECT_AREA moved = GUILibIF_RectToCenterSize(box);
  // Only the centre is taken from the box. The size is the one from the start, so a move cannot
  // alter it by rounding.
  return tsRECT_AREA{moved.wCx, moved.wCy, start.wWidth, start.wHeight};
}

std::optional<tsRECT_AREA> ResizeArea(const tsRECT_AREA& start, HandleId handle, tsSIZE drag,
                                      const AreaLimits& limits) {
  // A handle without edges gives back the start area unchanged, so callers run CheckResizeHandle
  // first.
  const tsPOINT edges = EdgesOf(handle).value_or(tsPOINT{});
  tsRECT box = GUILibIF_CenterSizeToRect(start);
  if (!DragEdge(box, kAcross, edges.lX, drag.lCx, limits) || !DragEdge(box, kDown, edges.lY, drag.lCy, limits)) {
    return std::nullopt;
  }
  return GUILibIF_RectToCenterSize(box);
}

Result CheckResizeHandle(HandleId handle) {
  // Rotate is taken as the highest known handle, so a handle added after it would be refused here
  // as unknown.
  if (RecordError(handle > HandleId::Rotate)) return Result::InvalidArgument;
  return RecordError(!EdgesOf(handle)) ? Result::NotAllowed : Result::Ok;
}

}  // namespace arrange

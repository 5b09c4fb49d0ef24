/*
 * Walks the boundary of a rectangle or circle and hands each boundary pixel to a pen, which paints
 * it and its outer neighbour, or lists that neighbour, as the mode asks. While painting, the pen
 * also narrows a table with one span for each row, and after the walk the pixels between the ends
 * of each span are filled. Painting therefore needs a table that starts as full rows, while
 * outlines with spans need one that starts empty. The library keeps one row table and one outline
 * list, which later calls overwrite.
 */
#include "VisionAlgorithms/Region/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace {

using vision::Corners;

constexpr tsPOINT kLeft = {-1, 0};
constexpr tsPOINT kRight = {1, 0};
constexpr tsPOINT kAbove = {0, -1};
constexpr tsPOINT kBelow = {0, 1};

// Which end of its row an edge pixel bounds.
enum class Side { Start, End };
enum class Axis { X, Y };

struct Edge {
  int from;  // A corner, counted from the start of the walk.
  int to;
  Axis major;
  // Settles a tie, when the line passes exactly halfway between two pixels: true moves along the
  // minor axis at once, false one pixel later.
  bool minor_increases;
  tsPOINT outward;
  Side side;
};

// By the slope of the edge between corners 0 and 1.
using EdgeSet = std::array<Edge, 4>;
// Corner 0 is the lower left one here, so the edge from 1 to 0 is the left side. Opposite edges
// run in the same direction with the same tie rule, so that equal differences give equal
// staircases.
constexpr EdgeSet kSteepEdges = {{{1, 0, Axis::Y, true, kLeft, Side::Start},
                                  {2, 3, Axis::Y, true, kRight, Side::End},
                                  {1, 2, Axis::X, false, kAbove, Side::Start},
                                  {0, 3, Axis::X, false, kBelow, Side::End}}};
constexpr EdgeSet kShallowEdges = {{{1, 0, Axis::X, true, kBelow, Side::Start},
                                    {2, 3, Axis::X, true, kAbove, Side::End},
                                    {2, 1, Axis::Y, false, kLeft, Side::Start},
                                    {3, 0, Axis::Y, false, kRight, Side::End}}};

tsRASTERIZEINNERFILL library_spans[IMAGE_HEIGHT];
tsRASTERIZECOORDINATELIST library_outline;

constexpr tsPOINT operator+(tsPOINT a, tsPOINT b) { return {a.lX + b.lX, a.lY + b.lY}; }
constexpr tsPOINT operator-(tsPOINT a, tsPOINT b) { return {a.lX - b.lX, a.lY - b.lY}; }

// Does to pixels, rows and corners what the context's mode asks.
class Pen {
 public:
  // The height never exceeds IMAGE_HEIGHT, so a row that passes the checks is also a valid index
  // into the spans. The pen refers to the context, which must outlive it.
  explicit Pen(const tsRASTER_CONTEXT& context)
      : context_(context),
        width_(context.pPlane ? std::min<int>(context.pPlane->wWidth, IMAGE_WIDTH) : IMAGE_WIDTH),
        height_(context.pPlane ? std::min<int>(context.pPlane->wHeight, IMAGE_HEIGHT) : IMAGE_HEIGHT) {}

  void Plot(tsPOINT edge, tsPOINT outward, Side side) const {
    const tsPOINT outer = edge + outward;
    const bool has_row = edge.lY >= 0 && edge.lY < height_;
    if (ListsOutline()) {
      Append(outer);
      if (has_row && context_.eMode == RASTER_OUTLINE_SPANS) Widen(context_.pSpans[edge.lY], edge.lX, side);
      return;
    }
    if (Contains(edge)) Paint({&At(edge), 1}, context_.byEdgeValue, context_.eMode);
    // One region's ring does cover another's.
    const teRASTER_MODE outer_mode = context_.eMode == RASTER_PLANE_SPARING ? RASTER_PLANE : context_.eMode;
    if (Contains(outer)) Paint({&At(outer), 1}, context_.byOuterValue, outer_mode);
    // Noted even if x is outside the image, so that a clipped region is still filled up to the
    // border: a left edge at -5 leaves the start at 0.
    if (has_row) Narrow(context_.pSpans[edge.lY], edge.lX, side);
  }

  // The ring that the edges leave lacks the pixel diagonally beyond each corner.
  void CloseCorners(const Corners& p) const {
    constexpr tsPOINT kDiagonals[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Corner 0 is the lower right one when corner 2 does not lie to its right, else the lower left
    // one. The other diagonals follow clockwise.
    const int first = p[2].lX <= p[0].lX ? 0 : 1;
    const bool upright = p[0].lY == p[1].lY && p[0].lX == p[3].lX;
    for (int k = 0; k < 4; ++k) {
      const tsPOINT diagonal = kDiagonals[(first + k) % 4];
      const tsPOINT gap = p[k] + diagonal;
      if (ListsOutline()) {
        if (upright) Append(gap);
      } else if (Contains(gap) && RingRunsFrom(gap, {-diagonal.lX, 0}) && RingRunsFrom(gap, {0, -diagonal.lY})) {
        // For a corner at (10, 10) with diagonal (1, 1), this sets (11, 11) if the ring already
        // holds (10, 11) to (8, 11) and (11, 10) to (11, 8).
        At(gap) = context_.byOuterValue;
      }
    }
  }

  void Fill() const {
    if (ListsOutline()) return;
    for (int y = 0; y < height_; ++y) {
      const tsRASTERIZEINNERFILL& span = context_.pSpans[y];
      const int start = span.anRangeX[0];
      const int end = std::min<int>(span.anRangeX[1], width_ - 1);
      // Rows that the walk did not bound on both sides are skipped. Edges side by side at 10 and
      // 11 give start 11 and end 10, so nothing is left to fill.
      if (!span.bStartValid || !span.bEndValid || start < 0 || end < start) continue;
      Paint({&At({start, y}), static_cast<size_t>(end - start + 1)}, context_.byFillValue, context_.eMode);
    }
  }

 private:
  static void Paint(std::span<uint8_t> pixels, uint8_t value, teRASTER_MODE mode) {
    const auto apply = [&](auto change) { std::ranges::transform(pixels, pixels.begin(), change); };
    switch (mode) {
      case RASTER_PLANE_SPARING: apply([=](uint8_t old) { return IsFrameLabel(old) ? old : value; }); break;
      case RASTER_OR: apply([=](uint8_t old) -> uint8_t { return old | value; }); break;
      case RASTER_AND: apply([=](uint8_t old) -> uint8_t { return old & value; }); break;
      default: std::ranges::fill(pixels, value);
    }
  }

  // The edge pixels are painted already, so the span begins past the innermost one: an edge with
  // pixels 10 to 14 in a row gives start 15. The start only grows and the end only shrinks, so an
  // end that has become invalid stays so.
  static void Narrow(tsRASTERIZEINNERFILL& span, int x, Side side) {
    auto& [start, end] = span.anRangeX;
    if (side == Side::Start) {
      start = static_cast<int16_t>(std::max<int>(start, x + 1));
      span.bStartValid = start < IMAGE_WIDTH;
    } else {
      end = static_cast<int16_t>(std::min<int>(end, x - 1));
      span.bEndValid = end >= 0;
    }
  }

  // The reverse of Narrow: keeps the outermost edge pixel and includes it. A start of -3 keeps its
  // value, but its flag is cleared.
  static void Widen(tsRASTERIZEINNERFILL& span, int x, Side side) {
    auto& [start, end] = span.anRangeX;
    if (side == Side::Start) {
      start = static_cast<int16_t>(std::min<int>(start, x));
      span.bStartValid = start >= 0;
    } else {
      end = static_cast<int16_t>(std::max<int>(end, x));
      span.bEndValid = end < IMAGE_WIDTH;
    }
  }

  bool ListsOutline() const { return context_.eMode == RASTER_OUTLINE || context_.eMode == RASTER_OUTLINE_SPANS; }
  bool Contains(tsPOINT p) const { return p.lX >= 0 && p.lX < width_ && p.lY >= 0 && p.lY < height_; }
  uint8_t& At(tsPOINT p) const { return ImageOp_Row(*context_.pPlane, p.lY)[p.lX]; }

  void Append(tsPOINT p) const {
    tsRASTERIZECOORDINATELIST& list = *context_.pCoordinateList;
    if (!Contains(p) || list.wItemCount >= MAX_RASTERIZE_COORDINATELIST_COUNT) return;
    list.asCoordinates[list.wItemCount++] = {static_cast<int16_t>(p.lX), static_cast<int16_t>(p.lY)};
  }

  bool RingRunsFrom(tsPOINT p, tsPOINT step) const {
    for (int distance = 1; distance <= 3; ++distance) {
      p = p + step;
      if (!Contains(p) || At(p) != context_.byOuterValue) return false;
    }
    return true;
  }

  const tsRASTER_CONTEXT& context_;
  int width_;
  int height_;
};

// The corners from the bottom one on, which is what the edge sets assume.
Corners InWalkOrder(Corners c, int angle) {
  const bool level = c[0].lY == c[1].lY && c[0].lX == c[3].lX;
  const bool on_end = c[0].lX == c[1].lX && c[0].lY == c[3].lY;
  // Each further 900 of angle moves the start back by one corner: 0 to 899 starts at 0, 900 to
  // 1799 at 3, and -900 to -1 at 1. Rounding can hide a small turn, so at -1 with level corners
  // the walk starts at 0, as for angle 0.
  int first = on_end ? 1 : 2;
  if (angle >= -900 && angle < 0) first = level ? 0 : 1;
  if (angle >= 0 && angle < 900) first = 0;
  if (angle >= 900 && angle < 1800) first = level ? 2 : 3;
  std::ranges::rotate(c, c.begin() + first);
  return c;
}

const EdgeSet& ChooseEdges(const Corners& p) {
  const tsPOINT first = p[0] - p[1];
  const tsPOINT second = p[2] - p[1];
  // The slope is in units of 1/65536: 11 down for 10 across gives 72089, which is steep, while 10
  // for 10 gives 65536, which is not. The test for 0 guards the division.
  bool steep = first.lX == 0 || (int64_t{first.lY} << 16) / first.lX > 1 << 16;

  // Near 45 degrees, rounding can tip a short first edge the wrong way. The long edges would then be walked along
  // their shorter axis, and end before their corners.
  const auto squared_length = [](tsPOINT d) { return d.lX * d.lX + d.lY * d.lY; };
  const int major = std::abs(steep ? second.lX : second.lY);
  const int minor = std::abs(steep ? second.lY : second.lX);
  // A first edge of (2, 3) counts as steep. With a second edge of (20, -21), that would mean
  // covering 21 rows in 20 steps, so the other set is taken.
  if (squared_length(second) > squared_length(first) && minor > major) steep = !steep;
  return steep ? kSteepEdges : kShallowEdges;
}

void DrawEdge(const Pen& pen, const Edge& edge, tsPOINT from, tsPOINT to) {
  const tsPOINT difference = to - from;
  const tsPOINT x_step = difference.lX < 0 ? kLeft : kRight;
  const tsPOINT y_step = difference.lY < 0 ? kAbove : kBelow;
  const bool along_x = edge.major == Axis::X;
  const int major = std::abs(along_x ? difference.lX : difference.lY);
  const int minor = std::abs(along_x ? difference.lY : difference.lX);

  // The minor axis moves at most once per step, so the major one must be the longer, or the walk
  // stops short of `to`. For a difference of (4, 2) along x the decision starts at 0, and the rows
  // are 0, 1, 1, 2, 2 with minor_increases and 0, 0, 1, 1, 2 without.
  int decision = 2 * minor - major;
  tsPOINT pixel = from;
  for (int step = 0; step <= major; ++step) {
    pen.Plot(pixel, edge.outward, edge.side);
    pixel = pixel + (along_x ? x_step : y_step);
    if (edge.minor_increases ? decision >= 0 : decision > 0) {
      pixel = pixel + (along_x ? y_step : x_step);
      decision -= 2 * major;
    }
    decision += 2 * minor;
  }
}

VisionResult DrawRectangle(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMRECTANGLE& rectangle) {
  if (vision::IsOnPixelBorder(rectangle.sCenterPosition)) return VisionResult::CenterOnPixelBorder;
  const Pen pen(context);
  const Corners corners = InWalkOrder(vision::CornerPixels(rectangle), rectangle.nRotationAngle);
  for (const Edge& edge : ChooseEdges(corners)) DrawEdge(pen, edge, corners[edge.from], corners[edge.to]);
  // Must follow the edges, because it reads their ring. It overwrites pixels instead of combining
  // them, which in the mask modes would replace what earlier items left.
  if (context.eMode != RASTER_OR && context.eMode != RASTER_AND) pen.CloseCorners(corners);
  pen.Fill();
  return VisionResult::Ok;
}

// Calls `plot(a, b)` along one eighth of a circle, with a the larger coordinate.
template <typename Plot>
void WalkOctant(int radius, Plot plot) {
  int a = radius - 1;
  // Four times a² + (b + 1/2)² - radius², for the coming b and midway between the two candidate
  // pixels; the factor keeps it an integer. Radius 3 starts at 13 - 24 = -11 and yields (2, 0),
  // (2, 1) and (1, 2).
  int decision = 13 - 8 * radius;
  plot(a, 0);
  for (int b = 1; b <= a; ++b) {
    if (decision < 0) {
      decision += 8 * b + 8;
    } else {
      decision += 8 * (b - a) + 12;
      --a;
    }
    plot(a, b);
  }
}

void DrawCircle(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMCIRCLE& body) {
  const Pen pen(context);
  const vision::PixelCircle circle = vision::CirclePixels(body);
  const int right = circle.center.lX;
  // The centre lies between two columns and two rows, so radius 3 around x 100 covers the six
  // columns 97 to 102.
  const int left = right - 1;
  const int bottom = circle.center.lY;
  const int top = bottom - 1;
  WalkOctant(circle.radius, [&](int a, int b) {
    pen.Plot({right + a, bottom + b}, kRight, Side::End);
    pen.Plot({right + a, top - b}, kRight, Side::End);
    pen.Plot({left - a, bottom + b}, kLeft, Side::Start);
    pen.Plot({left - a, top - b}, kLeft, Side::Start);
  });
  // Swapping a and b gives the flat parts at the top and bottom, where the ring lies above or
  // below the edge.
  WalkOctant(circle.radius, [&](int a, int b) {
    pen.Plot({right + b, bottom + a}, kBelow, Side::End);
    pen.Plot({left - b, bottom + a}, kBelow, Side::Start);
    pen.Plot({left - b, top - a}, kAbove, Side::Start);
    pen.Plot({right + b, top - a}, kAbove, Side::End);
  });
  pen.Fill();
}

VisionResult DrawItem(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEM& item) {
  switch (item.sHeader.byVectorType) {
    case VectorType::Rectangle: return DrawRectangle(context, item.sRectangle);
    case VectorType::Circle: DrawCircle(context, item.sCircle); return VisionResult::Ok;
    case VectorType::Ellipse: return VisionResult::Unsupported;
    default: return VisionResult::BadArgument;
  }
}

void ScaleToTenths(int16_t& pixels) { pixels = static_cast<int16_t>(pixels * COORDINATESCALING); }

VisionResult ListOutline(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEM& item) {
  tsRASTERIZECOORDINATELIST& outline = *context.pCoordinateList;
  // Emptied first, so that a refused item leaves no points of an earlier one. Scaling waits until
  // after the drawing, because clipping works in whole pixels.
  outline.wItemCount = 0;
  const VisionResult result = DrawItem(context, item);
  for (tsPOINTN& point : std::span(outline.asCoordinates, outline.wItemCount)) {
    ScaleToTenths(point.nX);
    ScaleToTenths(point.nY);
  }
  return result;
}

}  // namespace

VisionResult Region_DrawInPlane(const tsWORK_IMAGE& plane, const tsVECTORAREAITEM& item) {
  return Region_Draw(plane, item, RegionLabelMap::Background, RASTER_PLANE);
}

VisionResult Region_Draw(const tsWORK_IMAGE& plane, const tsVECTORAREAITEM& item, uint8_t outer_value,
                         teRASTER_MODE mode) {
  if (!plane.pData || (mode != RASTER_PLANE && mode != RASTER_PLANE_SPARING)) return VisionResult::BadArgument;
  return DrawItem({.byOuterValue = outer_value,
                   .byEdgeValue = RegionLabelMap::Inside,
                   .byFillValue = RegionLabelMap::Inside,
                   .eMode = mode,
                   .pPlane = &plane,
                   .pSpans = Region_ResetSpans().data()},
                  item);
}

VisionResult Region_GetOutline(const tsVECTORAREAITEM& item, tsRASTERIZECOORDINATELIST& outline) {
  return ListOutline({.eMode = RASTER_OUTLINE, .pCoordinateList = &outline}, item);
}

VisionResult Region_GetOutlineAndSpans(const tsVECTORAREAITEM& item, RowSpans spans) {
  Region_ResetCallerSpans(spans);
  const VisionResult result =
      ListOutline({.eMode = RASTER_OUTLINE_SPANS, .pCoordinateList = &library_outline, .pSpans = spans.data()}, item);
  // Rows that the region does not reach are scaled too, and keep a start beyond their end.
  for (tsRASTERIZEINNERFILL& span : spans) std::ranges::for_each(span.anRangeX, ScaleToTenths);
  return result;
}

const tsRASTERIZECOORDINATELIST& Region_Outline() { return library_outline; }

// The context must bring a plane and a freshly reset row table; neither is checked here.
VisionResult Region_DrawMaskRect(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMRECTANGLE& rectangle) {
  return DrawRectangle(context, rectangle);
}

void Region_DrawMaskCircle(const tsRASTER_CONTEXT& context, const tsVECTORAREAITEMCIRCLE& circle) {
  DrawCircle(context, circle);
}

RowSpans Region_ResetSpans() {
  // Full rows, for the edges to narrow. Fill relies on the flags staying clear in rows that no
  // edge reaches.
  std::ranges::fill(library_spans, tsRASTERIZEINNERFILL{.anRangeX = {0, IMAGE_WIDTH - 1}});
  return library_spans;
}

void Region_ResetCallerSpans(RowSpans spans) {
  // Start and end are swapped, so that the first edge pixels inside the image replace them.
  std::ranges::fill(spans, tsRASTERIZEINNERFILL{.anRangeX = {IMAGE_WIDTH - 1, 0}});
}

/*
 * Paints the active tool from its label map. DrawOverlay walks the map's runs, draws the frame and
 * asks a callback for the colour of each inside pixel; area tools answer with the pixels they
 * extract, pattern tools with taught edges or the inspected picture. For area tools,
 * Extraction::Find must run before the callback asks Shows, because one shared buffer holds the
 * marks of the latest search. Model points are plotted last, over the finished overlay.
 */
#include "SharedSource/DataIO/Draw/DrawCoreSensorShape.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

const RenderState& state = DrawCore_RenderState;

// Draws the active tool's frame and, with `fill`, gives each pixel inside it color_at(x, y), which may be kKeepPixel.
template <typename ColorAt>
void DrawOverlay(uint16_t frame_color, bool fill, ColorAt color_at) {
  state.tool_labels.ForEachRun(DrawCoreCommon_GetScanRect(state.region_bounds), [&](uint8_t label, PixelRun run) {
    if (IsFrameLabel(label)) {
      DrawCoreCommon_DrawFrameRun(state.tool_labels, run, frame_color);
    } else if (fill) {
      DrawCoreCommon_DrawRunInImage(run, [&](int32_t x) { return color_at(x, run.y); });
    }
  });
}

bool WantsMoreThanOutline() { return state.display_pattern != VsaDisplayPattern::OutlineOnly; }

// The pixels that an area tool extracts, without the specks among them.
class Extraction {
 public:
  // `is_extracted` is asked for the pixels of `plane_rect` only.
  template <typename IsExtracted>
  void Find(const tsRECT& plane_rect, IsExtracted is_extracted) {
    // One pixel more than the bounds on each side is marked, so that pixels near the edge can
    // count neighbours outside the tool. Clipping to the plane then keeps is_extracted from being
    // asked about pixels the plane lacks.
    tsRECT rect = GrownRect(DrawCoreCommon_GetScanRect(state.region_bounds), 1);
    GUILibIF_IntersectRect(rect, plane_rect);
    inner_ = GrownRect(GUILibIF_RectToPixel(state.region_bounds), -1);
    // Wipes the marks of the previous search, so that everything outside the rectangle reads as
    // not extracted.
    Clear(marks_);
    for (int32_t y = rect.lTop; y <= rect.lBottom; ++y) {
      // Indices are shifted by one for the border: pixel (0, 0) is stored at [1][1], and its
      // neighbourhood starts at [0][0].
      for (int32_t x = rect.lLeft; x <= rect.lRight; ++x) marks_[y + 1][x + 1] = is_extracted(x, y);
    }
  }

  // For a pixel of the image. On the edge of the tool's bounds its neighbours are not consulted.
  bool Shows(int32_t x, int32_t y) const {
    constexpr int kLeastNeighbours = 3;
    if (!marks_[y + 1][x + 1]) return false;
    // Starts at -1 to cancel the pixel itself, which the sum below includes. A marked pixel with
    // two marked neighbours sums to 2 and is dropped as a speck; with three it reaches 3 and
    // stays.
    int neighbours = -1;
    for (int32_t row = y; row < y + 3; ++row) neighbours += marks_[row][x] + marks_[row][x + 1] + marks_[row][x + 2];
    return neighbours >= kLeastNeighbours || !RectContains(inner_, x, y);
  }

 private:
  tsRECT inner_;
  uint8_t marks_[IMAGE_HEIGHT + 2][IMAGE_WIDTH + 2];  // With a border, so that every pixel has eight neighbours.
};

Extraction extraction;

void DrawGreyArea(uint16_t frame_color, Bgr mark) {
  const auto plane = DrawCoreCommon_GetInspectedImage();
  if (!plane) return;
  // The same condition guards the search and the filling, so Shows is never asked about marks left
  // by another search.
  if (WantsMoreThanOutline()) {
    extraction.Find(plane->stored.rect, [&](int32_t x, int32_t y) { return state.extracted[plane->At(x, y)]; });
  }
  DrawOverlay(frame_color, WantsMoreThanOutline(), [&](int32_t x, int32_t y) {
    if (extraction.Shows(x, y)) return mark;
    // With a gain table, the pixels that are not extracted are repainted in grey from the plane;
    // without one they stay as they are on the screen.
    return plane->gain_table ? GreyToBgr(plane->At(x, y)) : kKeepPixel;
  });
}

void DrawColorArea(uint16_t frame_color, Bgr mark) {
  const auto plane = DrawCoreCommon_GetDisplayImage();
  if (!plane) return;
  if (state.ShowsOverlay()) {
    extraction.Find(plane->rect, [&](int32_t x, int32_t y) { return state.extracted[*plane->Address(x, y)]; });
  }
  if (state.display_pattern == VsaDisplayPattern::ImageOverlay) {
    DrawOverlay(frame_color, true, [&](int32_t x, int32_t y) {
      // The image overlay works the other way round: extracted pixels keep their picture and the
      // rest are dimmed. The rectangle is tested before Address is called for the pixel.
      if (extraction.Shows(x, y) || !RectContains(plane->rect, x, y)) return kKeepPixel;
      return GreyToBgr(state.dimming[*plane->Address(x, y)]);
    });
  } else {
    DrawOverlay(frame_color, state.ShowsOverlay(),
                [mark](int32_t x, int32_t y) { return extraction.Shows(x, y) ? mark : kKeepPixel; });
  }
}

void DrawArea(uint16_t frame_color, uint16_t mark_color) {
  (state.IsColorCamera() ? DrawColorArea : DrawGreyArea)(frame_color, Rgb565ToBgr(mark_color));
}

bool DrawCoreSensorShape_IsRegionInSearchArea() {
  if (state.active_type == VsaType::Count) return true;
  const auto corners = DrawCoreCommon_GetItemCorners(state.regions.items[0]);
  // A region without corners gives false, which makes the caller test each pixel against the spans
  // instead.
  return corners && std::ranges::all_of(*corners, [](tsPOINTN corner) {
           return state.search_spans.Contains(corner.nX / COORDINATESCALING, corner.nY / COORDINATESCALING);
         });
}

void DrawCoreSensorShape_DrawModelPoints(uint16_t color) {
  tsRECT box = GUILibIF_RectToPixel(state.region_bounds);
  GUILibIF_IntersectRect(box, DrawCoreCommon_GetVisibleImageRect());
  const auto draw = [&](int32_t x, int32_t y) {
    // The box is tested first, so the label map and the spans are asked only about visible pixels
    // within the tool's bounds.
    if (RectContains(box, x, y) && IsInsideLabel(state.tool_labels.At(x, y)) && state.search_spans.Contains(x, y)) {
      DrawCoreCommon_DrawPixelInImage(x, y, color);
    }
  };

  const size_t detections = DrawCoreCommon_GetDetectionCount(state.active_vsa);
  const auto positions = DrawCoreCommon_GetDetectionPositions(state.active_vsa, detections);
  const auto angles = DrawCoreCommon_GetDetectionAngles(state.active_vsa, detections);
  for (size_t index = 0; index < state.regions.count; ++index) {
    const tsPOINTN position = Geometry_Signed(positions[index]);
    for (const tsPOINTN point : state.model_points.Points()) {
      // Each point is turned about the model's origin first and moved afterwards; the other order
      // would swing it around the image's origin.
      const tsPOINTN turned = Geometry_RotatePoint(angles[index], point);
      // Only the detected position is scaled down here; the offset and the turned point are added
      // as whole pixels.
      const int32_t x = position.nX / COORDINATESCALING + state.model_points.offset.lX + turned.nX;
      const int32_t y = position.nY / COORDINATESCALING + state.model_points.offset.lY + turned.nY;
      // Each point becomes a block of two by two pixels: one that lands on (10, 20) covers x 10 to
      // 11 and y 20 to 21.
      draw(x, y);
      draw(x + 1, y);
      draw(x, y + 1);
      draw(x + 1, y + 1);
    }
  }
}

}  // namespace

void DrawCoreSensorShape_DrawAreaSetting() { DrawArea(OverlayColor::Amber, OverlayColor::Green); }

void DrawCoreSensorShape_DrawAreaResult() {
  const bool ok = DrawCoreCommon_GetVsaResult(state.active_vsa) == Judgement::Ok;
  // A judgement other than Ok gives red, and the frame and the extracted pixels share the colour.
  const uint16_t color = ok ? OverlayColor::Green : OverlayColor::Red;
  DrawArea(color, color);
}

void DrawCoreSensorShape_DrawShapeSetting() {
  const auto plane = DrawCoreCommon_GetDisplayMonoImage();
  if (!plane) return;
  DrawOverlay(OverlayColor::Amber, WantsMoreThanOutline(), [&](int32_t x, int32_t y) {
    // The edge labels outrank the picture, so grey appears only where a pixel is neither a kept
    // nor an erased edge.
    const uint8_t edge = state.edge_labels.At(x, y);
    if (edge == EdgeLabel::Kept) return Rgb565ToBgr(OverlayColor::Green);
    return edge == EdgeLabel::Erased ? Rgb565ToBgr(OverlayColor::Yellow) : GreyToBgr(plane->At(x, y));
  });
}

void DrawCoreSensorShape_DrawShapeResult() {
  const auto plane = DrawCoreCommon_GetInspectedImage();
  if (!plane) return;
  // The colour follows the label that the frame was rasterised with, whereas area tools ask for
  // the judgement itself.
  const uint16_t color = state.frame_label == RegionLabelMap::OkFrame ? OverlayColor::Green : OverlayColor::Red;
  // Worked out once for the whole region: when it is true, the test of each pixel against the
  // search spans is skipped.
  const bool contained = DrawCoreSensorShape_IsRegionInSearchArea();
  DrawOverlay(color, WantsMoreThanOutline(), [&](int32_t x, int32_t y) {
    return contained || state.search_spans.Contains(x, y) ? GreyToBgr(plane->At(x, y)) : kKeepPixel;
  });
  if (state.ShowsOverlay()) DrawCoreSensorShape_DrawModelPoints(color);
}

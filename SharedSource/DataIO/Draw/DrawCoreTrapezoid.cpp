/*
 * Finds the pixels of a picture-size area that keystone correction leaves without a picture. Each
 * corrected pixel is mapped back to its source, and it is black when that source lies outside the
 * area. CurrentKeystone builds the mapping from the system setting and the sensor's calibration,
 * ForEachBlackPixel runs the test, and its callers paint the pixel, clear its thumbnail cell or
 * compare it with the active tool's region. Without a usable correction no pixel counts as black.
 */
#include "SharedSource/DataIO/Draw/DrawCoreTrapezoid.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/RenderState.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

const RenderState& state = DrawCore_RenderState;

// The picture plane, tilted by the angle of the correction and seen from the lens.
struct Keystone {
  // The pixel of the uncorrected picture that lands on (x, y).
  tsPOINT SourceOf(int32_t x, int32_t y) const {
    constexpr float kMiddleX = IMAGE_WIDTH / 2;
    constexpr float kMiddleY = IMAGE_HEIGHT / 2;
    // Offsets are measured from pixel centres, so the two middle columns lie at -0.5 and 0.5 and
    // the mapping is symmetrical.
    const float dx = static_cast<float>(x) + 0.5f - kMiddleX;
    const float dy = static_cast<float>(y) + 0.5f - kMiddleY;
    const float along = (horizontal ? dx : dy) * cosine * scale;
    const float across = (horizontal ? dy : dx) * scale;
    // Multiplied by distance below, this gives the perspective ratio: 1 on the middle line, less
    // on the side that tilts away and more on the other.
    const float depth = 1 / (along * tangent + distance);
    const auto pixel = [&](float offset, float middle) {
      const float position = offset * distance * depth + middle - 0.5f;
      // Near the horizon the position can grow beyond what an integer holds, and converting it
      // would be undefined. SHORT_MAX stands for such a source and lies far outside the image.
      return std::abs(position) <= SHORT_MAX ? static_cast<int32_t>(position) : SHORT_MAX;
    };
    return {pixel(horizontal ? along : across, kMiddleX), pixel(horizontal ? across : along, kMiddleY)};
  }

  bool horizontal;
  float distance;  // Of the lens, in pixels.
  float tangent;
  float cosine;
  float scale;  // Keeps the near edge of the picture within the image.
};

// Nothing without a correction, or when the sensor's calibration gives no usable one.
std::optional<Keystone> CurrentKeystone() {
  const tsTRAPEZOID_ADJUST& adjust = CommData_SystemSetting.sSetup.sTrapezoidAdjust;
  const tsTRAPEZOID_PROOF& proof = CommData_SystemInfo.sProof.sTrapezoidProof;
  const bool horizontal = adjust.byCorrectSkewDir == SkewDirection::Horizontal;
  if (!horizontal && adjust.byCorrectSkewDir != SkewDirection::Vertical) return std::nullopt;
  const int32_t angle = horizontal ? adjust.nHorizontalAngle : -adjust.nVerticalAngle;
  if (angle < CORRECT_SKEW_ANGLE_MIN || angle > CORRECT_SKEW_ANGLE_MAX) return std::nullopt;
  if (proof.wCmosShortSideLength == 0) return std::nullopt;

  // The lens distance is converted to whole pixels here. A very short one becomes 0 and is
  // rejected below, as it would leave no perspective to compute.
  const float distance = static_cast<uint16_t>(proof.wFocusDistance * IMAGE_HEIGHT / proof.wCmosShortSideLength);
  const double radians = GUILibIF_AngleToRadian(angle);
  const auto tangent = static_cast<float>(std::tan(radians));
  // The change in depth at the outermost pixel centre, half a pixel short of the picture's edge.
  const float rise = ((horizontal ? IMAGE_WIDTH : IMAGE_HEIGHT) / 2 - 0.5f) * tangent;
  // Equality would make one of the two divisors below zero.
  if (distance == 0 || distance == std::abs(rise)) return std::nullopt;
  // The smaller ratio wins: a distance of 400 and a rise of 100 give 400 / 500 = 0.8 and 400 / 300
  // = 1.33, so the scale is 0.8.
  return Keystone{horizontal, distance, tangent, static_cast<float>(std::cos(radians)),
                  std::min(distance / (distance + rise), distance / (distance - rise))};
}

template <typename Visit>
void ForEachBlackPixel(const tsRECT_AREA& area, Visit visit) {
  const tsRECT edges = GUILibIF_CenterSizeToRect(area);
  // An area with the image's centre strictly inside it is taken as filled, which spares the walk
  // over its pixels.
  if (RectContains(GrownRect(edges, -1), kImageCenterXTenths, kImageCenterYTenths)) return;
  const auto keystone = CurrentKeystone();
  if (!keystone) return;

  // Truncation can move a source one pixel up or to the left.
  tsRECT pixels = GUILibIF_RectToPixel(edges);
  // Taken before the clipping, so that sources are compared with the whole area and not just its
  // part within the image.
  const tsRECT filled = {pixels.lLeft - 1, pixels.lTop - 1, pixels.lRight, pixels.lBottom};
  GUILibIF_IntersectRect(pixels, kImagePixels);
  for (int32_t y = pixels.lTop; y <= pixels.lBottom; ++y) {
    for (int32_t x = pixels.lLeft; x <= pixels.lRight; ++x) {
      const tsPOINT source = keystone->SourceOf(x, y);
      if (!RectContains(filled, source.lX, source.lY)) visit(x, y);
    }
  }
}

bool IsOnSearchFrame(int32_t x, int32_t y) {
  const SearchSpans& spans = state.search_spans;
  if (!spans.shown || y < spans.first_row - 1 || y > spans.last_row + 1) return false;
  const int32_t row = std::clamp(y, spans.first_row, spans.last_row);
  const int32_t before = spans.First(row) - 1;
  const int32_t after = spans.Last(row) + 1;
  // Beside the area only the two end pixels belong to the frame; above and below it the whole
  // stretch does. With a first row 5 spanning x 10 to 20, row 5 matches x 9 and 21, and row 4
  // matches 9 to 21.
  return row == y ? x == before || x == after : x >= before && x <= after;
}

template <typename Pixel>
void MaskThumbnail(const tsSCREEN_AREA& screen_area, std::span<Pixel> cells) {
  ForEachBlackPixel(screen_area.sArea, [cells](int32_t x, int32_t y) {
    // One black pixel is enough to clear its cell: pixel (7, 9) falls in column 1 of row 2, which
    // is index 161.
    cells[y / THUMBNAIL_RATIO * kThumbnailWidth + x / THUMBNAIL_RATIO] = 0;
  });
}

}  // namespace

void DrawCoreTrapezoid_DrawBlackArea() {
  ForEachBlackPixel(state.image_area, [](int32_t x, int32_t y) {
    // The label map is consulted only while tools are shown and it holds the active tool;
    // otherwise its contents must not spare any pixel.
    const bool shows_outline = state.ShowsTools() && state.HasActiveToolLabels();
    if (shows_outline && (IsFrameLabel(state.tool_labels.At(x, y)) || IsOnSearchFrame(x, y))) return;
    DrawCoreCommon_DrawPixel(x, y, OverlayColor::Black);
  });
}

void DrawCoreTrapezoid_MaskColorThumbnail(const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_COLOR_IMAGE& thumbnail) {
  MaskThumbnail<uint16_t>(screen_area, thumbnail.awThumbnailImageBuffer);
}

void DrawCoreTrapezoid_MaskMonoThumbnail(const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_MONO_IMAGE& thumbnail) {
  MaskThumbnail<uint8_t>(screen_area, thumbnail.abyThumbnailImageBuffer);
}

bool DrawCoreTrapezoid_IsVsaInBlackArea() {
  if (!state.HasActiveToolLabels()) return false;
  bool found = false;
  // The walk cannot be stopped from the callback, so hits are gathered over the whole area.
  ForEachBlackPixel(state.image_area,
                    [&found](int32_t x, int32_t y) { found |= IsInsideLabel(state.tool_labels.At(x, y)); });
  return found;
}

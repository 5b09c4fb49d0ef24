#include "SharedSource/DataIO/Draw/ViewMapping.h"

#include <algorithm>

#include "SharedSource/DataIO/Draw/GUILibIF.h"

namespace {

int32_t Quotient(int32_t value, float factor) { return static_cast<int32_t>(static_cast<float>(value) / factor); }

int32_t Product(int32_t value, float factor) { return static_cast<int32_t>(static_cast<float>(value) * factor); }

int32_t ViewPixels(uint32_t length) {
  return static_cast<int32_t>(std::min<uint32_t>(length / COORDINATESCALING, WORD_MAX));
}

// The position comes from the settings store, so it is kept where the arithmetic on it cannot overflow.
int32_t Offset(int32_t position, float factor) {
  const int32_t pixels = std::clamp(position / COORDINATESCALING, -WORD_MAX, WORD_MAX);
  return GUILibIF_RoundToInt(static_cast<float>(Quotient(pixels, factor)) * factor);
}

}  // namespace

ViewMapping ViewMapping::Of(const tsVIEW_STATE& view, const tsGUI_SYSTEM_INFO& settings) {
  const float scale = GUILibIF_GetZoomFactor(settings.zoom);
  return {.width = ViewPixels(view.width),
          .height = ViewPixels(view.height),
          .zoom = IsValidZoomCode(ToByte(settings.zoom)) ? settings.zoom : ZoomCode::Times1,
          .factor = scale,
          .half_pixels = Product(2, scale),
          .offset_x = Offset(settings.position_x, scale),
          .offset_y = Offset(settings.position_y, scale)};
}

tsRECT ViewMapping::VisibleImageRect() const {
  const bool shows_cut_column = zoom == ZoomCode::Times3 || (zoom == ZoomCode::Times1_5 && (offset_x - 1) % 3 == 0);
  return {Quotient(-offset_x, factor), Quotient(-offset_y, factor),
          Quotient(width - offset_x, factor) - (shows_cut_column ? 0 : 1), Quotient(height - offset_y, factor) - 1};
}

tsRECT ViewMapping::RectToScreen(const tsRECT& rect) const {
  const int32_t x = offset_x * COORDINATESCALING;
  const int32_t y = offset_y * COORDINATESCALING;
  return {Product(rect.lLeft, factor) + x, Product(rect.lTop, factor) + y, Product(rect.lRight, factor) + x,
          Product(rect.lBottom, factor) + y};
}

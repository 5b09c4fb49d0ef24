#include "SharedSource/DataIO/Draw/ViewMapping.h"

#include <algorithm>
#include <cmath>

#include "SharedSource/DataIO/Draw/GUILibIF.h"

namespace {

int32_t ViewPixels(uint32_t length) {
  return static_cast<int32_t>(std::min<uint32_t>(length / COORDINATESCALING, WORD_MAX));
}

// The position comes from the settings store, so it is kept where the arithmetic on it cannot overflow.
int32_t Offset(int32_t position, float factor) {
  const int32_t pixels = std::clamp(position / COORDINATESCALING, -WORD_MAX, WORD_MAX);
  return GUILibIF_RoundToInt(std::trunc(static_cast<float>(pixels) / factor) * factor);
}

}  // namespace

ViewMapping ViewMapping::Of(const tsVIEW_STATE& view, const tsGUI_SYSTEM_INFO& settings) {
  const float scale = GUILibIF_GetZoomFactor(settings.zoom);
  return {.width = ViewPixels(view.width),
          .height = ViewPixels(view.height),
          .zoom = IsValidZoomCode(ToByte(settings.zoom)) ? settings.zoom : ZoomCode::Times1,
          .factor = scale,
          .half_pixels = static_cast<int32_t>(2 * scale),
          .offset_x = Offset(settings.position_x, scale),
          .offset_y = Offset(settings.position_y, scale)};
}

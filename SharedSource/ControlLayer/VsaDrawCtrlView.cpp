// Scrolling and zooming the view, and putting it on the front end's canvas.

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/ImageData.h"

namespace {

using platform::Color;
using platform::PixelBox;
using platform::PixelSize;

// In screen pixels.
constexpr PixelSize kLabelPadding = {6, 2};
constexpr PixelSize kOverviewSize = {48, 36};
constexpr int32_t kOverviewMargin = 15;
constexpr int32_t kOverviewFrameWidth = 2;

constexpr Color kLabelBackground = {0xFF, 0xBA, 0x00};
constexpr Color kLabelInk = {0, 0, 0};
constexpr Color kOverviewFrame = {0xF8, 0xFC, 0xF8};
constexpr Color kOverviewImage = {0x28, 0x24, 0x28};
constexpr Color kOverviewVisiblePart = {0xB0, 0xAC, 0xB0};

tsSIZE ViewSize() {
  return {static_cast<int32_t>(GUIData_ViewState.width), static_cast<int32_t>(GUIData_ViewState.height)};
}

bool IsPositive(tsSIZE size) { return size.lCx > 0 && size.lCy > 0; }

// The frame buffer counts its sides in 16 bits, and its bytes must fit a 32-bit process.
bool FitsFrameBuffer(uint32_t width, uint32_t height) {
  // The division rounds down, so a side shorter than one pixel becomes 0 and is refused. The
  // product needs 64 bits: 65535 x 65535 is 4294836225, beyond INT32_MAX even before the bytes per
  // pixel are counted.
  const uint64_t columns = width / COORDINATESCALING;
  const uint64_t rows = height / COORDINATESCALING;
  return columns > 0 && columns <= UINT16_MAX && rows > 0 && rows <= UINT16_MAX &&
         columns * rows * RgbBuffer::kBytesPerPixel <= INT32_MAX;
}

// An image that is smaller than the view lies at its top left corner.
tsPOINT ClampOrigin(tsPOINT origin, tsSIZE view, tsSIZE image) {
  // The result is zero or negative. With a view of 1000 and an image of 3000 it stays between
  // -2000 and 0, so -2500 becomes -2000 and 50 becomes 0. With an image of 600 the inner max gives
  // at least 400, and the outer min must come last to pull that to 0.
  return {std::min(std::max(origin.lX, view.lCx - image.lCx), 0),
          std::min(std::max(origin.lY, view.lCy - image.lCy), 0)};
}

tsPOINT StoredOrigin() { return {GUIData_SystemInfo.position_x, GUIData_SystemInfo.position_y}; }

void StoreOrigin(tsPOINT origin) {
  GUIData_SystemInfo.position_x = origin.lX;
  GUIData_SystemInfo.position_y = origin.lY;
}

// Paints the whole box in the frame colour and then the inside over it, so the order of the two
// fills is what leaves a frame. A box of 48 x 36 keeps 44 x 32 inside.
bool FillFramedBox(platform::CanvasHandle canvas, const PixelBox& box, Color color) {
  const PixelBox inside = {box.left + kOverviewFrameWidth, box.top + kOverviewFrameWidth,
                           box.width - 2 * kOverviewFrameWidth, box.height - 2 * kOverviewFrameWidth};
  return platform::FillBox(canvas, box, kOverviewFrame) && platform::FillBox(canvas, inside, color);
}

// The part of the overview box that stands for what is in view.
PixelBox VisiblePartOf(const PixelBox& box, tsSIZE view, tsSIZE image) {
  const auto scale = [](int64_t position, int32_t image_length, int32_t box_length) {
    // Clamping first keeps the result within the box when the view reaches past the image. With an
    // image length of 6400 and a box length of 48, position 1600 gives 12.
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, image_length) * box_length / image_length);
  };
  const int64_t x = -int64_t{GUIData_SystemInfo.position_x};
  const int64_t y = -int64_t{GUIData_SystemInfo.position_y};
  const int32_t left = scale(x, image.lCx, box.width);
  const int32_t top = scale(y, image.lCy, box.height);
  // The size is the difference of two scaled edges, so rounding cannot push the far edge out of
  // the box. With the figures above and a view of 3200, the far edge is 4800, which gives 36, and
  // the width is 24.
  return {box.left + left, box.top + top, scale(x + view.lCx, image.lCx, box.width) - left,
          scale(y + view.lCy, image.lCy, box.height) - top};
}

}  // namespace

tsSIZE VsaDrawCtrl::ZoomedSize(ZoomCode zoom) {
  return {GUILibIF_ConvertZoom(ZoomCode::Times1, zoom, kImageWidthTenths),
          GUILibIF_ConvertZoom(ZoomCode::Times1, zoom, kImageHeightTenths)};
}

Result VsaDrawCtrl::SetDisplayPosition(int32_t x, int32_t y) {
  tsGUI_SYSTEM_INFO& settings = GUIData_SystemInfo;
  if (x == settings.position_x && y == settings.position_y) return Result::Ok;
  const tsSIZE view = ViewSize();
  if (RecordError(!IsPositive(view))) return Result::NotAllowed;

  const tsPOINT origin = ClampOrigin({x, y}, view, ZoomedSize(settings.zoom));
  if (SameBytes(origin, StoredOrigin())) return Result::Ok;
  StoreOrigin(origin);
  // Keeps the image point in the middle of the view, converted to Times1 so that it holds at any
  // zoom; SetZoomRate works the origin out from it again. With a view of 4000 and an origin of
  // -1000, the point is 3000 before conversion.
  settings.zoom_center_x = GUILibIF_ConvertZoom(settings.zoom, ZoomCode::Times1, view.lCx / 2 - origin.lX);
  settings.zoom_center_y = GUILibIF_ConvertZoom(settings.zoom, ZoomCode::Times1, view.lCy / 2 - origin.lY);
  return Result::Ok;
}

// Only computes the origin that suits the new zoom; neither of the two is stored here. For the
// zoom that is already set it returns Ok and leaves `origin` untouched, so the caller must have
// given it a value.
Result VsaDrawCtrl::SetZoomRate(ZoomCode zoom, tsPOINT& origin) const {
  const tsGUI_SYSTEM_INFO& settings = GUIData_SystemInfo;
  if (zoom == settings.zoom) return Result::Ok;
  const tsSIZE view = ViewSize();
  if (RecordError(!IsPositive(view))) return Result::NotAllowed;

  // The image point in the view's top left corner stays there.
  const auto convert = [&](int32_t view_length, uint32_t center) {
    const auto on_image = static_cast<int32_t>(std::min<uint32_t>(center, INT32_MAX));
    // Reverses the sum in SetDisplayPosition: half a view of 4000 less a centre of 3000 gives the
    // origin of -1000 at the present zoom, which is then scaled to the new one.
    const int32_t present = view_length / 2 - GUILibIF_ConvertZoom(ZoomCode::Times1, settings.zoom, on_image);
    return GUILibIF_ConvertZoom(settings.zoom, zoom, present);
  };
  origin = ClampOrigin({convert(view.lCx, settings.zoom_center_x), convert(view.lCy, settings.zoom_center_y)}, view,
                       ZoomedSize(zoom));
  return Result::Ok;
}

Result VsaDrawCtrl::SetDisplayAreaSize(uint32_t width, uint32_t height) {
  if (RecordError(!FitsFrameBuffer(width, height))) return Result::InvalidArgument;
  tsVIEW_STATE& view = GUIData_ViewState;
  const bool resized = width != view.width || height != view.height;
  view.width = width;
  view.height = height;
  // The new size must already be in the view state, because ViewSize reads it from there. Clamping
  // pulls the image back when a larger view would show space past its edge.
  StoreOrigin(ClampOrigin(StoredOrigin(), ViewSize(), ZoomedSize(GUIData_SystemInfo.zoom)));
  if (resized) DrawCore_Draw();
  return Result::Ok;
}

Result VsaDrawCtrl::Draw(platform::CanvasHandle canvas, bool skip_render) const {
  if (RecordError(!canvas)) return Result::NotAllowed;
  if (!skip_render) DrawCore_Draw();
  const RgbBuffer& buffer = ImageData_RgbBuffer;
  if (RecordError(!buffer.pixels)) return Result::NotAllowed;
  const platform::Frame frame = {buffer.Bytes(), {buffer.width, buffer.height}};
  return RecordError(!platform::PresentFrame(canvas, frame, PlaceLabel())) ? Result::NotAllowed : Result::Ok;
}

std::optional<platform::Label> VsaDrawCtrl::PlaceLabel() const {
  const std::u16string_view text = label_.data();
  const auto area = DrawCore_GetDistinctionArea();
  if (!GUIData_ViewState.picture_size_editing || !area || !font_ || text.empty()) return std::nullopt;

  const PixelSize size = font_->Measure(text);
  const PixelBox box = {area->left / COORDINATESCALING, area->top / COORDINATESCALING, size.width + kLabelPadding.width,
                        size.height + kLabelPadding.height};
  // A label that does not fit the area is left out rather than cut. Text of 40 x 12 pixels needs
  // 46 x 14 with its padding.
  if (box.width > area->width / COORDINATESCALING || box.height > area->height / COORDINATESCALING) return std::nullopt;
  return platform::Label{*font_, text, box, kLabelBackground, kLabelInk};
}

Result VsaDrawCtrl::DrawOverview(platform::CanvasHandle canvas) const {
  if (RecordError(!canvas)) return Result::NotAllowed;
  if (GUIData_ViewState.source == DisplaySource::None) return Result::Ok;
  const tsSIZE view = ViewSize();
  if (RecordError(!IsPositive(view))) return Result::NotAllowed;
  const tsSIZE image = ZoomedSize(GUIData_SystemInfo.zoom);
  const bool wider = image.lCx > view.lCx;
  const bool taller = image.lCy > view.lCy;
  if (!wider && !taller) return Result::Ok;
  const auto canvas_size = platform::GetCanvasSize(canvas);
  if (RecordError(!canvas_size)) return Result::NotAllowed;

  // The second margin leaves room for the front end's scroll bar.
  const PixelBox box = {canvas_size->width - kOverviewMargin * (taller ? 2 : 1) - kOverviewSize.width,
                        canvas_size->height - kOverviewMargin * (wider ? 2 : 1) - kOverviewSize.height,
                        kOverviewSize.width, kOverviewSize.height};
  const bool drawn = FillFramedBox(canvas, box, kOverviewImage) &&
                     FillFramedBox(canvas, VisiblePartOf(box, view, image), kOverviewVisiblePart);
  return RecordError(!drawn) ? Result::NotAllowed : Result::Ok;
}

Result VsaDrawCtrl::SetFont(std::u16string_view text, std::u16string_view face, int32_t height, int32_t weight) {
  font_ = platform::Font::Create(face, height, weight);
  if (RecordError(!font_)) return Result::NotAllowed;
  // Clearing first supplies the terminator, since copy writes none and PlaceLabel reads up to the
  // first zero. Longer text is cut at kMaxLabelLength, so label_ needs room for at least one
  // character more.
  label_ = {};
  text.copy(label_.data(), kMaxLabelLength);
  return Result::Ok;
}

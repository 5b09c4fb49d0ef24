/*
 * Converts regions between their forms (centre and size, inclusive edges, corner points, packed
 * lists) and lengths between screen, image and whole pixels. Bounds are built in layers: an item
 * gives its corners, the corners give a rectangle, and rectangles are joined up to those of a
 * whole bank. List items vary in length with their type, so each access walks the buffer from its
 * start, and an unknown type on the way ends it. Functions that may find nothing return an empty
 * optional, a null pointer or false.
 */
#include "SharedSource/DataIO/Draw/GUILibIF.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace {

// The edges name the first and last pixel, so they lie one pixel less than the size apart. A
// centre of 1595 and a width of 3200 give a half width of 1595 and edges of 0 and 3190.
tsRECT RectAround(int32_t center_x, int32_t center_y, const tsRECT_AREA& area) {
  const int32_t half_width = (area.wWidth - kPixel) / 2;
  const int32_t half_height = (area.wHeight - kPixel) / 2;
  return {center_x - half_width, center_y - half_height, center_x + half_width, center_y + half_height};
}

// Takes 64 bits because callers pass the difference of two 32-bit values, which might not fit in
// 32.
int32_t Unzoomed(int64_t value) {
  return GUILibIF_RoundToInt(static_cast<float>(value) / GUILibIF_GetZoomFactor(GUIData_SystemInfo.zoom));
}

// 0 for a type that a list cannot hold.
size_t BodySize(uint8_t vector_type) {
  if (vector_type == VectorType::Rectangle) return sizeof(tsVECTORAREAITEMRECTANGLE);
  return vector_type == VectorType::Circle ? sizeof(tsVECTORAREAITEMCIRCLE) : 0;
}

// Where the list's buffer goes on after `count` items.
std::optional<size_t> OffsetAfter(const tsVECTORAREAITEMS& list, size_t count) {
  // Leaves room for one item behind a full list, where GUILibIF_EndVectorItems writes its end
  // mark.
  static_assert((MAX_VECTORITEM_COUNT + 1) * sizeof(tsVECTORAREAITEM) <= sizeof(list.adwBuffer));
  // A count equal to the maximum is allowed here, as it gives the end of a full list. OffsetOfItem
  // refuses it as an index.
  if (count > MAX_VECTORITEM_COUNT) return std::nullopt;
  size_t offset = 0;
  for (size_t index = 0; index < count; ++index) {
    // The first byte of an item is its type, which tells how long the body is. For a circle
    // followed by a rectangle, the next item starts after two headers and one body of each kind.
    const size_t body_size = BodySize(BytesOf(list.adwBuffer)[offset]);
    if (body_size == 0) return std::nullopt;
    offset += sizeof(tsVECTORAREAITEMHEADER) + body_size;
  }
  return offset;
}

std::optional<size_t> OffsetOfItem(const tsVECTORAREAITEMS& list, size_t index) {
  return index < MAX_VECTORITEM_COUNT ? OffsetAfter(list, index) : std::nullopt;
}

void JoinItem(tsRECT& bounds, const tsVECTORAREAITEM& item) {
  if (const auto item_bounds = GUILibIF_GetVectorItemBounds(item)) GUILibIF_UnionRect(bounds, *item_bounds);
}

void JoinTool(tsRECT& bounds, const tsBANK_SETTING_VSA& tool) {
  const tsVECTORAREAITEM* region = GUILibIF_GetToolRegionItem(tool.sRegisterSetting);
  if (!region) return;
  if (!region->sHeader.byMaximizeRegion) JoinItem(bounds, *region);

  // A pattern tool contributes its search area and an area tool its masks, so the function ends
  // here for the former.
  if (IsPatternVsa(tool.sRegisterSetting.bySensorType)) {
    const tsVECTORAREAITEM search_area = GUILibIF_GetToolSearchItem(tool.sOperationSetting.sShape);
    if (!search_area.sHeader.byMaximizeRegion) JoinItem(bounds, search_area);
    return;
  }
  const tsVECTORAREAITEMS& masks = tool.sRegisterSetting.sArea.sTemplateMaskVectorItems;
  for (size_t index = 0; index < GUILibIF_CountVectorItems(masks); ++index) {
    const auto mask = GUILibIF_GetVectorItem(masks, index);
    // A mask counts here when its `byValid` is 0. One that cannot be read is passed over.
    if (mask && !mask->sHeader.byValid) JoinItem(bounds, *mask);
  }
}

}  // namespace

int16_t GUILibIF_WrapAngle(int32_t angle) {
  // The remainder has the sign of the angle and stays within one full turn, so a single correction
  // is enough: 1900 becomes -1700, and -1800 becomes 1800.
  angle %= kFullTurn;
  if (angle > kHalfTurn) angle -= kFullTurn;
  if (angle <= -kHalfTurn) angle += kFullTurn;
  return static_cast<int16_t>(angle);
}

int32_t GUILibIF_RoundToInt(float value) {
  const double shifted = value >= 0 ? value + 0.5f : value - 0.5f;
  // Clamped as a double, because a float cannot hold INT32_MAX exactly and would round it up to a
  // value that the cast cannot represent. Truncation after adding the half turns 2.5 into 3 and
  // -2.5 into -3.
  return static_cast<int32_t>(std::clamp<double>(shifted, INT32_MIN, INT32_MAX));
}

// Rounded before scaling, so the result is a multiple of one degree: 0.5 radian is 28.6 degrees
// and gives 290.
int32_t GUILibIF_RadianToAngle(float radians) { return GUILibIF_RoundToInt(radians * 180 / kDisplayPi) * ANGLESCALING; }

float GUILibIF_AngleToRadian(int32_t angle) { return static_cast<float>(angle) * kDisplayPi / kHalfTurn; }

int16_t GUILibIF_DirectionOf(int32_t dx, int32_t dy) {
  // Rounding can reach -1800, for instance at (-1000, -1), and wrapping turns that into 1800, so
  // each direction has one value.
  return GUILibIF_WrapAngle(GUILibIF_RadianToAngle(static_cast<float>(std::atan2(dy, dx))));
}

bool GUILibIF_IsAngleBetween(int32_t angle, int32_t from, int32_t to) {
  angle = GUILibIF_WrapAngle(angle);
  from = GUILibIF_WrapAngle(from);
  to = GUILibIF_WrapAngle(to);
  // From 1700 to -1700 the range crosses the half turn, and one of the two tests is enough: 1750
  // is inside and 0 is outside.
  return from < to ? angle >= from && angle <= to : angle >= from || angle <= to;
}

int16_t GUILibIF_Distance(tsPOINTN from, tsPOINT to) {
  // The subtraction is done in 64 bits, as a far point could overflow 32.
  const auto dx = static_cast<float>(int64_t{to.lX} - from.nX);
  const auto dy = static_cast<float>(int64_t{to.lY} - from.nY);
  return static_cast<int16_t>(std::min<float>(std::sqrt(dx * dx + dy * dy), SHORT_MAX));
}

void GUILibIF_UnionRect(tsRECT& rect, const tsRECT& other) {
  rect = {std::min(rect.lLeft, other.lLeft), std::min(rect.lTop, other.lTop), std::max(rect.lRight, other.lRight),
          std::max(rect.lBottom, other.lBottom)};
}

tsRECT GUILibIF_CenterSizeToRect(const tsRECT_AREA& area) { return RectAround(area.wCx, area.wCy, area); }

tsRECT GUILibIF_CenterSizeToRectSigned(const tsRECT_AREA& area) {
  // The fields are unsigned, so a centre of -50 is stored as 65486. Reading it as signed brings
  // back -50, where GUILibIF_CenterSizeToRect would place the area far to the right.
  return RectAround(static_cast<int16_t>(area.wCx), static_cast<int16_t>(area.wCy), area);
}

tsRECT_AREA GUILibIF_RectToCenterSize(const tsRECT& rect) {
  // Reverses RectAround: edges of 0 and 3190 give a centre of 1595 and a size of 3200. A negative
  // centre wraps around in the unsigned field, and only the signed conversion reads it back.
  return {static_cast<uint16_t>((rect.lLeft + rect.lRight) / 2), static_cast<uint16_t>((rect.lTop + rect.lBottom) / 2),
          static_cast<uint16_t>(rect.lRight - rect.lLeft + kPixel),
          static_cast<uint16_t>(rect.lBottom - rect.lTop + kPixel)};
}

tsVECTORAREAITEMRECTANGLE GUILibIF_RectToCenterSizeNoAngle(const tsRECT& rect) {
  return GUILibIF_CopyCenterSize(GUILibIF_RectToCenterSize(rect));
}

tsVECTORAREAITEMRECTANGLE GUILibIF_CopyCenterSize(const tsRECT_AREA& area) {
  return {.sCenterPosition = {area.wCx, area.wCy}, .wWidth = area.wWidth, .wHeight = area.wHeight};
}

tsPOINT GUILibIF_PointToPixel(tsPOINT point) { return {point.lX / kPixel, point.lY / kPixel}; }

tsRECT GUILibIF_RectToPixel(const tsRECT& rect) {
  return {rect.lLeft / kPixel, rect.lTop / kPixel, rect.lRight / kPixel, rect.lBottom / kPixel};
}

int32_t GUILibIF_SnapTo2Pixels(int32_t value) {
  // Adds half a step away from zero and then truncates: 27 becomes 20, 30 becomes 40 and -30
  // becomes -40.
  return (value >= 0 ? value + kPixel : value - kPixel) / (2 * kPixel) * (2 * kPixel);
}

int32_t GUILibIF_SnapToPixelCenter(int32_t value) {
  // Truncation goes towards zero, so the half pixel takes the sign of the value: 27 gives 25 and
  // -27 gives -25.
  return value / kPixel * kPixel + (value >= 0 ? kPixel / 2 : -kPixel / 2);
}

float GUILibIF_GetZoomFactor(ZoomCode zoom) {
  constexpr float kFactors[] = {1, 1.5f, 2, 3};
  // The factor is at least 1, so callers divide by it without a check.
  return IsValidZoomCode(ToByte(zoom)) ? kFactors[ToByte(zoom)] : 1;
}

int32_t GUILibIF_ConvertZoom(ZoomCode from, ZoomCode to, int32_t value) {
  // Rounded once, after both steps: 30 at a zoom of 1.5 is 20 in the image and 60 at a zoom of 3.
  return GUILibIF_RoundToInt(static_cast<float>(value) / GUILibIF_GetZoomFactor(from) * GUILibIF_GetZoomFactor(to));
}

tsPOINT GUILibIF_DisplayToImagePoint(tsPOINT point) {
  // The position is in screen units, so it comes off before the division: 350 with a position of
  // 50 and a zoom of 3 gives 100. A size has no position to take off.
  return {Unzoomed(int64_t{point.lX} - GUIData_SystemInfo.position_x),
          Unzoomed(int64_t{point.lY} - GUIData_SystemInfo.position_y)};
}

tsSIZE GUILibIF_DisplayToImageSize(tsSIZE size) { return {Unzoomed(size.lCx), Unzoomed(size.lCy)}; }

std::optional<tsVECTORAREAITEM> GUILibIF_MakeVectorItem(const tsVECTORAREAITEMHEADER& header,
                                                        std::span<const uint8_t> body) {
  const size_t body_size = BodySize(header.byVectorType);
  if (body_size == 0 || body.size() < body_size) return std::nullopt;
  tsVECTORAREAITEM item = {.sHeader = header};
  // A circle's body is written through `sRectangle` too. Bytes that the body does not fill stay
  // zero, so equal items also compare equal as bytes.
  std::ranges::copy(body.first(body_size), WritableBytesOf(item.sRectangle).begin());
  return item;
}

std::optional<tsVECTORAREAITEM> GUILibIF_GetVectorItem(const tsVECTORAREAITEMS& list, size_t index) {
  const auto offset = OffsetOfItem(list, index);
  tsVECTORAREAITEMHEADER header;
  if (!offset || !ReadRecord(header, BytesOf(list.adwBuffer), *offset)) return std::nullopt;
  return GUILibIF_MakeVectorItem(header, BytesOf(list.adwBuffer).subspan(*offset + sizeof(header)));
}

bool GUILibIF_SetVectorItem(tsVECTORAREAITEMS& list, size_t index, const tsVECTORAREAITEM& item) {
  const auto offset = OffsetOfItem(list, index);
  if (!offset) return false;
  // Writing an item drops all that followed: setting item 1 of five leaves a list of two. Fill a
  // list in ascending order, because the offset is found by walking over the items before.
  list.byCount = static_cast<uint8_t>(index + 1);
  // Copies the full item size whatever the type. The next item starts where this type's body ends
  // and may overwrite the tail.
  std::ranges::copy(BytesOf(item), WritableBytesOf(list.adwBuffer).subspan(*offset).begin());
  return true;
}

bool GUILibIF_EndVectorItems(tsVECTORAREAITEMS& list, size_t count) {
  const auto offset = OffsetAfter(list, count);
  if (!offset) return false;
  list.byCount = static_cast<uint8_t>(count);
  // Overwrites the space of one item, so that no remnant of a removed item directly follows the
  // last one.
  std::ranges::fill(WritableBytesOf(list.adwBuffer).subspan(*offset, sizeof(tsVECTORAREAITEM)), BYTE_MAX);
  return true;
}

size_t GUILibIF_CountVectorItems(const tsVECTORAREAITEMS& list) {
  return list.byCount <= MAX_VECTORITEM_COUNT ? list.byCount : 0;
}

std::optional<ItemCorners> DrawCoreCommon_GetItemCorners(const tsVECTORAREAITEM& item) {
  // A centre on a pixel border is reported, but the corners are good enough to draw with.
  if (item.sHeader.byVectorType == VectorType::Rectangle) {
    ItemCorners corners;
    RecordError(Region_GetRectCorners(item.sRectangle, corners) != VisionResult::Ok);
    return corners;
  }
  if (RecordError(item.sHeader.byVectorType != VectorType::Circle)) return std::nullopt;
  tsREGIONN box;
  RecordError(Region_GetCircleBounds(item.sCircle, box) != VisionResult::Ok);
  // Clockwise on the screen from the bottom right, with y growing downwards.
  return ItemCorners{
      {{box.nRight, box.nBottom}, {box.nLeft, box.nBottom}, {box.nLeft, box.nTop}, {box.nRight, box.nTop}}};
}

tsRECT GUILibIF_GetPointsBounds(const ItemCorners& points) {
  // Starts from the inverted limits of the 16-bit coordinates, so the first point sets all four
  // edges, even if it lies off the image.
  tsRECT bounds = {SHORT_MAX, SHORT_MAX, SHORT_MIN, SHORT_MIN};
  for (const auto [x, y] : points) GUILibIF_UnionRect(bounds, {x, y, x, y});
  return bounds;
}

std::optional<tsRECT> GUILibIF_GetVectorItemBounds(const tsVECTORAREAITEM& item) {
  const auto corners = DrawCoreCommon_GetItemCorners(item);
  if (!corners) return std::nullopt;
  return GUILibIF_GetPointsBounds(*corners);
}

const tsVECTORAREAITEM* GUILibIF_GetToolRegionItem(const tsSENSORREGISTERSETTING& setting) {
  if (IsPatternVsa(setting.bySensorType)) return &setting.sShape.sTemplateVector;
  return IsAreaVsa(setting.bySensorType) ? &setting.sArea.sTemplateVector : nullptr;
}

tsVECTORAREAITEM* GUILibIF_GetToolRegionItem(tsSENSORREGISTERSETTING& setting) {
  // `as_const` selects the other overload; without it the function would call itself. Removing
  // const again is allowed because the caller's setting is not const.
  return const_cast<tsVECTORAREAITEM*>(GUILibIF_GetToolRegionItem(std::as_const(setting)));
}

tsVECTORAREAITEM GUILibIF_GetToolSearchItem(const tsSHAPESENSOROPERATIONSETTING& operation) {
  // The item is a copy, so changing it does not change the setting.
  return {.sHeader = operation.sSearchAreaHeader, .sRectangle = operation.sSearchAreaBody};
}

tsRECT GUILibIF_GetBankRegionBounds(const tsBANK_SETTING_ALL& bank) {
  tsRECT bounds = kEmptyBounds;
  const tsLIGHT_ADJUST_SETTING& light_adjust = bank.sBankSettingCommon.sLightAdjust;
  if (light_adjust.byEnable) GUILibIF_UnionRect(bounds, GUILibIF_CenterSizeToRect(light_adjust.sArea));
  for (const tsBANK_SETTING_VSA& tool : bank.asBankSettingVsa) JoinTool(bounds, tool);
  return bounds;
}

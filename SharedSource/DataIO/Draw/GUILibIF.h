// The geometry that drawing and editing share. Coordinates are in 0.1 image pixel and angles in 0.1 degree, unless a
// function says otherwise. A tsRECT is inclusive: it names its first and its last pixel, so the whole image is
// {0, 0, 3190, 2390}. Nothing here keeps any state.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Common/Records/Bank.h"
#include "Common/Records/Geometry.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Model/GUIData.h"

// One step below the nearest float. The display and the mouse must both use this value to agree on pixels.
inline constexpr float kDisplayPi = 3.1415925f;

// The bounds of nothing: joining a rectangle of the image to them gives that rectangle.
inline constexpr tsRECT kEmptyBounds = {SCREEN_AREA_WIDTH_COORDINATE_MAX, SCREEN_AREA_HEIGHT_COORDINATE_MAX, 0, 0};

// The whole image, in 0.1 pixel and in pixels.
inline constexpr tsRECT kImageBox = {SCREEN_AREA_WIDTH_COORDINATE_MIN, SCREEN_AREA_HEIGHT_COORDINATE_MIN,
                                     SCREEN_AREA_WIDTH_COORDINATE_MAX, SCREEN_AREA_HEIGHT_COORDINATE_MAX};
inline constexpr tsRECT kImagePixels = {0, 0, IMAGE_WIDTH - 1, IMAGE_HEIGHT - 1};

using ItemCorners = std::array<tsPOINTN, 4>;

constexpr bool IsEmptyRect(const tsRECT& rect) { return rect.lLeft > rect.lRight || rect.lTop > rect.lBottom; }

constexpr bool RectContains(const tsRECT& rect, int32_t x, int32_t y) {
  return x >= rect.lLeft && x <= rect.lRight && y >= rect.lTop && y <= rect.lBottom;
}

constexpr tsRECT GrownRect(const tsRECT& rect, int32_t margin) {
  return {rect.lLeft - margin, rect.lTop - margin, rect.lRight + margin, rect.lBottom + margin};
}

// The same direction, from -1799 to 1800.
int16_t GUILibIF_WrapAngle(int32_t angle);

// Halves go away from zero.
int32_t GUILibIF_RoundToInt(float value);

// Rounded to whole degrees.
int32_t GUILibIF_RadianToAngle(float radians);
float GUILibIF_AngleToRadian(int32_t angle);

// The direction of (dx, dy), rounded to whole degrees and wrapped; 0 for no distance.
int16_t GUILibIF_DirectionOf(int32_t dx, int32_t dy);

// Both ends count. A range that does not rise runs across the half turn, so equal ends take in every angle.
bool GUILibIF_IsAngleBetween(int32_t angle, int32_t from, int32_t to);

// Truncated, and at most SHORT_MAX.
int16_t GUILibIF_Distance(tsPOINTN from, tsPOINT to);

// Each changes `rect`.
constexpr void GUILibIF_IntersectRect(tsRECT& rect, const tsRECT& other) {
  rect = {std::max(rect.lLeft, other.lLeft), std::max(rect.lTop, other.lTop), std::min(rect.lRight, other.lRight),
          std::min(rect.lBottom, other.lBottom)};
}
void GUILibIF_UnionRect(tsRECT& rect, const tsRECT& other);

tsRECT GUILibIF_CenterSizeToRect(const tsRECT_AREA& area);

// For an area whose centre may have been dragged to the left of the image or above it.
tsRECT GUILibIF_CenterSizeToRectSigned(const tsRECT_AREA& area);

tsRECT_AREA GUILibIF_RectToCenterSize(const tsRECT& rect);

// Each gives an upright rectangle.
tsVECTORAREAITEMRECTANGLE GUILibIF_RectToCenterSizeNoAngle(const tsRECT& rect);
tsVECTORAREAITEMRECTANGLE GUILibIF_CopyCenterSize(const tsRECT_AREA& area);

// To whole pixels, truncating towards zero.
tsPOINT GUILibIF_PointToPixel(tsPOINT point);
tsRECT GUILibIF_RectToPixel(const tsRECT& rect);

// The nearest multiple of two pixels.
int32_t GUILibIF_SnapTo2Pixels(int32_t value);

// The middle of the pixel that holds the value.
int32_t GUILibIF_SnapToPixelCenter(int32_t value);

// Screen pixels to an image pixel; 1 for an unknown code.
float GUILibIF_GetZoomFactor(ZoomCode zoom);

// What a length on the screen becomes when the zoom changes.
int32_t GUILibIF_ConvertZoom(ZoomCode from, ZoomCode to, int32_t value);

// From 0.1 screen pixel to the image, by the zoom and position that GUIData_SystemInfo holds now.
tsPOINT GUILibIF_DisplayToImagePoint(tsPOINT point);
tsSIZE GUILibIF_DisplayToImageSize(tsSIZE size);

// Takes as much of `body` as the header's type needs. Nothing for a type other than rectangle and circle.
std::optional<tsVECTORAREAITEM> GUILibIF_MakeVectorItem(const tsVECTORAREAITEMHEADER& header,
                                                        std::span<const uint8_t> body);

// The list's count is not consulted. These three fail, and change nothing, beyond MAX_VECTORITEM_COUNT items or when
// an item on the way is neither a rectangle nor a circle.
std::optional<tsVECTORAREAITEM> GUILibIF_GetVectorItem(const tsVECTORAREAITEMS& list, size_t index);

// The item becomes the last of the list.
bool GUILibIF_SetVectorItem(tsVECTORAREAITEMS& list, size_t index, const tsVECTORAREAITEM& item);

// Cuts the list to `count` items and marks its end.
bool GUILibIF_EndVectorItems(tsVECTORAREAITEMS& list, size_t count);

// The list's count, or 0 when that is more than a list holds.
size_t GUILibIF_CountVectorItems(const tsVECTORAREAITEMS& list);

// The corner pixels of a rectangle, or of the box around a circle. Nothing, with an error recorded, for another type.
std::optional<ItemCorners> DrawCoreCommon_GetItemCorners(const tsVECTORAREAITEM& item);

tsRECT GUILibIF_GetPointsBounds(const ItemCorners& points);
std::optional<tsRECT> GUILibIF_GetVectorItemBounds(const tsVECTORAREAITEM& item);

// The region of a pattern or area tool; null for any other type.
const tsVECTORAREAITEM* GUILibIF_GetToolRegionItem(const tsSENSORREGISTERSETTING& setting);
tsVECTORAREAITEM* GUILibIF_GetToolRegionItem(tsSENSORREGISTERSETTING& setting);

// The search area of any pattern tool, as an item.
tsVECTORAREAITEM GUILibIF_GetToolSearchItem(const tsSHAPESENSOROPERATIONSETTING& operation);

// What the picture-size area must hold: the light-adjust area, the regions and search areas that are not maximised,
// and the masks that cover something. kEmptyBounds when there are none.
tsRECT GUILibIF_GetBankRegionBounds(const tsBANK_SETTING_ALL& bank);

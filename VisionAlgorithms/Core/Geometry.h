// Fixed-point geometry: angles in 0.1 degree, sines in Q14, and the shift and turn by which the position adjustment
// moves points, regions and images. With y pointing down, a positive angle turns clockwise.
//
// A moved position may lie left of or above the image, so the coordinates of positions and of regions' centres are
// read as signed here, although their records declare them unsigned.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Regions.h"
#include "VisionAlgorithms/Core/WorkImage.h"

inline constexpr int kTrigShift = 14;

// A rectangle by its top left corner and its size.
struct PixelRect {
  int left;
  int top;
  int width;
  int height;

  bool operator==(const PixelRect&) const = default;
};

constexpr tsPOINTN Geometry_Signed(tsPOINTW point) {
  return {static_cast<int16_t>(point.wX), static_cast<int16_t>(point.wY)};
}

constexpr tsPOSITIONCONTROL Geometry_Position(int x, int y, int angle) {
  return {{static_cast<uint16_t>(x), static_cast<uint16_t>(y)}, static_cast<int16_t>(angle)};
}

// Rounds a product with a sine or cosine to a whole number, halves upward.
constexpr int32_t Geometry_RoundQ14(int64_t product) {
  return static_cast<int32_t>((product + (1 << (kTrigShift - 1))) >> kTrigShift);
}

// Into -1800 to 1800; both ends stay as they are.
int16_t Geometry_NormalizeAngle(int angle);

int Geometry_Sin(int angle);
int Geometry_Cos(int angle);

// Turns the point about the origin. The raw form leaves the result in Q14.
tsPOINTN Geometry_RotatePoint(int angle, tsPOINTN point);
tsPOINT Geometry_RotatePointRaw(int angle, tsPOINTN point);

// Where a position of the registered image lies in the current one.
tsPOSITIONCONTROL Geometry_ShiftRotate(const tsPOSITIONADJUSTPARAM& transform, tsPOSITIONCONTROL position);

// The same; false, with `moved` untouched, when a coordinate would be negative.
bool Geometry_MovePosition(const tsPOSITIONADJUSTPARAM& transform, tsPOSITIONCONTROL position,
                           tsPOSITIONCONTROL& moved);

tsPOSITIONADJUSTPARAM Geometry_TransformToPixels(const tsPOSITIONADJUSTPARAM& transform);

// Moves a region by a transform in 0.1 pixel, and puts its centre on the middle of a pixel. False, with only the
// header written, for anything but a rectangle or a circle. The two items may be the same.
bool Geometry_AlignRegion(const tsPOSITIONADJUSTPARAM& transform, const tsVECTORAREAITEM& source,
                          tsVECTORAREAITEM& destination);

// Moves every item. The moved list is the library's, and lasts until the next call. Null when the list holds another
// kind of item or passes the end of its buffer.
const tsVECTORAREAITEMS* Geometry_AlignRegionList(const tsVECTORAREAITEMS& list,
                                                  const tsPOSITIONADJUSTPARAM& transform);

// Draws the current image in the frame of the registered one, by nearest neighbour; what lies outside the source
// becomes 0. The transform is in pixels.
void Geometry_ResampleImage8(const tsPOSITIONADJUSTPARAM& transform, const tsWORK_IMAGE& destination,
                             const tsWORK_IMAGE& source);
void Geometry_ResampleImage16(const tsPOSITIONADJUSTPARAM& transform, const tsWORK_IMAGE& destination,
                              const tsWORK_IMAGE& source);

// From 0.1 pixel to pixels. Bounds include their right and bottom pixel.
PixelRect Geometry_RectToPixels(const tsRECT_AREA& area);
tsREGIONN Geometry_RectToPixelBounds(const tsRECT_AREA& area);
PixelRect Geometry_BoundsToPixels(const tsREGIONN& bounds);
tsPOINTN Geometry_PointToPixels(tsPOINTN point);
tsPOINTW Geometry_PointToPixelsUnsigned(tsPOINTW point);

// From pixels to 0.1 pixel: each value times 10.
tsREGIONN Geometry_ScaleUp10(const tsREGIONN& bounds);

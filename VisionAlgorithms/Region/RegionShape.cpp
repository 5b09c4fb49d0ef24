/*
 * Works out the pixels that the corners of a rectangle and the bounds of a circle fall on, from
 * positions in tenths of a pixel. The functions in vision compute pixel numbers from a centre that
 * SnappedCenter has moved off the pixel borders. The Region functions scale these numbers back up
 * and judge the original centre separately, after the result is written.
 */
#include "VisionAlgorithms/Region/RegionShape.h"

#include "Common/Records/Constants.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/Geometry.h"

namespace {

constexpr int kHalfPixel = kPixel / 2;

tsPOINT SnappedCenter(tsPOINTW center) {
  // Only an exact multiple of kPixel moves: 120 becomes 125, while 121 stays. Each axis is treated
  // alone.
  const auto snap = [](int value) { return value % kPixel == 0 ? value + kHalfPixel : value; };
  const tsPOINTN point = Geometry_Signed(center);
  return {snap(point.nX), snap(point.nY)};
}

VisionResult JudgeCenter(tsPOINTW center) {
  return vision::IsOnPixelBorder(center) ? VisionResult::CenterOnPixelBorder : VisionResult::Ok;
}

}  // namespace

namespace vision {

bool IsOnPixelBorder(tsPOINTW center) {
  const tsPOINTN point = Geometry_Signed(center);
  return point.nX % kPixel == 0 || point.nY % kPixel == 0;
}

Corners CornerPixels(const tsVECTORAREAITEMRECTANGLE& rectangle) {
  const tsPOINT center = SnappedCenter(rectangle.sCenterPosition);
  const auto corner = [&](int sign_x, int sign_y) -> tsPOINT {
    // One pixel comes off the size so that the reach ends in the middle of the outermost pixel,
    // not on its outer edge. A width of 60 gives 25 and -25. The shift rounds down, so 65 gives 27
    // and -28.
    const tsPOINTN reach = {static_cast<int16_t>((sign_x * (rectangle.wWidth - kPixel)) >> 1),
                            static_cast<int16_t>((sign_y * (rectangle.wHeight - kPixel)) >> 1)};
    const tsPOINT turned = Geometry_RotatePointRaw(rectangle.nRotationAngle, reach);
    return {NearestPixel(center.lX + Geometry_RoundQ14(turned.lX)),
            NearestPixel(center.lY + Geometry_RoundQ14(turned.lY))};
  };
  return {corner(1, 1), corner(-1, 1), corner(-1, -1), corner(1, -1)};
}

PixelCircle CirclePixels(const tsVECTORAREAITEMCIRCLE& circle) {
  const tsPOINT center = SnappedCenter(circle.sCenterPosition);
  // A centre of 120 is snapped to 125 and gives pixel 13; a diameter of 60 gives radius 3.
  return {{(center.lX + kHalfPixel) / kPixel, (center.lY + kHalfPixel) / kPixel}, circle.wDiameter / (2 * kPixel)};
}

}  // namespace vision

VisionResult Region_GetRectCorners(const tsVECTORAREAITEMRECTANGLE& rectangle, std::span<tsPOINTN, 4> corners) {
  const vision::Corners pixels = vision::CornerPixels(rectangle);
  for (size_t k = 0; k < pixels.size(); ++k) {
    corners[k] = {static_cast<int16_t>(pixels[k].lX * kPixel), static_cast<int16_t>(pixels[k].lY * kPixel)};
  }
  return JudgeCenter(rectangle.sCenterPosition);
}

VisionResult Region_GetCircleBounds(const tsVECTORAREAITEMCIRCLE& circle, tsREGIONN& bounds) {
  const auto [center, radius] = vision::CirclePixels(circle);
  // The far sides take one less because the centre is a pixel's top left corner: centre 13 and
  // radius 3 cover the six pixels 10 to 15.
  bounds =
      Geometry_ScaleUp10({static_cast<int16_t>(center.lX - radius), static_cast<int16_t>(center.lY - radius),
                          static_cast<int16_t>(center.lX + radius - 1), static_cast<int16_t>(center.lY + radius - 1)});
  return JudgeCenter(circle.sCenterPosition);
}

VisionResult Region_AlignToPixels(tsVECTORAREAITEM& destination, const tsVECTORAREAITEM& source,
                                  const tsPOSITIONADJUSTPARAM& transform) {
  return Geometry_AlignRegion(transform, source, destination) ? VisionResult::Ok : VisionResult::BadArgument;
}

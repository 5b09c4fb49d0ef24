/*
 * Turns and shifts points, mask regions and images in integer arithmetic, and converts between 0.1
 * pixel and whole pixels. A transform becomes a Motion, which serves both Geometry_ShiftRotate for
 * single positions and Resample for images. Regions go through MoveCenter, which works in whole
 * pixels. Sines and cosines come from one table built at compile time.
 */
#include "VisionAlgorithms/Core/Geometry.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/MaskList.h"
#include "VisionAlgorithms/Core/TableMath.h"

namespace {

// Cosines from 0 to 90 degrees in steps of 0.1, rounded down in Q14; the other quadrants are
// mirrored from them. Entry 600 is 0.5 * 16384 = 8192.
constexpr auto kCosines = []() consteval {
  std::array<uint16_t, kRightAngle + 1> table = {};
  for (int k = 0; k <= kRightAngle; ++k) {
    table[k] = static_cast<uint16_t>(vision::Floor((1 << kTrigShift) * vision::Cosine(k * vision::kPi / kHalfTurn)));
  }
  return table;
}
();
static_assert(kCosines[1] == 16383 && kCosines[600] == 8192 && kCosines[899] == 28 && kCosines[900] == 0);

tsVECTORAREAITEMS moved_masks;

// A transform as a matrix and a shift, all in Q14.
struct Motion {
  // Moving p means R(p - original) + adjusted, kept here as R(p) + shift with shift = adjusted -
  // R(original). For original (10, 0), adjusted (50, 50) and a turn of 900, the shift is (50, 40)
  // before scaling to Q14, and (12, 0) goes to (50, 52).
  explicit Motion(const tsPOSITIONADJUSTPARAM& transform)
      : angle(Geometry_NormalizeAngle(transform.sAdjustedSensorPosition.nAngle -
                                      transform.sOriginalSensorPosition.nAngle)),
        cosine(Geometry_Cos(angle)),
        sine(Geometry_Sin(angle)) {
    const tsPOINT from = Geometry_RotatePointRaw(angle, Geometry_Signed(transform.sOriginalSensorPosition.sPoint));
    const tsPOINTN to = Geometry_Signed(transform.sAdjustedSensorPosition.sPoint);
    shift = {(to.nX << kTrigShift) - from.lX, (to.nY << kTrigShift) - from.lY};
  }

  // Must stay declared before cosine and sine: members are initialized in this order, and both are
  // computed from it.
  int angle;
  int cosine;
  int sine;
  tsPOINT shift;
};

tsPOSITIONCONTROL ToPixels(tsPOSITIONCONTROL position) {
  const tsPOINTN point = Geometry_PointToPixels(Geometry_Signed(position.sPoint));
  return Geometry_Position(point.nX, point.nY, position.nAngle);
}

// Takes and returns 0.1 pixel. An unmoved coordinate of 1234 becomes pixel 123 and comes back as
// 1235, the middle of that pixel.
tsPOSITIONCONTROL MoveCenter(const tsPOSITIONADJUSTPARAM& transform, tsPOSITIONCONTROL center) {
  const tsPOSITIONCONTROL moved = Geometry_ShiftRotate(Geometry_TransformToPixels(transform), ToPixels(center));
  const tsPOINTN pixel = Geometry_Signed(moved.sPoint);
  return Geometry_Position(pixel.nX * kPixel + kPixel / 2, pixel.nY * kPixel + kPixel / 2, moved.nAngle);
}

// Walks the destination and looks up where each pixel comes from, so no holes appear. (u, v) is
// the source position in Q14; a step to the right adds one cosine and one sine instead of
// multiplying again, and kHalf makes the later shift round to the nearest pixel.
template <typename Pixel>
void Resample(const tsPOSITIONADJUSTPARAM& transform, const tsWORK_IMAGE& destination, const tsWORK_IMAGE& source) {
  constexpr int kHalf = 1 << (kTrigShift - 1);
  const Motion motion(transform);
  const Pixel* const pixels = ImageOp_FirstPixel<Pixel>(source);
  const unsigned stride = ImageOp_Stride(source);
  const unsigned source_width = source.wWidth;
  const unsigned source_height = source.wHeight;
  const int width = destination.wWidth;
  for (int y = 0; y < destination.wHeight; ++y) {
    Pixel* const row = ImageOp_Row<Pixel>(destination, y);
    int32_t u = motion.shift.lX - motion.sine * y + kHalf;
    int32_t v = motion.shift.lY + motion.cosine * y + kHalf;
    for (int x = 0; x < width; ++x, u += motion.cosine, v += motion.sine) {
      // As unsigned, a negative coordinate becomes huge, so one comparison with the size rejects
      // both sides.
      const auto column = static_cast<unsigned>(u >> kTrigShift);
      const auto line = static_cast<unsigned>(v >> kTrigShift);
      row[x] = column < source_width && line < source_height ? pixels[line * stride + column] : Pixel{0};
    }
  }
}

// From a rectangle's centre to the middle of its outermost pixel.
int Reach(int size) { return (size - kPixel) / 2; }

tsREGIONN Bounds(int left, int top, int right, int bottom) {
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
          static_cast<int16_t>(bottom)};
}

}  // namespace

// Removes the whole turns in one step. The -1 keeps the end in place: 5400 loses one turn and
// gives 1800, while 5401 loses two and gives -1799.
int16_t Geometry_NormalizeAngle(int angle) {
  if (angle > kHalfTurn) angle -= kFullTurn * ((angle - kHalfTurn - 1) / kFullTurn + 1);
  if (angle < -kHalfTurn) angle += kFullTurn * ((-kHalfTurn - 1 - angle) / kFullTurn + 1);
  return static_cast<int16_t>(angle);
}

// Uses sin a = cos(90° - a): for 1200 the index is |900 - 1200| = 300. The sign is that of the
// normalized angle.
int Geometry_Sin(int angle) {
  const int normal = Geometry_NormalizeAngle(angle);
  const int sine = kCosines[std::abs(kRightAngle - std::abs(normal))];
  return normal < 0 ? -sine : sine;
}

int Geometry_Cos(int angle) {
  const int size = std::abs(Geometry_NormalizeAngle(angle));
  return size <= kRightAngle ? kCosines[size] : -kCosines[kHalfTurn - size];
}

tsPOINT Geometry_RotatePointRaw(int angle, tsPOINTN point) {
  const int cosine = Geometry_Cos(angle);
  const int sine = Geometry_Sin(angle);
  return {cosine * point.nX - sine * point.nY, sine * point.nX + cosine * point.nY};
}

tsPOINTN Geometry_RotatePoint(int angle, tsPOINTN point) {
  const tsPOINT raw = Geometry_RotatePointRaw(angle, point);
  return {static_cast<int16_t>(Geometry_RoundQ14(raw.lX)), static_cast<int16_t>(Geometry_RoundQ14(raw.lY))};
}

tsPOSITIONCONTROL Geometry_ShiftRotate(const tsPOSITIONADJUSTPARAM& transform, tsPOSITIONCONTROL position) {
  const Motion motion(transform);
  const tsPOINT turned = Geometry_RotatePointRaw(motion.angle, Geometry_Signed(position.sPoint));
  // Both parts stay in Q14 until they are added, so the result is rounded once. Rounded
  // separately, 0.4 + 0.4 would give 0 instead of 1.
  return Geometry_Position(Geometry_RoundQ14(int64_t{motion.shift.lX} + turned.lX),
                           Geometry_RoundQ14(int64_t{motion.shift.lY} + turned.lY),
                           Geometry_NormalizeAngle(position.nAngle + motion.angle));
}

bool Geometry_MovePosition(const tsPOSITIONADJUSTPARAM& transform, tsPOSITIONCONTROL position,
                           tsPOSITIONCONTROL& moved) {
  const tsPOSITIONCONTROL result = Geometry_ShiftRotate(transform, position);
  // A coordinate of -3 is stored as 65533, and shows as negative only when read as signed.
  const tsPOINTN point = Geometry_Signed(result.sPoint);
  if (point.nX < 0 || point.nY < 0) return false;
  moved = result;
  return true;
}

tsPOSITIONADJUSTPARAM Geometry_TransformToPixels(const tsPOSITIONADJUSTPARAM& transform) {
  return {ToPixels(transform.sOriginalSensorPosition), ToPixels(transform.sAdjustedSensorPosition)};
}

bool Geometry_AlignRegion(const tsPOSITIONADJUSTPARAM& transform, const tsVECTORAREAITEM& source,
                          tsVECTORAREAITEM& destination) {
  destination.sHeader.byVectorType = source.sHeader.byVectorType;
  destination.sHeader.byValid = source.sHeader.byValid;
  destination.sHeader.byMaximizeRegion = source.sHeader.byMaximizeRegion;
  switch (source.sHeader.byVectorType) {
    case VectorType::Rectangle: {
      const tsVECTORAREAITEMRECTANGLE& body = source.sRectangle;
      // The move is finished before anything in the body is written, because source and
      // destination may be the same item.
      const tsPOSITIONCONTROL moved = MoveCenter(transform, {body.sCenterPosition, body.nRotationAngle});
      destination.sRectangle.sCenterPosition = moved.sPoint;
      destination.sRectangle.wWidth = body.wWidth;
      destination.sRectangle.wHeight = body.wHeight;
      destination.sRectangle.nRotationAngle = moved.nAngle;
      return true;
    }
    case VectorType::Circle:
      destination.sCircle.sCenterPosition = MoveCenter(transform, {source.sCircle.sCenterPosition, 0}).sPoint;
      destination.sCircle.wDiameter = source.sCircle.wDiameter;
      return true;
    default: return false;
  }
}

const tsVECTORAREAITEMS* Geometry_AlignRegionList(const tsVECTORAREAITEMS& list,
                                                  const tsPOSITIONADJUSTPARAM& transform) {
  // The items keep their sizes, so what could be read can be written.
  uint8_t* cursor = WritableBytesOf(moved_masks.adwBuffer).data();
  const VisionResult result = ForEachMaskItem(list, [&](tsVECTORAREAITEM item) {
    Geometry_AlignRegion(transform, item, item);
    // Items are packed without gaps, so each is copied with its own size and the next one starts
    // right behind it.
    std::memcpy(cursor, &item, PackedItemSize(item));
    cursor += PackedItemSize(item);
    return VisionResult::Ok;
  });
  if (result != VisionResult::Ok) return nullptr;
  // The count is set only after the whole walk succeeded; a failed call may already have
  // overwritten items of the previous list.
  moved_masks.byCount = list.byCount;
  return &moved_masks;
}

void Geometry_ResampleImage8(const tsPOSITIONADJUSTPARAM& transform, const tsWORK_IMAGE& destination,
                             const tsWORK_IMAGE& source) {
  Resample<uint8_t>(transform, destination, source);
}

void Geometry_ResampleImage16(const tsPOSITIONADJUSTPARAM& transform, const tsWORK_IMAGE& destination,
                              const tsWORK_IMAGE& source) {
  Resample<uint16_t>(transform, destination, source);
}

PixelRect Geometry_RectToPixels(const tsRECT_AREA& area) {
  const tsREGIONN bounds = Geometry_RectToPixelBounds(area);
  return {bounds.nLeft, bounds.nTop, area.wWidth / kPixel, area.wHeight / kPixel};
}

// Reach stops half a pixel short of the edge, so that the right and bottom bounds are inclusive.
// Center 50 and width 100 give a reach of 45 and bounds 5 / 10 = 0 to 95 / 10 = 9, which are ten
// pixels.
tsREGIONN Geometry_RectToPixelBounds(const tsRECT_AREA& area) {
  return Bounds((area.wCx - Reach(area.wWidth)) / kPixel, (area.wCy - Reach(area.wHeight)) / kPixel,
                (area.wCx + Reach(area.wWidth)) / kPixel, (area.wCy + Reach(area.wHeight)) / kPixel);
}

// The added pixel counts the inclusive end: bounds 5 to 95 give a width of (95 - 5 + 10) / 10 =
// 10.
PixelRect Geometry_BoundsToPixels(const tsREGIONN& bounds) {
  return {bounds.nLeft / kPixel, bounds.nTop / kPixel, (bounds.nRight - bounds.nLeft + kPixel) / kPixel,
          (bounds.nBottom - bounds.nTop + kPixel) / kPixel};
}

tsPOINTN Geometry_PointToPixels(tsPOINTN point) {
  return {static_cast<int16_t>(point.nX / kPixel), static_cast<int16_t>(point.nY / kPixel)};
}

tsPOINTW Geometry_PointToPixelsUnsigned(tsPOINTW point) {
  return {static_cast<uint16_t>(point.wX / kPixel), static_cast<uint16_t>(point.wY / kPixel)};
}

// The products must fit 16 signed bits, so the largest pixel coordinate that survives is 3276.
tsREGIONN Geometry_ScaleUp10(const tsREGIONN& bounds) {
  return Bounds(bounds.nLeft * kPixel, bounds.nTop * kPixel, bounds.nRight * kPixel, bounds.nBottom * kPixel);
}

// Points, sizes and rectangles. On the image they are in 0.1 pixel and angles in 0.1 degree; the records with 32-bit
// members are in screen pixels.

#pragma once

#include <cstdint>

// A point in screen pixels.
struct tsPOINT {
  int32_t lX;
  int32_t lY;
};
static_assert(sizeof(tsPOINT) == 8);

// A size in screen pixels.
struct tsSIZE {
  int32_t lCx;
  int32_t lCy;
};
static_assert(sizeof(tsSIZE) == 8);

// A rectangle in screen pixels.
struct tsRECT {
  int32_t lLeft;
  int32_t lTop;
  int32_t lRight;
  int32_t lBottom;
};
static_assert(sizeof(tsRECT) == 16);

struct tsPOINTW {
  uint16_t wX;
  uint16_t wY;
};
static_assert(sizeof(tsPOINTW) == 4);

struct tsPOINTN {
  int16_t nX;
  int16_t nY;
};
static_assert(sizeof(tsPOINTN) == 4);

struct tsSIZEW {
  uint16_t wWidth;
  uint16_t wHeight;
};
static_assert(sizeof(tsSIZEW) == 4);

struct tsREGIONN {
  int16_t nLeft;
  int16_t nTop;
  int16_t nRight;
  int16_t nBottom;
};
static_assert(sizeof(tsREGIONN) == 8);

// An upright rectangle, given by its centre and size.
struct tsRECT_AREA {
  uint16_t wCx;
  uint16_t wCy;
  uint16_t wWidth;
  uint16_t wHeight;
};
static_assert(sizeof(tsRECT_AREA) == 8);

// Where a pattern lies, and how far it is turned.
struct tsPOSITIONCONTROL {
  tsPOINTW sPoint;
  int16_t nAngle;
};
static_assert(sizeof(tsPOSITIONCONTROL) == 6);

// The movement that the position adjustment applies to the other tools.
struct tsPOSITIONADJUSTPARAM {
  tsPOSITIONCONTROL sOriginalSensorPosition;
  tsPOSITIONCONTROL sAdjustedSensorPosition;
};
static_assert(sizeof(tsPOSITIONADJUSTPARAM) == 12);

// The regions that tools look at: as the user draws them, as the rasteriser delivers them, and as outlines of the
// registered shapes. Drawn regions are in 0.1 pixel and 0.1 degree.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"

struct tsVECTORAREAITEMHEADER {
  uint8_t byVectorType;  // VectorType
  uint8_t byValid;
  uint8_t byMaximizeRegion;  // The item covers the whole image.
  uint8_t byReserved;
};
static_assert(sizeof(tsVECTORAREAITEMHEADER) == 4);

struct tsVECTORAREAITEMRECTANGLE {
  tsPOINTW sCenterPosition;
  uint16_t wWidth;
  uint16_t wHeight;
  int16_t nRotationAngle;
  uint8_t abyReserved[2];
};
static_assert(sizeof(tsVECTORAREAITEMRECTANGLE) == 12);

struct tsVECTORAREAITEMCIRCLE {
  tsPOINTW sCenterPosition;
  uint16_t wDiameter;
  uint8_t abyReserved[2];
};
static_assert(sizeof(tsVECTORAREAITEMCIRCLE) == 8);

struct tsVECTORAREAITEMELLIPSE {
  tsPOINTW sCenterPosition;
  uint16_t wMajorLength;
  uint16_t wMinorLength;
  int16_t nRotationAngle;
  uint8_t abyReserved[2];
};
static_assert(sizeof(tsVECTORAREAITEMELLIPSE) == 12);

// One region. The header's type says which body it has.
struct tsVECTORAREAITEM {
  tsVECTORAREAITEMHEADER sHeader;
  union {
    tsVECTORAREAITEMRECTANGLE sRectangle;
    tsVECTORAREAITEMCIRCLE sCircle;
    tsVECTORAREAITEMELLIPSE sEllipse;
  };
};
static_assert(sizeof(tsVECTORAREAITEM) == 16);

// The masks of an area tool: up to MAX_VECTORITEM_COUNT items, packed one after another. An item is a header and its
// own body only, so a rectangle takes 16 bytes and a circle 12.
struct tsVECTORAREAITEMS {
  uint8_t byCount;
  uint8_t abyReserved[3];
  uint32_t adwBuffer[MULTIPLEVECTORITEMS_BUFFER_SIZE / 4];
};
static_assert(sizeof(tsVECTORAREAITEMS) == 504);

// The points of a rasterised outline.
struct tsRASTERIZECOORDINATELIST {
  uint16_t wItemCount;
  tsPOINTN asCoordinates[MAX_RASTERIZE_COORDINATELIST_COUNT];
};
static_assert(sizeof(tsRASTERIZECOORDINATELIST) == 4482);

// The filled span of one image row.
struct tsRASTERIZEINNERFILL {
  int32_t bStartValid;
  int32_t bEndValid;
  int16_t anRangeX[2];  // First and last x.
};
static_assert(sizeof(tsRASTERIZEINNERFILL) == 12);

// The span of the frame in one image row.
struct tsRASTERIZEINNERFRAME {
  int32_t bStartValid;
  int32_t bEndValid;
  int16_t anRangeX[2];  // First and last x.
};
static_assert(sizeof(tsRASTERIZEINNERFRAME) == 12);

// The outline of one registered shape, for display.
struct tsROUNDEDDISPSHAPECOORDINATEPOINTS {
  tsPOINTW sOffset;
  uint16_t wCurrentPointCount;
  uint16_t awVectorToEachPoint[2 * MAX_SHAPE_DISPMODEL_COUNT];
};
static_assert(sizeof(tsROUNDEDDISPSHAPECOORDINATEPOINTS) == 20006);

// The outlines of all tools.
struct tsOUTLINE_INFO {
  tsROUNDEDDISPSHAPECOORDINATEPOINTS asRoundedDispShapeCoordinatePoints[VSA_MAX_NUM];
};
static_assert(sizeof(tsOUTLINE_INFO) == 340102);

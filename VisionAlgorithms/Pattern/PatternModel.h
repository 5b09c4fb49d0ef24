// A pattern as the search wants it: edge points with the directions that they accept, for each level of the pyramid,
// turned beforehand to every rotation that the search will try. Rotations are in 1/256 turn.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"
#include "VisionAlgorithms/Core/WorkImage.h"

inline constexpr int kMaxTwoThirdsLevels = 6;
inline constexpr int kMaxHalfLevels = 3;
inline constexpr int kMaxPyramidLevels = kMaxTwoThirdsLevels + kMaxHalfLevels;
inline constexpr int kRotationCount = 256;

// How near a direction must be to the middle of a bin for its mask to name that bin alone.
enum class teMASK_RULE : uint32_t { Radius6 = 0, Radius3 = 1, Radius4 = 2, Unused = 3 };

// Which neighbours of an edge pixel also take its mask.
enum class teSPREAD : uint32_t { None = 0, Block2x2 = 1, AlongGradient = 2, Block3x3 = 3 };

// In pixels of the point's level, relative to the region's centre.
struct tsMODEL_POINT {
  int16_t nX;
  int16_t nY;
  uint16_t mask;
};
static_assert(sizeof(tsMODEL_POINT) == 6);

struct tsMODEL_POINT32 {
  int16_t nX;
  int16_t nY;
  uint32_t mask;
};
static_assert(sizeof(tsMODEL_POINT32) == 8);

struct tsLEVEL_ROTATIONS {
  struct Entry {
    uint32_t dwCount;  // 0 for a rotation that the level's step skips.
    uint32_t dwFirstPoint;
  };

  tsPOINT sReference;  // The point that the level is turned about, in Q6.
  tsPOINTN sReferencePixel;
  Entry asRotations[kRotationCount];
};

// In Q6 full-resolution pixels, relative to the region's centre.
struct tsMODEL_DISPLAY_POINTS {
  uint16_t wCount;
  tsPOINTN asPoints[MAX_SHAPE_DISPMODEL_COUNT];
};

// The head of a model in model memory. The fine points follow it, and then the plain ones.
struct tsPATTERN_MODEL {
  uint16_t wHalfLevels;
  uint8_t abyHalfSteps[kMaxHalfLevels];
  teMASK_RULE aeHalfMaskRules[kMaxHalfLevels];
  teSPREAD aeHalfSpreads[kMaxHalfLevels];
  uint16_t wTwoThirdsLevels;  // Level 0 included.
  uint8_t abySteps[kMaxTwoThirdsLevels];
  teMASK_RULE aeMaskRules[kMaxTwoThirdsLevels];
  teSPREAD aeSpreads[kMaxTwoThirdsLevels];
  uint32_t dwPrecision;    // SearchPrecision
  uint32_t dwSensitivity;  // EdgeSensitivity
  uint16_t wStartLevel;    // The finest level that is searched.
  uint16_t awRegistrationThresholds[kMaxTwoThirdsLevels];
  uint16_t awSearchThresholds[kMaxTwoThirdsLevels];
  tsLEVEL_ROTATIONS asLevels[kMaxPyramidLevels];
  uint32_t dwFineDataBytes;
  tsLEVEL_ROTATIONS sFineRotations;  // The start level again, with twice as many direction bins.
  uint8_t abyReserved[4096];
  tsMODEL_DISPLAY_POINTS sDisplayPoints;
};
static_assert(sizeof(tsPATTERN_MODEL) == 44828);

// The template region in pixels.
struct tsMODEL_REGION_BOX {
  uint16_t wWidth;
  uint16_t wHeight;
  uint16_t wZoom;
  int16_t nOffsetX;
  int16_t nOffsetY;
  int16_t nCenterX;
  int16_t nCenterY;
};

enum class PatternModelResult : uint32_t {
  Built = 0,
  Weak = 1,  // Complete, but some level has too few edge points.
  MemoryFull = 2,
};

// Builds the model that ModelMem_Begin has begun from the pixels of `image` whose `mask` is 127 or more; committing it
// is the caller's business. Both images are 8-bit and of one size. A precision or sensitivity beyond the last counts as
// the last.
PatternModelResult PatternModel_Create(tsMODEL_REGION_BOX box, const tsWORK_IMAGE& image, const tsWORK_IMAGE& mask,
                                       uint8_t precision, uint8_t sensitivity);

// The model of a pattern tool, or null.
const tsPATTERN_MODEL* PatternModel_Find(int tool);

// Clears the 8-bit image `edges`, and sets 255 where registration would find an edge in `master`.
void Edge_PreviewImage(const tsWORK_IMAGE& master, uint8_t sensitivity, const tsWORK_IMAGE& edges);

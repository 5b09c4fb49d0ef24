// Finds where, how far turned and how well a pattern occurs in an image: everywhere on the coarsest level of a pyramid,
// and then only around the best candidates on each finer one.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

struct tsSEARCH_REQUEST {
  uint16_t wScoreThreshold;  // In percent. It prunes the search; a result may still score less.
  uint8_t byCountWanted;     // Anything but 1 asks for all detections.
  int16_t nStartAngle;       // In 1/256 turn.
  int16_t nEndAngle;
  bool bWholeImage;       // The pattern may reach beyond the search region.
  bool bNoMargin;         // When false, the results are held to the next two angles.
  int32_t lStartAngle24;  // 2^24 to the turn.
  int32_t lEndAngle24;
};

struct tsSEARCH_RESULT_ITEM {
  int16_t nX;  // Where the template region's centre lies, in pixels.
  int16_t nY;
  int32_t lAngle;   // In Q16 degrees.
  uint16_t wScore;  // In Q8 percent.
};

struct tsSEARCH_RESULT {
  uint32_t adwPhaseTimes[4];  // Pyramid, coarse search, fine search and refinement, in microseconds.
  uint16_t wCount;
  tsSEARCH_RESULT_ITEM asItems[MAX_SHAPE_DETECT_COUNT];
};

// Searches the region of interest of the 8-bit `image`, as far as that lies inside the image. This resets work memory,
// so the image must not live there.
void PatternSearch_Run(const tsPATTERN_MODEL& model, const tsWORK_IMAGE& image, tsSEARCH_RESULT& result,
                       const tsSEARCH_REQUEST& request);

// Gives back the work memory that the last search still holds.
void PatternSearch_ReleaseCandidates();

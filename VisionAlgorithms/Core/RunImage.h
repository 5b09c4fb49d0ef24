// What an inspection run hands to each tool.

#pragma once

#include <optional>

#include "Common/Records/Geometry.h"
#include "VisionAlgorithms/Core/FrameImage.h"

struct tsRUN_IMAGE_CONTEXT {
  // With a correction, the image has been moved back so that the part lies where it does in the master image.
  FrameImage sImage;

  // What this run's position adjustment found, in whole pixels of the frame.
  std::optional<tsPOSITIONADJUSTPARAM> sCorrection;
};

// The correction in the pixels of an image that shows only a part of the frame.
constexpr tsPOSITIONADJUSTPARAM SimAlgo_CorrectionInImage(const tsPOSITIONADJUSTPARAM& correction,
                                                          const FrameImage& image) {
  const auto in_image = [&image](tsPOSITIONCONTROL position) {
    const tsPOINTN point = Geometry_Signed(position.sPoint);
    return Geometry_Position(point.nX - image.rect.left, point.nY - image.rect.top, position.nAngle);
  };
  return {in_image(correction.sOriginalSensorPosition), in_image(correction.sAdjustedSensorPosition)};
}

// The middle of a pixel, in 0.1 pixel.
constexpr int PixelCenterTenths(int pixel) { return pixel * COORDINATESCALING + COORDINATESCALING / 2; }

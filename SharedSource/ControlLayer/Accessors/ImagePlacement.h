// Where a stored image lies in the whole frame. Images have the form of the connected sensor.

#pragma once

#include "Common/Records/Images.h"

namespace accessors {

// Clears the frame and puts the image's pixels at their place in it. An all-zero area is an empty slot, and places
// nothing. False, with an error recorded and the frame clear, for any other area that is not wholly inside the frame.
bool PlaceInFrame(const tuIMAGE_SET& image, tsMASTER_IMAGE_SET& frame);

const tuMONO_IMAGE& GreyPlane(const tuIMAGE_SET& image);

// Whether an image of this area holds everything that the running bank captures.
bool CoversPictureArea(const tsRECT_AREA& area);

}  // namespace accessors

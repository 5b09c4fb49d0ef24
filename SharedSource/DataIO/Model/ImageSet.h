// An image set holds only the pixels of its picture-size area, packed row after row. These helpers place them on the
// whole image. The area comes from a sensor or a file: when it is empty or leaves the image, the set is no image.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "Common/Records/Results.h"

// Where a packed plane lies on the image, in pixels.
struct PlaneArea {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

// Nothing when the area is empty or leaves the image.
std::optional<PlaneArea> PlaneAreaOf(const tsRECT_AREA& area);

// The grey plane of a set in the form of `camera_kind`.
const tuMONO_IMAGE& GreyPlaneOf(uint8_t camera_kind, const tuIMAGE_SET& set);

// The image of a history entry, which lies at the same place in both forms. Only the form of the sensor's CameraKind
// may be read: a monochrome entry has its result where a colour one has pixels.
const tuIMAGE_SET& ImageSetOf(const tuLOGGED_IMAGE& entry);

// The same by index. Null when the entry holds no image, and also, recorded, when there is no such entry.
const tuIMAGE_SET* FindHistoryImageSet(size_t index);

// The result that a history entry carries, in the form of the connected sensor.
tsVSA_RUNNING_INFO& LoggedResultOf(tuLOGGED_IMAGE& entry);

// Puts the set's pixels at their place in whole planes, with black around them. A monochrome set leaves the colour
// plane as it is. False, with the target untouched, for an unknown CameraKind or a set that is no image.
bool DrawCore_ExpandImageSet(uint8_t camera_kind, const tuIMAGE_SET& source, tsMASTER_IMAGE_SET& target);

// Gives the set another area. Every pixel keeps its place on the image, and those that the set lacked are black.
// False, with the set untouched, for an unknown CameraKind or when either area is empty or leaves the image.
bool DrawCore_RecropImageSet(uint8_t camera_kind, tuIMAGE_SET& set, const tsRECT_AREA& area);

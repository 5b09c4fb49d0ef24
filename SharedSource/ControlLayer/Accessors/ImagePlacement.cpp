#include "SharedSource/ControlLayer/Accessors/ImagePlacement.h"

#include <cstdlib>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace accessors {
namespace {

int32_t HalfExtent(int32_t size) { return (size - COORDINATESCALING) / 2; }

bool Spans(int32_t center, int32_t size, int32_t inner_center, int32_t inner_size) {
  return std::abs(inner_center - center) + HalfExtent(inner_size) <= HalfExtent(size);
}

}  // namespace

bool PlaceInFrame(const tuIMAGE_SET& image, tsMASTER_IMAGE_SET& frame) {
  Clear(frame);
  return SameBytes(image.sImageSetColor.sArea, tsRECT_AREA{}) ||
         DrawCore_ExpandImageSet(SensorImageForm(), image, frame);
}

const tuMONO_IMAGE& GreyPlane(const tuIMAGE_SET& image) { return GreyPlaneOf(SensorImageForm(), image); }

bool CoversPictureArea(const tsRECT_AREA& area) {
  const tsRECT_AREA picture = BankPictureArea();
  return Spans(area.wCx, area.wWidth, picture.wCx, picture.wWidth) &&
         Spans(area.wCy, area.wHeight, picture.wCy, picture.wHeight);
}

}  // namespace accessors

#include "SharedSource/DataIO/Model/ImageSet.h"

#include <algorithm>
#include <span>

#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr PlaneArea kWholeImage = {0, 0, IMAGE_WIDTH, IMAGE_HEIGHT};

int32_t FirstPixel(int32_t center, int32_t size) {
  return (center - (size - COORDINATESCALING) / 2) / COORDINATESCALING;
}

template <typename Pixel>
void Place(const Pixel* source, const PlaneArea& from, std::span<Pixel> target, const PlaneArea& to) {
  std::ranges::fill(target, Pixel{0});
  const int32_t left = std::max(from.left, to.left);
  const int32_t width = std::min(from.left + from.width, to.left + to.width) - left;
  const int32_t end_row = std::min(from.top + from.height, to.top + to.height);
  if (width <= 0) return;
  for (int32_t y = std::max(from.top, to.top); y < end_row; ++y) {
    std::copy_n(source + (y - from.top) * from.width + (left - from.left), width,
                &target[(y - to.top) * to.width + (left - to.left)]);
  }
}

bool PlaceSet(uint8_t camera_kind, const tuIMAGE_SET& source, tsMASTER_IMAGE_SET& target, const PlaneArea& to) {
  const auto from = PlaneAreaOf(source.sImageSetColor.sArea);
  if (RecordError(camera_kind > CameraKind::Color || !from)) return false;
  if (camera_kind == CameraKind::Color) {
    Place<uint16_t>(source.sImageSetColor.uColor.awImageBuffer, *from, target.uColor.awImageBuffer, to);
  }
  Place<uint8_t>(GreyPlaneOf(camera_kind, source).abyImageBuffer, *from, target.uMono.abyImageBuffer, to);
  return true;
}

}  // namespace

std::optional<PlaneArea> PlaneAreaOf(const tsRECT_AREA& area) {
  const PlaneArea plane = {FirstPixel(area.wCx, area.wWidth), FirstPixel(area.wCy, area.wHeight),
                           area.wWidth / COORDINATESCALING, area.wHeight / COORDINATESCALING};
  if (plane.width == 0 || plane.left < 0 || plane.left + plane.width > IMAGE_WIDTH) return std::nullopt;
  if (plane.height == 0 || plane.top < 0 || plane.top + plane.height > IMAGE_HEIGHT) return std::nullopt;
  return plane;
}

const tuMONO_IMAGE& GreyPlaneOf(uint8_t camera_kind, const tuIMAGE_SET& set) {
  return camera_kind == CameraKind::Color ? set.sImageSetColor.uMono : set.sImageSetMono.uMono;
}

const tuIMAGE_SET& ImageSetOf(const tuLOGGED_IMAGE& entry) {
  return reinterpret_cast<const tuIMAGE_SET&>(entry.sLoggedImageColor.sImageSetColor);
}

const tuIMAGE_SET* FindHistoryImageSet(size_t index) {
  const tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(index);
  return entry && entry->sLoggedImageColor.byEnable ? &ImageSetOf(*entry) : nullptr;
}

tsVSA_RUNNING_INFO& LoggedResultOf(tuLOGGED_IMAGE& entry) {
  return CommData_IsColorSensor() ? entry.sLoggedImageColor.sAttr : entry.sLoggedImageMono.sAttr;
}

bool DrawCore_ExpandImageSet(uint8_t camera_kind, const tuIMAGE_SET& source, tsMASTER_IMAGE_SET& target) {
  return PlaceSet(camera_kind, source, target, kWholeImage);
}

bool DrawCore_RecropImageSet(uint8_t camera_kind, tuIMAGE_SET& set, const tsRECT_AREA& area) {
  static tsMASTER_IMAGE_SET moved;
  const auto to = PlaneAreaOf(area);
  if (RecordError(!to) || !PlaceSet(camera_kind, set, moved, *to)) return false;
  if (camera_kind == CameraKind::Color) {
    set.sImageSetColor.uColor = moved.uColor;
    set.sImageSetColor.uMono = moved.uMono;
  } else {
    set.sImageSetMono.uMono = moved.uMono;
  }
  set.sImageSetColor.sArea = area;
  return true;
}

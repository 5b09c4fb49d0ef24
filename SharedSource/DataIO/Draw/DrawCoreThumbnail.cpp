/*
 * Makes small pictures by sampling stored images, and blanks the cells of bank thumbnails that
 * hold no captured picture. For history thumbnails, the source selects the image and the kind of
 * sensor selects the colour or mono entry to fill. The bank functions change a thumbnail that
 * already exists, first by its picture-size area and then, if it is valid, by the keystone's black
 * area.
 */
#include "SharedSource/DataIO/Draw/DrawCoreThumbnail.h"

#include <span>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DisplayPlane.h"
#include "SharedSource/DataIO/Draw/DrawCoreTrapezoid.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"

namespace {

template <typename Pixel>
void Sample(const Pixel* pixels, const tsRECT_AREA& area, std::span<Pixel> cells) {
  const auto plane = DisplayPlane<Pixel>::Of(pixels, area);
  for (int32_t row = 0; row < kThumbnailHeight; ++row) {
    for (int32_t column = 0; column < kThumbnailWidth; ++column) {
      // The sampled pixel is the top left one of its block: cell (79, 59) reads pixel (316, 236).
      // Without a plane, every cell becomes 0.
      cells[row * kThumbnailWidth + column] = plane ? plane->At(column * THUMBNAIL_RATIO, row * THUMBNAIL_RATIO) : 0;
    }
  }
}

void MakeThumbnail(const tuIMAGE_SET& set, size_t index) {
  if (CommData_IsColorSensor()) {
    Sample<uint16_t>(set.sImageSetColor.uColor.awImageBuffer, set.sImageSetColor.sArea,
                     HistoryThumbnails.color[index].awThumbnailImageBuffer);
  } else {
    Sample<uint8_t>(set.sImageSetMono.uMono.abyImageBuffer, set.sImageSetMono.sArea,
                    HistoryThumbnails.mono[index].abyThumbnailImageBuffer);
  }
}

template <typename Pixel>
void ClearUncaptured(bool valid, const tsSCREEN_AREA& screen_area, std::span<Pixel> cells) {
  const tsRECT pixels = GUILibIF_RectToPixel(GUILibIF_CenterSizeToRect(screen_area.sArea));
  // Both edges are rounded down to cells, so a cell that the area only partly covers is kept:
  // pixels 10 to 21 keep cells 2 to 5.
  const tsRECT kept = {pixels.lLeft / THUMBNAIL_RATIO, pixels.lTop / THUMBNAIL_RATIO, pixels.lRight / THUMBNAIL_RATIO,
                       pixels.lBottom / THUMBNAIL_RATIO};
  for (int32_t row = 0; row < kThumbnailHeight; ++row) {
    for (int32_t column = 0; column < kThumbnailWidth; ++column) {
      if (!valid || !RectContains(kept, column, row)) cells[row * kThumbnailWidth + column] = 0;
    }
  }
}

}  // namespace

void DrawCore_MakeThumbnail(size_t image_index, size_t thumbnail_index, DisplaySource source) {
  // Checked before the source is looked at, because the index goes straight into the arrays of
  // HistoryThumbnails.
  if (RecordError(thumbnail_index >= kHistoryImageCount)) return;
  if (source == DisplaySource::RegisteredImage) {
    if (const auto* image = CommData_GetRegisteredImage(image_index)) MakeThumbnail(image->sImageSet, thumbnail_index);
    return;
  }
  if (RecordError(source != DisplaySource::HistoryImage)) return;
  const tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(image_index);
  if (!entry) return;
  if (entry->sLoggedImageColor.byEnable) return MakeThumbnail(ImageSetOf(*entry), thumbnail_index);
  // A history entry that is not enabled blanks the colour thumbnail on either kind of sensor, and
  // the mono one too unless the sensor is a colour one.
  Clear(HistoryThumbnails.color[thumbnail_index]);
  if (!CommData_IsColorSensor()) Clear(HistoryThumbnails.mono[thumbnail_index]);
}

void DrawCore_MaskColorBankThumbnail(bool valid, const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_COLOR_IMAGE& thumbnail) {
  ClearUncaptured<uint16_t>(valid, screen_area, thumbnail.awThumbnailImageBuffer);
  // An invalid thumbnail is already all zero here, so the keystone need not be worked out for it.
  if (valid) DrawCoreTrapezoid_MaskColorThumbnail(screen_area, thumbnail);
}

void DrawCore_MaskMonoBankThumbnail(bool valid, const tsSCREEN_AREA& screen_area, tuTHUMBNAIL_MONO_IMAGE& thumbnail) {
  ClearUncaptured<uint8_t>(valid, screen_area, thumbnail.abyThumbnailImageBuffer);
  if (valid) DrawCoreTrapezoid_MaskMonoThumbnail(screen_area, thumbnail);
}

void DrawCore_MaskBankThumbnail(uint8_t camera_kind, tsBANK_LIST& entry) {
  // Any kind other than Color is treated as mono, and the bank's enable flag serves as the
  // validity.
  if (camera_kind == CameraKind::Color) {
    DrawCore_MaskColorBankThumbnail(entry.byEnable, entry.sScreenArea, entry.uThumbnailImage.uColor);
  } else {
    DrawCore_MaskMonoBankThumbnail(entry.byEnable, entry.sScreenArea, entry.uThumbnailImage.uMono);
  }
}

#include "SharedSource/DataIO/Model/EditStores.h"

#include <algorithm>

constinit uint16_t MinAreaRegionSize = kDefaultMinAreaRegionSize;
constinit uint16_t MinMaskRegionSize = kDefaultMinMaskRegionSize;
EraserUndoRing EraserRing;
EraserHoverBox GUIData_EraserHoverBox;
tsRECT_AREA GUIData_PictureSizeEditRecord;
RegionEditRecord GUIData_SearchAreaEditRecord;
RegionEditRecord GUIData_AreaDetectItem;

void EraserRing_Reset() {
  EraserRing.current_slot = kNoEraserSlot;
  EraserRing.eraser_size = kDefaultEraserSize;
  EraserRing.oldest_slot = 0;
  EraserRing.newest_slot = 0;
  for (EraserMask& mask : EraserRing.masks) mask.fill(kEraserKept);
}

bool EraserRing_HasErasedPixels() {
  if (EraserRing.current_slot >= kEraserSlotCount) return false;
  return std::ranges::any_of(EraserRing.masks[EraserRing.current_slot],
                             [](uint8_t pixel) { return pixel != kEraserKept; });
}

// The region editor's working data, which the renderer, the accessors and the controller look at too.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"

inline constexpr int kEraserSlotCount = 21;
inline constexpr uint8_t kNoEraserSlot = 255;

// The values of a pixel of an eraser mask.
inline constexpr uint8_t kEraserKept = 255;
inline constexpr uint8_t kEraserErased = 0;

// The sides of the eraser's square that the user can choose from, in image pixels.
inline constexpr std::array<uint8_t, 10> kEraserSizes = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
inline constexpr uint8_t kDefaultEraserSize = 12;

using EraserMask = std::array<uint8_t, IMAGE_WIDTH * IMAGE_HEIGHT>;

// A pattern tool's template mask while it is being erased, one slot for each step that can be undone.
struct EraserUndoRing {
  uint8_t current_slot;  // Or kNoEraserSlot.
  uint8_t eraser_size;
  uint8_t oldest_slot;  // As far as undo goes.
  uint8_t newest_slot;  // As far as redo goes.
  std::array<EraserMask, kEraserSlotCount> masks;
};

// Where the eraser's outline follows the mouse, in 0.1 screen pixel.
struct EraserHoverBox {
  bool visible;
  int32_t x;
  int32_t y;

  bool operator==(const EraserHoverBox&) const = default;
};

// A region's shape, in 0.1 pixel and 0.1 degree.
struct RegionEditRecord {
  uint8_t vector_type;  // VectorType
  uint16_t center_x;
  uint16_t center_y;
  uint16_t width;
  uint16_t height;
  int16_t angle;
};

// The smallest width and height of an area tool's region and of its masks, in 0.1 pixel. Newer sensors allow less.
inline constexpr uint16_t kDefaultMinAreaRegionSize = 300;
inline constexpr uint16_t kDefaultMinMaskRegionSize = 200;
inline constexpr uint16_t kSmallMinRegionSize = 100;

// The limits for the connected sensor; the defaults at load.
extern uint16_t MinAreaRegionSize;
extern uint16_t MinMaskRegionSize;

extern EraserUndoRing EraserRing;
extern EraserHoverBox GUIData_EraserHoverBox;

// The areas as they were before they were maximised.
extern tsRECT_AREA GUIData_PictureSizeEditRecord;
extern RegionEditRecord GUIData_SearchAreaEditRecord;

extern RegionEditRecord GUIData_AreaDetectItem;

// Gives the ring its start-up values: no edit open, the default size and nothing erased.
void EraserRing_Reset();

// Whether an edit is open and its current mask lacks any pixel.
bool EraserRing_HasErasedPixels();

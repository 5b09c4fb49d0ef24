// What the rules for a tool's region and for its masks share: both are rectangles that can turn, or circles.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/Regions.h"
#include "Common/Result.h"

namespace arrange {

struct ItemLimits {
  tsRECT box;
  int32_t min_size;
};

// Without an item, what is being dragged stays as it is.
struct DraggedItem {
  Result result = Result::Ok;
  std::optional<tsVECTORAREAITEM> item;
};

// The three drags, with the arguments and results that ArrangeVsaRegion.h gives them.
using ItemDrag = DraggedItem(const tsVECTORAREAITEM& start, tsPOINT point, tsPOINT start_point,
                             const ItemLimits& limits);
ItemDrag MoveItem;
ItemDrag ResizeItem;
ItemDrag RotateItem;

// A rectangle at angle 0, pushed back into the limit and cut where that is not enough.
tsVECTORAREAITEMRECTANGLE SetUpright(tsVECTORAREAITEMRECTANGLE rectangle, const tsRECT& limit);

// A square or circle of that size in the middle of the area, and no larger than it.
tsVECTORAREAITEM NewItem(uint8_t vector_type, uint16_t size, const tsRECT_AREA& area, uint8_t valid = 0);

// Whether the user can give an item this VectorType.
Result CheckNewType(uint32_t vector_type);

}  // namespace arrange

// Reads the packed items of a mask list one after another, never beyond the list's buffer.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Common/Bytes.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/VisionResult.h"

// How many bytes a rectangle or a circle takes in a list.
constexpr size_t PackedItemSize(const tsVECTORAREAITEM& item) {
  const bool is_circle = item.sHeader.byVectorType == VectorType::Circle;
  return sizeof item.sHeader + (is_circle ? sizeof item.sCircle : sizeof item.sRectangle);
}

// Calls `visit(item)` for each item until it answers something other than Ok, which is then the result. An ellipse
// ends the walk with Unsupported; an unknown kind, or an item that would pass the end of the buffer, with OutOfRange.
template <typename Visitor>
VisionResult ForEachMaskItem(const tsVECTORAREAITEMS& list, Visitor visit) {
  std::span<const uint8_t> rest = BytesOf(list.adwBuffer);
  for (int index = 0; index < list.byCount; ++index) {
    tsVECTORAREAITEM item = {};
    if (!ReadRecord(item.sHeader, rest)) return VisionResult::OutOfRange;
    if (item.sHeader.byVectorType == VectorType::Ellipse) return VisionResult::Unsupported;
    const size_t size = PackedItemSize(item);
    if (item.sHeader.byVectorType > VectorType::Ellipse || size > rest.size()) return VisionResult::OutOfRange;
    std::memcpy(&item, rest.data(), size);
    rest = rest.subspan(size);
    if (const VisionResult result = visit(item); result != VisionResult::Ok) return result;
  }
  return VisionResult::Ok;
}

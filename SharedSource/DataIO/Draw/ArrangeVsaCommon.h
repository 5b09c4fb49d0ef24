// The arithmetic of upright boxes that all arrangement rules share. Boxes are those of GUILibIF.h: inclusive, in 0.1
// image pixel.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/Values.h"
#include "Common/Result.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"

namespace arrange {

inline constexpr int32_t kPixelPair = 2 * kPixel;

// An area that the library chooses leaves this much room around it, or around the region in it.
inline constexpr int32_t kDefaultMargin = 360;
inline constexpr tsRECT_AREA kDefaultArea = {kImageCenterXTenths, kImageCenterYTenths,
                                             kImageWidthTenths - 2 * kDefaultMargin,
                                             kImageHeightTenths - 2 * kDefaultMargin};

tsRECT_AREA AreaOf(const tsVECTORAREAITEMRECTANGLE& rectangle);

// How far the mouse has gone on the image.
tsSIZE DragVector(tsPOINT point, tsPOINT start_point);

// The shift that takes a centre to the middle of the pixel to which it is dragged.
tsSIZE ShiftToPixelCenter(tsPOINTW center, tsSIZE drag);

// For each side, how far the box passes that edge of the limit; 0 where it does not.
tsRECT Overflow(const tsRECT& box, const tsRECT& limit);
bool IsInside(const tsRECT& box, const tsRECT& limit);

// The shift that undoes the larger overflow on each axis.
tsSIZE PushBack(const tsRECT& box, const tsRECT& limit);

tsRECT Shifted(const tsRECT& box, tsSIZE shift);

// Grows a side of an odd number of pixels by one, within the limit: to the left or top if there is room.
tsRECT Evened(tsRECT box, const tsRECT& limit);

// The box of an area that was saved when it was maximised. Going back to nearly the whole image would show the user no
// change, so that gives the default area.
tsRECT BoxToRestore(const tsRECT_AREA& saved);

// Which edge a handle moves on each axis: -1 the left or top, 1 the right or bottom, 0 neither. Nothing for a handle
// that is neither an edge nor a corner.
std::optional<tsPOINT> EdgesOf(HandleId handle);

// Where an upright area may lie.
struct AreaLimits {
  tsRECT outer;
  std::optional<tsRECT> inner;  // What it must hold.
  int32_t min_size = kPixelPair;
  bool moves_by_pairs = false;
};

// Each gives the dragged area, stopped at its limits; nothing when they leave it no place. ResizeArea takes a handle
// that CheckResizeHandle has passed.
std::optional<tsRECT_AREA> MoveArea(const tsRECT_AREA& start, tsSIZE drag, const AreaLimits& limits);
std::optional<tsRECT_AREA> ResizeArea(const tsRECT_AREA& start, HandleId handle, tsSIZE drag, const AreaLimits& limits);
Result CheckResizeHandle(HandleId handle);

}  // namespace arrange

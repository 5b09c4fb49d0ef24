/*
 * Builds label planes by combining mask items, cutting them out of a drawn region and framing what
 * is left. The shapes come from the rasteriser; this code picks the labels and the raster mode for
 * each, then works on the finished pixels. Calls with a transform move the region and the masks
 * first and then take the same path as those without. One static mask plane serves as scratch
 * space for detect masks, so each such call overwrites the masks of the one before.
 */
#include "VisionAlgorithms/Region/LabelPlanes.h"

#include <algorithm>
#include <cstring>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Core/Geometry.h"
#include "VisionAlgorithms/Core/MaskList.h"

namespace {

uint8_t mask_pixels[(IMAGE_WIDTH + 2 * kImageBorderX) * (IMAGE_HEIGHT + 2 * kImageBorderY)];
tsWORK_IMAGE mask_plane;

// The ring around the shape is painted too, so its value is one that changes nothing: an OR with
// Background or an AND with MaskInside leaves a plane of just those two labels as it was. The row
// table is reset for each item, because drawing only narrows it. Whatever is not a rectangle is
// drawn as a circle, so the kind must be settled before.
VisionResult DrawMask(const tsVECTORAREAITEM& item, const tsWORK_IMAGE& plane) {
  const bool adds = item.sHeader.byValid == 0;
  const uint8_t inner = adds ? RegionLabelMap::MaskInside : RegionLabelMap::Background;
  const tsRASTER_CONTEXT context = {.byOuterValue = adds ? RegionLabelMap::Background : RegionLabelMap::MaskInside,
                                    .byEdgeValue = inner,
                                    .byFillValue = inner,
                                    .eMode = adds ? RASTER_OR : RASTER_AND,
                                    .pPlane = &plane,
                                    .pSpans = Region_ResetSpans().data()};
  if (item.sHeader.byVectorType == VectorType::Rectangle) return Region_DrawMaskRect(context, item.sRectangle);
  Region_DrawMaskCircle(context, item.sCircle);
  return VisionResult::Ok;
}

// Works on the area that both planes share. Only MaskInside clears a pixel; any other mask value
// keeps it.
void ClearMasked(const tsWORK_IMAGE& plane, const tsWORK_IMAGE& masks) {
  const int width = std::min(plane.wWidth, masks.wWidth);
  for (int y = 0; y < std::min(plane.wHeight, masks.wHeight); ++y) {
    uint8_t* const row = ImageOp_Row(plane, y);
    const uint8_t* const mask = ImageOp_Row(masks, y);
    for (int x = 0; x < width; ++x) row[x] &= mask[x] == RegionLabelMap::MaskInside ? 0 : 0xFF;
  }
}

// The masks are drawn first, so a bad list returns before `plane` is touched. The frame comes
// last, so that the holes cut by the masks count as border and are framed too.
VisionResult MakeDetectMask(const tsVECTORAREAITEMS& masks, const tsVECTORAREAITEM& region, const tsWORK_IMAGE& plane) {
  const tsWORK_IMAGE& masked = MaskPlane_Reset();
  if (const VisionResult result = Plane_DrawMaskList(masks, masked); result != VisionResult::Ok) return result;
  Plane_Clear(plane);
  if (const VisionResult result = Region_DrawInPlane(plane, region); result != VisionResult::Ok) return result;
  ClearMasked(plane, masked);
  Plane_DrawFrame1px(plane, RegionLabelMap::OkFrame, RegionLabelMap::Inside);
  return VisionResult::Ok;
}

// Framing never changes which pixels belong to the region, so the order of the pixels does not matter.
class Framer {
 public:
  Framer(const tsWORK_IMAGE& plane, uint8_t frame_value, uint8_t region_value)
      : pixels_(ImageOp_FirstPixel(plane)),
        bounds_(ImageOp_Bounds(plane)),
        frame_(frame_value),
        region_(region_value) {}

  // Rim pixels lack a neighbour on one side, so they take the bounds-checked path one by one.
  void FrameRim() const {
    for (int x = 1; x < bounds_.right; ++x) {
      FrameSides(x, 0);
      FrameSides(x, bounds_.bottom);
    }
    for (int y = 1; y < bounds_.bottom; ++y) {
      FrameSides(0, y);
      FrameSides(bounds_.right, y);
    }
  }

  // `y` must be an inner row. A run is tested whole only if all 16 columns lie before the last
  // column. With right at 319, the last run starts at 305 and has 14 columns, which are tested
  // singly.
  void FrameInnerRow(int y) const {
    // Few pixels lie on the region's border, so whole runs are tested before single pixels are.
    constexpr int kRun = 16;
    for (int x = 1; x < bounds_.right; x += kRun) {
      const int end = std::min(x + kRun, bounds_.right);
      if (end == x + kRun && !TouchesBorder<kRun>(x, y)) continue;
      for (int column = x; column < end; ++column) {
        if (!TouchesBorder<1>(column, y)) continue;
        FrameSides(column, y);
        FrameCorner(column, y);
      }
    }
  }

 private:
  bool Contains(int x, int y) const { return x >= 0 && x <= bounds_.right && y >= 0 && y <= bounds_.bottom; }
  uint8_t& At(int x, int y) const { return pixels_[y * bounds_.stride + x]; }
  bool InRegion(int x, int y) const { return Contains(x, y) && At(x, y) == region_; }

  // XOR gives 0 only where a neighbour equals region_, so the result is true once a region pixel
  // has a differing side neighbour. Nothing is bounds-checked here.
  template <int kLength>
  bool TouchesBorder(int x, int y) const {
    const uint8_t* const row = &At(x, y);
    const uint8_t* const above = row - bounds_.stride;
    const uint8_t* const below = row + bounds_.stride;
    uint8_t found = 0;
    // Unrolled, the loop would not be vectorised.
#pragma GCC unroll 1
    for (int i = 0; i < kLength; ++i) {
      const uint8_t differs =
          (row[i - 1] ^ region_) | (row[i + 1] ^ region_) | (above[i] ^ region_) | (below[i] ^ region_);
      found |= row[i] == region_ ? differs : 0;
    }
    return found != 0;
  }

  void Frame(int x, int y) const {
    if (Contains(x, y) && At(x, y) != region_) At(x, y) = frame_;
  }

  void FrameSides(int x, int y) const {
    if (!InRegion(x, y)) return;
    Frame(x - 1, y);
    Frame(x + 1, y);
    Frame(x, y - 1);
    Frame(x, y + 1);
  }

  // A true corner gets its diagonal pixel; a step of a slanted edge does not.
  void FrameCorner(int x, int y) const {
    // Each difference points away from the region: with the region only on the left, dx is 1. It
    // is 0 when both sides or neither belong to the region.
    const int dx = InRegion(x - 1, y) - InRegion(x + 1, y);
    const int dy = InRegion(x, y - 1) - InRegion(x, y + 1);
    if (dx == 0 || dy == 0) return;
    // For a region whose lower right corner is (10, 10), dx and dy are 1. (9, 11), (8, 11), (11,
    // 9) and (11, 8) are outside, so (11, 11) is framed. Were (8, 11) inside, the edge would go on
    // one row lower, as a step.
    if (InRegion(x - dx, y + dy) || InRegion(x - 2 * dx, y + dy)) return;
    if (InRegion(x + dx, y - dy) || InRegion(x + dx, y - 2 * dy)) return;
    Frame(x + dx, y + dy);
  }

  uint8_t* pixels_;
  tsIMAGE_BOUNDS bounds_;
  uint8_t frame_;
  uint8_t region_;
};

}  // namespace

VisionResult Region_DrawFrame(const tsIMAGEIMPORTEXPORT& plane, const tsVECTORAREAITEM& item, uint8_t outer_value,
                              teRASTER_MODE mode) {
  return Region_Draw(ImageOp_InitView(plane), item, outer_value, mode);
}

VisionResult Region_GetOutlineSpans(const tsVECTORAREAITEM& item, RowSpans spans,
                                    const tsPOSITIONADJUSTPARAM& transform) {
  tsVECTORAREAITEM moved = {};
  if (!Geometry_AlignRegion(transform, item, moved)) return VisionResult::BadArgument;
  return Region_GetOutlineAndSpans(moved, spans);
}

VisionResult Region_MakeDetectMask(const tsVECTORAREAITEMS& masks, const tsVECTORAREAITEM& region,
                                   const tsIMAGEIMPORTEXPORT& plane, const tsPOSITIONADJUSTPARAM* transform) {
  if (!plane.pbyTopAddress) return VisionResult::BadArgument;
  if (!transform) return MakeDetectMask(masks, region, ImageOp_InitView(plane));

  // Both moves come before any drawing, so when one fails the plane keeps its old pixels.
  const tsVECTORAREAITEMS* const moved_masks = Geometry_AlignRegionList(masks, *transform);
  tsVECTORAREAITEM moved_region = {};
  if (!moved_masks || !Geometry_AlignRegion(*transform, region, moved_region)) return VisionResult::BadArgument;
  return MakeDetectMask(*moved_masks, moved_region, ImageOp_InitView(plane));
}

VisionResult Region_DrawMasks(const tsVECTORAREAITEMS& masks, const tsIMAGEIMPORTEXPORT& plane) {
  if (!plane.pbyTopAddress) return VisionResult::BadArgument;
  const tsWORK_IMAGE view = ImageOp_InitView(plane);
  Plane_Clear(view);
  const VisionResult result = Plane_DrawMaskList(masks, view);
  Plane_DrawFrame1px(view, RegionLabelMap::MaskFrame, RegionLabelMap::MaskInside);
  return result;
}

const tsWORK_IMAGE& MaskPlane_Reset() {
  Clear(mask_pixels);
  mask_plane.pData = mask_pixels;
  ImageOp_SetInfo(mask_plane, {IMAGE_WIDTH, IMAGE_HEIGHT}, teWORK_POOL::Large, 0);
  return mask_plane;
}

void Plane_Clear(const tsWORK_IMAGE& plane) {
  for (int y = 0; y < plane.wHeight; ++y) std::memset(ImageOp_Row(plane, y), 0, plane.wWidth);
}

VisionResult Plane_DrawMaskList(const tsVECTORAREAITEMS& masks, const tsWORK_IMAGE& plane) {
  // The mask drawing functions do not test for missing pixels, as Region_Draw does.
  if (!plane.pData) return VisionResult::BadArgument;
  return ForEachMaskItem(masks, [&](const tsVECTORAREAITEM& item) { return DrawMask(item, plane); });
}

void Plane_DrawFrame1px(const tsWORK_IMAGE& plane, uint8_t frame_value, uint8_t region_value) {
  const Framer framer(plane, frame_value, region_value);
  framer.FrameRim();
  // The first and last rows are left to FrameRim, because FrameInnerRow reads the rows above and
  // below unchecked.
  for (int y = 1; y < plane.wHeight - 1; ++y) framer.FrameInnerRow(y);
}

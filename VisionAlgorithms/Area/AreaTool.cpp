/*
 * Registers an area tool as a block in model memory and later measures images against it.
 * Registration fills in range, region, colour table, mask and box, and only then measures the
 * master, through the same MeasureArea that runs use, so both areas are counted alike. A run first
 * makes sure that the moved region is still in the image, then turns the counted area into a
 * capped percentage and a judgement.
 */
#include "VisionAlgorithms/Area/AreaTool.h"

#include <algorithm>
#include <new>
#include <optional>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/Extraction.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"
#include "VisionAlgorithms/Region/RegionShape.h"

namespace {

// The pixels around a rectangle or a circle; nothing for one whose centre lies on a pixel border.
std::optional<PixelRect> BoundingBox(const tsVECTORAREAITEM& region) {
  tsREGIONN bounds;
  if (region.sHeader.byVectorType == VectorType::Circle) {
    if (Region_GetCircleBounds(region.sCircle, bounds) != VisionResult::Ok) return std::nullopt;
    return Geometry_BoundsToPixels(bounds);
  }
  std::array<tsPOINTN, 4> corners;
  if (Region_GetRectCorners(region.sRectangle, corners) != VisionResult::Ok) return std::nullopt;
  // A rotated rectangle can have any corner outermost, so each side of the box is searched among
  // all four.
  const auto [leftmost, rightmost] = std::ranges::minmax(corners, {}, &tsPOINTN::nX);
  const auto [topmost, lowest] = std::ranges::minmax(corners, {}, &tsPOINTN::nY);
  return Geometry_BoundsToPixels({leftmost.nX, topmost.nY, rightmost.nX, lowest.nY});
}

uint32_t MeasureArea(const AreaReference& reference, const FrameImage& image, bool mono) {
  // One plane shared by all calls, overwritten each time; two measurements must not overlap.
  static vision::BinaryPlane plane;
  const vision::AreaWindow window(image, mono, reference.detect_mask.data(), reference.box);
  if (mono) {
    // A run counts through the registered bounds even where they were never set, as the colour table does; the
    // reference area of 0 then decides the judgement.
    tsAREAHSVTHRESHOLD bounds = reference.range;
    bounds.byValid = true;
    vision::Extract(window, bounds, plane);
  } else {
    vision::Extract(window, reference.table, plane);
  }
  return vision::CountArea(plane);
}

uint32_t ReferenceArea(const AreaReference& reference, uint8_t base_area_mode, const FrameImage& master, bool mono) {
  // An invalid range gives 0 even in the fixed modes, and registration then reports Empty.
  if (!reference.range.byValid) return 0;
  switch (base_area_mode) {
    case BaseAreaMode::FixedLarge: return AREA_BASE_AREA_FIX_MODE_LARGE;
    case BaseAreaMode::FixedSmall: return AREA_BASE_AREA_FIX_MODE_SMALL;
    default: return MeasureArea(reference, master, mono);
  }
}

bool StaysInImage(const tsVECTORAREAITEM& region, const tsRUN_IMAGE_CONTEXT& context) {
  // Without a correction the region stays where it was registered, and nothing is tested.
  if (!context.sCorrection) return true;
  const auto in_tenths = [](tsPOSITIONCONTROL position) {
    const tsPOINTN pixel = Geometry_Signed(position.sPoint);
    return Geometry_Position(PixelCenterTenths(pixel.nX), PixelCenterTenths(pixel.nY), position.nAngle);
  };
  const auto& [registered, detected] = *context.sCorrection;
  tsVECTORAREAITEM moved = {};
  // A region that cannot be moved, or has no box afterwards, counts as outside. The moved copy
  // serves this test alone; MeasureArea keeps to the registered box and mask.
  if (!Geometry_AlignRegion({in_tenths(registered), in_tenths(detected)}, region, moved)) return false;
  const std::optional<PixelRect> box = BoundingBox(moved);
  return box && Contains(context.sImage.rect, *box);
}

uint8_t Judge(uint32_t percent, const tsAREACOLORSENSOROPERATIONSETTING& operation) {
  // Both limits are inclusive: with 80 and 120, 79 is below, 80 and 120 are Ok, and 121 is above.
  if (percent < operation.dwLowThreshold) return Judgement::BelowLowerLimit;
  const bool has_upper_limit = HasUpperThreshold(operation.byHiThresholdSettingType);
  return has_upper_limit && percent > operation.dwHiThreshold ? Judgement::AboveUpperLimit : Judgement::Ok;
}

}  // namespace

AreaReferenceResult AreaReference_Register(const tsAREACOLORSENSORREGISTERSETTING& setting, const FrameImage& master,
                                           bool mono) {
  uint8_t* const memory = ModelMem_Reserve(sizeof(AreaReference));
  if (!memory) return AreaReferenceResult::MemoryFull;
  // Built directly in the reserved memory, so it must not be deleted. Its members start without
  // values, and for mono tools the table stays that way and must not be read.
  AreaReference& reference = *new (memory) AreaReference;
  reference.range = setting.sAreaTuningConfig.sAreaHsvThreshold;
  reference.region = setting.sTemplateVector;
  if (!mono) ColorExtract_MakeTable(reference.range, mono, reference.table);

  // A view onto the reference's own mask bytes, so that the mask is drawn straight into model
  // memory.
  const tsIMAGEIMPORTEXPORT mask = WholeFrameImage(reference.detect_mask.data());
  if (Region_MakeDetectMask(setting.sTemplateMaskVectorItems, reference.region, mask, nullptr) != VisionResult::Ok) {
    return AreaReferenceResult::NoDetectMask;
  }
  const std::optional<PixelRect> box = BoundingBox(reference.region);
  if (!box) return AreaReferenceResult::NoBounds;
  reference.box = *box;
  // Must come last, since measuring the master reads the range, table, mask and box set above.
  reference.area = ReferenceArea(reference, setting.sAreaTuningConfig.byBaseAreaFixMode, master, mono);
  return reference.area != 0 ? AreaReferenceResult::Registered : AreaReferenceResult::Empty;
}

const AreaReference* AreaReference_Find(int tool) {
  // The cast checks nothing: the model stored for this tool must be an AreaReference. Null passes
  // through.
  return reinterpret_cast<const AreaReference*>(ModelMem_Find(tool));
}

void AreaTool_Measure(const tsRUN_IMAGE_CONTEXT& context, const AreaReference& reference,
                      const tsAREACOLORSENSOROPERATIONSETTING& operation, bool mono, tsSENSORRESULT& result) {
  const bool in_image = StaysInImage(reference.region, context);
  const uint32_t area = in_image ? MeasureArea(reference, context.sImage, mono) : 0;
  // Rounds down, so 799 of 1000 is 79 percent. A reference area of 0 would divide by zero and
  // gives 0 instead.
  const uint32_t percent = reference.area != 0 ? area * 100 / reference.area : 0;
  result.sArea.dwMasterArea = reference.area;
  result.sArea.dwArea = area;
  result.sArea.wMatchPercent = AreaTool_CapPercent(percent, operation.byHiThresholdSettingType);
  if (!in_image) {
    result.byResult = Judgement::None;
  } else if (reference.area == 0) {
    // Judge would call 0 percent Ok if the lower threshold were 0, so an empty reference is
    // decided here.
    result.byResult = Judgement::BelowLowerLimit;
  } else {
    result.byResult = Judge(result.sArea.wMatchPercent, operation);
  }
}

uint16_t AreaTool_CapPercent(uint32_t percent, uint8_t threshold_type) {
  const uint32_t cap = threshold_type == ThresholdType::UpTo200   ? AREA_DTETECT_AREA_200_LIMIT
                       : threshold_type == ThresholdType::UpTo999 ? AREA_DTETECT_AREA_999_LIMIT
                                                                  : AREA_DTETECT_AREA_100_LIMIT;
  return static_cast<uint16_t>(std::min(percent, cap));
}

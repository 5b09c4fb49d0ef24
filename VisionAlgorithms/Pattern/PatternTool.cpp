/*
 * Turns the records of the pattern tools into calls of the pattern model and search, and turns
 * what comes back into result records. Registration draws the template region, clears what the
 * user erased, and builds the model from the master within that region. A run goes from the
 * operation record to a search request, searches the region of interest, moves the matches back
 * into frame coordinates, and then judges by score or by count. The search works in pixels of the
 * image it is given, while the records use scaled coordinates of the frame.
 */
#include "VisionAlgorithms/Pattern/PatternTool.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <span>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/BitImage.h"
#include "VisionAlgorithms/Pattern/PatternSearch.h"
#include "VisionAlgorithms/Region/Rasterizer.h"

namespace {

constexpr int kDegreesPerTurn = 360;

// Leaves in `region` only the pixels that the user has not erased.
void ApplyTemplateMask(const ts9PIXELMAPTO1BITBINARYIMAGE& cells, const tsWORK_IMAGE& region) {
  // The scope gives back `kept` on return; `region` was allocated by the caller before it, and so
  // stays.
  const WorkMemScope scope(teWORK_POOL::Large);
  const tsWORK_IMAGE kept = ImageOp_Alloc8(teWORK_POOL::Large, ImageOp_Size(region), false);
  ColorExtract_ExpandCells(cells, kept);
  for (int y = 0; y < region.wHeight; ++y) {
    uint8_t* const pixels = ImageOp_Row(region, y);
    // ANDing in place can only clear bits, so the erase mask never adds a pixel outside the drawn
    // region.
    std::transform(pixels, pixels + region.wWidth, ImageOp_Row(kept, y), pixels, std::bit_and<uint8_t>());
  }
}

tsMODEL_REGION_BOX RegionBox(const tsVECTORAREAITEM& region) {
  const bool is_circle = region.sHeader.byVectorType == VectorType::Circle;
  // A circle's box is the square of its diameter. The integer division drops any fraction of a
  // pixel.
  const uint16_t width = (is_circle ? region.sCircle.wDiameter : region.sRectangle.wWidth) / COORDINATESCALING;
  const uint16_t height = (is_circle ? region.sCircle.wDiameter : region.sRectangle.wHeight) / COORDINATESCALING;
  const tsPOINTN center = SimAlgo_TemplateCenter(region);
  return {
      .wWidth = width, .wHeight = height, .wZoom = kFullResolutionZoom, .nCenterX = center.nX, .nCenterY = center.nY};
}

// Rounds away from zero, so that the search covers the whole range.
int16_t Geometry_DegreesToTurn256(int degrees) {
  // Division truncates toward zero, so the bias takes the sign of the angle. With 256 rotations,
  // 10 degrees gives (2560 + 359) / 360 = 8, where the exact value is 7.1, and -10 gives -8.
  const int rounding = degrees < 0 ? 1 - kDegreesPerTurn : kDegreesPerTurn - 1;
  return static_cast<int16_t>((degrees * kRotationCount + rounding) / kDegreesPerTurn);
}

// Takes an angle in 1/ANGLESCALING degree to 2^24 to the turn, so 90 degrees becomes 4194304. The
// 64-bit parameter keeps the product from overflowing before the division.
int32_t AngleToTurn24(int64_t angle) {
  return static_cast<int32_t>(angle * (1 << 24) / (kDegreesPerTurn * ANGLESCALING));
}

// What the operation parts of all pattern tools ask for alike.
template <typename Operation>
tsSEARCH_REQUEST MakeRequest(const Operation& operation, uint8_t count_wanted, bool no_margin) {
  // The angle range goes in twice, in rotation steps and in 2^24 to the turn. The finer pair is
  // what the refinement holds the fitted angle to, unless bNoMargin is set.
  return {.wScoreThreshold = operation.wScore,
          .byCountWanted = count_wanted,
          .nStartAngle = Geometry_DegreesToTurn256(operation.nStartAngle / ANGLESCALING),
          .nEndAngle = Geometry_DegreesToTurn256(operation.nEndAngle / ANGLESCALING),
          .bWholeImage = operation.sSearchAreaHeader.byMaximizeRegion != 0,
          .bNoMargin = no_margin,
          .lStartAngle24 = AngleToTurn24(operation.nStartAngle),
          .lEndAngle24 = AngleToTurn24(operation.nEndAngle)};
}

// The region of interest may reach beyond the image on any side; the search cuts it.
tsWORK_IMAGE SimAlgo_SearchRegionToRoi(const FrameImage& frame_image, const tsVECTORAREAITEMRECTANGLE& area) {
  const PixelRect region =
      Geometry_RectToPixels({area.sCenterPosition.wX, area.sCenterPosition.wY, area.wWidth, area.wHeight});
  // A copy of the descriptor, so the context's own region of interest stays unchanged.
  tsWORK_IMAGE image = frame_image.image;
  // The image may start inside the frame, so its origin is subtracted: a region from column 100 in
  // an image from column 80 starts at 20.
  image.wRoiX = region.left - frame_image.rect.left;
  image.wRoiY = region.top - frame_image.rect.top;
  image.wRoiWidth = region.width;
  image.wRoiHeight = region.height;
  return image;
}

tsSEARCH_RESULT Search(const FrameImage& frame_image, const tsPATTERN_MODEL& model,
                       const tsVECTORAREAITEMRECTANGLE& area, const tsSEARCH_REQUEST& request) {
  tsSEARCH_RESULT found;
  PatternSearch_Run(model, SimAlgo_SearchRegionToRoi(frame_image, area), found, request);
  PatternSearch_ReleaseCandidates();
  return found;
}

// Nothing for a detection that the correction moves out of the image's top or left.
std::optional<tsSHAPESEARCHRESULTITEM> ToDetection(const tsSEARCH_RESULT_ITEM& item,
                                                   const tsRUN_IMAGE_CONTEXT& context) {
  // lAngle is in Q16 degrees: 98304 is 1.5 degrees and becomes 1.5 * ANGLESCALING. The shift
  // rounds down, for negative angles too.
  const auto angle = static_cast<int>(int64_t{item.lAngle} * ANGLESCALING >> 16);
  tsPOSITIONCONTROL position = Geometry_Position(item.nX, item.nY, angle);
  if (context.sCorrection &&
      !Geometry_MovePosition(SimAlgo_CorrectionInImage(*context.sCorrection, context.sImage), position, position)) {
    return std::nullopt;
  }
  // A pattern may hang over the edge of the frame, but the record's coordinates are unsigned.
  const tsPOINTN pixel = Geometry_Signed(position.sPoint);
  const int x = PixelCenterTenths(std::max(pixel.nX + context.sImage.rect.left, 0));
  const int y = PixelCenterTenths(std::max(pixel.nY + context.sImage.rect.top, 0));
  // The search scores in 256ths, and the fraction is dropped: 79.9 arrives as 20454 and is
  // recorded as 79, which fails a threshold of 80.
  return tsSHAPESEARCHRESULTITEM{Geometry_Position(x, y, position.nAngle), static_cast<uint16_t>(item.wScore >> 8)};
}

// Gives the number of detections written. When there is none, the first score is 0.
uint16_t WriteDetections(const tsSEARCH_RESULT& found, const tsRUN_IMAGE_CONTEXT& context,
                         std::span<tsSHAPESEARCHRESULTITEM> detections) {
  uint16_t count = 0;
  // SimAlgo_RunShape judges by the first entry without looking at the count, so no score from an
  // earlier run may remain there. The span needs at least one entry.
  detections[0].wScore = 0;
  for (const tsSEARCH_RESULT_ITEM& item : std::span(found.asItems, found.wCount)) {
    const auto detection = ToDetection(item, context);
    // A dropped detection leaves no gap, since the count rises only on a write. Matches beyond the
    // span's size are ignored.
    if (detection && count < detections.size()) detections[count++] = *detection;
  }
  return count;
}

uint32_t ElapsedTime(const tsSEARCH_RESULT& found) {
  return std::accumulate(std::begin(found.adwPhaseTimes), std::end(found.adwPhaseTimes), 0u);
}

}  // namespace

VisionResult SimAlgo_RegisterPatternTool(const tsSHAPESENSORREGISTERSETTING& setting, const tsWORK_IMAGE& master) {
  WorkMem_Reset();
  const WorkMemScope scope(teWORK_POOL::Large);
  const tsWORK_IMAGE region = ImageOp_Alloc8(teWORK_POOL::Large, ImageOp_Size(master), true);
  if (const VisionResult drawn = Region_DrawInPlane(region, setting.sTemplateVector); drawn != VisionResult::Ok) {
    return drawn;
  }
  // Has to follow the drawing, which supplies the pixels that this clears.
  ApplyTemplateMask(setting.sTemplateMask, region);
  switch (PatternModel_Create(RegionBox(setting.sTemplateVector), master, region, setting.bySearchPrecision,
                              setting.byEdgeSensitivity)) {
    case PatternModelResult::Built: return VisionResult::Ok;
    case PatternModelResult::Weak: return VisionResult::WeakModel;
    case PatternModelResult::MemoryFull: return VisionResult::MemoryFull;
  }
  // Reached for any outcome that the switch does not name.
  return VisionResult::RegistrationFailed;
}

// RegionBox takes the model's centre from here too. Read as signed, a centre left of or above the
// origin stays negative instead of turning into a large value.
tsPOINTN SimAlgo_TemplateCenter(const tsVECTORAREAITEM& region) {
  const bool is_circle = region.sHeader.byVectorType == VectorType::Circle;
  return Geometry_PointToPixels(
      Geometry_Signed(is_circle ? region.sCircle.sCenterPosition : region.sRectangle.sCenterPosition));
}

void SimAlgo_RunShape(const tsRUN_IMAGE_CONTEXT& context, const tsPATTERN_MODEL& model,
                      const tsSHAPESENSOROPERATIONSETTING& operation, tsSENSORRESULT& result) {
  const tsSEARCH_REQUEST request = MakeRequest(operation, 1, operation.byAngleMargin == 0);
  const tsSEARCH_RESULT found = Search(context.sImage, model, operation.sSearchAreaBody, request);
  result.dwElapsedTime = ElapsedTime(found);
  result.sShape.wDetectedCount = WriteDetections(found, context, {&result.sShape.sResult, 1});
  // With no detection the score is 0, which fails every threshold above 0.
  result.byResult = result.sShape.sResult.wScore >= operation.wScore ? Judgement::Ok : Judgement::Ng;
}

void SimAlgo_RunCount(const tsRUN_IMAGE_CONTEXT& context, const tsPATTERN_MODEL& model,
                      const tsCOUNTSENSOROPERATIONSETTING& operation, tsSENSORRESULT& result) {
  // One more than is allowed is enough to tell that there are too many.
  const bool has_upper_limit = operation.byEnableUpperCntLimit != 0;
  // With limits of 2 and 5 the search is asked for 6. Without an upper limit, reaching the lower
  // one already settles the judgement, so no more are asked for.
  const uint8_t count_wanted = has_upper_limit ? operation.byUpperWorkCnt + 1 : operation.byLowerWorkCnt;
  const tsSEARCH_REQUEST request = MakeRequest(operation, count_wanted, true);
  const tsSEARCH_RESULT found = Search(context.sImage, model, operation.sSearchAreaBody, request);
  result.dwElapsedTime = ElapsedTime(found);
  result.sCount.wDetectedCount = WriteDetections(found, context, result.sCount.asResults);

  // Counts only what was written, so a match that the correction moved out of the image is left
  // out. The comparison uses the recorded whole score.
  const auto count = std::ranges::count_if(std::span(result.sCount.asResults, result.sCount.wDetectedCount),
                                           [&](const auto& item) { return item.wScore >= operation.wScore; });
  if (count < operation.byLowerWorkCnt) {
    result.byResult = Judgement::BelowLowerLimit;
  } else {
    result.byResult = has_upper_limit && count > operation.byUpperWorkCnt ? Judgement::AboveUpperLimit : Judgement::Ok;
  }
}

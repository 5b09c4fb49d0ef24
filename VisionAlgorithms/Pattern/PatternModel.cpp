/*
 * Builds a pattern model from a master image, and draws a preview of the edges. Creation reserves
 * and clears the head, derives level counts, thresholds and rules from the box, precision and
 * sensitivity, and lets MasterPyramid find features on ever coarser images. From these come the
 * rotation steps, then the turned copies, and finally the points for display. The features live in
 * work memory as long as the MasterPyramid does, while the model itself grows in model memory.
 */
#include "VisionAlgorithms/Pattern/PatternModel.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Pattern/Edges.h"
#include "VisionAlgorithms/Pattern/ModelFeatures.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"
#include "VisionAlgorithms/Pattern/ModelRotations.h"
#include "VisionAlgorithms/Pattern/Reduction.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"

namespace {

using enum teMASK_RULE;
using enum teSPREAD;

// Shared by all levels of one model, with the finest served first.
constexpr size_t kMaxFeaturePoints = 80'000;
constexpr int kMaxRegionSide = 240;
constexpr int kPointsPerLevel = 64;

// The level whose edges the user is shown, and by which a pattern is chiefly judged weak.
constexpr int kDisplayLevel = 1;
constexpr int kLeastDisplayLevelPoints = 20;
constexpr int kLeastPoints = 5;

// Without and with fine points, by level.
constexpr teSPREAD kSpreads[2][kMaxTwoThirdsLevels] = {{None, None, Block3x3, Block2x2, Block2x2, Block2x2},
                                                       {None, Block3x3, AlongGradient, Block2x2, Block2x2, Block2x2}};
constexpr teMASK_RULE kMaskRules[2][kMaxTwoThirdsLevels] = {{Unused, Unused, Radius3, Radius3, Radius3, Radius3},
                                                            {Unused, Radius6, Radius3, Radius3, Radius3, Radius3}};

// By sensitivity and level.
constexpr uint16_t kEdgeThresholds[EdgeSensitivity::Last + 1][kMaxTwoThirdsLevels] = {
    {0, 60, 48, 38, 30, 24}, {0, 130, 104, 83, 55, 40}, {0, 260, 208, 166, 133, 106}};

void ChooseLevels(const tsMODEL_REGION_BOX& box, tsPATTERN_MODEL& model) {
  const int shorter = std::min<int>({box.wWidth, box.wHeight, kMaxRegionSide});
  const int longer = std::min<int>(std::max(box.wWidth, box.wHeight), kMaxRegionSide);
  // At medium precision a shorter side of 44 gives 4 levels and 45 gives 5. At the others even the
  // smallest region has 5.
  if (model.dwPrecision == SearchPrecision::Medium) {
    model.wTwoThirdsLevels = shorter >= 143 ? 6 : shorter > 44 ? 5 : 4;
  } else {
    model.wTwoThirdsLevels = shorter >= 82 ? 6 : 5;
  }
  const bool fine = vision::HasFinePoints(model);
  // A long strip gets one more half level: 240 by 40 does, since 5 * 40 < 240, but 200 by 40 does
  // not. The most is 3, which is kMaxHalfLevels.
  model.wHalfLevels = (fine ? 1 : 2) + (5 * shorter < longer ? 1 : 0);
  model.wStartLevel = fine ? 1 : 2;

  for (int level = 0; level < model.wTwoThirdsLevels; ++level) {
    model.aeSpreads[level] = kSpreads[fine][level];
    model.aeMaskRules[level] = kMaskRules[fine][level];
    model.awRegistrationThresholds[level] = kEdgeThresholds[model.dwSensitivity][level];
    // The search accepts weaker edges than the master had.
    model.awSearchThresholds[level] = model.awRegistrationThresholds[level] / 4;
  }
  std::fill_n(model.aeHalfMaskRules, model.wHalfLevels, Radius3);
  std::fill_n(model.aeHalfSpreads, model.wHalfLevels, Block2x2);
}

// In Q8 pixels of the level.
tsPOINT RegionCenter(const tsMODEL_REGION_BOX& box, const tsWORK_IMAGE& level) {
  // The offset counts in 1/256 of a full-resolution pixel, hence the centre times 256. A centre of
  // 100 without offset at zoom 384 gives 25,600 * 256 / 384 = 17,066, about 66.7 pixels of the
  // level.
  const auto carry = [&](int64_t center, int offset) {
    return static_cast<int32_t>((center * 256 + offset) * 256 / level.wZoom);
  };
  return {carry(box.nCenterX, box.nOffsetX - level.nOffsetX), carry(box.nCenterY, box.nOffsetY - level.nOffsetY)};
}

// The master and its mask on each level, and the features found there. It lives in the large pool.
class MasterPyramid {
 public:
  // False when the pool runs out.
  bool Build(const tsMODEL_REGION_BOX& box, const tsWORK_IMAGE& image, const tsWORK_IMAGE& region,
             const tsPATTERN_MODEL& model) {
    room_ = WorkMem_AllocArray<tsFEATURE_POINT>(teWORK_POOL::Large, kMaxFeaturePoints, false);
    greys_[0] = ImageOp_Duplicate8(teWORK_POOL::Large, image);
    tsWORK_IMAGE mask = ImageOp_Duplicate8(teWORK_POOL::Large, region);
    if (room_.empty() || !mask.pData || !AddLevel(box, mask, model)) return false;
    while (count_ < model.wTwoThirdsLevels) {
      // Here count_ still names the level to come, because AddLevel raises it. The reduced image
      // and its mask must both be ready before that call.
      greys_[count_] = vision::ReducedImage(greys_[count_ - 1]);
      const tsWORK_IMAGE reduced = ImageOp_Alloc8(teWORK_POOL::Large, ImageOp_Size(greys_[count_]), false);
      if (!reduced.pData) return false;
      Pyramid_ResampleMask23(mask, reduced);
      mask = reduced;
      if (!AddLevel(box, mask, model)) return false;
    }
    return true;
  }

  std::span<const tsMODEL_LEVEL_FEATURES> levels() const { return std::span(levels_).first(count_); }

  // Judges by the selected points, and includes level 0 although no copies are written for it.
  bool IsWeak() const {
    return levels_[kDisplayLevel].selected_count < kLeastDisplayLevelPoints ||
           std::ranges::any_of(levels(), [](const auto& level) { return level.selected_count < kLeastPoints; });
  }

  void WriteDisplayPoints(const tsMODEL_REGION_BOX& box, tsMODEL_DISPLAY_POINTS& display) const {
    const tsMODEL_LEVEL_FEATURES& level = levels_[kDisplayLevel];
    const tsPOINT center = RegionCenter(box, greys_[kDisplayLevel]);
    // In Q8 points, and never less than one whole point. Three times as many points as fit give
    // 768, so every third is shown, whether it was selected or not.
    const size_t spacing = std::max<size_t>(256, level.points.size() * 256 / MAX_SHAPE_DISPMODEL_COUNT);
    for (size_t at = 0; display.wCount < MAX_SHAPE_DISPMODEL_COUNT && at >> 8 < level.points.size(); at += spacing) {
      const tsFEATURE_POINT& point = level.points[at >> 8];
      // Adds the box's centre as seen from the region's centre, the region's centre on the level,
      // and the point's place in the box, brought from Q6 to Q8. The 128 rounds to the nearest
      // pixel.
      const tsPOINT pixel = {(level.center.lX + center.lX + 128 + 4 * point.nX) >> 8,
                             (level.center.lY + center.lY + 128 + 4 * point.nY) >> 8};
      const tsPOINT full = vision::CarryToLevel(pixel, greys_[kDisplayLevel], greys_[0]);
      display.asPoints[display.wCount++] = {static_cast<int16_t>((full.lX >> 2) - 64 * box.nCenterX),
                                            static_cast<int16_t>((full.lY >> 2) - 64 * box.nCenterY)};
    }
  }

 private:
  bool AddLevel(const tsMODEL_REGION_BOX& box, const tsWORK_IMAGE& mask, const tsPATTERN_MODEL& model) {
    // This scope is for the edge images of one level. The features outlast it, because they are
    // copied into room_, which Build allocated beforehand.
    const WorkMemScope edge_images(teWORK_POOL::Large);
    const int level = count_++;
    const auto edges = vision::FindEdges(greys_[level], Edge_ThinModel, model.awRegistrationThresholds[level]);
    if (!edges) return false;
    if (level == 0) Edge_KeepRowEnds(edges->thinned, mask);
    if (level == kDisplayLevel) Edge_DropIsolated(edges->thinned);

    levels_[level] = vision::CollectFeatures(*edges, mask, RegionCenter(box, greys_[level]), room_);
    if (level == model.wStartLevel) {
      vision::SelectForStartLevel(levels_[level]);
    } else {
      vision::SelectEvenly(levels_[level], kPointsPerLevel);
    }
    return true;
  }

  WorkMemScope memory_{teWORK_POOL::Large};
  std::span<tsFEATURE_POINT> room_;
  std::array<tsWORK_IMAGE, kMaxTwoThirdsLevels> greys_ = {};
  std::array<tsMODEL_LEVEL_FEATURES, kMaxTwoThirdsLevels> levels_ = {};
  int count_ = 0;
};

PatternModelResult PatternModel_Build(const tsMODEL_REGION_BOX& box, const tsWORK_IMAGE& image,
                                      const tsWORK_IMAGE& mask, tsPATTERN_MODEL& model) {
  ChooseLevels(box, model);
  // Must live until the last use below, since the levels point into its pool memory.
  MasterPyramid master;
  if (!master.Build(box, image, mask, model)) return PatternModelResult::MemoryFull;
  vision::ChooseRotationSteps(master.levels(), model);
  if (!vision::WriteRotations(master.levels(), model)) return PatternModelResult::MemoryFull;
  master.WriteDisplayPoints(box, model.sDisplayPoints);
  return master.IsWeak() ? PatternModelResult::Weak : PatternModelResult::Built;
}

}  // namespace

PatternModelResult PatternModel_Create(tsMODEL_REGION_BOX box, const tsWORK_IMAGE& image, const tsWORK_IMAGE& mask,
                                       uint8_t precision, uint8_t sensitivity) {
  // Has to be the first reservation after ModelMem_Begin, because FinePoints and PlainPoints look
  // for the points right behind the head.
  auto* const model = reinterpret_cast<tsPATTERN_MODEL*>(ModelMem_Reserve(sizeof(tsPATTERN_MODEL)));
  if (!model || !vision::IsUsableImage(image) || !mask.pData) return PatternModelResult::MemoryFull;
  // Reserved memory may hold old bytes, and later steps rely on zeros: a rotation that the step
  // skips keeps a count of 0, and the display points are counted up from 0.
  Clear(*model);
  model->dwPrecision = std::min(precision, SearchPrecision::Last);
  model->dwSensitivity = std::min(sensitivity, EdgeSensitivity::Last);
  return PatternModel_Build(box, image, mask, *model);
}

const tsPATTERN_MODEL* PatternModel_Find(int tool) {
  return reinterpret_cast<const tsPATTERN_MODEL*>(ModelMem_Find(tool));
}

// Follows AddLevel's path for kDisplayLevel, with one reduction, the same threshold and the same
// removal of isolated edges, so a change to one belongs in the other too. No mask is applied. When
// the master is unusable or FindEdges yields nothing, `edges` stays cleared.
void Edge_PreviewImage(const tsWORK_IMAGE& master, uint8_t sensitivity, const tsWORK_IMAGE& edges) {
  Plane_Clear(edges);
  if (!vision::IsUsableImage(master)) return;
  const WorkMemScope temporaries(teWORK_POOL::Large);
  const int threshold = kEdgeThresholds[std::min(sensitivity, EdgeSensitivity::Last)][kDisplayLevel];
  const auto found = vision::FindEdges(vision::ReducedImage(master), Edge_ThinModel, threshold);
  if (!found) return;
  Edge_DropIsolated(found->thinned);
  Edge_DrawToImage(found->thinned, edges);
}

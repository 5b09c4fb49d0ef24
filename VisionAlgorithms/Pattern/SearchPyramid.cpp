/*
 * Turns a grey image into the planes of direction masks that a search reads, for the levels from
 * the model's start level up. The planes are allocated first, in level order, and then filled from
 * edges found in ever smaller grey images. The half-size levels on top come from the edges of the
 * last two-thirds level.
 */
#include "VisionAlgorithms/Pattern/SearchPyramid.h"

#include "VisionAlgorithms/Pattern/DirectionMasks.h"
#include "VisionAlgorithms/Pattern/Edges.h"
#include "VisionAlgorithms/Pattern/ModelLayout.h"
#include "VisionAlgorithms/Pattern/Reduction.h"

namespace {

tsSEARCH_PYRAMID AllocatePlanes(tsSIZEW size, const tsPATTERN_MODEL& model) {
  tsSEARCH_PYRAMID pyramid = {};
  for (int level = 1; level <= vision::TopLevel(model); ++level) {
    size = level < model.wTwoThirdsLevels ? Pyramid_LevelSize23(size) : DirMask_HalfSize(size);
    // The size is followed through the lower levels as well, since each derives from the one
    // before. Clearing matters because FillLevel leaves a plane unwritten when it gets no edges.
    if (level >= model.wStartLevel) pyramid.asLevels[level] = ImageOp_Alloc16Cleared(teWORK_POOL::Large, size);
    if (level == model.wStartLevel && vision::HasFinePoints(model)) {
      pyramid.sFinePlane = ImageOp_Alloc32Cleared(teWORK_POOL::Large, size);
    }
  }
  return pyramid;
}

void FillHalfLevels(const vision::EdgeImages& edges, const tsPATTERN_MODEL& model, tsSEARCH_PYRAMID& pyramid) {
  tsWORK_IMAGE half = DirMask_HalveFirst(edges.thinned, edges.direction, model.aeHalfMaskRules[0]);
  for (int k = 0; k < model.wHalfLevels; ++k) {
    // Halves the unspread masks; spreading goes only into the plane, so it does not build up from
    // level to level.
    if (k > 0) half = DirMask_HalveNext(half);
    DirMask_SpreadPlane(half, model.aeHalfSpreads[k], pyramid.asLevels[model.wTwoThirdsLevels + k]);
  }
}

void FillLevel(const tsWORK_IMAGE& grey, int level, const tsPATTERN_MODEL& model, tsSEARCH_PYRAMID& pyramid) {
  const WorkMemScope temporaries(teWORK_POOL::Large);
  const auto edges = vision::FindEdges(grey, Edge_ThinSearch, model.awSearchThresholds[level]);
  if (!edges) return;
  tsWORK_IMAGE& plane = pyramid.asLevels[level];
  if (level == model.wStartLevel && vision::HasFinePoints(model)) {
    DirMask_Plane(edges->direction, edges->thinned, plane, teMASK_RULE::Radius4, teSPREAD::None);
    DirMask_Plane32(edges->direction, edges->thinned, pyramid.sFinePlane, teSPREAD::Block3x3);
  } else {
    DirMask_Plane(edges->direction, edges->thinned, plane, model.aeMaskRules[level], model.aeSpreads[level]);
  }
  // Only this call fills the half levels, so wStartLevel has to be below wTwoThirdsLevels.
  if (level == model.wTwoThirdsLevels - 1) FillHalfLevels(*edges, model, pyramid);
}

}  // namespace

tsSEARCH_PYRAMID Pyramid_Build(const tsWORK_IMAGE& image, const tsPATTERN_MODEL& model) {
  tsSEARCH_PYRAMID pyramid = AllocatePlanes(ImageOp_Size(image), model);
  // Opened after the planes are allocated, so that its end releases the grey levels but keeps the
  // planes.
  const WorkMemScope grey_levels(teWORK_POOL::Large);
  tsWORK_IMAGE grey = image;
  for (int level = 1; level < model.wTwoThirdsLevels; ++level) {
    grey = vision::ReducedImage(grey);
    if (level >= model.wStartLevel) FillLevel(grey, level, model, pyramid);
  }
  return pyramid;
}

void Pyramid_Release(const tsSEARCH_PYRAMID& pyramid, const tsPATTERN_MODEL& model) {
  ImageOp_Release(pyramid.asLevels[model.wStartLevel]);
}

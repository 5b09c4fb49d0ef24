/*
 * Paints two label maps of masks over the picture, one run of pixels at a time: covered pixels are
 * blended at half strength, while frame pixels are drawn solid. Both layers stop early when the
 * active tool has no masks.
 */
#include "SharedSource/DataIO/Draw/DrawCoreMask.h"

#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommon.h"
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"
#include "SharedSource/DataIO/Draw/RenderState.h"

namespace {

const RenderState& state = DrawCore_RenderState;

}  // namespace

void DrawCoreMask_DrawMasks() {
  if (DrawCoreCommon_GetMaskCount(state.active_vsa) == 0) return;
  state.mask_labels.ForEachRun(DrawCoreCommon_GetScanRect(state.mask_bounds), [](uint8_t label, PixelRun run) {
    if (label == RegionLabelMap::MaskInside) DrawCoreCommon_BlendRunInImage(run, OverlayColor::Blue, kHalfTransparent);
    // A blended inside run also ends here, so the solid drawing below is for frame runs alone;
    // other labels leave their pixels as they are.
    if (label != RegionLabelMap::MaskFrame) return;
    for (int32_t x = run.first; x <= run.last; ++x) DrawCoreCommon_DrawPixel(x, run.y, OverlayColor::Blue);
  });
}

void DrawCoreMask_DrawEditedMask() {
  if (DrawCoreCommon_GetMaskCount(state.active_vsa) == 0) return;
  state.edited_mask_labels.ForEachRun(
      DrawCoreCommon_GetScanRect(state.edited_mask_bounds), [](uint8_t label, PixelRun run) {
        if (IsFrameLabel(label)) {
          DrawCoreCommon_DrawFrameRun(state.edited_mask_labels, run, OverlayColor::Cyan);
        } else if (!state.edited_mask.sHeader.byValid) {
          DrawCoreCommon_BlendRunInImage(run, OverlayColor::Cyan, kHalfTransparent);
        }
      });
  DrawCoreHandle_DrawMaskHandles();
}

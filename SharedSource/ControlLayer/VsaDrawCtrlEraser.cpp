// Rubbing cells out of a pattern tool's template mask, with undo and redo.

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Draw/DrawCoreHitCheck.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Draw/TemplateMask.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

using TemplateMask = ts9PIXELMAPTO1BITBINARYIMAGE;
using EdgeImage = ts1PIXELMAPTO1BITBINARYIMAGE;

// How far outside its region a tool still looks for edges, in 0.1 pixel.
constexpr int32_t kTemplateMargin = 40;

// Lets the user erase parts of a pattern tool's template mask on an unpacked copy, one value per
// pixel, and writes it back on request. OpenEraser fills slot 0 from the tool's mask. A stroke
// copies the current slot into the next and erases there, so undo and redo just move current_slot.
// Nothing here ties the slots to a tool: WriteBack goes to the active one, so an edit must not
// outlive a change of tool.
EraserUndoRing& ring = EraserRing;

// A current_slot outside the slots means that no edit is open. CurrentPixel indexes with it, so an
// edit must be open before a pixel is touched.
bool IsEditOpen() { return ring.current_slot < kEraserSlotCount; }
uint8_t SlotAfter(uint8_t slot) { return static_cast<uint8_t>((slot + 1) % kEraserSlotCount); }
uint8_t SlotBefore(uint8_t slot) { return static_cast<uint8_t>((slot + kEraserSlotCount - 1) % kEraserSlotCount); }
uint8_t& CurrentPixel(int32_t x, int32_t y) { return ring.masks[ring.current_slot][y * IMAGE_WIDTH + x]; }

TemplateMask& MaskOf(size_t vsa) { return CurrentVsa(vsa).sRegisterSetting.sShape.sTemplateMask; }

void KeepEverything(TemplateMask& mask) { std::ranges::fill(mask.abyBuff, UINT8_MAX); }

Result CheckPatternTool(uint8_t type) {
  if (RecordError(type == VsaType::None)) return Result::InvalidArgument;
  return RecordError(!IsPatternVsa(type)) ? Result::NotAllowed : Result::Ok;
}

// Calls visit(x, y) for those pixels of the rectangle that lie on the image.
template <typename Visit>
void ForEachPixel(tsRECT rect, Visit visit) {
  GUILibIF_IntersectRect(rect, kImagePixels);
  for (int32_t y = rect.lTop; y <= rect.lBottom; ++y) {
    for (int32_t x = rect.lLeft; x <= rect.lRight; ++x) visit(x, y);
  }
}

// Overwrites the oldest step when the ring is full, and drops the steps that were undone.
void PushSlot() {
  // With four slots, say, and the edit opened in slot 0, three strokes fill slots 1 to 3. The
  // fourth takes slot 0 again, so oldest_slot moves on to 1 and three steps can still be undone.
  const uint8_t next = SlotAfter(ring.current_slot);
  if (ring.oldest_slot == next) ring.oldest_slot = SlotAfter(next);
  ring.masks[next] = ring.masks[ring.current_slot];
  ring.current_slot = ring.newest_slot = next;
}

void WriteBack(TemplateMask& mask) {
  // Starting from a full mask brings back cells that were restored in the copy; the loop then
  // clears the erased ones.
  KeepEverything(mask);
  ForEachPixel(kImagePixels, [&mask](int32_t x, int32_t y) {
    if (CurrentPixel(x, y) == kEraserErased) TemplateMask_Set(mask, x, y, false);
  });
  DataChangeObserver_PatternChanged.Set();
}

bool SegmentTouches(tsPOINT from, tsPOINT to, tsRECT rect) {
  GUILibIF_IntersectRect(
      rect, {std::min(from.lX, to.lX), std::min(from.lY, to.lY), std::max(from.lX, to.lX), std::max(from.lY, to.lY)});
  if (IsEmptyRect(rect)) return false;

  // It misses only if all four corners lie on the same side of it.
  const auto side = [&](int64_t x, int64_t y) {
    // The sign tells the side of the line. For a segment from (0, 0) to (100, 100), the corners of
    // {60, 0, 100, 40} give 6000, 10000, 2000 and 6000, so it misses; with a bottom of 80 one
    // corner gives -2000, and it touches. A segment of no length gives zero everywhere and
    // touches.
    return (x - from.lX) * (int64_t{to.lY} - from.lY) - (y - from.lY) * (int64_t{to.lX} - from.lX);
  };
  const auto [least, greatest] = std::minmax({side(rect.lLeft, rect.lTop), side(rect.lRight, rect.lTop),
                                              side(rect.lLeft, rect.lBottom), side(rect.lRight, rect.lBottom)});
  return least <= 0 && greatest >= 0;
}

void EraseAt(tsPOINT pixel) {
  ForEachPixel(DrawCore_GetEraserBox(pixel, ring.eraser_size), [](int32_t x, int32_t y) {
    // A pixel can be erased where its own label, or that of its neighbour to the lower right, is
    // OkFrame or above. The labels come from the render state, so a stroke's reach depends on it.
    const LabelMap& labels = DrawCore_RenderState.tool_labels;
    if (std::max(labels.At(x, y), labels.At(x + 1, y + 1)) >= RegionLabelMap::OkFrame) {
      CurrentPixel(x, y) = kEraserErased;
    }
  });
}

void EraseLine(tsPOINT first, tsPOINT last) {
  const double dx = last.lX - first.lX;
  const double dy = last.lY - first.lY;
  const double length = std::sqrt(dx * dx + dy * dy);
  EraseAt(first);
  // Stamps the box about once per pixel of length, so that a fast move leaves no gaps. From (0, 0)
  // to (3, 4) the length is 5 and the steps fall on (1, 1), (1, 2), (2, 2), (2, 3) and (3, 4).
  // With equal ends the loop does not run, so nothing is divided by zero.
  for (int32_t step = 1; step <= std::lround(length); ++step) {
    EraseAt({first.lX + static_cast<int32_t>(std::lround(step * dx / length)),
             first.lY + static_cast<int32_t>(std::lround(step * dy / length))});
  }
}

// The user cannot have meant to erase an edge that was not there to be seen.
void RestoreCellsWithNewEdges(const EdgeImage& old_edges, const EdgeImage& new_edges) {
  for (int32_t top = 0; top < IMAGE_HEIGHT; top += kTemplateMaskBlockSize) {
    for (int32_t left = 0; left < IMAGE_WIDTH; left += kTemplateMaskBlockSize) {
      const tsRECT cell = {left, top, left + kTemplateMaskBlockSize - 1, top + kTemplateMaskBlockSize - 1};
      bool had_edge = false;
      bool has_edge = false;
      ForEachPixel(cell, [&](int32_t x, int32_t y) {
        had_edge |= EdgeImage_HasEdge(old_edges, x, y);
        has_edge |= EdgeImage_HasEdge(new_edges, x, y);
      });
      // One old edge anywhere in the cell leaves it as the user made it. Otherwise the whole cell
      // comes back, without an undo step.
      if (has_edge && !had_edge) ForEachPixel(cell, [](int32_t x, int32_t y) { CurrentPixel(x, y) = kEraserKept; });
    }
  }
  DataChangeObserver_EraserChanged.Set();
}

}  // namespace

bool VsaDrawCtrl::MoveEraserBox(tsPOINT point, bool visible) {
  const EraserHoverBox box = {visible, point.lX, point.lY};
  return std::exchange(GUIData_EraserHoverBox, box) != box;
}

Result VsaDrawCtrl::OpenEraser() {
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  if (const Result refusal = CheckPatternTool(TypeOf(vsa)); Failed(refusal)) return refusal;
  RecordError(IsEditOpen());
  // This opens the edit and must precede the loop, which writes to the current slot. An edit that
  // is already open starts over and loses its steps.
  ring.current_slot = ring.oldest_slot = ring.newest_slot = 0;
  ForEachPixel(kImagePixels, [&mask = MaskOf(vsa)](int32_t x, int32_t y) {
    CurrentPixel(x, y) = TemplateMask_Keeps(mask, x, y) ? kEraserKept : kEraserErased;
  });
  DataChangeObserver_EraserChanged.Set();
  return Result::Ok;
}

Result VsaDrawCtrl::CheckEraserEdit() {
  if (const Result refusal = CheckPatternTool(TypeOf(GUIData_SystemInfo.active_vsa)); Failed(refusal)) return refusal;
  return RecordError(!IsEditOpen()) ? Result::NotAllowed : Result::Ok;
}

Result VsaDrawCtrl::StartStroke(tsPOINT point) {
  if (const Result refusal = CheckEraserEdit(); Failed(refusal)) return refusal;
  // The copy is made once per stroke, so one undo takes back all of it. The press has already
  // stored its point in start_.point, so the first segment has no length and gives a single stamp.
  PushSlot();
  return ContinueStroke(point);
}

Result VsaDrawCtrl::ContinueStroke(tsPOINT point) {
  if (const Result refusal = CheckEraserEdit(); Failed(refusal)) return refusal;
  const tsGUI_SYSTEM_INFO& settings = GUIData_SystemInfo;
  const tsSIZE image = ZoomedSize(settings.zoom);
  // The edges are inclusive, so a view 6400 wide ends at 6390. An image 12800 wide at position
  // -500 spans -500 to 12290, which leaves 0 to 6390 shown.
  tsRECT shown = {0, 0, static_cast<int32_t>(GUIData_ViewState.width) - kPixelMargin,
                  static_cast<int32_t>(GUIData_ViewState.height) - kPixelMargin};
  GUILibIF_IntersectRect(shown,
                         {settings.position_x, settings.position_y, settings.position_x + image.lCx - kPixelMargin,
                          settings.position_y + image.lCy - kPixelMargin});
  if (RecordError(IsEmptyRect(shown))) return Result::NotAllowed;

  // The point advances even when the segment misses the shown image, so a stroke that leaves the
  // picture resumes from the mouse's last place outside it.
  const tsPOINT last = std::exchange(start_.point, point);
  if (SegmentTouches(last, point, shown)) {
    EraseLine(GUILibIF_PointToPixel(GUILibIF_DisplayToImagePoint(last)),
              GUILibIF_PointToPixel(GUILibIF_DisplayToImagePoint(point)));
    DataChangeObserver_EraserChanged.Set();
  }
  MoveEraserBox(point, true);
  return Result::Ok;
}

Result VsaDrawCtrl::UndoEraser() {
  if (RecordError(!IsEditOpen() || ring.current_slot == ring.oldest_slot)) return Result::NotAllowed;
  // newest_slot stays put, which lets RedoEraser come back. The next stroke moves it to its own
  // slot and so ends the redo.
  ring.current_slot = SlotBefore(ring.current_slot);
  return Result::Ok;
}

Result VsaDrawCtrl::RedoEraser() {
  if (RecordError(!IsEditOpen() || ring.current_slot == ring.newest_slot)) return Result::NotAllowed;
  ring.current_slot = SlotAfter(ring.current_slot);
  return Result::Ok;
}

Result VsaDrawCtrl::ConfirmEraser(bool apply) {
  if (RecordError(!AllowsErasing(mode_) || edit_tool_ != EditTool::Eraser)) return Result::NotAllowed;
  if (const Result refusal = CheckEraserEdit(); Failed(refusal)) return refusal;
  if (apply) WriteBack(MaskOf(GUIData_SystemInfo.active_vsa));
  return Result::Ok;
}

Result VsaDrawCtrl::SetEraserSize(size_t index) {
  if (RecordError(index >= kEraserSizes.size())) return Result::InvalidArgument;
  ring.eraser_size = kEraserSizes[index];
  return Result::Ok;
}

Result VsaDrawCtrl::ResetEraserMask(size_t vsa) {
  if (RecordError(!ToolAt(vsa))) return Result::InvalidArgument;
  // The size is carried across the reset, so the user's choice outlives the edit.
  const uint8_t chosen_size = ring.eraser_size;
  EraserRing_Reset();
  ring.eraser_size = chosen_size;
  if (IsPatternVsa(TypeOf(vsa))) {
    KeepEverything(MaskOf(vsa));
    DataChangeObserver_PatternChanged.Set();
  }
  return Result::Ok;
}

Result VsaDrawCtrl::ResetEraserOutsideRegion(size_t vsa) {
  if (RecordError(!IsPatternVsa(TypeOf(vsa)))) return Result::InvalidArgument;
  const tsVECTORAREAITEM* region = DrawCoreCommon_GetVsaVectorItem(vsa);
  ForEachPixel(kImagePixels, [region, &mask = MaskOf(vsa)](int32_t x, int32_t y) {
    // Works on the tool's own mask, not on the slots. Kept pixels are skipped, so this can restore
    // but not erase. The margin of 40 lets erased pixels up to 4 pixels outside the region stay
    // erased; without a region all are restored.
    if (TemplateMask_Keeps(mask, x, y)) return;
    const tsPOINT point = {x * COORDINATESCALING, y * COORDINATESCALING};
    if (!region || !DrawCoreHitCheck_HitTestItem(point, *region, kTemplateMargin)) TemplateMask_Set(mask, x, y, true);
  });
  DataChangeObserver_PatternChanged.Set();
  return Result::Ok;
}

Result VsaDrawCtrl::SetEdgeSensitivity(uint8_t old_level, uint8_t new_level) {
  if (old_level == new_level) return Result::Ok;
  if (RecordError(std::max(old_level, new_level) > EdgeSensitivity::Last)) return Result::InvalidArgument;
  const bool was_open = IsEditOpen();
  if (const Result opened = was_open ? Result::Ok : OpenEraser(); Failed(opened)) return opened;

  // With the three slots equal, undo and redo both refuse.
  ring.oldest_slot = ring.newest_slot = ring.current_slot;
  if (new_level < old_level) {
    const auto& edges = CommData_OutlineInfoBinary.as1PixelMapTo1BitBinaryImage;
    RestoreCellsWithNewEdges(edges[old_level], edges[new_level]);
  }
  // An edit opened just for this call is written to the tool and closed. In one that was open
  // before, the restored cells wait in the slot until ConfirmEraser applies them.
  if (!was_open) {
    WriteBack(MaskOf(GUIData_SystemInfo.active_vsa));
    ring.current_slot = kNoEraserSlot;
  }
  return Result::Ok;
}

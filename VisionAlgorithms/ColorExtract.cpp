/*
 * Holds the one editing state of an area tool's range and applies picks, steps and undo to it. A
 * change first checks its input, then saves the setting for undo, and then alters it. Beside the
 * undo ring, which holds whole settings, a history of ranges lets a step return to a range already
 * found. The two have to move together, so undoing a step also moves the history. Images are seen
 * through a window limited to the valid region copied into the state.
 */
#include "VisionAlgorithms/ColorExtract.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "VisionAlgorithms/Area/ColorPick.h"
#include "VisionAlgorithms/Area/EditHistory.h"
#include "VisionAlgorithms/Area/Refine.h"
#include "VisionAlgorithms/Region/Rasterizer.h"

using vision::EditKind;

namespace {

struct Editor {
  tsAREAREGISTERRECORD setting;
  bool mono;
  PixelRect screen;
  // A copy of the caller's mask. Windows point into it, so taking a new region changes what an
  // existing window sees.
  std::array<uint8_t, MONO_IMAGE_LENGTH> valid_plane;
  PixelRect valid_box;  // Around the pixels that are Inside.
  vision::UndoRing undo;
  // Ranges only. Picked colours are not part of it, so revisiting a range leaves the picked list
  // as it is.
  vision::RangeHistory history;
};

Editor editor;

VisionResult CheckValidRegion(const tsIMAGEIMPORTEXPORT& plane) {
  if (!plane.pbyTopAddress) return VisionResult::BadEditArgument;
  constexpr tsIMAGEIMPORTEXPORT kWhole = WholeFrameImage(nullptr);
  const bool is_whole = SameBytes(plane.sSize, kWhole.sSize) && SameBytes(plane.sOffset, kWhole.sOffset);
  return is_whole ? VisionResult::Ok : VisionResult::WrongImageGeometry;
}

VisionResult CheckImage(const tsIMAGEIMPORTEXPORT& image) {
  if (!image.pbyTopAddress) return VisionResult::BadEditArgument;
  return FitsTheFrame(image) ? VisionResult::Ok : VisionResult::WrongImageGeometry;
}

// Does not check the coordinates: they must lie within the frame.
bool IsValidPixel(int x, int y) { return editor.valid_plane[y * IMAGE_WIDTH + x] == RegionLabelMap::Inside; }

PixelRect FindValidBox() {
  // Starts inside out, so that the first valid pixel sets all four sides. If there is none, the
  // bottom stays at -1 and the box is empty.
  tsRECT bounds = {IMAGE_WIDTH, IMAGE_HEIGHT, -1, -1};
  for (int y = 0; y < IMAGE_HEIGHT; ++y) {
    for (int x = 0; x < IMAGE_WIDTH; ++x) {
      if (!IsValidPixel(x, y)) continue;
      // Rows are read downwards, so the current y is the lowest row so far. Valid pixels at (3, 2)
      // and (5, 4) give a box at (3, 2) of 3 by 3, as both ends count.
      bounds = {std::min(bounds.lLeft, x), std::min(bounds.lTop, y), std::max(bounds.lRight, x), y};
    }
  }
  if (bounds.lBottom < 0) return {};
  return {bounds.lLeft, bounds.lTop, bounds.lRight - bounds.lLeft + 1, bounds.lBottom - bounds.lTop + 1};
}

VisionResult TakeValidRegion(const tsIMAGEIMPORTEXPORT& plane) {
  std::copy_n(plane.pbyTopAddress, editor.valid_plane.size(), editor.valid_plane.begin());
  // Reads the plane just copied, so it has to follow the copy. The region is kept even when the
  // result is OutsideScreen.
  editor.valid_box = FindValidBox();
  return Contains(editor.screen, editor.valid_box) ? VisionResult::Ok : VisionResult::OutsideScreen;
}

vision::AreaWindow WindowOf(const tsIMAGEIMPORTEXPORT& image) {
  return {ViewInFrame(image), editor.mono, editor.valid_plane.data(), editor.valid_box};
}

void NormalizeSetting() {
  vision::WrapHueBounds(editor.setting.sAreaHsvThreshold);
  Clear(editor.setting.abyReserved);
}

// Must be called before the change, since it saves the setting as it stands.
void RememberSetting(EditKind kind) {
  NormalizeSetting();
  editor.undo.Push({kind, editor.setting});
}

void RestartHistory() { editor.history.Restart(editor.setting.sAreaHsvThreshold); }

}  // namespace

VisionResult ColorExtract_Begin(const tsIMAGEIMPORTEXPORT& valid_region, const tsAREAREGISTERRECORD& setting,
                                const tsRECT_AREA& screen, uint8_t tool_type) {
  if (const VisionResult checked = CheckValidRegion(valid_region); checked != VisionResult::Ok) return checked;
  if (!IsAreaVsa(tool_type)) return VisionResult::BadEditArgument;
  editor.mono = tool_type == VsaType::MonoArea;
  const tsREGIONN bounds = Geometry_RectToPixelBounds(screen);
  // The bounds include their last pixel, hence the + 1: from 10 to 19 is a width of 10. The screen
  // must be set before TakeValidRegion compares the valid box with it.
  editor.screen = {bounds.nLeft, bounds.nTop, bounds.nRight - bounds.nLeft + 1, bounds.nBottom - bounds.nTop + 1};
  ColorExtract_SetSetting(setting, true);
  return TakeValidRegion(valid_region);
}

VisionResult ColorExtract_UpdateBounds(const tsIMAGEIMPORTEXPORT& valid_region) {
  if (const VisionResult checked = CheckValidRegion(valid_region); checked != VisionResult::Ok) return checked;
  return TakeValidRegion(valid_region);
}

tsAREAREGISTERRECORD ColorExtract_GetSetting() {
  NormalizeSetting();
  return editor.setting;
}

void ColorExtract_SetSetting(const tsAREAREGISTERRECORD& setting, bool fresh) {
  if (fresh) {
    editor.undo.Clear();
  } else {
    // Saves the outgoing setting, so it has to come before the assignment below.
    RememberSetting(EditKind::Replaced);
  }
  editor.setting = setting;
  RestartHistory();
}

VisionResult ColorExtract_PickPoint(const tsIMAGEIMPORTEXPORT& image, tsPOINTW point) {
  if (const VisionResult checked = CheckImage(image); checked != VisionResult::Ok) return checked;
  const auto [x, y] = Geometry_PointToPixelsUnsigned(point);
  const vision::AreaWindow window = WindowOf(image);
  // The order matters: the point is known to lie in the frame before IsValidPixel uses it as an
  // index. The screen is cut to the frame because it may reach beyond it.
  if (!Contains(Intersection(editor.screen, kFrameRect), {x, y, 1, 1}) || !IsValidPixel(x, y) ||
      IsEmpty(window.rect())) {
    return VisionResult::PickRefused;
  }
  RememberSetting(EditKind::Picked);
  vision::PickColor(window, {x, y}, editor.setting);
  NormalizeSetting();
  // Earlier steps started from a range without this pick, so the history begins anew at the new
  // range.
  RestartHistory();
  return VisionResult::Ok;
}

VisionResult ColorExtract_StepRange(const tsIMAGEIMPORTEXPORT& image, RangeStep step, bool use_history) {
  if (const VisionResult checked = CheckImage(image); checked != VisionResult::Ok) return checked;
  // A reference into the setting, so the Record call below sees what the refinement has changed.
  tsAREAHSVTHRESHOLD& range = editor.setting.sAreaHsvThreshold;
  if (!range.byValid) return VisionResult::NothingFound;
  // Done before the history is asked, so that a revisited range can be undone like a new one.
  RememberSetting(step == RangeStep::Widen ? EditKind::Widened : EditKind::Narrowed);
  if (use_history) {
    if (const auto known = editor.history.Revisit(step)) {
      range = *known;
      return VisionResult::Ok;
    }
  } else if (!editor.mono) {
    // The ranges found before belong to another image, so a colour tool forgets them. A mono tool
    // keeps its history.
    RestartHistory();
  }
  const auto refine = editor.mono ? vision::MonoExtract_Refine : vision::ColorExtract_Refine;
  refine(WindowOf(image), step, false, editor.setting);
  editor.history.Record(step, range);
  return VisionResult::Ok;
}

VisionResult ColorExtract_Undo() {
  if (editor.undo.IsEmpty()) return VisionResult::NothingFound;
  const auto& [kind, before] = editor.undo.Pop();
  // Comes before the switch, because RestartHistory starts from the restored range.
  editor.setting = before;
  switch (kind) {
    // Undoing moves the history the opposite way, so that its position matches the restored range.
    case EditKind::Widened: editor.history.Move(RangeStep::Narrow); break;
    case EditKind::Narrowed: editor.history.Move(RangeStep::Widen); break;
    case EditKind::Picked: RestartHistory(); break;
    case EditKind::Replaced: break;
  }
  return VisionResult::Ok;
}

bool ColorExtract_CanUndo() { return !editor.undo.IsEmpty(); }

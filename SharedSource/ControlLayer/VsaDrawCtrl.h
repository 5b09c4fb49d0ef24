// The drawing control: it owns the draw mode and the edit tool, scrolls and zooms the view, turns mouse gestures into
// changes of the running bank, and puts the rendered frame on the front end's canvas. The one object is
// Controller().DrawControl(). GUI thread only.
//
// Points are in 0.1 screen pixel. An operation gives InvalidArgument for a bad value or a tool of the wrong type, and
// NotAllowed in the wrong mode or state; both are recorded.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Common/Records/Regions.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Values.h"
#include "Common/Result.h"
#include "Platform/Canvas.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/SysLogRing.h"

// What the mouse does to the active tool.
enum class EditTool : uint32_t {
  Region = 0,  // Also the search area.
  Eraser = 1,
  AreaView = 2,  // An area tool is only looked at.
  Mask = 3,
};

enum class DragState : uint32_t {
  None = 0,
  Scrolling = 1,
  Item = 3,  // The tool's region, its last mask or an eraser stroke, by the edit tool.
  SearchArea = 4,
  PictureSizeArea = 5,
  LightAdjustArea = 6,
};

enum class AreaAdjustment : uint32_t { Maximize = 0, Restore = 1 };

// Each kind of view has an active tool of its own.
enum class VsaContext { RunningBank, CachedBank, Tuning, SimulatorLog, History };

// What the drawing control needs of the controller.
class VsaDrawHost {
 public:
  // Makes the tool the active one of that context, and tells the front end.
  virtual Result SelectVsa(VsaContext context, uint8_t vsa) = 0;

 protected:
  ~VsaDrawHost() = default;
};

class VsaDrawCtrl {
 public:
  explicit constexpr VsaDrawCtrl(VsaDrawHost& host) : host_(host) {}

  // Modes. Defined in VsaDrawCtrl.cpp.

  DrawMode mode() const { return mode_; }

  // Ends any drag and eraser edit, and posts Redraw. A refusal changes nothing: the picture in view and what is drawn
  // over it stay as they were.
  Result SetDrawMode(DrawMode mode);

  // The edits belong to the bank in which they were made. So when another bank has become the running one, this ends
  // them as a change of mode does, the colour range's steps and their undo too, and prepares the mode in view again for
  // the new bank's active tool. A mode that this tool does not fit stays in view, with no edit open.
  void FollowBankSwitch(int bank);

  // The running bank has been read into the model again. Where the sensor has switched to another by itself, which any
  // reading of its settings may be the first to find, the edits end as at a switch.
  void FollowRunningBank(int bank) {
    if (bank != bank_) FollowBankSwitch(bank);
  }

  // The way from one tool to another leads through EditTool::Region.
  Result SetEditVsaTool(EditTool tool);

  bool CanChangeActiveVsa() const;

  // These give the editing records their defaults. The second needs an active tool.
  void ResetSearchArea();
  bool ResetAreaDetectItem();

  // Each writes its share of the words. They copy plain members only, so any thread may call them.
  void GetSnapshot(SysLogDrawControl& words) const;
  void GetDragSnapshot(SysLogDrawControl& words) const;

  // The view and its picture. Defined in VsaDrawCtrlView.cpp.

  // Keeps the image in the view.
  Result SetDisplayPosition(int32_t x, int32_t y);

  // Works out the origin for another zoom. The caller stores both.
  Result SetZoomRate(ZoomCode zoom, tsPOINT& origin) const;

  Result SetDisplayAreaSize(uint32_t width, uint32_t height);

  // With `skip_render` the frame that was rendered last is shown again.
  Result Draw(platform::CanvasHandle canvas, bool skip_render) const;

  // Shows in a corner of the canvas which part of the image is in view, unless all of it is.
  Result DrawOverview(platform::CanvasHandle canvas) const;

  // The label of the area that the picture-size area must hold. Long texts are cut.
  Result SetFont(std::u16string_view text, std::u16string_view face, int32_t height, int32_t weight);

  // Changing regions without the mouse. Defined in VsaDrawCtrlRegions.cpp.

  // NothingChanged when the area is in that form already. The first posts VsaFollowedPictureSize when tools did.
  Result AdjustPictureSizeArea(AreaAdjustment adjustment);
  Result AdjustSearchArea(AreaAdjustment adjustment);

  // The type is a VectorType; only the first takes WholeImage. The second changes the tool's last mask.
  Result SetVsaAreaType(size_t vsa, uint32_t area_type);
  Result SetMaskAreaType(size_t vsa, uint32_t area_type);

  // Adds the colour at the point to the active area tool's range; NothingChanged when there is none to pick.
  Result SetVsaDetectPoint(tsPOINT point);

  // 0 widens the range by one step, and any other value narrows it.
  Result SetVsaDetectRange(uint32_t direction);

  // Unless all three values, in 0.1 image pixel, are given, an enabled area gets its default place.
  Result ModifyLightAdjust(bool enable, const tsPOINT* center, const uint16_t* width, const uint16_t* height);

  // Gives a tool that has just been added its default region.
  Result InitNewVsaRegion(size_t vsa);

  // What lies under the mouse, going by the frame drawn last. Defined in VsaDrawCtrlHandles.cpp.

  Result HitCheckActiveVsa(tsPOINT point, bool& hit) const;

  // The same, or one of the handles that the edit tool offers.
  Result HitCheckActiveVsaFrame(tsPOINT point, bool& hit) const;

  Result HitCheckLightAdjust(tsPOINT point, bool& hit) const;

  // For a mouse with no button down, so it ends any drag. Posts ActiveHandleChanged when it meets another handle.
  Result OnMouseHover(tsPOINT point, bool& redraw);

  Result ClearActiveHandle();

  // Gestures. A press that hits nothing to edit scrolls the view. `redraw` tells whether the picture has changed, and a
  // move without a drag gives NothingChanged. Defined in VsaDrawCtrlGestures.cpp.

  Result OnScreenScrollStarted(tsPOINT point, bool& redraw);
  Result OnScreenScrollMove(tsPOINT point, bool& redraw);
  Result OnScreenScrollFinished(tsPOINT point, bool& redraw);

  Result OnSelectVsaStarted(tsPOINT point, bool& redraw);
  Result OnSelectVsaMove(tsPOINT point, bool& redraw);
  Result OnSelectVsaFinished(tsPOINT point, bool& redraw);

  Result OnChangeImageSizeStarted(tsPOINT point, bool& redraw);
  Result OnChangeImageSizeMove(tsPOINT point, bool& redraw, bool& tools_followed);
  Result OnChangeImageSizeFinished(tsPOINT point, bool& redraw);

  Result OnEditLightAdjustStarted(tsPOINT point, bool& redraw);
  Result OnEditLightAdjustMove(tsPOINT point, bool& redraw);
  Result OnEditLightAdjustFinished(tsPOINT point, bool& redraw);

  Result OnEditVsaStarted(tsPOINT point, bool& redraw);
  Result OnEditVsaMove(tsPOINT point, bool& redraw);
  Result OnEditVsaFinished(tsPOINT point, bool& redraw);

  // The press gives Ok when it has picked a colour, and NothingChanged when it scrolls. A move without a drag is Ok.
  Result OnDetectVsaStarted(tsPOINT point, bool& redraw);
  Result OnDetectVsaMove(tsPOINT point, bool& redraw);
  Result OnDetectVsaFinished(tsPOINT point, bool& redraw);

  // The eraser, which works on a copy of the active pattern tool's template mask. Defined in VsaDrawCtrlEraser.cpp.

  // NotAllowed when there is no such step.
  Result UndoEraser();
  Result RedoEraser();

  // With `apply`, writes the copy into the tool. The edit stays open either way.
  Result ConfirmEraser(bool apply);

  // An index of kEraserSizes.
  Result SetEraserSize(size_t index);

  // Closes the edit, and gives a pattern tool its whole template back.
  Result ResetEraserMask(size_t vsa);

  // Restores the erased cells that the tool's region no longer covers.
  Result ResetEraserOutsideRegion(size_t vsa);

  // Restores the active tool's erased cells in which the new EdgeSensitivity finds the first edge. Undo cannot go back
  // beyond it.
  Result SetEdgeSensitivity(uint8_t old_level, uint8_t new_level);

 private:
  static constexpr size_t kMaxLabelLength = 32;

  // One screen pixel.
  static constexpr int32_t kPixelMargin = 10;

  // The system log's name for the size of the overview box.
  static constexpr uint32_t kOverviewSizeKey = 2;

  // What a drag began with. Every move starts from here again, so that rounding does not add up.
  struct DragStart {
    tsPOINT point;  // An eraser stroke keeps its last point here.
    tsPOINT origin;
    tsVECTORAREAITEM item;
    tsVECTORAREAITEMRECTANGLE search_area;
    tsRECT_AREA picture_size;
    tsRECT_AREA light_adjust;
  };

  // The tool of the running bank, or null for no slot; and its VsaType, or VsaType::None.
  static tsBANK_SETTING_VSA* ToolAt(size_t vsa);
  static uint8_t TypeOf(size_t vsa);

  // Nothing for a tool that has none.
  static std::optional<tsVECTORAREAITEM> RegionOf(size_t vsa);
  static std::optional<ArrangeMaskContext> LastMaskContextOf(size_t vsa);
  static std::optional<tsVECTORAREAITEM> LastMaskOf(size_t vsa);

  // The size of the zoomed image.
  static tsSIZE ZoomedSize(ZoomCode zoom);

  void EndEdits();
  Result CheckActiveVsa(DrawMode mode, bool begin_range_edit);
  void PrepareMode(DrawMode mode);
  void PrepareActiveVsa(DrawMode mode);

  std::optional<platform::Label> PlaceLabel() const;

  VsaContext Context() const;
  uint8_t ActiveVsaOfContext() const;
  bool IsOnActiveVsa(tsPOINT point) const;
  HandleId AreaHandleAt(tsPOINT point) const;
  void SetActiveHandle(HandleOwner owner, HandleId id, tsPOINT point);
  bool HoverOver(HandleOwner owner, HandleId id, tsPOINT point);
  bool HoverOverVsa(tsPOINT point);
  void PickVsa(tsPOINT point);

  void Grab(DragState drag, HandleOwner owner, HandleId id, tsPOINT point);
  Result ScrollUnlessDragging(tsPOINT point, bool& redraw);
  Result EndDrag(Result last_move);
  Result ReleaseHandle(Result last_move);
  Result GrabVsa(tsPOINT point);
  Result GrabRegion(tsPOINT point);
  Result DragItem(tsPOINT point);
  Result DragSearchArea(tsPOINT point);

  static Result OpenEraser();
  static Result CheckEraserEdit();
  Result StartStroke(tsPOINT point);
  Result ContinueStroke(tsPOINT point);
  static bool MoveEraserBox(tsPOINT point, bool visible);

  VsaDrawHost& host_;
  DrawMode mode_ = DrawMode::Blank;
  int bank_ = kNoBank;  // The running bank when the edits could last begin.
  EditTool edit_tool_ = EditTool::Region;
  DragState drag_ = DragState::None;
  HandleId notified_handle_ = HandleId::None;
  DragStart start_ = {};
  std::unique_ptr<platform::Font> font_;
  std::array<char16_t, kMaxLabelLength + 1> label_ = {};
};

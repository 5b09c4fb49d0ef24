/*
 * Holds the image window's draw mode and the edit tool within it, and keeps the shared view state
 * in step with them. A mode change first checks the active tool, then closes the open edits, sets
 * the new mode's flags and prepares the records that the user will edit. A bank switch keeps the
 * mode but repeats the closing and preparing for the new bank's tool. The helpers read tools
 * through ToolAt, so a slot out of range is treated as empty. Two snapshot methods write the
 * control's state to fixed places in the system log.
 */
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"

#include <cstring>

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaCommon.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

constexpr uint16_t kDetectItemSize = 1000;

// Where the system log has each of the control's members.
enum LogWord : size_t {
  kModeWord = 0,
  kEditToolWord = 1,
  kDragStateWord = 2,
  kReservedWord = 3,
  kNotifiedHandleWord = 4,
  kStartPointWords = 5,
  kStartOriginWords = 7,
  // Positions count 32-bit words, and the distance to the next entry is the room for a member: the
  // item has words 9 to 12, or 16 bytes, and the search area words 13 to 15, or 12 bytes.
  kItemWords = 9,
  kSearchAreaWords = 13,
  kPictureSizeWords = 16,
  kLightAdjustWords = 18,
  kPixelMarginWord = 20,
  kOverviewKeyWord = 21,
};

template <LogWord kFirst, typename Value>
void Put(SysLogDrawControl& words, const Value& value) {
  // Proves at compile time that the value ends inside the log, but not that it stays clear of the
  // next member. A member that grows needs the LogWord entries after it moved.
  static_assert(kFirst * sizeof(uint32_t) + sizeof value <= sizeof words);
  std::memcpy(&words[kFirst], &value, sizeof value);
}

void CloseEraser() {
  EraserRing.current_slot = kNoEraserSlot;
  GUIData_EraserHoverBox = {};
}

// The modes from which the user starts to edit a tool. Between the editing modes the colour editor carries on.
bool LeadsToEditing(DrawMode mode) {
  return mode == DrawMode::RegisteredResult || mode == DrawMode::SelectVsa || mode == DrawMode::SimulatorLog;
}

}  // namespace

// The index is unsigned, so a negative one turns into a huge number and gives null as well.
tsBANK_SETTING_VSA* VsaDrawCtrl::ToolAt(size_t vsa) { return vsa < VSA_MAX_NUM ? &CurrentVsa(vsa) : nullptr; }

uint8_t VsaDrawCtrl::TypeOf(size_t vsa) {
  const tsBANK_SETTING_VSA* tool = ToolAt(vsa);
  return tool ? tool->sRegisterSetting.bySensorType : VsaType::None;
}

// Returns a copy, so changing the result does not change the tool.
std::optional<tsVECTORAREAITEM> VsaDrawCtrl::RegionOf(size_t vsa) {
  const tsVECTORAREAITEM* region = ToolAt(vsa) ? GUILibIF_GetToolRegionItem(ToolAt(vsa)->sRegisterSetting) : nullptr;
  return region ? std::optional(*region) : std::nullopt;
}

std::optional<ArrangeMaskContext> VsaDrawCtrl::LastMaskContextOf(size_t vsa) {
  if (!IsAreaVsa(TypeOf(vsa))) return std::nullopt;
  // The masks are a list, and the last one has index count - 1; the test for zero below keeps that
  // from wrapping round.
  const size_t count = GUILibIF_CountVectorItems(ToolAt(vsa)->sRegisterSetting.sArea.sTemplateMaskVectorItems);
  return count > 0 ? ArrangeMask_GetContext(vsa, count - 1) : std::nullopt;
}

std::optional<tsVECTORAREAITEM> VsaDrawCtrl::LastMaskOf(size_t vsa) {
  const auto context = LastMaskContextOf(vsa);
  return context ? ArrangeMask_GetShape(*context) : std::nullopt;
}

Result VsaDrawCtrl::SetDrawMode(DrawMode mode) {
  if (mode == mode_) return Result::Ok;
  if (RecordError(mode > DrawMode::Last)) return Result::InvalidArgument;
  // Checked before anything is closed, so a refusal leaves the old mode and its open edits as they
  // were. LeadsToEditing is given the mode being left.
  if (const Result refusal = CheckActiveVsa(mode, LeadsToEditing(mode_)); Failed(refusal)) return refusal;

  // The order matters: EndEdits clears the flags that ApplyModeFlags then sets, and PrepareMode
  // reads one of them, picture_size_editing.
  EndEdits();
  ApplyModeFlags(mode, GUIData_ViewState);
  PrepareMode(mode);
  mode_ = mode;
  PostToMainWindow(Notice::Redraw);
  return Result::Ok;
}

void VsaDrawCtrl::FollowBankSwitch(int bank) {
  bank_ = bank;
  AreaAlgoWrapper_EndEditing();
  EndEdits();
  // The mode has not changed, but EndEdits has just cleared its flags, so they are set again.
  ApplyModeFlags(mode_, GUIData_ViewState);
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  if (!PicksColors(mode_) || !(IsPatternVsa(TypeOf(vsa)) || IsAreaVsa(TypeOf(vsa)))) return;
  PrepareActiveVsa(mode_);

  // The last frame drew the old bank's region, so the edit takes the new one's at once.
  if (!IsAreaVsa(TypeOf(vsa))) return;
  const AreaContext context = *AreaAlgoWrapper_GetAreaContext(vsa);
  // If the new bank's tool yields no area, the range edit is ended, but the draw mode stays.
  if (!AreaAlgoWrapper_ExtractAreaForView(context) || !AreaAlgoWrapper_UpdateValidRegion(context)) {
    AreaAlgoWrapper_EndEditing();
  }
}

void VsaDrawCtrl::EndEdits() {
  edit_tool_ = EditTool::Region;
  drag_ = DragState::None;
  CloseEraser();
  ClearModeFlags(GUIData_ViewState);
}

// Only the modes that edit the active tool need one, and only those of the running bank's tools that can be edited.
Result VsaDrawCtrl::CheckActiveVsa(DrawMode mode, bool begin_range_edit) {
  // DetectOnLive picks colours too, but works without an active tool.
  if (!PicksColors(mode) || mode == DrawMode::DetectOnLive) return Result::Ok;
  const uint8_t vsa = GUIData_SystemInfo.active_vsa;
  if (IsPatternVsa(TypeOf(vsa))) return Result::Ok;
  if (RecordError(!IsAreaVsa(TypeOf(vsa)))) return Result::InvalidArgument;
  if (!begin_range_edit) return Result::Ok;
  // A range that extracts nothing to edit refuses the whole mode change.
  return AreaAlgoWrapper_ExtractAreaForView(*AreaAlgoWrapper_GetAreaContext(vsa)) ? Result::Ok : Result::NotAllowed;
}

void VsaDrawCtrl::PrepareMode(DrawMode mode) {
  if (PicksColors(mode)) PrepareActiveVsa(mode);
  if (GUIData_ViewState.picture_size_editing) GUIData_PictureSizeEditRecord = arrange::kDefaultArea;
  // Entering this mode empties the cache of every bank, so nothing cached earlier is shown.
  if (mode == DrawMode::CachedBank) {
    for (size_t bank = 0; bank < GUIData_BankCache.size(); ++bank) GUIData_ClearBankCache(bank);
  }
}

void VsaDrawCtrl::PrepareActiveVsa(DrawMode mode) {
  if (mode != DrawMode::EditVsa) return;
  if (IsPatternVsa(TypeOf(GUIData_SystemInfo.active_vsa))) {
    // The callers have made sure that the active tool is a pattern or an area tool, so the other
    // branch can take an area tool for granted.
    ResetSearchArea();
  } else {
    ResetAreaDetectItem();
    GUIData_ViewState.mask_display = true;
  }
}

void VsaDrawCtrl::ResetSearchArea() {
  const auto [x, y, width, height] = arrange::kDefaultArea;
  GUIData_SearchAreaEditRecord = {VectorType::Rectangle, x, y, width, height, 0};
}

bool VsaDrawCtrl::ResetAreaDetectItem() {
  const auto context = ArrangeVsa_GetContext(GUIData_SystemInfo.active_vsa);
  // Without a context for the active tool the old record stays, and ResetEditRecord in VsaApi.cpp
  // passes the failure on.
  if (!context) return false;
  const tsPOINTW center = ArrangeVsaRegion_GetPictureCenter(*context);
  GUIData_AreaDetectItem = {VectorType::Rectangle, center.wX, center.wY, kDetectItemSize, kDetectItemSize, 0};
  return true;
}

Result VsaDrawCtrl::SetEditVsaTool(EditTool tool) {
  if (RecordError(!EditsVsa(mode_))) return Result::NotAllowed;
  if (tool == edit_tool_) return Result::Ok;
  if (RecordError(tool > EditTool::Mask)) return Result::InvalidArgument;
  // Going straight from the eraser to a mask, or back, is refused. The way leads through Region,
  // which closes the eraser.
  if (RecordError(tool != EditTool::Region && edit_tool_ != EditTool::Region)) return Result::NotAllowed;

  tsVIEW_STATE& view = GUIData_ViewState;
  const uint8_t type = TypeOf(GUIData_SystemInfo.active_vsa);
  if (tool == EditTool::Region) {
    CloseEraser();
  } else if (tool == EditTool::Eraser) {
    if (RecordError(!IsPatternVsa(type))) return Result::InvalidArgument;
    // edit_tool_ is set at the end, so an eraser that does not open leaves the previous tool
    // selected.
    if (const Result refusal = OpenEraser(); Failed(refusal)) return refusal;
  } else {
    if (RecordError(!IsAreaVsa(type))) return Result::InvalidArgument;
    view.mask_editing = tool == EditTool::Mask;
  }
  // Region shows both kinds of handle, the eraser neither, and the remaining tools just the search
  // handles.
  if (mode_ == DrawMode::EditVsa) {
    view.region_handles = tool == EditTool::Region;
    view.search_handles = tool != EditTool::Eraser;
  }
  edit_tool_ = tool;
  return Result::Ok;
}

bool VsaDrawCtrl::CanChangeActiveVsa() const { return mode_ == DrawMode::Blank || SelectsVsas(mode_); }

// Writes words 0 to 4, 20 and 21, and leaves those between to GetDragSnapshot, so neither call
// overwrites the other's members.
void VsaDrawCtrl::GetSnapshot(SysLogDrawControl& words) const {
  Put<kModeWord>(words, mode_);
  Put<kEditToolWord>(words, edit_tool_);
  Put<kDragStateWord>(words, drag_);
  Put<kReservedWord>(words, uint32_t{0});
  Put<kNotifiedHandleWord>(words, static_cast<uint32_t>(notified_handle_));
  Put<kPixelMarginWord>(words, kPixelMargin);
  Put<kOverviewKeyWord>(words, kOverviewSizeKey);
}

void VsaDrawCtrl::GetDragSnapshot(SysLogDrawControl& words) const {
  Put<kStartPointWords>(words, start_.point);
  Put<kStartOriginWords>(words, start_.origin);
  Put<kItemWords>(words, start_.item);
  Put<kSearchAreaWords>(words, start_.search_area);
  Put<kPictureSizeWords>(words, start_.picture_size);
  Put<kLightAdjustWords>(words, start_.light_adjust);
}

// What the image window shows and how: the user's view settings, which outlive a run, and the view state, which does
// not. The controller and the drawing control write them; the renderer compares both with its copies every frame.
//
// The other stores of the PC side are in BankStores.h, TuningStores.h, SimulatorStores.h, EditStores.h and
// ConnectionStores.h.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Values.h"

enum class ZoomCode : uint8_t { Times1 = 0, Times1_5 = 1, Times2 = 2, Times3 = 3 };

constexpr bool IsValidZoomCode(uint32_t code) { return code <= static_cast<uint32_t>(ZoomCode::Times3); }

// How the active tool is drawn over the image.
enum class VsaDisplayPattern : uint8_t {
  OutlineOnly = 0,
  FlatOverlay = 1,
  ImageOverlay = 2,  // As FlatOverlay, but what the tool extracts keeps its own colours.
  Hidden = 3,        // In a result view, nothing at all.
};

// The front end's choice of extra information. We only keep it.
inline constexpr uint8_t kDefaultDisplayPattern = 1;
constexpr bool IsValidDisplayPattern(uint32_t pattern) {
  return pattern == 0 || pattern == 1 || pattern == 2 || pattern == 4 || pattern == 8;
}

// The middle of the image, in 0.1 image pixel.
inline constexpr uint32_t kDefaultZoomCenterX = kImageWidthTenths / 2;
inline constexpr uint32_t kDefaultZoomCenterY = kImageHeightTenths / 2;

// The view settings. The system log holds these bytes.
struct tsGUI_SYSTEM_INFO {
  bool save_log;  // A backup includes the picture log.
  ZoomCode zoom;
  uint8_t reserved0[2];
  int32_t position_x;  // The origin of the zoomed image, in 0.1 screen pixel; never above 0.
  int32_t position_y;
  uint32_t zoom_center_x;  // The point in the middle of the view, in 0.1 image pixel.
  uint32_t zoom_center_y;
  std::array<VsaDisplayPattern, VsaType::Last + 1> vsa_display_pattern;  // By tool type.
  uint8_t display_pattern;  // The front end's choice of extra information: 0, 1, 2, 4 or 8.
  bool release_log;         // Never saved.
  bool manual_trigger_display;
  bool running_image_display;
  uint8_t active_vsa;  // Or kNoVsa.
  uint8_t reserved1[2];

  bool operator==(const tsGUI_SYSTEM_INFO&) const = default;
};
static_assert(sizeof(tsGUI_SYSTEM_INFO) == 36 && offsetof(tsGUI_SYSTEM_INFO, active_vsa) == 33);

enum class DisplaySource : uint8_t {
  None = 0,
  MasterImage = 1,
  LiveImage = 2,
  HistoryImage = 3,
  RegisteredImage = 4,
  CachedBankMaster = 5,
  RegressionImage = 6,  // The image last processed on the PC.
};

// Which of the tools after the position-adjust tool are drawn and can be picked.
enum class RegionScope : uint8_t { None = 0, ActiveVsa = 1, AllVsas = 2 };

enum class LightAdjustFrame : uint8_t { None = 0, Editing = 1, Display = 2 };

enum class HandleOwner : uint8_t {
  None = 0,
  VsaRegion = 1,
  SearchArea = 2,
  PictureSizeArea = 3,
  LightAdjustArea = 4,
  MaskItem = 5,
};

enum class HandleId : uint8_t {
  None = 0,
  Top = 1,
  Bottom = 2,
  Left = 3,
  Right = 4,
  TopLeft = 5,
  BottomLeft = 6,
  TopRight = 7,
  BottomRight = 8,
  Ring = 9,
  Move = 10,
  Rotate = 11,
};

struct tsVIEW_STATE {
  uint32_t width;  // Of the display area, in 0.1 screen pixel.
  uint32_t height;
  uint8_t reserved0[8];
  uint16_t history_index;
  DisplaySource source;

  bool regions_shown;  // The position-adjust tool is drawn and can be picked.
  RegionScope region_scope;
  bool result_colors;   // The live image shows the latest result, not the bank's setting.
  bool region_handles;  // Of the active tool's region and of the mask being edited.
  bool master_image;    // The live image is cut and painted as a master image would be.
  bool detect_handles;
  bool search_handles;
  bool picture_size_editing;
  bool grey_image;  // A colour sensor's image is shown from its grey plane.
  LightAdjustFrame light_adjust_frame;
  bool light_adjust_handles;
  bool live_light_adjust;  // The light-adjust setting is taken from the live result.
  bool history_selection;  // Picking a tool goes by history_active_vsa.
  bool settings_view;

  HandleOwner handle_owner;
  HandleId handle_id;

  uint8_t selected_bank;         // The entry of the bank cache in view, or kNoBank.
  uint8_t temp_bank_active_vsa;  // In that bank, or kNoVsa.
  uint8_t history_active_vsa;    // Or kNoVsa.
  uint8_t registered_image_index;
  uint8_t regression_active_vsa;  // Also the tool being tuned; or kNoVsa.
  uint8_t angle_unit;             // The smallest step of a rotation, in 0.1 degree.

  bool mask_display;
  bool mask_editing;
  bool shape_overlay;
  bool stored_results;       // Registered and regression images show their results...
  bool stored_picture_size;  // ...and are cut to the picture-size area.
  uint8_t reserved1[2];

  bool operator==(const tsVIEW_STATE&) const = default;
};
static_assert(sizeof(tsVIEW_STATE) == 48 && offsetof(tsVIEW_STATE, live_light_adjust) == 30 &&
              offsetof(tsVIEW_STATE, stored_picture_size) == 45);

// The live settings, and those last loaded from or saved to the settings store.
extern tsGUI_SYSTEM_INFO GUIData_SystemInfo;
extern tsGUI_SYSTEM_INFO GUIData_StoredSystemInfo;

extern tsVIEW_STATE GUIData_ViewState;

// Any other value while the front end animates its window: the renderer and the monitoring cycle then wait.
inline constexpr uint32_t kNoAnimation = 0;
extern uint32_t GUIData_AnimationState;

// The front end's revision, for file heads and the system log. Not terminated when all its characters are used.
extern std::array<char, MAX_VERSION_STR_LENGTH> ApplicationRevision;

// Copies what the user changes while looking at an image: zoom, position and the display patterns.
void GUIData_CopyViewFields(const tsGUI_SYSTEM_INFO& from, tsGUI_SYSTEM_INFO& to);

// Gives the view state its start-up values: a display area the size of the image, with nothing shown or selected.
void GUIData_ResetViewState();

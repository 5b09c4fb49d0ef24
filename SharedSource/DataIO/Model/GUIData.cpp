#include "SharedSource/DataIO/Model/GUIData.h"

tsGUI_SYSTEM_INFO GUIData_SystemInfo;
tsGUI_SYSTEM_INFO GUIData_StoredSystemInfo;
tsVIEW_STATE GUIData_ViewState;
uint32_t GUIData_AnimationState;
std::array<char, MAX_VERSION_STR_LENGTH> ApplicationRevision;

void GUIData_CopyViewFields(const tsGUI_SYSTEM_INFO& from, tsGUI_SYSTEM_INFO& to) {
  to.zoom = from.zoom;
  to.position_x = from.position_x;
  to.position_y = from.position_y;
  to.zoom_center_x = from.zoom_center_x;
  to.zoom_center_y = from.zoom_center_y;
  to.vsa_display_pattern = from.vsa_display_pattern;
  to.display_pattern = from.display_pattern;
}

void GUIData_ResetViewState() {
  tsVIEW_STATE& view = GUIData_ViewState;
  view = {};
  view.width = kImageWidthTenths;
  view.height = kImageHeightTenths;
  view.selected_bank = kNoBank;
  view.temp_bank_active_vsa = kNoVsa;
  view.history_active_vsa = kNoVsa;
  view.regression_active_vsa = kNoVsa;
  view.angle_unit = 3 * ANGLESCALING;
}

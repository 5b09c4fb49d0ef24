#include "SharedSource/ControlLayer/Accessors/ViewAccessors.h"

#include <algorithm>
#include <array>

#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/EditStores.h"

void ViewInfoAccessor::LoadData() {
  settings_ = GUIData_SystemInfo;
  source_ = GUIData_ViewState.source;
  RecordError(!IsValidZoomCode(ToByte(settings_.zoom)));
  RecordError(!IsValidDisplayPattern(settings_.display_pattern));
  RecordError(source_ > DisplaySource::RegressionImage);
  color_type_ = SensorCameraKind();
  position_ = {settings_.position_x / COORDINATESCALING, settings_.position_y / COORDINATESCALING};
  view_size_ = {static_cast<int32_t>(GUIData_ViewState.width / COORDINATESCALING),
                static_cast<int32_t>(GUIData_ViewState.height / COORDINATESCALING)};
  waits_for_trigger_ = accessors::SensorState().byWaitForTrigger;
}

void DisplaySettingAccessor::LoadData() {
  manual_trigger_ = GUIData_SystemInfo.manual_trigger_display;
  running_image_ = GUIData_SystemInfo.running_image_display;
}

void OperationInfoAccessor::LoadData() { save_log_ = GUIData_SystemInfo.save_log; }

void ImageBufferIndexAccessor::LoadData() { index_ = static_cast<int16_t>(GUIData_ViewState.history_index); }

void EraserSpaceAccessor::LoadData() {
  size_index_ = static_cast<int32_t>(std::ranges::find(kEraserSizes, EraserRing.eraser_size) - kEraserSizes.begin());
  const bool editing = EraserRing.current_slot != kNoEraserSlot;
  can_undo_ = editing && EraserRing.current_slot != EraserRing.oldest_slot;
  can_redo_ = editing && EraserRing.current_slot != EraserRing.newest_slot;
  can_clear_ = EraserRing_HasErasedPixels();
}

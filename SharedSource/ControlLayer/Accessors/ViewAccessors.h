// The PC's own view and edit state.

#pragma once

#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/DataIO/Model/GUIData.h"

// How the image window shows the image. Positions and sizes are in screen pixels.
class ViewInfoAccessor : public AccessorBase {
 public:
  int32_t GetZoomRate() const { return Loaded(ToByte(settings_.zoom)); }
  int32_t GetColorType() const { return Loaded(color_type_); }
  int32_t GetDisplayPattern(int16_t type) const { return ToByte(At(settings_.vsa_display_pattern, type)); }
  int32_t GetExInfoPattern() const { return Loaded(settings_.display_pattern); }
  tsPOINT GetPosition() const { return Loaded(position_); }
  tsSIZE GetViewSize() const { return Loaded(view_size_); }
  int32_t GetPictureType() const { return Loaded(ToByte(source_)); }
  bool GetWaitForTriggerFlg() const { return Loaded(waits_for_trigger_); }

 private:
  void LoadData() override;

  tsGUI_SYSTEM_INFO settings_ = {};
  uint8_t color_type_ = CameraKind::Mono;
  tsPOINT position_ = {};
  tsSIZE view_size_ = {};
  DisplaySource source_ = DisplaySource::None;
  bool waits_for_trigger_ = false;
};

class DisplaySettingAccessor : public AccessorBase {
 public:
  bool GetManualTriggerDisp() const { return Loaded(manual_trigger_); }
  bool GetRunningImageDisp() const { return Loaded(running_image_); }

 private:
  void LoadData() override;

  bool manual_trigger_ = true;
  bool running_image_ = true;
};

class OperationInfoAccessor : public AccessorBase {
 public:
  bool GetBackupPictureLog() const { return Loaded(save_log_); }

 private:
  void LoadData() override;

  bool save_log_ = false;
};

// The history image on display.
class ImageBufferIndexAccessor : public AccessorBase {
 public:
  int16_t GetIndex() const { return Loaded(index_); }

 private:
  void LoadData() override;

  int16_t index_ = -1;
};

class EraserSpaceAccessor : public AccessorBase {
 public:
  // The size's position among kEraserSizes, or their number when it is none of them.
  int32_t GetEraserSize() const { return Loaded(size_index_); }
  bool GetCanUndo() const { return Loaded(can_undo_); }
  bool GetCanRedo() const { return Loaded(can_redo_); }
  bool GetCanClear() const { return Loaded(can_clear_); }

 private:
  void LoadData() override;

  int32_t size_index_ = 1;
  bool can_undo_ = false;
  bool can_redo_ = false;
  bool can_clear_ = false;
};

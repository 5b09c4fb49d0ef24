/*
 * Keeps the working view settings in GUIData_SystemInfo in step with the stored copy in
 * GUIData_StoredSystemInfo, which a restore or a failed save copies back over them.
 */
#include "SharedSource/ControlLayer/ViewSettingApi.h"

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

Result qtxSetDisplayPattern(uint32_t pattern) {
  if (RecordError(!IsValidDisplayPattern(pattern))) return Result::InvalidArgument;
  GUIData_SystemInfo.display_pattern = static_cast<uint8_t>(pattern);
  return Result::Ok;
}

Result qtxSaveViewSetting() {
  if (ErrorManager::Push(GUIData_ApplyViewSetting(ViewSettingGroup::View))) return Result::Ok;
  GUIData_CopyViewFields(GUIData_StoredSystemInfo, GUIData_SystemInfo);
  // The field copy leaves out the active tool, as qtxRestoreViewSetting needs, so a failed save
  // has to put it back separately.
  GUIData_SystemInfo.active_vsa = GUIData_StoredSystemInfo.active_vsa;
  return Result::NotStored;
}

Result qtxRestoreViewSetting() {
  GUIData_CopyViewFields(GUIData_StoredSystemInfo, GUIData_SystemInfo);
  return Result::Ok;
}

Result qtxSetDisplaySetting(uint32_t manual_trigger, uint32_t running_image, uint32_t save) {
  Rollback settings(GUIData_SystemInfo);
  settings->manual_trigger_display = manual_trigger != 0;
  settings->running_image_display = running_image != 0;
  if (save && Failed(GUIData_ApplyViewSetting(ViewSettingGroup::Display))) return Result::NotStored;
  settings.Keep();

  // From here on the switches stay as set: without an active state there is nothing to refresh,
  // and a failed refresh is returned without undoing them.
  if (!Controller().state().IsActive()) return Result::Ok;
  const Result result = Report(Controller().RefreshSensorDataAndSettings());
  if (!Failed(result)) Controller().NotifyRedraw();
  return result;
}

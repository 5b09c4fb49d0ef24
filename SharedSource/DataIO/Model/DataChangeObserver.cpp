#include "SharedSource/DataIO/Model/DataChangeObserver.h"

#include <array>

#include "SharedSource/DataIO/Model/CheckedElement.h"
#include "SharedSource/DataIO/Model/CommData.h"

constinit ChangeFlag DataChangeObserver_BankSettingReceived;
constinit ChangeFlag DataChangeObserver_PatternChanged;
constinit ChangeFlag DataChangeObserver_OutlineReceived;
constinit ChangeFlag DataChangeObserver_OutlineBinaryReceived;
constinit ChangeFlag DataChangeObserver_EraserChanged;
constinit ChangeFlag DataChangeObserver_DisplayedImageChanged;

namespace {

constinit std::array<ChangeFlag, kHistoryImageCount> history_image_flags;
constinit std::array<ChangeFlag, TAT_IMAGE_MAX> registered_image_flags;

}  // namespace

void DataChangeObserver_SetHistoryImageChanged(size_t index) {
  if (ChangeFlag* flag = CheckedElement(history_image_flags, index)) flag->Set();
}

void DataChangeObserver_SetRegisteredImageChanged(size_t index) {
  if (ChangeFlag* flag = CheckedElement(registered_image_flags, index)) flag->Set();
}

bool DataChangeObserver_TakeHistoryImageChanged(size_t index) {
  ChangeFlag* flag = CheckedElement(history_image_flags, index);
  return flag && flag->Take();
}

bool DataChangeObserver_TakeRegisteredImageChanged(size_t index) {
  ChangeFlag* flag = CheckedElement(registered_image_flags, index);
  return flag && flag->Take();
}

bool DataChangeObserver_TakeAnyImageChanged() {
  bool changed = DataChangeObserver_BankSettingReceived.Take();
  for (ChangeFlag& flag : history_image_flags) changed |= flag.Take();
  for (ChangeFlag& flag : registered_image_flags) changed |= flag.Take();
  return changed;
}

void DataChangeObserver_ClearAll() {
  DataChangeObserver_TakeAnyImageChanged();
  DataChangeObserver_PatternChanged.Take();
  DataChangeObserver_OutlineReceived.Take();
  DataChangeObserver_OutlineBinaryReceived.Take();
  DataChangeObserver_EraserChanged.Take();
  DataChangeObserver_DisplayedImageChanged.Take();
}

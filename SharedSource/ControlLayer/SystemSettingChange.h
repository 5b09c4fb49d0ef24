// A change of the system setting that is to last: both sides keep it only if the sensor has stored it.

#pragma once

#include "Common/Records/System.h"
#include "Common/Result.h"
#include "SharedSource/ControlLayer/Rollback.h"

// Edit the model's system setting through it, and then call Store.
class SystemSettingChange {
 public:
  SystemSettingChange();

  tsVISIONSENSOR_SYSTEM_SETTING* operator->() const { return &*setting_; }

  // Sends the setting, and waits until the sensor has stored it.
  Result Store();

 private:
  Rollback<tsVISIONSENSOR_SYSTEM_SETTING> setting_;
};

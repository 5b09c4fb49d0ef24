#include "SharedSource/ControlLayer/SystemSettingChange.h"

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Model/CommData.h"

SystemSettingChange::SystemSettingChange() : setting_(CommData_SystemSetting) {}

Result SystemSettingChange::Store() {
  if (const Result sent = Report(Sensor().SetVisionsensorSystemSetting()); Failed(sent)) return sent;
  const Result stored = setting_.KeepIf(Controller().ConfirmSystemSetting(ConfirmMode::Store));
  if (stored != Result::Refused) return stored;

  // The sensor already works with the new setting, and would store it along with the next bank change.
  setting_.Restore();
  Report(Sensor().SetVisionsensorSystemSetting());
  return RequireConnected().value_or(stored);
}

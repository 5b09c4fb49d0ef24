// The rules that tie several fields of the system setting or of a bank together. What breaks one is corrected in place.
// The records must already obey their field rules.

#pragma once

#include "Common/Records/Bank.h"
#include "Common/Records/System.h"
#include "Simulator/Manager/SettingFault.h"

namespace sim {

// Shortens an external light's lead to the output delay, and switches off FTP to an address that no server can have.
SettingFaults CorrectSystemSetting(tsVISIONSENSOR_SYSTEM_SETTING& setting);

// Shrinks the screen area into the image, switches off a light adjustment outside it, empties logic outputs that
// cannot be evaluated, and checks every tool.
SettingFaults RevalidateBank(tsBANK_SETTING_ALL& bank);

// What the sensor would correct once it had taken the setting, which stays as it is here; no failed check is recorded.
// A client that sends only what gives nothing is never answered with a correction.
SettingFaults Corrections(const tsVISIONSENSOR_SYSTEM_SETTING& setting);
SettingFaults Corrections(const tsBANK_SETTING_ALL& bank);

// Whether the area could be a screen area. It may hold any values.
bool CheckImageArea(const tsRECT_AREA& area);

}  // namespace sim

// Where to connect to: the stored target, the address file, and network settings in the link's form.

#pragma once

#include <optional>

#include "Common/ErrorDef.h"
#include "Common/Records/Network.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

// Sets and saves GUIData_ConnectInfo; null means no target. When saving fails the old values stay.
[[nodiscard]] teERROR_CODE StoreConnectionInfo(ConnectionType type, const tsCONNECT_TARGET* target);

// The address at the start of "IPAddress.txt" beside the program, or the loopback address when there is no such file.
// Nothing when the file holds no address.
std::optional<tsNETWORK_ADDR> ReadAddressFile();

// Enabled.
tsNETWORK_SETTING ToNetworkSetting(const tsNET_SETTING& setting, uint16_t port = kDefaultSensorPort);

// Enables `network` with this address, mask and gateway, and leaves the rest of it alone.
void EnableAddresses(tsNETWORK_SETTING& network, const tsNET_SETTING& setting);

// Rules out only what a sensor must never store. qtxCheckNetworkParameter is the full check.
bool IsStorableSetting(const tsNET_SETTING& setting);

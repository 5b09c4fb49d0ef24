// The control functions that find sensors, check and give out addresses, and keep the connected sensor's own network
// setting. The first four are asynchronous commands that need qtxInitConnectionInfo, but no connection.

#pragma once

#include <cstdint>

#include "Common/Records/Network.h"
#include "Common/Records/Values.h"
#include "Common/Result.h"

// The front end finds this name in the message about a null argument.
typedef tsNET_SETTING sNET_SETTING;

// Takes ten seconds, and ends with SearchDone or SearchFailed. CameraSearchResultAccessor then has the sensors of the
// PC's subnet, and those that ask for an address.
Result qtxSearchCamera();

// Pings the address. Ends with TargetAnswered or TargetDidNotAnswer.
Result qtxCheckTargetExist(const tsNETWORK_ADDR& address, uint32_t timeout_ms);

// Checks a setting that is meant for a sensor, by itself, against the PC's and by a ping. Ends with NetworkCheckDone or
// NetworkCheckFailed. `kind` must not be 0. The gateway may be the address itself only if the sensor supports that too.
Result qtxCheckNetworkParameter(uint32_t kind, const tsNET_SETTING& setting, uint16_t port,
                                uint32_t own_address_allowed = 0, const tsNET_SETTING* pc = nullptr,
                                bool same_gateway_allowed = false);

// Answers this sensor's next BOOTP request, within six seconds. Ends with BootpSettingDone or BootpSettingFailed.
Result qtxSetUndefinedCameraNetwork(const tsMAC_ADDR& mac, const sNET_SETTING& setting);

// `outside` is 1 when the setting has a gateway outside its subnet, which PROFINET does not allow.
Result qtxCheckNetworkParameterForProfinet(const tsNET_SETTING& setting, int32_t* outside);

// Whether this is the sensor's setting as last read. Of a disabled one only the port counts.
Result qtxCompareCameraNetwork(int32_t enable, const tsNET_SETTING& setting, uint16_t port, int32_t* same);

// Asks whether the sensor works with the setting that it has stored, the port apart.
Result qtxCompareCameraNetworkMemory(int32_t* same);

// Has the sensor store and enable this setting.
Result qtxSaveCameraNetwork(const tsNET_SETTING& setting, uint16_t port = kDefaultSensorPort);

// Disables the sensor's stored setting, so that it will ask for an address, and gives it the default port.
Result qtxInitializeCameraNetwork();

// The control functions that open and close the connection, and keep its target. Connecting is asynchronous: it ends
// with the notice Connected or ConnectFailed, or AutoConnectCancelled. Until the front end has handed that notice back,
// the connection is in the making, and every way of connecting gives NotAllowed, as while a command runs; neither an
// abort nor qtxDisconnect shortens that. So does a command that needs no sensor, such as qtxSearchCamera or the backup
// of the library's own logs, for as long as the connection in the making has not entered the sensor's state.

#pragma once

#include <cstdint>

#include "Common/Records/Network.h"
#include "Common/Result.h"

// Names the PC's adapter, from which sensors are looked for and connected. Refused for a faulty setting, or none.
Result qtxInitConnectionInfo(const tsNET_SETTING* pc = nullptr);

// Connects to the default port at this address. NotAllowed while connected, connecting or while a command runs.
Result qtxConnect(const tsNETWORK_ADDR& address);

// Closes any connection, and makes a new one; a link that does not open is tried again for a minute. The modes:
//   0     As the stored connection type says: to the stored target, or to the one sensor on the wire, which is given
//         the address beside that of `pc`.
//   1, 3  To `target`, which is then stored.
//   2     The same after two seconds.
//   4     As 0, but searches twice as long.
// AutoConnectNeedsConfirmation comes before a sensor is taken over whose field network or FTP output is in use.
Result qtxAutoConnect(uint32_t mode, const tsCONNECT_TARGET* target = nullptr, const tsNET_SETTING* pc = nullptr);

// Answers AutoConnectNeedsConfirmation. Declining ends the automatic connection without a notice.
Result qtxConfirmAutoConnect(uint32_t confirm);

// Takes effect, with AutoConnectCancelled, when the next attempt to open the link has ended.
Result qtxCancelAutoConnect();

// qtxConnect for the address in "IPAddress.txt" beside the program, or without that file for 127.0.0.1. InvalidArgument
// when the file holds no address. The front end knows this as the last of the overloads.
Result qtxAutoConnect();

// Ends the connection and the command that runs on it, without the LinkLost notice.
Result qtxDisconnect();

// The address that an automatic connection would give the sensor. Refused when the PC's subnet has none to spare.
Result qtxGetAutoAssignIP(tsNETWORK_ADDR* address, const tsNET_SETTING* pc);

// Each takes a ConnectionType. NotStored, with nothing changed, when the settings store cannot be written.
Result qtxSetConnectionInfo(uint32_t type, const tsCONNECT_TARGET* target = nullptr);
Result qtxSetConnectionType(uint32_t type, bool save = false);

// The front end calls these two, and neither has anything to do.
Result qtxClearConnectionHistoryList();
Result qtxCancelConnect();

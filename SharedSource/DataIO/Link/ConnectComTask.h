// The discovery task: it pings an address, searches for sensors by broadcast, and gives a sensor a new setting by a
// broadcast that names its MAC address. These functions belong to the GUI thread.
//
// One operation runs at a time and ends with one notice. Starting one gives NetworkTaskBusy while another runs, and
// before the task is initialised.

#pragma once

#include <chrono>
#include <cstddef>

#include "SharedSource/DataIO/Link/DiscoveryDatagrams.h"
#include "SharedSource/DataIO/Link/NetworkTask.h"

// Loads the system's echo functions and starts the thread. Later calls do nothing.
void ConnectComTask_Start();

// Names the adapter to work on. InvalidNetworkParameter for a faulty setting, NetworkTaskBusy during an operation.
teERROR_CODE ConnectComTask_Initialize(const tsNETWORK_SETTING& pc);

// Ends with PingEnded. Word that the address is out of reach does not end it early, and neither does a cancel.
teERROR_CODE ConnectComTask_StartPing(const tsNETWORK_ADDR& address, std::chrono::milliseconds timeout);

// Ends with UdpSearchEnded: None as soon as `maximum` sensors have answered, and otherwise TimedOut.
teERROR_CODE ConnectComTask_StartSearch(size_t maximum, SearchScope scope, std::chrono::milliseconds timeout);

// The sensors of the search that has just ended, whatever its code; each once, with its latest answer.
SensorList ConnectComTask_GetSensors();

// Ends with UdpSetAddressEnded: the sensor's status, or TimedOut after a second. InvalidNetworkParameter for a faulty
// setting.
teERROR_CODE ConnectComTask_StartSetIp(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac);

// Has the operation end with Cancelled within a quarter of a second. NetworkTaskBusy when none runs.
teERROR_CODE ConnectComTask_Cancel();

// A small BOOTP server for sensors that have no address: it lists those that ask for one, or answers one of them. It
// ignores other devices, and every DHCP request. These functions belong to the GUI thread.
//
// One operation runs at a time and ends with one notice. Starting one gives NetworkTaskBusy while another runs, and
// before the task is initialised.

#pragma once

#include <chrono>

#include "SharedSource/DataIO/Link/NetworkTask.h"

// Starts the thread. Later calls do nothing.
void BootpServerTask_Start();

// Names the adapter to work on. InvalidNetworkParameter for a faulty setting, NetworkTaskBusy during an operation.
teERROR_CODE BootpServerTask_Initialize(const tsNETWORK_SETTING& pc);

// Ends with BootpListenEnded after seven seconds, or as soon as kMaxBootpResults sensors have been heard.
teERROR_CODE BootpServerTask_StartListen();

// Answers the first request of this sensor or, for a MAC address of zeros, of any. Ends with BootpAssignEnded: None or
// TimedOut. InvalidNetworkParameter for a faulty setting.
teERROR_CODE BootpServerTask_StartAssign(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac,
                                         std::chrono::milliseconds timeout);

// The sensors that the operation which has just ended has heard, or the one that it has answered. The records hold only
// the MAC address and the model's name.
SensorList BootpServerTask_GetSensors();

// Has the operation, if there is one, end with Cancelled within a quarter of a second.
teERROR_CODE BootpServerTask_Cancel();

// The size that each kind of data is expected to have when it travels between the PC and the sensor.

#pragma once

#include <array>

#include "Common/Records/Enumerations.h"
#include "Common/Records/Transfer.h"

// The head of each kind: at load that of our own record, later the one that the sensor last sent. Requests and the
// parts of setting files are sized by it. Since it is the sensor's word, check a size against the record before use.
extern std::array<tsSTRUCT_SIZE, 22> CommData_DataDescriptors;

// The entry of a kind, whatever wKind a reply has left in it; or null, and records an error, for a kind without one.
tsSTRUCT_SIZE* CommData_GetDataDescriptor(teCOMM_DATA_ID id);

// Gives the image set and the logged image the sizes that they have on the model in CommData_SystemInfo.
void CommData_SetImageSizesForSensor();

// The control functions that restart the sensor and replace its firmware. For an update the front end checks the file,
// puts the sensor into update mode, connects to it again, and starts the transfer. The simulator has no firmware, and
// there both long steps are NotAllowed.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Needs a setting state. Closes the connection without a notice, and returns 3 s later.
Result qtxRebootSensor();

// Checks the file, and remembers it for qtxSensorUpdate. `code` receives a teERROR_CODE. Only for a sound file is
// `version`, of 9 characters, written, and `supported` cleared if this library could not serve that firmware.
Result qtxSensorPrepareUpdate(const char16_t* path, char16_t* version, uint32_t* supported, uint32_t* code);

// `code` receives a teERROR_CODE; after a failure the answer stays as it was.
Result qtxSensorCheckUpdateStatus(uint32_t* in_update_mode, uint32_t* code);

// Closes the connection, and posts ToUpdateModeProgress for 10 s and then ToUpdateModeDone.
Result qtxSensorToUpdateMode();

// Sends the file if its latest check has passed. Posts UpdateProgress, and ends with UpdateDone, disconnected, or with
// UpdateFailed.
Result qtxSensorUpdate();

// Does nothing.
Result qtxCameraFirmwareUpdate(uint32_t ignored);

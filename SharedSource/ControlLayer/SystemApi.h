// The control functions for the settings that hold for the whole sensor, and for the errors that it reports. Unless
// said otherwise they need a setting state and no running command. A setter returns once the sensor has stored the
// change; when it does not, both sides stay as they were.

#pragma once

#include <cstdint>

#include "Common/ErrorDef.h"
#include "Common/Records/Network.h"
#include "Common/Records/SystemForms.h"
#include "Common/Result.h"

// Each takes an IoType.
Result qtxSetCameraIOType(uint32_t io_type);
Result qtxSetInOutSetting(const tsINPUT_SETTING& input, const tsOUTPUT_SETTING& output, uint32_t io_type);

// The name is cut to 16 characters, and the access code to 8.
Result qtxSetCameraSystemSetting(const char16_t* name, const tsSECURITY_SETTING& security);

// Whether the name can also serve as a PROFINET device name. Needs no connection.
Result qtxCheckCameraNameForProfinet(const char16_t* name, uint32_t* usable);

// The setting is sent twice, and is kept once the sensor has taken it the first time.
Result qtxSetCameraNetwork(const tsNET_SETTING& network);

// Which images the sensor logs; and, while it is running, whether it logs any.
Result qtxSetPictureLogCondition(uint32_t condition);
Result qtxSetPictureLogState(uint32_t state);

// Stores the system setting as the sensor has it, or else goes back to the stored one and reads it. Also while the
// image is being adjusted.
Result qtxConfirmSystemSetting(bool store);

// Whether this error of the sensor's own stood at the latest monitoring reply. Needs no connection.
Result qtxCheckCameraError(teERROR_CODE code, uint32_t* raised);

// One flag for each error code, which says whether the code is raised now. The flags keep a raised code from being
// queued again, and go into every snapshot of the system log. They are clear at load; the GUI thread changes them.

#pragma once

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/Model/SysLogRing.h"

// Raises or clears the code's flag, and tells whether it was raised before. A number that is no code records an error
// and gives false.
//
// Newly raising one of the PC's codes writes a snapshot. The PC's codes of levels 1 to 3 cannot be cleared, so each
// is reported once for each load.
bool ErrorManageLibIF_SetErrorFlag(teERROR_CODE code, bool raised);

// Clears the flags of all the codes that the sensor raises.
void ErrorManageLibIF_ClearCameraErrorFlags();

// Any thread may call it.
ErrorFlagBytes ErrorManageLibIF_GetErrorFlags();

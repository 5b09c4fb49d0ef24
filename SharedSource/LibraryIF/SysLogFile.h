// "SysLog.dat" in the application-data folder: a header that names the slot overwritten next, then ten records. Its
// size and that number are all that is checked. The file is open only during a call.

#pragma once

#include "SharedSource/DataIO/Model/SysLogRing.h"

namespace sys_log {

// Fills the ring with as much as can be read of the file, and zeros for the rest. A file that is missing or fails the
// check is replaced by an empty one.
void LoadFile(SysLogRing& ring);

// Overwrites the file's oldest record. The record is not written to a file that fails the check; if only the slot
// number is bad, the file is emptied for the next one.
void AppendToFile(const tsSYSLOG_RECORD& record);

}  // namespace sys_log

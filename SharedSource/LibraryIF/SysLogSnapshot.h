// The parts of a system-log snapshot that are copied from the data model and from the machine.

#pragma once

#include "SharedSource/DataIO/Model/SysLogRing.h"

namespace sys_log {

// The model has no lock, so on a worker thread this may catch a store in the middle of a change. That is good enough
// for a diagnosis, and safe: it follows no pointer, and checks the one index that it uses.
void FillModelState(tsSYSLOG_RECORD& record);

// The operating system, the front end's runtime, and the file layer's version and last path.
void FillEnvironment(tsSYSLOG_RECORD& record);

}  // namespace sys_log

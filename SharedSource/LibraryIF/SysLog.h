// The system log: for every failed internal check and every newly raised error of the PC, a snapshot of the library's
// state goes into a ring of ten, in memory and in "SysLog.dat". It is RecordError's sink from load on.
//
// No failure of the log is reported to anybody.

#pragma once

#include "SharedSource/DataIO/Model/SysLogRing.h"

// What only the controller knows.
struct SysLogControllerState {
  SysLogSource source = SysLogSource::Sensor;
  SysLogMonitoring monitoring{};
  SysLogOperationState operation_state{};
  SysLogDrawControl draw_control{};
  SysLogConnectStatus connect_status{};
};

// Runs on whichever thread writes the snapshot, while the GUI thread may be at work. So it must only copy plain
// members: it takes no lock, and follows no pointer to anything that can be deleted.
using SysLogFiller = SysLogControllerState (*)();

// Null for none, as at load; snapshots then keep what the last one said about the controller.
void SysLog_SetFiller(SysLogFiller filler);

// Loads the file, or replaces one that is missing or damaged, and starts logging where the last run stopped. Until
// then nothing is logged. Call it before the worker threads are started.
void SysLog_Initialize();

// Builds and stores one snapshot. Any thread may call it, and none ever waits for another: while one snapshot is being
// written, any other is dropped.
void SysLog_Write(SysLogReason reason);

// The control functions that save a sensor's whole memory into a backup file, and write such a file back.

#pragma once

#include <cstdint>

#include "Common/Records/Records.h"
#include "Common/Result.h"

// What a backup would hold now; the sizes are in KiB. Pass the last three on to the backup.
Result qtxGetBackupDataInfo(uint32_t* size_without_picture_log, uint32_t* total_size, uint32_t* bank_mask,
                            int16_t* picture_count, uint32_t* setting_counter);

// Starts a backup, which posts BackupProgress and ends with BackupDone, BackupFailed or BackupCancelled. It fails when
// the sensor's counter is no longer `setting_counter`. The old file stays until the new one is complete, and a restore
// would take it.
//
// A negative `picture_count` leaves the picture log out, and `remember_choice` stores whether it is. One above what the
// sensor's picture log keeps, as its model record says, is an invalid argument.
Result qtxBackupCameraMemory(const char16_t* path, uint32_t bank_mask, int16_t picture_count, uint32_t setting_counter,
                             bool remember_choice = true);

// The same with the statistics reset: in the file, and once it is written also in the data model.
Result qtxBackupSimulatorMemory(const char16_t* path, uint32_t bank_mask, int16_t picture_count,
                                uint32_t setting_counter, bool remember_choice = true);

// Starts a backup for support into `path` plus ".dat": of all banks and no pictures, or without a sensor of the
// library's own logs.
Result qtxBackupCameraMemoryForDAT2(const char16_t* path);

// Does nothing unless a sensor's backup is running.
Result qtxCancelBackupCameraMemory();

// What a backup file holds and, in `extension`, what restoring it would change. A name needs room for 17 units; the
// model's is optional. Trouble with the file shows only in `detail`, a FileResult. That is Other while a backup or a
// restore runs, whose file this would close.
Result qtxGetRecoverDataInfo(const char16_t* path, uint32_t* bank_mask, uint16_t* bank_count, char16_t* sensor_name,
                             int16_t sensor_name_capacity, char16_t* model_name, int16_t model_name_capacity,
                             uint32_t* detail, tsRECOVER_EXTEND_INFO* extension = nullptr);

// Starts a restore, which posts RestoreProgress and ends with RestoreDone or RestoreFailed. It deletes the banks
// outside `bank_mask`, and cannot be cancelled or undone. A file that does not fit is Refused, with the sensor
// untouched. The sensor keeps its network setting, I/O type and name unless `full`. NotAllowed while a tuning run is
// open (TuningApi.h).
Result qtxRecoverCameraMemory(const char16_t* path, uint32_t bank_mask, bool full = false);

// The same for the simulator, which also takes the statistics, and the picture log in place of its own. NotAllowed
// with a real sensor. NotConnected only while no simulator stands: it may come as soon as qtxConnectSimulator has
// returned without posting ConnectFailed, before Connected is handed back.
Result qtxRecoverSimulatorMemory(const char16_t* path, uint32_t bank_mask);

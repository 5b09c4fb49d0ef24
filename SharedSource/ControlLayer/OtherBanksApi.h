// The control functions for looking at banks other than the running one: those of the sensor, and those of a backup
// file, from which a bank or its master image can also be taken.
//
// `model_name` may be null, or hold 17 characters. `detail` is a FileResult.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Reads a bank of the sensor into the bank cache, unless it is there and current, and puts it in view. After a failure
// the running bank is in view, if there is one.
Result qtxSelectBank(int16_t bank);

// Reads the file's bank list for ZuaBankListAccessor.
Result qtxGetZuaBankList(const char16_t* path, char16_t* model_name, int16_t capacity, uint32_t* detail);

// Switches the sensor to `sensor_bank`, and replaces and stores that bank. Posts CopyZuaBankProgress for each of its
// three steps, and ends with CopyZuaBankDone or CopyZuaBankFailed. A refused file changes nothing.
Result qtxCopyZuaBankToCommBank(const char16_t* path, int16_t file_bank, int16_t sensor_bank, char16_t* model_name,
                                int16_t capacity, uint32_t* detail);

// The file's banks that have a master image. This and the next are NotAllowed while a command has a backup file open.
Result qtxGetMasterCountFromFile(const char16_t* path, uint16_t* count, uint32_t* bank_mask);

// Puts the master images of these banks into the history, one after another. NotAllowed when that runs out of entries.
Result qtxLoadMasterImage(const char16_t* path, uint16_t first_entry, uint32_t bank_mask);

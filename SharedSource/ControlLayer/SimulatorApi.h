// The control functions that put a simulated sensor in the real one's place, and that tell whether work with it has
// changed anything worth saving.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Makes a blank simulator of the model that this backup came from, running bank 0 without tools, before it returns, and
// ends with the notice Connected or ConnectFailed. The backup's settings come after that, with
// qtxRecoverSimulatorMemory of the same path, which need not wait for Connected. Refused while connected, and
// NotAllowed while a command runs or a connection is in the making (see ConnectionApi.h).
Result qtxConnectSimulator(const char16_t* path);

// Keeps the system setting and all banks in memory, to compare with.
Result qtxBackupSimulatorSetting();

// What has changed since: 1 the picture log, 2 the system setting, 4 a bank, added up. Choosing another bank to start
// with is no change.
Result qtxCompareSimulatorSetting(uint32_t* differences);

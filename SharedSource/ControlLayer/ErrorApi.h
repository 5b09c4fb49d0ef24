// The control functions with which the front end reads and clears errors. Those with "Disconnected" in their names work
// on the queue of the codes that mean a lost link, the others on the queue of all the rest.

#pragma once

#include <cstdint>

#include "Common/ErrorDef.h"
#include "Common/Result.h"

Result qtxGetErrorCount(uint16_t* count);
Result qtxGetDisconnectedErrorCount(uint16_t* count);

// Each removes the most serious code, and of those the newest. None when the queue is empty.
Result qtxPopError(teERROR_CODE* code);
Result qtxPopDisconnectedError(teERROR_CODE* code);

// Each leaves the code in the queue, and passes over the hidden levels.
Result qtxPeekError(teERROR_CODE* code);
Result qtxPeekDisconnectedError(teERROR_CODE* code);

// A state of 1 hides the level, from 1 to 7, and any other but 2 shows it. Level 0 and state 2 are invalid.
Result qtxSetErrorLevelState(int32_t level, uint32_t state);

// Removes the code from its queue; Refused when it is not there.
Result qtxClearError(teERROR_CODE code);

// 0 for None.
Result qtxGetErrorLevel(teERROR_CODE code, uint8_t* level);

// Lets the code be reported again. One of the sensor's own is cleared there first, and stays raised if the sensor says
// that its cause still stands.
Result qtxClearCameraError(teERROR_CODE code);

// The control functions for the operation state and the monitoring cycle.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// `index` is from 0 to 14, and `option` a TransitionOption. NotAllowed while a command runs; Refused when there is no
// way there, or the sensor refuses, and then the state stays.
Result qtxChangeState(uint32_t index, uint32_t option = 0);

// `index` is written only while a sensor is connected. `stale` tells that its bank settings would not read back.
Result qtxGetCameraState(uint32_t* active, uint32_t* index, uint32_t* stale = nullptr, uint32_t* established = nullptr);

// Whether a sensor whose bank waits for an external trigger takes pictures without one, in the states that allow it.
Result qtxSetFreeRun(bool on);
Result qtxGetFreeRun(uint32_t* on);

// Ends the running command without a notice, and goes to the base state; in the update state, which has no way there,
// it stays. A command that has ended already has posted its notice, which still comes.
//
// A connection that is being made ends instead, with ConnectFailed (0, Cancelled), from the moment the sensor's
// settings are read until Connected is posted. Before that, and until Connected has been handed back, it gives
// NotConnected and the connection goes on to Connected.
Result qtxAbortAsyncProcess();

// While updating is off, the picture stands still. The data behind it go on changing.
Result qtxSetImageUpdateMode(bool update);
Result qtxGetImageUpdateMode(uint32_t* update);

// The cycle waits while the state is not 0.
Result qtxSetAnimationState(uint32_t state);

// The answer to every Redraw notice, once the picture is on the screen. The cycle waits for it.
Result qtxNotifyVramTransferCompleted();

// The control functions that start and stop the library, and take its notices back. Like all the qtx functions they
// belong to the front end's GUI thread, and give InvalidArgument for a null cell.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Must come before every other control function but those for the window, the error queues and stopping, which give
// NotAllowed until then. A second call does nothing.
Result qtxInitializeCorvane();

// Starts the thread of the TCP link, as is needed before the first connection. A second call does nothing.
Result qtxInitializeCorvaneForPCApp();

// `pending` is 0 when the library may be unloaded. Otherwise disconnect, and wait for the StopCompleted notice.
Result qtxStopCorvane(uint32_t* pending);

// The window that gets the notices and owns the timers. Without one, nothing asynchronous moves on. A new window, such
// as one that the front end has made anew, takes over the running timers and gets again the library's own notices that
// have not come back yet, and the monitoring cycle takes its next step again, since the notice that it waited for may
// have gone with the old one. Of a notice that both windows hand back, only the first copy is acted on.
Result qtxSetMainWindowHandle(void* window);
Result qtxClearMainWindowHandle();

// Every notice must be handed back, whether the front end shows it or not. 1 when the library took a step, otherwise 0.
int32_t qtxOnMessage(uint32_t message, uint32_t wparam, int32_t lparam);

// Goes into the files that the library writes, and into its log; as much of it as fits into 8 bytes.
Result qtxSetApplicationRevision(const char16_t* revision);

// The number by which the front end chooses its screens for the connected sensor.
Result qtxGetGUIVersion(uint16_t* version);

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

// The window that gets the notices and owns the timers. Without one, nothing asynchronous moves on, and the notices
// wait for the next window. Another window, such as one that the front end has made anew, takes over the running
// timers, and every notice that has not been handed back yet is posted to it again, the front end's as well as the
// library's own, since the old window may have been destroyed with them. So each notice comes as long as one window
// that holds it hands it back. Where several do, as when an old window lives on or one is named again, qtxOnMessage
// takes the first copy and gives NOTICE_ALREADY_HANDED_BACK for every other, for any number of windows and changes.
// Of more than a thousand owed, the oldest reports of progress or of the view are not posted again; where they are
// lost with the windows that held them, CompletionListFull is queued. Naming the window that is the main window
// already, or none, posts nothing.
Result qtxSetMainWindowHandle(void* window);
Result qtxClearMainWindowHandle();

// What qtxOnMessage gives for a later copy of a notice that has been handed back already. Do nothing with it.
inline constexpr int32_t NOTICE_ALREADY_HANDED_BACK = -1;

// Every notice must be handed back, whether the front end shows it or not, and before the front end acts on it. 1 when
// the library took a step, 0 when it took none, and NOTICE_ALREADY_HANDED_BACK for a copy that the front end must
// ignore.
int32_t qtxOnMessage(uint32_t message, uint32_t wparam, int32_t lparam);

// Goes into the files that the library writes, and into its log; as much of it as fits into 8 bytes.
Result qtxSetApplicationRevision(const char16_t* revision);

// The number by which the front end chooses its screens for the connected sensor.
Result qtxGetGUIVersion(uint16_t* version);

// The lifetime of this library's code in the process.

#pragma once

namespace platform {

// Call before starting a thread. Windows cannot wait for a thread while it unloads a library, so there the library
// stays loaded until the process ends. Does nothing on Linux, where a static destructor can join its thread.
void PinModule();

// Whether static destructors have to stop and join the library's threads. On Windows they must not: the module is
// pinned, so they run only after the ending process has killed those threads, perhaps inside a lock.
bool MustJoinThreadsAtUnload();

}  // namespace platform

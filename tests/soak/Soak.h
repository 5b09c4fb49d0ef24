// Repeats a piece of work for longer than a test can, to show what only adds up or only happens now and then.

#pragma once

#include <functional>

#include "tests/support/FrontEnd/FrontEnd.h"

// Runs `round` so many times, or until the test has failed, and prints the process's usage after every tenth of them.
// Fails when that has grown since the second tenth, the end of the warm-up. Ends the process when a round hangs.
//
// A round must end unconnected, and the next follows at once: what it has left in the message queue meets the new one.
void Soak(FrontEnd& front_end, int rounds, const std::function<void()>& round);

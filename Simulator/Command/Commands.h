// The commands that the simulated sensor serves.

#pragma once

#include "Simulator/Command/CommandBase.h"

// Null, and records an error, for a command that it does not serve.
const CommandBase* FindSimulatorCommand(teCOMMAND_CODE code);

// What the body of a control function is made of: the checks before it acts, the sensor that it talks to, and the
// mapping of what that answers. An error is recorded at the caller's line.

#pragma once

#include <optional>
#include <source_location>

#include "Common/ErrorDef.h"
#include "Common/RecordError.h"
#include "Common/Result.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/ControlLayer/StateManager.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"

// The result with which a function must return at once, or nothing when it may go on.
using Refusal = std::optional<Result>;

// NotAllowed, recorded, before qtxInitializeCorvane. The wrapper of an export makes this check (see swig/Control.i).
Refusal RequireInitialized(std::source_location where = std::source_location::current());

// NotConnected without a sensor.
Refusal RequireConnected();

// NotAllowed, recorded, while an asynchronous command is current.
Refusal RequireNoCommand(std::source_location where = std::source_location::current());

// The same, and also in a state outside the set.
Refusal RequireState(StateSet states, std::source_location where = std::source_location::current());

// NotAllowed, recorded, while a connection is in the making: until the front end has handed back how it ended.
Refusal RequireNoConnecting(std::source_location where = std::source_location::current());

// The usual guard, which follows the check of the arguments: RequireConnected, then RequireState.
Refusal RequireIdle(StateSet states, std::source_location where = std::source_location::current());

// RequireConnected, then NotAllowed when the sensor is too old for the feature.
Refusal RequireFeature(VersionGate gate);

// NotAllowed, recorded, while a real sensor is connected.
Refusal RequireNoRealSensor(std::source_location where = std::source_location::current());

// Whether RequireState would pass, for a function that records nothing.
bool IsIdleIn(StateSet states);

// The simulator while there is one, and otherwise the real sensor.
inline CommLib_Base& Sensor() { return CommLibIF_GetCurrent(); }

// Queues the code of a step for the front end, and maps it: Ok, NotConnected after a lost link, which has then been
// dealt with, or Refused. Within a command's step use its CheckCommandResult instead.
Result Report(teERROR_CODE code);

// Sends all of CommData_CurrentBank, and reports the answer.
Result SendRunningBank();

// The mapping alone, for a caller that deals with the link itself.
Result MapSensorErrorToResult(teERROR_CODE code);

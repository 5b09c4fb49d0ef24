// The control functions for what starts an inspection and what it puts out: the running bank's trigger and outputs.
// Unless said otherwise they need a setting state and no running command, and the model keeps a change only if the
// sensor takes it.

#pragma once

#include <cstdint>

#include "Common/Records/Bank.h"
#include "Common/Records/Camera.h"
#include "Common/Result.h"

// The function of each output, and whether a trigger error counts as an error. Without `send` only the model changes.
Result qtxSetOutputPattern(const tsOUTPUT_PATTERNS& patterns, bool trigger_error, bool send);

// The same with a TotalType other than AnyNg, which takes the place of the output functions AllOk and AnyOk. This and
// the next give NotAllowed on a sensor without logic outputs.
Result qtxSetOutputPatternWithTotal(uint32_t total_type, const tsOUTPUT_PATTERNS& patterns, bool trigger_error,
                                    bool send);

// Only tools and earlier logic outputs can feed a logic output; any other source is left out.
Result qtxSetLogicOutputSetting(uint16_t index, const tsLOGIC_OUTPUT& logic);

// Each sets the time that belongs to the trigger type given. The first is for a slider: it leaves the bank's type as it
// is, and does not wait for the sensor, whose refusal only turns up in the error queue.
Result qtxSetTriggerTimerSettings(const tsTRIGGER_SETTINGS& trigger);
Result qtxSetTriggerSettingsSynchronized(const tsTRIGGER_SETTINGS& trigger);

// Switches one output by hand, in the output-test state.
Result qtxSendOutputState(uint16_t output, bool on);

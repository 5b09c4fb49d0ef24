// The control functions of the simulator log: a list of up to 300 images on the PC, which the user edits and has the
// simulated sensor inspect. A position beyond the used entries means the end of the list.
//
// Those that inspect or write back give NotAllowed while a real sensor is connected, and those that edit while a
// command runs: a run over the log goes by the entries' places, and a fetch may still be writing a history image.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Fills the list anew from the sensor's picture log.
Result qtxStartLogSimulator();

// With `write_back`, makes the list the simulator's picture log. A list that holds more pictures than that log keeps
// (as the sensor's model record says) is refused with InvalidReply queued, and the log stays as it was.
Result qtxFinishLogSimulator(uint32_t write_back);

// Inserts a history image without its result; `source` must be DisplaySource::HistoryImage. Refused with InvalidReply
// queued when the list holds as many pictures as the sensor's picture log keeps, which the picture-log accessors show.
Result qtxAddSimulatorLog(uint16_t position, uint32_t source, int16_t history_index = -1);

// `kind` is 0 for that one entry, 1 for all, 2 for those found OK, 3 for those found NG, 4 for all up to that entry and
// 5 for all from it on.
Result qtxDelSimulatorLog(uint32_t kind, uint16_t index);

// Takes back the deletion of one entry, up to 20 times; any other edit puts an end to that. Refused when there is none.
Result qtxUndoSimulatorLog(uint16_t* restored_index);

Result qtxMoveSimulatorLog(uint16_t from, uint16_t to);

// Inspects one entry, and makes it the active one and the regression image. Refused for an unused entry.
Result qtxRegressionSimulatorLog(uint16_t index);

// Posts RegressionAllProgress after each entry, and ends with RegressionAllDone, RegressionAllFailed or
// RegressionAllCancelled.
Result qtxRegressionSimulatorLogAll();
Result qtxCancelRegressionSimulatorLogAll();

// Forgets all results.
Result qtxResetSimulatorLogRegression();

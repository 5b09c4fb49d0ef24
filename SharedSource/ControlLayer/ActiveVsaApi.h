// The control functions that choose the active tool. Each kind of view has its own, and a notice for when it changes.
// 255 chooses none, except while tuning.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Of the running bank, of a logged image, and of the cached bank in view. NotAllowed in a draw mode that edits.
Result qtxSetActiveVsaNumber(int16_t vsa);
Result qtxSetPictureLogActiveVsaNumber(uint16_t history_index, int16_t vsa);
Result qtxSetTempBankActiveVsaNumber(int16_t vsa);

// The tool to tune. Its images and their results become the registered ones, and so another tool gives NotAllowed
// while a command runs.
Result qtxSetRegressionImageActiveVsaNumber(int16_t vsa);

// Refused for an empty slot.
Result qtxSetActiveSimulatorLogVsaNumber(int16_t vsa);

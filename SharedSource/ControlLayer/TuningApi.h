// The control functions of a tuning run: qtxStartAutoTuning, any number of steps and pre-checks, qtxFinishAutoTuning.
// They work on the tool that qtxSetRegressionImageActiveVsaNumber has chosen, in the base or the tuning state. A step
// or a pre-check moves to the base state, and gives InvalidArgument for anything but a shape or an area tool.
//
// A run belongs to the bank where it began. Where the sensor has switched to another bank by itself, a start, a step, a
// pre-check and the finish are NotAllowed, and the run stays open, until qtxChangeBank has gone back to that bank.
//
// A shape tool is tried on each new image by the sensor, which the simulator cannot do: there such a step is
// NotAllowed. A shape step that fails or is cancelled leaves the last setting that it tried; qtxRecoverTATData undoes
// that.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"
#include "Common/Result.h"

// Takes all other tools but position adjustment out of the bank until the run is finished. Tuning sets out from `tool`,
// or else from the tool as it is; with `commit_area` an area tool goes on from its present range. Refused without a
// tool. Until a finish has brought the bank back, also after a start that fails once it has begun taking tools out, and
// whenever the same sensor is connected again after a lost link, whatever would leave, store, copy or write over the
// bank is NotAllowed (BankApi.h).
Result qtxStartAutoTuning(bool clear_images = true, bool commit_area = false, const tsBANK_SETTING_VSA* tool = nullptr);

// Adds an image as qtxAddRegisteredImage does, or for sources 4 and 6 takes registered image `index`, and tunes the
// tool to it and the earlier ones. Ends with TuningStepDone, TuningStepFailed or TuningStepCancelled.
Result qtxAutoTuning(uint32_t judgement, uint32_t source, int16_t index);

// Asks whether the tool gives any result on image 0. Ends with TuningPreCheckDone or TuningPreCheckFailed.
Result qtxPreCheckTuning();

Result qtxCancelAutoTuning();

// Tunes to all registered images at once. Option 1 builds on what earlier steps have found, unless the last such tuning
// failed. Ends with TuningAllDone, TuningAllFailed or TuningAllCancelled.
Result qtxAutoTuningFromFile(uint32_t option = 0);
Result qtxCancelAutoTuningFromFile();

// Brings back the stored bank, and with `store` stores the tuned tool in it. Ends with FinishTuningDone or
// FinishTuningFailed. The run stays open after a finish that fails or is aborted before the bank is back.
Result qtxFinishAutoTuning(bool store);

// Tuning may raise the precision of a shape tool. `exhausted` is 1 when the sensor could not register its tools if that
// happened to all those in the mask.
Result qtxCheckTuningMemory(uint32_t tool_mask, uint32_t* exhausted);

// The control functions for what a tuning run has arrived at: keeping it, going back, and telling what it changed. All
// are about the tool being tuned.

#pragma once

#include <cstdint>

#include "Common/Records/Tuning.h"
#include "Common/Result.h"

// Copies the tool, the area entries and the images' results; and puts them back, in the sensor too. NotAllowed when no
// copy was taken of this tool, or while a command runs, which would go on with the other setting.
Result qtxBackupTATData();
Result qtxRecoverTATData();

// How a shape tool did on one registered image.
Result qtxGetShapeTuningTable(tsSHAPE_AUTOTUNING_TABLE* table, int16_t index);
Result qtxSetShapeTuningTable(const tsSHAPE_AUTOTUNING_TABLE& table, int16_t index);

// What area tuning knows of all registered images. The image addresses in a set that is handed in are ignored.
Result qtxGetAreaTuningInfo(tsREGRESSION_AREA_SENSOR_TAT_SET* set);
Result qtxSetAreaTuningInfo(const tsREGRESSION_AREA_SENSOR_TAT_SET& set);

// Has the next step of an area tool go on from the range that the last one chose, or from the range that the run began
// with. Neither does anything for another tool.
Result qtxConfirmRegistration();
Result qtxClearRegistration();

// Whether an area tool's range extracts anything from the registered image in view.
Result qtxCheckExtractArea(uint32_t* extracted);

// Gives an area tool the range and the colours that tuning has arrived at, for the user to edit.
Result qtxSetTATExtractSetting();

// Each compares the tool with `reference`, or without one with the copy of qtxBackupTATData.
// For a shape tool: 1 the precision, 2 the angles, 4 the score, added up.
Result qtxCheckShapeVsaSettingChanged(const tsBANK_SETTING_VSA* reference, uint32_t* changes);

// For an area tool: one of 1 the only threshold, 2 the lower, 4 the upper, 8 both; plus 0x10 the range, 0x20 whether
// there is an upper threshold, 0x40 the scale.
Result qtxCheckAreaVsaSettingChanged(const tsBANK_SETTING_VSA* reference, uint32_t* changes);

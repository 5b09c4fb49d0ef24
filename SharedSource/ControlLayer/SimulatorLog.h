// The operations on GUIData_SimulatorLog and its undo slots. They keep the used entries together at the front and all
// others zero, and the active index on the same image, or on none once that is gone.

#pragma once

#include <functional>
#include <optional>
#include <span>

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

std::span<tsSIMULATOR_LOG> SimulatorLog_UsedEntries();
int SimulatorLog_Count();
int SimulatorLog_ProcessedCount();

void SimulatorLog_Clear();

// Puts the image, unprocessed, at this position or else at the end, and tells where. A full log loses its last entry.
int SimulatorLog_Insert(int position, const tuLOGGED_IMAGE& image);

// Removes the entries for which this holds. It is given the index that each had before.
void SimulatorLog_RemoveIf(const std::function<bool(int index, const tsSIMULATOR_LOG& entry)>& unwanted);

// Both entries must be used.
void SimulatorLog_Move(int from, int to);

// Has the simulator inspect a used entry, which keeps the result and becomes the regression image. NotConnected without
// a simulator.
teERROR_CODE SimulatorLog_Inspect(int index);

void SimulatorLogUndo_Clear();

// Remembers a used entry that is about to be removed, at the cost of the oldest if need be.
void SimulatorLogUndo_Remember(int index);

// Puts the newest one back and tells where; nothing when there is none.
std::optional<int> SimulatorLogUndo_Restore();

// Zeroes the regression image, its result and its record.
void ClearRegressionData();

// Tells the renderer that one of these three has changed.
void MarkRegressionDataChanged();

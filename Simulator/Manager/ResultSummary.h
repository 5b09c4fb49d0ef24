// What the simulated sensor adds to the tools' own results: the verdicts over all tools, and the settings that a
// viewer needs to show the result later.

#pragma once

#include "Common/Records/Bank.h"
#include "Common/Records/Results.h"

namespace sim {

// Fills in all-OK, any-OK, any-NG, the logic outputs and the total. A tool of the bank that has no result counts as NG.
// The bank must have a tool.
void BuildResultSummary(const tsBANK_SETTING_ALL& bank, tsVSA_RUNNING_INFO& result);

void CopySettingsSnapshot(const tsBANK_SETTING_ALL& bank, tsRUNNING_INFO_SETTING& snapshot);

}  // namespace sim

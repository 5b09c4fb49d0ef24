// A bank's four logic outputs. Each combines bits of an inspection's status word, which has one bit for each
// LogicSource. The outputs are bits of that word too, so a later one can use an earlier one.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Bank.h"

// Gives each output's Condition, and writes its bit into `status`. An output without sources is off.
void EvaluateLogicOutputs(const tsBANK_SETTING_COMMON& bank, uint32_t& status,
                          std::span<uint8_t, LOGIC_OUTPUT_MAX> values);

// Whether at least one output uses none of the signals that cannot feed an output.
bool CheckLogicSources(std::span<const uint32_t, LOGIC_OUTPUT_MAX> assign_masks);

// Whether no output uses itself or a later one.
bool CheckLogicOrder(std::span<const uint32_t, LOGIC_OUTPUT_MAX> assign_masks);

/*
 * Works out the outputs in ascending order over one shared status word, so each result is already
 * in the word when the next output reads it.
 */
#include "Simulator/Manager/LogicOutput.h"

#include <algorithm>

#include "Common/RecordError.h"
#include "Common/Records/Values.h"

namespace {

constexpr uint32_t kUnusableSources = 1u << 0 | 1u << 2 | 1u << 3 | 1u << 5 | 1u << 22;

constexpr uint32_t OutputBit(int output) { return 1u << (LogicSource::FirstLogic + output); }

}  // namespace

void EvaluateLogicOutputs(const tsBANK_SETTING_COMMON& bank, uint32_t& status,
                          std::span<uint8_t, LOGIC_OUTPUT_MAX> values) {
  for (int output = 0; output < LOGIC_OUTPUT_MAX; ++output) {
    const uint8_t logic_operator = bank.abyLogicOperator[output];
    RecordError(logic_operator > LogicOperator::Or);

    const uint32_t assigned = bank.adwLogicAssign[output];
    const uint32_t met = (status ^ bank.adwLogicInvert[output]) & assigned;
    // Without sources, met and assigned are both 0 and And alone would hold; the test for 0 keeps
    // the output off.
    const bool on = met != 0 && (logic_operator != LogicOperator::And || met == assigned);
    values[output] = on ? Condition::On : Condition::Off;
    status = on ? status | OutputBit(output) : status & ~OutputBit(output);
  }
}

bool CheckLogicSources(std::span<const uint32_t, LOGIC_OUTPUT_MAX> assign_masks) {
  return std::ranges::any_of(assign_masks, [](uint32_t mask) { return (mask & kUnusableSources) == 0; });
}

bool CheckLogicOrder(std::span<const uint32_t, LOGIC_OUTPUT_MAX> assign_masks) {
  for (int output = 0; output < LOGIC_OUTPUT_MAX; ++output) {
    // The difference of two powers of two is a run of bits: for output 1 it covers outputs 1, 2
    // and 3, leaving only output 0 usable.
    const uint32_t this_and_later = OutputBit(LOGIC_OUTPUT_MAX) - OutputBit(output);
    if (assign_masks[output] & this_and_later) return false;
  }
  return true;
}

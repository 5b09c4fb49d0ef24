// Ends a tuning run: has the sensor go back to its stored bank, which brings back the tools that the run took out, and
// then if asked stores the tuned tool in that bank.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/Records/Tools.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"

class FinishAutoTuningProcesser final : public AsyncCommandProcesserBase {
 public:
  // With kNoVsa the bank still goes back, but the command then reports failure.
  void Prepare(uint8_t vsa, bool store);

 private:
  Result Begin() override;
  void OnTimer() override;

  teERROR_CODE StartPhase(ConfirmMode phase);
  bool Check(teERROR_CODE code);

  uint8_t vsa_ = 0;
  uint8_t bank_ = 0;
  std::optional<tsBANK_SETTING_VSA> tool_to_store_;
  ConfirmMode phase_ = ConfirmMode::Revert;
};

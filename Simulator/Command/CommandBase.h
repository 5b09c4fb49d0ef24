// How the simulated sensor serves a request. The request's data are laid into a frame as the TCP link would send them,
// and the reply goes through the link's own dispatcher, so that nothing above can tell it from a real sensor's.
// For the GUI thread only: all commands share one frame.

#pragma once

#include <cstdint>

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "Simulator/Manager/AlgorithmManager.h"
#include "Simulator/Manager/ConfigManager.h"

struct CommandCall;

// One command that the simulated sensor serves.
class CommandBase {
 public:
  using Run = teERROR_CODE (*)(CommandCall& call);

  constexpr CommandBase(teCOMMAND_CODE code, Run run) : code_(code), run_(run) {}

  teCOMMAND_CODE code() const { return code_; }

  // The status is InvalidReply for a parameter out of range, and SimulatorRefusedSetting for a setting that was refused
  // or that was stored and had to be corrected. A command that fails stores nothing in the data model.
  tsSYNC_RESULT Execute(const tsCOMMAND_REQUEST& request, ConfigManager& config, AlgorithmManager& algorithms) const;

  // The live form: the same, followed by PostCompletion if it succeeds.
  teERROR_CODE ExecuteAndNotify(const tsCOMMAND_REQUEST& request, ConfigManager& config,
                                AlgorithmManager& algorithms) const;

 private:
  teCOMMAND_CODE code_;
  Run run_;
};

// Enters a completion in the link's list and posts ReplyArrived, with sequence numbers from 1. When the list is full it
// returns CompletionListFull and posts nothing.
teERROR_CODE PostCompletion(const tsCOMMAND_REQUEST& request, uint32_t value);

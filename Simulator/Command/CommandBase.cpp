/*
 * Runs a command of the simulated sensor in one shared frame: the request is built into it, the
 * command's function reads the data there and writes its reply over them, and the result goes to
 * the link's dispatcher. The live form then enters a completion as well. Each step runs only if
 * the one before it succeeded, so a failed command dispatches and posts nothing.
 */
#include "Simulator/Command/CommandBase.h"

#include <algorithm>
#include <array>

#include "Common/Notice.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "Simulator/Command/CommandCall.h"

namespace {

// Aligned because the commands read and write whole records in place.
alignas(uint64_t) std::array<uint8_t, kMaxFrameSize> frame;
uint32_t last_sequence = 0;

// Puts the head before the reply's data, and gives both.
std::span<const uint8_t> SetReplyHeader(const CommandCall& call) {
  // Without a head the reply consists of its parameters alone, and the payload is empty.
  if (!call.reply_head) return {};
  const tsSTRUCT_SIZE& head = *call.reply_head;
  const std::span payload = std::span(frame).subspan(kPayloadOffset, sizeof(head) + head.wElementNum * head.lLength);
  std::ranges::copy(BytesOf(head), payload.begin());
  return payload;
}

}  // namespace

tsSYNC_RESULT CommandBase::Execute(const tsCOMMAND_REQUEST& request, ConfigManager& config,
                                   AlgorithmManager& algorithms) const {
  const std::optional<size_t> payload_size = CmdHandler_BuildRequestData(frame, request);
  if (!payload_size) return {teERROR_CODE::InvalidReply};

  // What follows the head is data. A payload shorter than a head gives 0 here and does not wrap
  // around.
  const size_t data_size = *payload_size - std::min(*payload_size, sizeof(tsSTRUCT_SIZE));
  CommandCall call = {config, algorithms, request.parameters, std::span(frame).subspan<kDataOffset>(), data_size};
  if (const teERROR_CODE status = run_(call); Failed(status)) return {status};

  if (RecordError(!CmdHandler_DispatchResponse(request, call.reply_parameters, SetReplyHeader(call)))) {
    return {teERROR_CODE::InvalidReply};
  }
  return {teERROR_CODE::None, call.reply_parameters};
}

teERROR_CODE CommandBase::ExecuteAndNotify(const tsCOMMAND_REQUEST& request, ConfigManager& config,
                                           AlgorithmManager& algorithms) const {
  const tsSYNC_RESULT result = Execute(request, config, algorithms);
  if (Failed(result.status)) return result.status;
  return PostCompletion(request, result.parameters.Dword(0));
}

teERROR_CODE PostCompletion(const tsCOMMAND_REQUEST& request, uint32_t value) {
  // The number is used up even when the list refuses the completion, so the sequence can have
  // gaps.
  const tsASYNC_COMPLETION completion = {
      .sequence = ++last_sequence, .command = request.command, .value = value, .sent = request.parameters};
  if (const teERROR_CODE refusal = TcpCommTask_AddCompletion(completion); Failed(refusal)) return refusal;
  PostToMainWindow(Notice::ReplyArrived, completion.sequence, request.command);
  return teERROR_CODE::None;
}

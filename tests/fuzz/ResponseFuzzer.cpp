// Gives the response dispatcher any command, reply parameters and payload. It must stay inside the destination, store
// nothing of a reply that it refuses, and never leave a size in the data-kind table that the record cannot hold.

#include <algorithm>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/Require.h"

namespace {

struct Preamble {
  teCOMMAND_CODE command;
  uint8_t capacity;  // Small, so that short inputs reach beyond it.
  uint16_t padding;  // Zeros, in units of 4, that follow a monitoring payload, whose records are large.
  CommandParameters request;
  CommandParameters reply;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto initial_heads = CommData_DataDescriptors;
  Preamble preamble;
  if (!ReadRecord(preamble, {data, size})) return 0;
  if (preamble.command != teCOMMAND_CODE::GetVisionSensorData) preamble.padding = 0;
  std::vector<uint8_t> payload(size - sizeof(preamble) + 4 * preamble.padding);
  std::copy(data + sizeof(preamble), data + size, payload.begin());

  constexpr uint8_t kUntouched = 0xA5;
  std::vector<uint8_t> destination(preamble.capacity, kUntouched);
  CommData_DataDescriptors = initial_heads;
  const tsVISIONSENSOR_STATE state = CommData_MonitorData.state.Idle();

  if (!CmdHandler_DispatchResponse({preamble.command, preamble.request, destination}, preamble.reply, payload)) {
    Require(std::ranges::count(destination, kUntouched) == std::ssize(destination));
    Require(SameBytes(CommData_DataDescriptors, initial_heads) && SameBytes(CommData_MonitorData.state.Idle(), state));
  }
  for (size_t kind = 0; kind < initial_heads.size(); ++kind) {
    const tsSTRUCT_SIZE &head = CommData_DataDescriptors[kind], &initial = initial_heads[kind];
    const int64_t limit = std::max<int64_t>(initial.wElementNum * initial.lLength, preamble.capacity);
    Require(head.wKind == initial.wKind && head.lLength >= 0 && int64_t{head.wElementNum} * head.lLength <= limit);
  }
  return 0;
}

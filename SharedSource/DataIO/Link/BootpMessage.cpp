#include "SharedSource/DataIO/Link/BootpMessage.h"

#include <algorithm>

#include "Common/Bytes.h"

namespace BootpServicePort {
namespace {

struct OptionRule {
  OptionCode code;
  OptionSlot RequestSummary::*slot;
  size_t min_length;
  size_t max_length;
};

constexpr OptionRule kOptionRules[] = {
    {OptionCode::Overload, &RequestSummary::overload, 1, 1},
    {OptionCode::MessageType, &RequestSummary::message_type, 1, 1},
    {OptionCode::RequestedAddress, &RequestSummary::requested_address, 4, 4},
    {OptionCode::ClientIdentifier, &RequestSummary::client_identifier, 1, UINT8_MAX},
    {OptionCode::ServerIdentifier, &RequestSummary::server_identifier, 4, 4},
    {OptionCode::MaxMessageSize, &RequestSummary::max_message_size, 2, 2},
};

// The value of the maximum message size goes unchecked: our replies fit the least that a client may name.
void Fill(OptionSlot& slot, const OptionRule& rule, std::span<const uint8_t> value) {
  if (slot.present) {
    slot.duplicate = true;
    return;
  }
  slot = {.present = true, .value = value};
  slot.bad_length = value.size() < rule.min_length || value.size() > rule.max_length;
  if (rule.code == OptionCode::Overload && !slot.bad_length) {
    slot.bad_value = value[0] == 0 || value[0] > (kOverloadFile | kOverloadSname);
  }
}

}  // namespace

OptionCursor::OptionCursor(std::span<const uint8_t> message) {
  uint8_t cookie[sizeof(kMagicCookie)];
  if (ReadRecord(cookie, message, sizeof(MessageHeader)) && SameBytes(cookie, kMagicCookie)) {
    rest_ = message.subspan(sizeof(MessageHeader) + sizeof(cookie));
  }
}

bool OptionCursor::NextOption(Option& option) {
  while (!rest_.empty() && OptionCode{rest_[0]} == OptionCode::Pad) rest_ = rest_.subspan(1);
  if (rest_.empty() || OptionCode{rest_[0]} == OptionCode::End) return false;

  constexpr size_t kCodeAndLength = 2;
  malformed_ = rest_.size() < kCodeAndLength || rest_.size() - kCodeAndLength < rest_[1];
  if (malformed_) return false;
  option = {OptionCode{rest_[0]}, rest_.subspan(kCodeAndLength, rest_[1])};
  rest_ = rest_.subspan(kCodeAndLength + option.value.size());
  return true;
}

bool ParseRequest(RequestSummary& summary, std::span<const uint8_t> message) {
  summary = {};
  if (!ReadRecord(summary.header, message)) return false;
  OptionCursor cursor(message);
  for (Option option; cursor.NextOption(option);) {
    const auto rule = std::ranges::find(kOptionRules, option.code, &OptionRule::code);
    if (rule != std::end(kOptionRules)) Fill(summary.*rule->slot, *rule, option.value);
  }
  summary.malformed = cursor.malformed();
  return true;
}

}  // namespace BootpServicePort

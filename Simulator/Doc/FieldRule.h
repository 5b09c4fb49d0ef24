// What the simulated sensor accepts in a record, as data: a table has one rule for each member that a client may
// change, and the functions here walk such a table. Members without a rule are left alone.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "Common/Bytes.h"

// The Field of a member, which may lie in a nested record or be an array.
#define SIM_FIELD(Owner, member) \
  sim::MakeField<Owner, std::remove_reference_t<decltype(std::declval<Owner&>().member)>>(offsetof(Owner, member))

namespace sim {

// Both ends are included.
struct ValueRange {
  constexpr bool Contains(int64_t value) const { return value >= min && value <= max && value % step == 0; }

  int64_t min;
  int64_t max;
  int64_t step = 1;
};

inline constexpr ValueRange kFlag = {0, 1};
inline constexpr ValueRange kAnyValue = {INT32_MIN, UINT32_MAX};

// Where one integer, or an array of them, lies in a record.
template <Record Owner>
struct Field {
  int64_t Read(const Owner& record, size_t element) const {
    uint32_t bits = 0;
    std::memcpy(&bits, &BytesOf(record)[offset + element * width], width);
    return is_signed ? int64_t{static_cast<int16_t>(bits)} : int64_t{bits};
  }

  void Write(Owner& record, size_t element, int64_t value) const {
    std::memcpy(&WritableBytesOf(record)[offset + element * width], &value, width);
  }

  size_t offset;
  size_t width;
  size_t count;
  bool is_signed;
};

template <Record Owner, typename Member, typename Element = std::remove_extent_t<Member>>
constexpr Field<Owner> MakeField(size_t offset) {
  static_assert((std::is_unsigned_v<Element> && sizeof(Element) <= 4) || std::is_same_v<Element, int16_t>);
  return {offset, sizeof(Element), sizeof(Member) / sizeof(Element), std::is_signed_v<Element>};
}

template <Record Owner>
struct FieldRule {
  Field<Owner> field;
  ValueRange range;
  int64_t default_value = 0;
};

template <Record Owner>
using FieldRules = std::type_identity_t<std::span<const FieldRule<Owner>>>;

// Whether `visit(rule, element)` holds for every integer that the rules cover. It visits them all.
template <Record Owner, typename Visit>
bool WalkFields(FieldRules<Owner> rules, Visit visit) {
  bool all = true;
  for (const FieldRule<Owner>& rule : rules) {
    for (size_t element = 0; element < rule.field.count; ++element) all &= visit(rule, element);
  }
  return all;
}

template <Record Owner>
void SetDefaults(FieldRules<Owner> rules, Owner& record) {
  WalkFields<Owner>(rules, [&](const auto& rule, size_t element) {
    rule.field.Write(record, element, rule.default_value);
    return true;
  });
}

template <Record Owner>
bool ObeysRules(FieldRules<Owner> rules, const Owner& record) {
  return WalkFields<Owner>(
      rules, [&](const auto& rule, size_t element) { return rule.range.Contains(rule.field.Read(record, element)); });
}

// Takes over each value that obeys its rule; the others keep their stored value. True when all were taken.
template <Record Owner>
bool ApplyFields(FieldRules<Owner> rules, const Owner& wanted, Owner& stored) {
  return WalkFields<Owner>(rules, [&](const auto& rule, size_t element) {
    const int64_t value = rule.field.Read(wanted, element);
    if (!rule.range.Contains(value)) return false;
    rule.field.Write(stored, element, value);
    return true;
  });
}

// The same for one value.
template <typename Integer>
bool SetIfValid(Integer& stored, int64_t value, const ValueRange& range) {
  if (!range.Contains(value)) return false;
  stored = static_cast<Integer>(value);
  return true;
}

}  // namespace sim

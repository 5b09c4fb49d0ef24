#include "tests/network/Posix/ExtremeCaller.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "Common/Records/Tools.h"
#include "tests/support/Samples/Samples.h"

namespace {

constexpr unsigned kHangSeconds = 60;
constexpr size_t kOrdinarySets = 4;
constexpr size_t kMaxFullyCrossed = 3;

// The largest capacity that a caller can state for a text.
constexpr size_t kMaxText = INT16_MAX;

int null_reports = 0;

void OnNullReference(const char*, const char*) { ++null_reports; }

// Reading the whole text is what shows a missing terminator.
char* OnText(const char* text) { return text ? const_cast<char*>(text + std::strlen(text)) : nullptr; }

// The ends of every width, and of the tables of tools, banks and log entries.
std::vector<uintptr_t> ExtremeIntegers(const std::string& type) {
  if (type == "uint8_t") return {INT8_MAX, UINT8_MAX};
  std::vector<uintptr_t> values = {VSA_MAX_NUM - 1,   VSA_MAX_NUM, BANK_MAX_NUM,  UINT8_MAX,
                                   LOG_IMAGE_MAX_NUM, INT16_MAX,   INT16_MAX + 1, UINT32_MAX};
  if (!type.ends_with("16_t")) values.insert(values.end(), {UINT16_MAX, INT32_MAX, INT32_MAX + 1u});
  return values;
}

}  // namespace

ExtremeCaller::ExtremeCaller() {
  library_.Call<void>("SWIGRegisterExceptionArgumentCallbacks_Corvane", nullptr, OnNullReference, nullptr);
  library_.Call<void>("SWIGRegisterStringCallback_Corvane", OnText);
}

ExtremeCaller::~ExtremeCaller() { alarm(0); }

void ExtremeCaller::SetPointers(const std::string& type, std::vector<const void*> pointers) {
  given_[type].clear();
  for (const void* pointer : pointers) given_[type].push_back(reinterpret_cast<uintptr_t>(pointer));
}

std::vector<Arguments> ExtremeCaller::ArgumentsFor(const Wrapper& wrapper) {
  buffers_.clear();
  std::vector<Values> values;
  for (const Parameter& parameter : wrapper.parameters) values.push_back(ValuesFor(parameter));

  // With a long list of parameters the sets share out the extremes, or the calls would take too long.
  const size_t step = values.size() > kMaxFullyCrossed ? kOrdinarySets : 1;
  std::vector<Arguments> all;
  const auto add = [&](const Arguments& arguments) {
    if (std::ranges::count(all, arguments) == 0) all.push_back(arguments);
  };
  for (size_t set = 0; set < kOrdinarySets; ++set) {
    Arguments ordinary = {};
    for (size_t place = 0; place < values.size(); ++place) {
      ordinary.at(place) = values[place].ordinary[set % values[place].ordinary.size()];
    }
    add(ordinary);
    for (size_t place = 0; place < values.size(); ++place) {
      const std::vector<uintptr_t>& extreme = values[place].extreme;
      Arguments varied = ordinary;
      for (size_t index = set % step; index < extreme.size(); index += step) {
        varied[place] = extreme[index];
        add(varied);
      }
    }
  }
  if (all.size() > 1) all.push_back(all.front());
  return all;
}

uintptr_t ExtremeCaller::Call(const Wrapper& wrapper, const Arguments& arguments) const {
  alarm(kHangSeconds);
  const auto result =
      std::apply([&](auto... each) { return library_.Call<uintptr_t>(wrapper.name, each...); }, arguments);
  if (!wrapper.owned_result.empty()) library_.Call<void>("delete_" + wrapper.owned_result, result);
  return result;
}

int ExtremeCaller::TakeNullReports() { return std::exchange(null_reports, 0); }

ExtremeCaller::Values ExtremeCaller::ValuesFor(const Parameter& parameter) {
  const std::string& type = parameter.type;
  if (type == "bool") return {{1, 0}, {}};
  if (!parameter.pointer) return {{0, 1, 2, 3}, ExtremeIntegers(type)};

  Values values;
  if (given_.contains(type)) {
    values.ordinary = given_[type];
  } else if (type == "char16_t") {
    values = Texts();
  } else if (type.ends_with("_t") || type.starts_with("te")) {
    // A cell, or at most a number for each bank.
    values.ordinary = {Keep("", 0, BANK_MAX_NUM * sizeof(uint32_t))};
  } else {
    values = Records(type.starts_with("ts") ? type : "t" + type);
  }
  values.extreme.push_back(0);
  return values;
}

// The wrapper does not tell a text from a buffer for one, so each can serve as both.
ExtremeCaller::Values ExtremeCaller::Texts() {
  const auto text = [&](std::u16string_view characters) {
    return Keep(characters.data(), characters.size() * sizeof(char16_t), (kMaxText + 1) * sizeof(char16_t));
  };
  return {{text(kBackupName), text(kImageName), text(u"new")},
          {text(u""), text(u"."), text(u"%s%n\xd800\xffff"), text(std::u16string(259, u'x')),
           text(std::u16string(kMaxText, u'x'))}};
}

ExtremeCaller::Values ExtremeCaller::Records(const std::string& type) {
  // The address checks keep the size that was asked for, so they see the first byte beyond a record.
  void* const record = library_.Call<void*>("new_" + type);
  const size_t size = malloc_usable_size(record);
  library_.Call<void>("delete_" + type, record);

  Values values = {{Keep("", 0, size)}, {}};
  for (const uint8_t fill : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
    values.extreme.push_back(Keep(std::vector(size, fill).data(), size, size));
  }
  if (type == "tsPOINT") {
    const tsPOINT middle = {IMAGE_WIDTH / 2, IMAGE_HEIGHT / 2};
    values.ordinary = {Keep(&middle, sizeof(middle), size)};
  } else if (type == "tsBANK_SETTING_VSA") {
    // A record of no known type would be refused before anything else is read.
    values.ordinary.clear();
    for (const tsBANK_SETTING_VSA& tool : samples::Tools(CameraKind::Color)) {
      values.ordinary.push_back(Keep(&tool, sizeof(tool), size));
      for (const uint8_t fill : {0x00, 0x7f, 0xff}) {
        values.extreme.push_back(Keep(std::vector(size, fill).data(), size, size));
        reinterpret_cast<tsBANK_SETTING_VSA*>(values.extreme.back())->sRegisterSetting.bySensorType =
            tool.sRegisterSetting.bySensorType;
      }
    }
  }
  return values;
}

uintptr_t ExtremeCaller::Keep(const void* bytes, size_t size, size_t capacity) {
  return reinterpret_cast<uintptr_t>(std::memcpy(buffers_.emplace_back(capacity).data(), bytes, size));
}

#include "Common/StringUtility.h"

#include <algorithm>
#include <string>

#include "Common/RecordError.h"
#include "Platform/CodePage.h"

namespace {

constexpr char kSubstitute = '-';

// Beyond the end stands the terminator.
int32_t FoldedUnitAt(std::u16string_view text, size_t index) {
  if (index >= text.size()) return 0;
  const char16_t unit = text[index];
  return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit;
}

template <typename Unit>
bool StoreConverted(const std::basic_string<Unit>& text, std::span<Unit> destination) {
  text.copy(destination.data(), destination.size());
  return !text.empty() && text.size() <= destination.size();
}

// A character outside the basic plane takes two units, which convert only together.
size_t UnitsOfCharacterAt(std::u16string_view text, size_t index) {
  const auto is_in = [](char16_t unit, char16_t first) { return unit >= first && unit < first + 0x400; };
  const bool pair = index + 1 < text.size() && is_in(text[index], 0xD800) && is_in(text[index + 1], 0xDC00);
  return pair ? 2 : 1;
}

// As many whole characters as fit: a character of two bytes is never cut after its lead byte, which would make the
// one after it unreadable.
std::string BeginningThatFits(std::u16string_view source, size_t capacity) {
  std::string fitting;
  for (size_t index = 0; index < source.size();) {
    const size_t units = UnitsOfCharacterAt(source, index);
    const std::string character = platform::ToCodePage(source.substr(index, units), kSubstitute);
    if (fitting.size() + character.size() > capacity) break;
    fitting += character;
    index += units;
  }
  return fitting;
}

}  // namespace

int32_t StringUtility_GetLength(const char16_t* text) {
  if (RecordError(text == nullptr)) return -1;
  return static_cast<int32_t>(std::u16string_view(text).size());
}

void StringUtility_CopyN(std::span<char16_t> destination, std::u16string_view source) {
  if (RecordError(destination.empty())) return;
  const size_t length = std::min(source.size(), destination.size() - 1);
  std::char_traits<char16_t>::move(destination.data(), source.data(), length);
  std::ranges::fill(destination.subspan(length), u'\0');
}

void StringUtility_Append(PathSpan destination, std::u16string_view source) {
  StringUtility_CopyN(destination.subspan(TextOf(destination).size()), source);
}

bool StringUtility_EndsWithBackslash(std::u16string_view text) { return text.ends_with(u'\\'); }

bool StringUtility_AppendPath(PathSpan folder, std::u16string_view name) {
  const std::u16string_view text = TextOf(folder);
  if (RecordError(text.empty() || name.empty())) return false;
  const std::u16string_view separator = StringUtility_EndsWithBackslash(text) ? u"" : u"\\";
  if (text.size() + separator.size() + name.size() > kMaxPathLength) return false;
  StringUtility_Append(folder, separator);
  StringUtility_Append(folder, name);
  return true;
}

int32_t StringUtility_CompareNoCase(std::u16string_view first, std::u16string_view second) {
  for (size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
    if (const int32_t difference = FoldedUnitAt(first, i) - FoldedUnitAt(second, i)) return difference;
  }
  return 0;
}

bool StringUtility_MultiByteToWide(std::span<char16_t> destination, std::string_view source) {
  if (RecordError(destination.empty())) return false;
  return StoreConverted(platform::FromCodePage(source), destination);
}

bool StringUtility_WideToMultiByte(std::u16string_view source, std::span<char> destination) {
  const std::string text = platform::ToCodePage(source, kSubstitute);
  if (text.size() <= destination.size()) return StoreConverted(text, destination);
  StoreConverted(BeginningThatFits(source, destination.size()), destination);
  return false;
}

#include "Platform/CodePage.h"

#include <cstdint>

namespace platform {
namespace {

// Windows-1252 gives every byte the character of the same number, except for these 32.
constexpr uint8_t kFirstSpecialByte = 0x80;
constexpr std::u16string_view kSpecialCharacters =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D\x008F"
    u"\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D\x017E\x0178";

char16_t Decode(uint8_t byte) {
  const size_t special = size_t{byte} - kFirstSpecialByte;
  return special < kSpecialCharacters.size() ? kSpecialCharacters[special] : char16_t{byte};
}

char Encode(char16_t character, char substitute) {
  const auto low_byte = static_cast<uint8_t>(character);
  if (Decode(low_byte) == character) return static_cast<char>(low_byte);
  const size_t special = kSpecialCharacters.find(character);
  return special == kSpecialCharacters.npos ? substitute : static_cast<char>(kFirstSpecialByte + special);
}

}  // namespace

std::u16string FromCodePage(std::string_view text) {
  std::u16string wide;
  for (const char byte : text) wide += Decode(static_cast<uint8_t>(byte));
  return wide;
}

std::string ToCodePage(std::u16string_view text, char substitute) {
  std::string narrow;
  for (const char16_t character : text) narrow += Encode(character, substitute);
  return narrow;
}

}  // namespace platform

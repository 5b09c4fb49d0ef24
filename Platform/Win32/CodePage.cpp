#include "Platform/CodePage.h"

#include "Platform/Win32/Api.h"

namespace platform {
namespace {

// No code page needs more bytes for one UTF-16 unit, and none makes more than one unit of a byte.
constexpr size_t kMostBytesPerUnit = 4;

}  // namespace

std::u16string FromCodePage(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = static_cast<int>(text.size());
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, wide.data(), length)));
  return FromWide(wide);
}

std::string ToCodePage(std::u16string_view text, char substitute) {
  const std::wstring wide = ToWide(text);
  std::string narrow(wide.size() * kMostBytesPerUnit, '\0');
  const auto convert = [&](DWORD flags, const char* default_character) {
    return WideCharToMultiByte(CP_THREAD_ACP, flags, wide.data(), static_cast<int>(wide.size()), narrow.data(),
                               static_cast<int>(narrow.size()), default_character, nullptr);
  };
  const char default_character[] = {substitute, '\0'};
  int length = convert(WC_NO_BEST_FIT_CHARS, default_character);
  // Where the code page is UTF-8 every character has a counterpart, and Windows may refuse to be given a substitute.
  if (length == 0) length = convert(0, nullptr);
  narrow.resize(static_cast<size_t>(length));
  return narrow;
}

}  // namespace platform

// Conversion between UTF-16 and 8-bit text: the thread's ANSI code page on Windows, always Windows-1252 on Linux.

#pragma once

#include <string>
#include <string_view>

namespace platform {

// Empty when the text is empty or cannot be converted.
std::u16string FromCodePage(std::string_view text);

// A character without an exact counterpart becomes `substitute`, never a look-alike. Empty when the text is empty or
// cannot be converted.
std::string ToCodePage(std::u16string_view text, char substitute);

}  // namespace platform

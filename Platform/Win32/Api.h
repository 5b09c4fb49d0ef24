// The Windows API without its intrusive macros, and our text in the form that it takes.

#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

inline std::wstring ToWide(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string FromWide(std::wstring_view text) { return {text.begin(), text.end()}; }

// A negative time must not turn into a very long one, nor a long one into INFINITE.
inline DWORD ToTimeout(std::chrono::milliseconds duration) {
  return static_cast<DWORD>(std::clamp<int64_t>(duration.count(), 0, INFINITE - 1));
}

}  // namespace platform

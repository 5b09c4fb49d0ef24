/*
 * Finds the user's application data folder, which is created if it is missing, and the folder of
 * the running program.
 */
#include "Platform/Folders.h"

#include "Platform/Win32/Api.h"

// Needs windows.h first.
#include <shlobj.h>

namespace platform {
namespace {

constexpr DWORD kLongestPath = 32'768;

class Win32Folders final : public Folders {
 public:
  std::optional<std::u16string> ApplicationData() override {
    wchar_t path[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
      return std::nullopt;
    }
    return FromWide(path);
  }

  std::optional<std::u16string> Program() override {
    std::wstring path(kLongestPath, L'\0');
    // A null module means the process's executable, not a DLL. Failure gives length 0, so no
    // separator is found and the result is empty.
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    const size_t separator = path.rfind(L'\\');
    if (separator == path.npos) return std::nullopt;
    // C:\Tools\app.exe gives C:\Tools, without the last separator.
    return FromWide(path.substr(0, separator));
  }
};

}  // namespace

Folders& Folders::System() { return Immortal<Win32Folders>(); }

}  // namespace platform

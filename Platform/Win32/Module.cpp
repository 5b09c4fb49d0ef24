/*
 * Pins the module that holds this code, so that it stays loaded until the process ends.
 */
#include "Platform/Module.h"

#include "Platform/Win32/Api.h"

namespace platform {

void PinModule() {
  // Only its address matters, as it tells Windows which module to pin.
  static const wchar_t inside_this_module = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, &inside_this_module,
                     &module);
}

bool MustJoinThreadsAtUnload() { return false; }

}  // namespace platform

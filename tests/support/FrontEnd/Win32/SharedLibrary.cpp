/*
 * Loads a library by name and finds its exports under their decorated stdcall names; a failed
 * lookup gives null, which Call turns into an exception.
 */
#include "tests/support/FrontEnd/SharedLibrary.h"

#include <windows.h>

// Needs windows.h before it.
#include <psapi.h>

SharedLibrary::SharedLibrary(const std::string& name) : handle_(LoadLibraryA((name + ".dll").c_str())) {
  if (!handle_) throw std::runtime_error("Cannot load " + name + ": error " + std::to_string(GetLastError()));
}

SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* SharedLibrary::Find(const std::string& name, size_t argument_count) const {
  // Two arguments give "_CSharp_Name@8". Each argument counts as 4 bytes, so none may be wider.
  const std::string decorated = "_" + name + "@" + std::to_string(argument_count * sizeof(uint32_t));
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), decorated.c_str()));
}

size_t ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

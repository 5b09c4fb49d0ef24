// One of our shared libraries, loaded and called as the front end does it: by exported name, which on Windows is the
// decorated one. The library has its own copy of every layer, so it sees neither the test's stores nor its doubles.

#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The calling convention of exports, and of the callbacks that they are given.
#ifdef __i386__
#define EXPORT_CALL __attribute__((stdcall))
#else
#define EXPORT_CALL
#endif

class SharedLibrary {
 public:
  // Loads "Corvane" or "ZupConverterLib" from beside the test program. Throws, which fails the test, if it cannot.
  explicit SharedLibrary(const std::string& name);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  ~SharedLibrary();

  // Calls the export that is named, less its "CSharp_". Throws if there is none for that many arguments.
  template <typename Returned = int32_t, typename... Arguments>
  Returned Call(const std::string& name, Arguments... arguments) const {
    using Function = Returned(EXPORT_CALL*)(Arguments...);
    void* const function = Find("CSharp_" + name, sizeof...(Arguments));
    if (!function) throw std::runtime_error("Not exported: " + name);
    return reinterpret_cast<Function>(function)(arguments...);
  }

 private:
  void* Find(const std::string& name, size_t argument_count) const;

  void* handle_;
};

// How much of this process is in physical memory.
size_t ResidentBytes();

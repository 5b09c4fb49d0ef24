/*
 * Loads a library from the test program's own folder, whatever the working directory, and looks up
 * its exports by plain name.
 */
#include "tests/support/FrontEnd/SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

SharedLibrary::SharedLibrary(const std::string& name) {
  const auto path = std::filesystem::read_symlink("/proc/self/exe").replace_filename("lib" + name + ".so");
  // RTLD_NOW resolves every function at once, so an unresolved one fails here and not in mid-test.
  handle_ = dlopen(path.c_str(), RTLD_NOW);
  if (!handle_) throw std::runtime_error(dlerror());
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

// Names carry no argument count here, so it is ignored.
void* SharedLibrary::Find(const std::string& name, size_t) const { return dlsym(handle_, name.c_str()); }

size_t ResidentBytes() {
  size_t mapped_pages = 0;
  size_t resident_pages = 0;
  // Both figures are in pages, the total size first.
  std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages;
  return resident_pages * sysconf(_SC_PAGESIZE);
}

// Calls any export of the control library with null pointers and extreme values, chosen by its parameters' types.

#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/network/Posix/Wrappers.h"
#include "tests/support/FrontEnd/SharedLibrary.h"

// Each fills a register, whatever its type. The caller removes them here, so spare ones do no harm.
using Arguments = std::array<uintptr_t, 10>;

class ExtremeCaller {
 public:
  // The ordinary texts are paths in the working folder, and among them these two.
  static constexpr std::u16string_view kBackupName = u"any.zua";
  static constexpr std::u16string_view kImageName = u"any.zup";

  ExtremeCaller();
  ~ExtremeCaller();

  // Replaces what is tried for pointers to that type. Null is always tried.
  void SetPointers(const std::string& type, std::vector<const void*> pointers);

  // A few sets of ordinary arguments, and variants of them with every extreme in each place. An ordinary set comes
  // last, so that the next export finds what this one has begun. They hold until the next such call.
  std::vector<Arguments> ArgumentsFor(const Wrapper& wrapper);

  // Deletes a record that the export gives. A call that takes a minute ends the process.
  uintptr_t Call(const Wrapper& wrapper, const Arguments& arguments) const;

  // How often the library has reported a null reference since this was last asked.
  static int TakeNullReports();

 private:
  struct Values {
    std::vector<uintptr_t> ordinary;
    std::vector<uintptr_t> extreme;
  };

  Values ValuesFor(const Parameter& parameter);
  Values Texts();
  Values Records(const std::string& type);
  uintptr_t Keep(const void* bytes, size_t size, size_t capacity);

  SharedLibrary library_{"Corvane"};
  std::map<std::string, std::vector<uintptr_t>> given_;
  std::list<std::vector<uint8_t>> buffers_;
};

// The folders that the system chooses for us. Append a backslash and a name to reach what lies in one.

#pragma once

#include <optional>
#include <string>

#include "Platform/Replaceable.h"

namespace platform {

// Each function gives an existing folder, or nothing when the system cannot name one. Safe on any thread.
class Folders {
 public:
  static Folders& System();
  virtual ~Folders() = default;

  // Where all the user's applications keep their data: the roaming profile on Windows, $XDG_DATA_HOME on Linux.
  virtual std::optional<std::u16string> ApplicationData() = 0;

  // Where the running program lies, which need not be where this library lies.
  virtual std::optional<std::u16string> Program() = 0;
};

inline Folders& GetFolders() { return Current<Folders>(); }

}  // namespace platform

// The start of every test program. It shuts the process off from the user's settings and data, and from the tests that
// run beside it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

#include "Platform/Folders.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/MemorySettingsStore.h"

namespace {

std::filesystem::path MakeFolder(const char* name) {
  const std::filesystem::path folder = TempRoot() / name;
  std::filesystem::create_directory(folder);
  return folder;
}

// The replacements are never taken away: a check that fails in a static destructor must not reach the user's log.
class Sandbox final : public platform::Folders {
 public:
  Sandbox() {
    // A shared library that a test loads has a platform layer of its own, which only the environment reaches.
    SetVariable("XDG_DATA_HOME", application_data_);
    SetVariable("XDG_CONFIG_HOME", MakeFolder("config"));
  }

  std::optional<std::u16string> ApplicationData() override { return application_data_.u16string(); }
  std::optional<std::u16string> Program() override { return program_.u16string(); }

 private:
  // putenv, unlike setenv, exists on both systems; it keeps the pointer.
  void SetVariable(const std::string& name, const std::filesystem::path& folder) {
    putenv(variables_.emplace_back(name + "=" + folder.string()).data());
  }

  const std::filesystem::path application_data_ = MakeFolder("data");
  const std::filesystem::path program_ = MakeFolder("program");
  std::list<std::string> variables_;
  platform::ScopedOverride<platform::Folders> folders_{*this};
  platform::ScopedOverride<platform::SettingsStore> settings_{TestSettings()};
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::Immortal<Sandbox>();
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(TempRoot(), ignored);
  return result;
}
